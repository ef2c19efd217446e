// CBFRAMEEDITDLG: the form hub that a double-click on a form opens. Its buttons open the other
// dialogs of the form or act on the form at once; nothing is undone when it closes. It has no
// OK button: it closes with the close box, or by itself after bringing to front or mirroring.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class CEditEnvWorkArea;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

enum : int {
    EDIT_DLG_FORMHUB = 137,
    IDC_FORMHUB_PAGES = 1030,      // the pages dialog
    IDC_FORMHUB_GRAPHICS = 1027,   // the graphics list
    IDC_FORMHUB_FRAMES = 1028,     // the frames of the current page
    IDC_FORMHUB_FRAMEITEMS = 1029, // the form's own frame items
    IDC_FORMHUB_CHILDFORMS = 1031, // the child forms of the current page
    IDC_FORMHUB_INFO = 1032,       // the frame-properties dialog
    IDC_FORMHUB_BASIC = 1033,      // name, place and size
    IDC_FORMHUB_ANIMOBJECT = 1034, // a new animation object
    IDC_FORMHUB_MIRROR = 1035,
    IDC_FORMHUB_EDITSKIN = 1036, // check: the frame items can be edited
    IDC_FORMHUB_LOCK = 1037,     // check
    IDC_FORMHUB_RENUMBER = 1038,
    IDC_FORMHUB_TRANSITY = 1045,      // the transitions dialog
    IDC_FORMHUB_TRANSITYSTATE = 1049, // check: the transition-state tool
    IDC_FORMHUB_MIRRORPAGE = 1057,    // combo: the outer form's pages
    IDC_FORMHUB_FRONT = 1058,
};

class CBFRAMEEDITDLG : public CEditDialog {
public:
    KESTRO_BFRAME_EDIT* form = nullptr;
    // The form's flags, changed at once by the check boxes; the form's own when left null.
    uint32_t* editSkin = nullptr;
    uint32_t* frozen = nullptr;
    // The work area whose tool the transition-state check box arms, handed on to the dialogs
    // this one opens.
    CEditEnvWorkArea* workArea = nullptr;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;

private:
    void Mirror(CEditDialogCtx& ctx);
    void Lock(CEditDialogCtx& ctx);
    void ToFront(CEditDialogCtx& ctx);
    void TransityTool(CEditDialogCtx& ctx);
    CEditEnvWorkArea* Area() const;
};

// The controls disabled at the start, in ascending order, by the form's state: its current
// page is not page 0, it is frozen, it is a root form (its own resource owner).
std::vector<int> Edit_FormHubDisabledIds(bool pageNotInit, bool frozen, bool root);
// Every control of the hub but the frame-properties and renumbering buttons, ascending.
std::vector<int> Edit_FormHubLockedIds();
// The child in slot i of page 0 gets frame ID 1000 + i, and with it every frame of its name in
// the other pages (its mirrors), the form's name map and the first ID of path-run pages that
// named it. A frame of another page whose ID one of the new numbers takes gets a fresh one.
void Edit_RenumberFrameIds(KESTRO_BFRAME_EDIT* form);
// The form that holds a child form in one of its pages; null for a root form.
KESTRO_BFRAME_EDIT* Edit_OuterForm(KESTRO_BFRAME_EDIT* form);
// Mirrors a child form into page n of its outer form: the refusals as messages, null then.
KESTRO_FRAME_EDIT* Edit_MirrorFormToPage(KESTRO_BFRAME_EDIT* form, int n);

// Runs the hub over the form (the model's double-click dialog). EDIT_DLG_OK when it closed by
// itself, EDIT_DLG_CANCEL when closed by the user.
int Edit_RunFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen,
                       CEditEnvWorkArea* area = nullptr);
