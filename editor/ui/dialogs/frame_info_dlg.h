// The frame properties dialog (135): every value of a frame, or of a new frame of a form, and
// how they are applied to an existing frame or form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/edit_ops.h"
#include "editor/ui/widgets/dialog.h"

class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

// The control kinds in the order the kind list shows them; a list index's kind number, -1
// outside the list; and the list index of a kind number, -1 when it is not listed.
constexpr int FRAMEINFO_KIND_COUNT = 9;
int Edit_FrameInfoKindAt(int listIndex);
int Edit_FrameInfoIndexOfKind(int kind);

class CFrameInfoDlg : public CEditDialog {
public:
    FRAMEINFO_VALUES values;
    // The form that receives a new frame: the name starts as "frame%d" and a name that one of
    // its pages already uses is refused. Null when an existing frame or form is edited.
    KESTRO_BFRAME_EDIT* form = nullptr;
    // The existing frame being edited, when one is: a new name that another frame of its form
    // already uses is refused too (its own mirrors share its name and do not count).
    KESTRO_FRAME_EDIT* editing = nullptr;
    // The existing frame or form whose place and size the values set; null for a new frame of
    // the form, which goes into its current page.
    KESTRO_FRAME_EDIT* placed = nullptr;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    void OnChange(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    bool filling = false; // the dialog is filling its own controls

    void FillLayoutNames(CEditDialogCtx& ctx, int select);
    void ChooseFile();
    bool ReadFields(CEditDialogCtx& ctx, FRAMEINFO_VALUES& v);
    bool NameTaken(const std::string& name);
    // Whether the place, size, scale and turn keep the frame's corners where the canvas can
    // hold them.
    bool Fits(const FRAMEINFO_VALUES& v) const;
    void ShowPlacement(CEditDialogCtx& ctx);
};

// Applies the values to a frame (Edit_ApplyFrameValues) and says so when the chosen layout is
// missing.
void Edit_ApplyFrameInfo(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v);
// The dialog for an existing frame (form), applied on OK; EDIT_DLG_OK or EDIT_DLG_CANCEL.
int Edit_EditFrameInfo(KESTRO_FRAME_EDIT* frame);
int Edit_EditFormInfo(KESTRO_BFRAME_EDIT* form);

// The dialog for a new frame (childForm 0) or child form (1) in the form's current page; on OK
// the frame is made with the chosen kind, name, place and size and takes the other values, as
// a new frame does (a child form: transform, origin and colour transform). Null on Cancel or
// when the page refuses the name.
KESTRO_FRAME_EDIT* Edit_AddFrameFromInfo(KESTRO_BFRAME_EDIT* form, int childForm);
