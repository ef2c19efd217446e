// The frame properties dialog (135): every value of a frame, or of a new frame of a form, and
// how they are applied to an existing frame or form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/dialog.h"

class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

// What the dialog shows and gives back. Names and text are the model's bytes.
struct FRAMEINFO_VALUES {
    std::string name;
    int x = 0, y = 0, width = 32, height = 32;
    int angle = 0; // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    float oriX = 0.0f, oriY = 0.0f;
    // Multipliers in percent, offsets in colour units.
    int mulR = 100, offR = 0, mulG = 100, offG = 0, mulB = 100, offB = 0, mulA = 100, offA = 0;
    int clipOn = 0, clipLeft = 0, clipTop = 0, clipWidth = 0, clipHeight = 0;
    int layoutOn = 0;
    int layoutSlot = 0;
    int layoutIndex = -1; // in the layout set bound to the slot
    int fromFile = 0;
    std::vector<uint8_t> fileBytes; // the chosen .qvx file
    int kind = 0;                   // control kind number
    int filterType = 0, filterRadius = 0, filterDx = 0, filterDy = 0;
    int filterR = 0, filterG = 0, filterB = 0, filterA = 255;
    std::string text;
    int fontSize = 16;
    int textR = 0, textG = 0, textB = 0, textA = 255;
    int alignH = 0, alignV = 0;
    int frameId = 0;
    int maskValue = 0; // not shown; kept for the mask placeholder's text record
};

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
};

// The values a frame (or form) shows in the dialog.
FRAMEINFO_VALUES Edit_FrameInfoOf(KESTRO_FRAME_EDIT* frame);
// A frame and the mirrors that share its control keep one name: renames the frame and them.
void Edit_RenameFrameFamily(KESTRO_FRAME_EDIT* frame, const char* name);
// Applies the values to a frame: name (with its mirrors), transform, colour transform, layout and
// content, embedded content, clip, origin and size, bitmap effect, text, frame ID, in this order.
void Edit_ApplyFrameInfo(KESTRO_FRAME_EDIT* frame, const FRAMEINFO_VALUES& v);
// Applies the geometry, transform, colour transform, clip and bitmap effect to a form.
void Edit_ApplyFormInfo(KESTRO_BFRAME_EDIT* form, const FRAMEINFO_VALUES& v);
// The dialog for an existing frame (form), applied on OK; EDIT_DLG_OK or EDIT_DLG_CANCEL.
int Edit_EditFrameInfo(KESTRO_FRAME_EDIT* frame);
int Edit_EditFormInfo(KESTRO_BFRAME_EDIT* form);

// The dialog for a new frame (childForm 0) or child form (1) in the form's current page; on OK
// the frame is made with the chosen kind, name, place and size and takes the other values, as
// a new frame does (a child form: transform, origin and colour transform). Null on Cancel or
// when the page refuses the name.
KESTRO_FRAME_EDIT* Edit_AddFrameFromInfo(KESTRO_BFRAME_EDIT* form, int childForm);
