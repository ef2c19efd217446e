// The pages dialog (136): lists a form's pages and the transitions each page starts, adds and
// deletes pages and transitions, and makes the chosen page current.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class CEditEnvWorkArea;
class CBFRAME_EDIT_SUBFUN;
class KESTRO_BFRAME_EDIT;
struct ANIM_TRANSITYINFO;

// A page as page lists show it (model bytes): by source kind, name "%" child name; the name
// alone; name "%" the path's frame IDs joined by "`"; the sender's name alone.
std::string Edit_PageLabel(CBFRAME_EDIT_SUBFUN* page);
// The label of a page just added from the dialog's choices (event name, source kind, frame
// name, parameter), as the dialog shows it without reading the page back.
std::string Edit_NewPageLabel(int eventCode, int sourceKind, const std::string& frameName,
                              const std::string& parameter);
// A path parameter: empty, or frame IDs joined by "`" (at least one separator, none at either
// end).
bool Edit_IsValidIdPath(const std::string& parameter);
// "%s:%s to %s": transition name, from state, to state.
std::string Edit_TransityLabel(const ANIM_TRANSITYINFO& info);

class CSubFunInfoDlg : public CEditDialog {
public:
    KESTRO_BFRAME_EDIT* form = nullptr;   // edited directly
    CEditEnvWorkArea* workArea = nullptr; // handed to the transition picker

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    void OnChange(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    void ShowTransities(CEditDialogCtx& ctx);
    void AddPage(CEditDialogCtx& ctx);
    void DeletePage(CEditDialogCtx& ctx);
    void AddTransity(CEditDialogCtx& ctx);
    void DeleteTransity(CEditDialogCtx& ctx);
    CBFRAME_EDIT_SUBFUN* SelectedPage(CEditDialogCtx& ctx);

    std::vector<std::string> frameNames; // the frame list's entries, model bytes
};

// Runs the dialog for a form.
int Edit_EditSubfuns(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area = nullptr);
