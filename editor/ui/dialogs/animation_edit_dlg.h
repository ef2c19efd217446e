// CAnimationEditDlg: adds or edits an animation object (where a frame goes when a page's
// transition runs). A new dialog starts from the editor's animation defaults and its OK writes
// them back, so the next new object starts from the values last confirmed.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class CEditEnvWorkArea;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;
class QVXUI_AFRAME_EDIT;

// Control IDs, numbered in runs.
enum : int {
    ANIMDLG_ID_NAME = 1000,
    ANIMDLG_ID_WAIT,
    ANIMDLG_ID_ANGLE = 1007,
    ANIMDLG_ID_SCALE_OX = 1009,
    ANIMDLG_ID_SCALE_OY,
    ANIMDLG_ID_ROTATE_OX,
    ANIMDLG_ID_ROTATE_OY,
    ANIMDLG_ID_REUSE = 1034,
    ANIMDLG_ID_NAMES,
    ANIMDLG_ID_FROMTO = 1037,
    ANIMDLG_ID_SCALEX,
    ANIMDLG_ID_SCALEY,
    ANIMDLG_ID_DURATION = 1048,
    ANIMDLG_ID_SCALE_ORIGIN = 1051,
    ANIMDLG_ID_ROTATE_ORIGIN,
    ANIMDLG_ID_SKIP_MOVE = 1042,
    ANIMDLG_ID_SKIP_SCALE,
    ANIMDLG_ID_SKIP_ROTATE,
    ANIMDLG_ID_SKIP_ALPHA,
    ANIMDLG_ID_DELETE = 3,
};

// Type and ease combos of the four tracks, indexed as the model's type and ease arrays (move,
// rotate, scale, alpha).
extern const int kAnimTypeCombo[4];
extern const int kAnimEaseCombo[4];
// Multiplier and offset fields of the colour transform: alpha, red, green, blue.
extern const int kAnimMultField[4];
extern const int kAnimOffsetField[4];

struct ANIMDLG_VALUES {
    int reuse = 0, fromTo = 0;
    std::string name; // in the model's code page
    float scaleX = 1.0f, scaleY = 1.0f;
    int angle = 0; // degrees
    int wait = 0, duration = 500;
    int scaleOriginSet = 0, scaleOriginX = 0, scaleOriginY = 0;
    int rotateOriginSet = 0, rotateOriginX = 0, rotateOriginY = 0;
    int type[4] = {0, 0, 0, 0}; // move, rotate, scale, alpha
    int ease[4] = {1, 1, 1, 1};
    int skipMove = 0, skipRotate = 0, skipScale = 0, skipAlpha = 0;
    int mult[4] = {100, 100, 100, 100}; // alpha, red, green, blue, percent
    int offset[4] = {0, 0, 0, 0};
};

class CAnimationEditDlg : public CEditDialog {
public:
    KESTRO_BFRAME_EDIT* form = nullptr;  // whose frames' animation objects are listed
    std::string frameName;               // the animated frame's name (model code page)
    QVXUI_AFRAME_EDIT* object = nullptr; // the object being edited; null for a new one
    CEditEnvWorkArea* workArea = nullptr;
    ANIMDLG_VALUES values;
    int deleted = 0; // "删除" ended the dialog

    // Starts from the editor's defaults (the alpha percent of the record is not taken).
    // The work area is the one whose tool lets go of a deleted object.
    explicit CAnimationEditDlg(CEditEnvWorkArea* area = nullptr);

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    void OnChange(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

    // The names of the animation objects of every frame of every page of the form, each once,
    // in the order met.
    static std::vector<std::string> ExistingNames(KESTRO_BFRAME_EDIT* form);
    // The values of an object, as the edit dialog shows them.
    static ANIMDLG_VALUES ValuesOf(QVXUI_AFRAME_EDIT* object);
};

// Runs the dialog on an existing object (a double-click on it) and writes the values back on
// OK; "删除" deletes it at its frame's next update. EDIT_DLG_OK or EDIT_DLG_CANCEL. This answers
// KESTRO_EditHost::EditAnimationObjectDialog.
int Edit_RunAnimationObjectDialog(QVXUI_AFRAME_EDIT* object, CEditEnvWorkArea* area = nullptr);
// Runs the dialog for a new object of the animated frame (a frame of the form, or the form
// itself) and makes it on OK; the new object, or null.
QVXUI_AFRAME_EDIT* Edit_RunNewAnimationObjectDialog(KESTRO_BFRAME_EDIT* form,
                                                    KESTRO_FRAME_EDIT* animated,
                                                    CEditEnvWorkArea* area = nullptr);
