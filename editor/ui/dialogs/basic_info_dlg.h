// CBFRAME_BASICINFO_DLG: the name, place and size of a new or existing form or frame.
//
// The width and height fields hold the right and bottom edges while the dialog runs: a change
// of LEFT sets width to LEFT + 240 and a change of TOP sets height to TOP + 320, and OK stores
// LEFT + width and TOP + height. Openers take the size back as right - LEFT and bottom - TOP
// (ResultWidth, ResultHeight).
#pragma once

#include <string>

#include "editor/ui/widgets/dialog.h"

class KESTRO_BFRAME;
class KESTRO_FRAME_EDIT;

enum : int {
    EDIT_DLG_BASICINFO = 130,
    IDC_BASIC_NAME = 1000,
    IDC_BASIC_LEFT = 1001,
    IDC_BASIC_TOP = 1002,
    IDC_BASIC_WIDTH = 1003,
    IDC_BASIC_HEIGHT = 1004,
};

class CBFRAME_BASICINFO_DLG : public CEditDialog {
public:
    std::string name;
    int left = 0, top = 0;
    // Before the run the size; after OK the right and bottom edges.
    int width = 240, height = 320;
    // For a new form, or a form of the work area being renamed, the container of the forms: OK
    // refuses a name that another live form there holds. Null for other objects.
    KESTRO_BFRAME* forms = nullptr;
    // The form or frame whose place and size the dialog sets, when it exists: a new form goes
    // straight into the edit container.
    KESTRO_FRAME_EDIT* object = nullptr;
    // The form being renamed, whose own name stays free to it; null for a new form.
    const KESTRO_BFRAME* renamed = nullptr;
    // A child form being renamed: OK refuses a name that another frame of its outer form holds.
    KESTRO_FRAME_EDIT* child = nullptr;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnChange(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

    // The size after OK.
    int ResultWidth() const { return width - left; }
    int ResultHeight() const { return height - top; }

private:
    int kept[4] = {}; // left, top, width and height as the dialog started

    // Takes every field that parses; the label of the first that does not, null when all do.
    const char* ReadFields(CEditDialogCtx& ctx);
    // A live form of `forms` other than the one renamed holds the name as a form would store
    // it, or for a child form another frame of its outer form does; the renamed form's own name
    // is never held.
    bool NameHeld() const;
    void ShowFields(CEditDialogCtx& ctx, int except);
    // Whether the place and size keep the object's corners where the canvas can hold them.
    bool Fits() const;
};

// Runs the dialog over an existing form or frame (its name, whole-pixel position and size) and
// applies the result on OK: a form takes the new name, every object its size and place. A root
// form in `forms` (the work area's form container) is refused another live form's name there; a
// child form is renamed as the frame panel's name row renames it (Edit_RenameFrameFamily) and
// refused a name another frame of its outer form holds. Returns EDIT_DLG_OK or EDIT_DLG_CANCEL.
int Edit_EditBasicInfo(KESTRO_FRAME_EDIT* object, KESTRO_BFRAME* forms = nullptr);
