// CSpriteMgrDlg: one list behind a form (its graphics, the frames or child forms of its current
// page, or the frame items of a form or frame), with buttons that add, delete and edit its
// entries. Every button changes the model at once; Cancel undoes nothing.
#pragma once

#include <functional>
#include <string>

#include "editor/ui/dialog.h"

class CMainResouce_Edit;
class CSpriteManager;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class QVX_Graphics_Item;

enum : int {
    SPRITEMGR_GRAPHICS = 0,
    SPRITEMGR_FRAMES = 2,
    SPRITEMGR_FRAMEITEMS = 3,
    SPRITEMGR_CHILDFORMS = 4,
};

enum : int {
    SPRITEMGR_ID_LIST = 1001,
    SPRITEMGR_ID_ADD = 1002,
    SPRITEMGR_ID_DELETE = 1003,
    SPRITEMGR_ID_SCALE9 = 1004,
    SPRITEMGR_ID_FRAMEITEM = 1005,
};

extern const char kMirrorDeleteQuestion[];
extern const char kGraphicInUse[];

// A frame item's values as the frame-item dialog shows and returns them.
struct EDIT_FRAMEITEM_VALUES {
    int x = 0, y = 0, angle = 0; // pixels, degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int useScale9 = 0;
    int mult[4] = {100, 100, 100, 100};   // alpha, red, green, blue, percent
    int offset[4] = {0, 0, 0, 0};         // alpha, red, green, blue, colour units
    int skin = 0;                         // 1: bound by name to a skin slot
    int slotOrIndex = 0;                  // the skin slot, or the graphic's index in the list
    std::string name;                     // the skin rectangle's or the graphic's name
    QVX_Graphics_Item* graphic = nullptr; // the chosen graphic of the form (none for a skin)
    int fixToFrame = 0;
    int parentClip = 1;
};

// The list manager reaches the frame dialog and the frame-item dialog, which live elsewhere,
// through these. Unset, they do nothing (no frame is made, the item dialog is cancelled).
struct CSpriteMgrHooks {
    // The frame dialog for a new frame (childForm 0) or child form (1) in the form's current
    // page; on OK it makes and sets it up. The new frame, or null.
    std::function<KESTRO_FRAME_EDIT*(KESTRO_BFRAME_EDIT* form, int childForm)> addFrame;
    // The frame-item dialog over the graphics list, starting from the values and returning
    // them; true on OK.
    std::function<bool(CSpriteManager* graphics, EDIT_FRAMEITEM_VALUES* values)> frameItem;
};
CSpriteMgrHooks& Edit_SpriteMgrHooks();

class CSpriteMgrDlg : public CEditDialog {
public:
    CSpriteManager* list = nullptr; // the list shown
    KESTRO_FRAME* owner = nullptr;  // receives new frame items: a form or a frame
    KESTRO_BFRAME_EDIT* form = nullptr;
    int mode = SPRITEMGR_GRAPHICS;
    CMainResouce_Edit* workArea = nullptr; // whose tool lets go of what is deleted

    CSpriteMgrDlg();

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;

    // The entry text of a slot of the list (UTF-8).
    std::string EntryText(int slot) const;
    // Window title by mode.
    static const char* TitleFor(int mode);

private:
    void Refill(CEditDialogCtx& ctx);
    void Add();
    void Delete(int slot);
    void DeleteGraphic(int slot);
    void DeleteFrame(int slot);
    void DeleteItem(int slot);
    void AddItem();
    void EditScale9(int slot);
    void EditItem(int slot);
    KESTRO_FRAME_ITEM* ItemAt(int slot) const;
    CSpriteManager* Graphics() const;
};

// Runs the list manager on a list (the form dialog's "图形", "FRAME", "FRAMEITEM", "BFRAME" and
// the frame dialog's "添加FRAMEITEM").
int Edit_RunSpriteMgrDialog(CSpriteManager* list, KESTRO_FRAME* owner, KESTRO_BFRAME_EDIT* form,
                            int mode);

// Fills values from an item (the dialog's "FRAMEITEM" view of it) and applies them back, in
// the order the list manager applies them after the dialog.
void Edit_FrameItemValues(KESTRO_FRAME_ITEM* item, EDIT_FRAMEITEM_VALUES* values);
void Edit_ApplyFrameItemValues(KESTRO_FRAME_ITEM* item, KESTRO_FRAME* owner,
                               const EDIT_FRAMEITEM_VALUES& values);
// A new frame item of the owner (a form directly, a frame through its control) from the
// values; null when none was made (no graphic or skin rectangle chosen, a frame without a
// control).
KESTRO_FRAME_ITEM* Edit_AddFrameItemFromValues(KESTRO_FRAME* owner,
                                               const EDIT_FRAMEITEM_VALUES& values);
