// CTransityEditDlg: the named transitions of a form and their states; also a picker of a
// transition and a state. CAddTransityState: picks a state and a duration and arms the work
// area's tool that shows the state on the canvas.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class CEditEnvWorkArea;
class CMgrSprite;
class KESTRO_BFRAME_EDIT;
class KESTRO_TRANSITY_ANIM;

enum : int {
    TRANSITY_ID_LIST = 1042,
    TRANSITY_ID_STATES = 1043,
    TRANSITY_ID_NEWNAME = 1044,
    TRANSITY_ID_ADD = 1045,
    TRANSITY_ID_DELETE = 1046,
    TRANSITY_ID_NEWSTATE = 1047,
    TRANSITY_ID_ADDSTATE = 1048,
    TRANSITY_ID_DELSTATE = 1049,
    TRANSITY_ID_JUMP = 1054,
    TRANSITY_ID_DURATION = 1048, // of the state picker
};

// The form's transitions, in the order of its animation list.
std::vector<KESTRO_TRANSITY_ANIM*> Dlg_Transitions(KESTRO_BFRAME_EDIT* form);
// Fills the state with the current look of the frames of the form's current page: each frame's
// rectangle relative to the page, alpha and angle, by name.
void Dlg_RecordState(KESTRO_BFRAME_EDIT* form, CMgrSprite* state);

class CTransityDlgBase : public CEditDialog {
public:
    KESTRO_BFRAME_EDIT* form = nullptr;
    CEditEnvWorkArea* workArea = nullptr;

    // The work area is the one whose tool shows or drops a transition state.
    explicit CTransityDlgBase(CEditEnvWorkArea* area = nullptr);
    void OnChange(int id, CEditDialogCtx& ctx) override;

protected:
    std::vector<KESTRO_TRANSITY_ANIM*> shown; // the rows of the transition list

    void FillTransitions(CEditDialogCtx& ctx);
    // The states of the transition of that row; the first selected when asked.
    void FillStates(CEditDialogCtx& ctx, int row, bool selectFirst);
    KESTRO_TRANSITY_ANIM* Selected(CEditDialogCtx& ctx) const;
    CMgrSprite* SelectedState(CEditDialogCtx& ctx) const;
};

class CTransityEditDlg : public CTransityDlgBase {
public:
    using CTransityDlgBase::CTransityDlgBase;
    std::string preName, preState;       // to preselect (model code page)
    std::string resultName, resultState; // the choice on OK; empty without one
    int chosen = 0;                      // OK found a transition and a state selected

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    void AddTransition(CEditDialogCtx& ctx);
    void DeleteTransition(CEditDialogCtx& ctx);
    void AddState(CEditDialogCtx& ctx);
    void DeleteState(CEditDialogCtx& ctx);
    void JumpToState(CEditDialogCtx& ctx);
};

class CAddTransityState : public CTransityDlgBase {
public:
    using CTransityDlgBase::CTransityDlgBase;
    int duration = 500; // ms

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;
};

// Dialog 141 on the form (button "编辑TRANSITY" of the form dialog).
void Edit_RunTransityDialog(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area = nullptr);
// Dialog 141 as a picker: true with a transition and a state chosen (model code page).
bool Edit_PickTransityState(KESTRO_BFRAME_EDIT* form, std::string* name, std::string* state,
                            CEditEnvWorkArea* area = nullptr);
// Dialog 142 on the form: on OK the work area's tool shows the chosen state.
int Edit_RunAddTransityStateDialog(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area = nullptr);
