// CSpriteMgrDlg: one list behind a form (its graphics, the frames or child forms of its current
// page, or the frame items of a form or frame), with buttons that add, delete and edit its
// entries. Every button changes the model at once; Cancel undoes nothing.
#pragma once

#include <string>

#include "editor/ui/widgets/dialog.h"

class CEditEnvWorkArea;
class CSpriteManager;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;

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

extern const char kGraphicInUse[];

class CSpriteMgrDlg : public CEditDialog {
public:
    CSpriteManager* list = nullptr; // the list shown
    KESTRO_FRAME* owner = nullptr;  // receives new frame items: a form or a frame
    KESTRO_BFRAME_EDIT* form = nullptr;
    int mode = SPRITEMGR_GRAPHICS;
    CEditEnvWorkArea* workArea = nullptr; // whose tool lets go of what is deleted

    explicit CSpriteMgrDlg(CEditEnvWorkArea* area = nullptr);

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
                            int mode, CEditEnvWorkArea* area = nullptr);
