// CFrameProFrame ("framepro"): the property panel of the selected editable frame or form. Its
// rows commit straight into the transform tool's selection while that is the frame the panel
// shows. CFrameItemProFrame ("frameitempro"): the same for a selected frame item.
#pragma once

#include "editor/ui/property_frame.h"

class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;

// Row keys of the frame panel.
enum : int {
    FP_NAME = 0,
    FP_KIND = 1,
    FP_X = 2,
    FP_Y = 3,
    FP_WIDTH = 4,
    FP_HEIGHT = 5,
    FP_ORIGIN_X = 6,
    FP_ORIGIN_Y = 7,
    FP_SCALE_X = 8,
    FP_SCALE_Y = 9,
    FP_ROTATE_Z = 10,
    FP_COLOR = 11,
    FP_CLIP = 12,
    FP_CLIP_X = 13,
    FP_CLIP_Y = 14,
    FP_CLIP_W = 15,
    FP_CLIP_H = 16,
    FP_FRAME_ID = 17,
    FP_LAYOUT = 18,
    FP_LAYOUT_SLOT = 19,
    FP_LAYOUT_NAME = 20,
    FP_EFFECT = 21,
    FP_BLUR = 22,
    FP_EFFECT_DX = 23,
    FP_EFFECT_DY = 24,
    FP_EFFECT_COLOR = 25,
    FP_EDIT_SKIN = 26,
    FP_ALIGN = 27,
    FP_TEXT = 28,
    FP_TEXT_COLOR = 29,
    FP_TEXT_SIZE = 30,
    FP_TEXT_ALIGN_H = 31,
    FP_TEXT_ALIGN_V = 32,
    FP_MASK_KIND = 33,
    FP_MASK_COUNT = 34,
    FP_Z = 35,
    FP_ORIGIN_Z = 36,
    FP_SCALE_Z = 37,
    FP_ROTATE_X = 38,
    FP_ROTATE_Y = 39,
    FP_3D = 40,
    FP_FREEZE = 41,
};

// Row keys of the frame-item panel.
enum : int {
    FIP_X = 0,
    FIP_Y = 1,
    FIP_SCALE_X = 2,
    FIP_SCALE_Y = 3,
    FIP_ANGLE = 4,
    FIP_COLOR = 5,
    FIP_SRC_X = 6,
    FIP_SRC_Y = 7,
    FIP_SRC_W = 8,
    FIP_SRC_H = 9,
    FIP_SCALE9 = 10,
    FIP_FIX_TO_FRAME = 11,
    FIP_SKIN_MODE = 12,
    FIP_SKIN_SLOT = 13,
    FIP_SKIN_RECT = 14,
};

class CFrameProFrame : public KESTRO_PropertyFrame {
public:
    // The framework's set-up, the rows, one row per wheel step.
    void InitPanel(int width, int height) override;
    // Every row from the frame.
    void Load(KESTRO_FRAME_EDIT* frame);
    // Name, kind and transform rows only (0-10, 35-39).
    void Refresh(KESTRO_FRAME_EDIT* frame);
    // The frame shown (compared, never read: it may be gone).
    const KESTRO_FRAME_EDIT* Shown() const { return shown; }
    void ShowNothing() override;

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
    void CommitRow(KESTRO_PropertyItem* row) override;
    // The tool's live selection of edit kind 2 or 3 while it is the frame shown.
    KESTRO_FRAME_EDIT* TargetFrame() override;
    KESTRO_FRAME_ITEM* TargetItem() override { return nullptr; }
    // The text record from rows 28-32 and 34, into the frame's control.
    void ApplyTextRecord(KESTRO_FRAME_EDIT* frame) override;

private:
    KESTRO_FRAME_EDIT* shown = nullptr;

    void AddRows();
    void LoadClip(KESTRO_FRAME_EDIT* frame);
    void LoadLayout(KESTRO_FRAME_EDIT* frame);
    void LoadEffect(KESTRO_FRAME_EDIT* frame);
    void LoadText(KESTRO_FRAME_EDIT* frame);
    // Row 20's entries: the layout names of the set bound to the slot in the editor's object.
    void FillLayoutNames(int slot);

    void Commit(KESTRO_PropertyItem* row, KESTRO_FRAME_EDIT* frame);
    void CommitName(KESTRO_FRAME_EDIT* frame);
    // A name row left holding a name that was refused shows the frame's own again.
    void ShowNameOnLeave(KESTRO_PropertyItem* row);
    void CommitClip(KESTRO_FRAME_EDIT* frame);
    void CommitLayout(KESTRO_PropertyItem* row, KESTRO_FRAME_EDIT* frame);
    void CommitEffect(int key, KESTRO_FRAME_EDIT* frame);
    void CommitMaskKind(KESTRO_FRAME_EDIT* frame);
};

class CFrameItemProFrame : public KESTRO_PropertyFrame {
public:
    void InitPanel(int width, int height) override;
    void Load(KESTRO_FRAME_ITEM* item);
    const KESTRO_FRAME_ITEM* Shown() const { return shown; }
    void ShowNothing() override;

    void CommitRow(KESTRO_PropertyItem* row) override;
    KESTRO_FRAME_EDIT* TargetFrame() override { return nullptr; }
    // The tool's live selected item while it is the item shown.
    KESTRO_FRAME_ITEM* TargetItem() override;

private:
    KESTRO_FRAME_ITEM* shown = nullptr;

    void AddRows();
    // Row 14's entries: the rectangle names of the skin bound to the slot in the editor's object.
    void FillSkinRects(int slot);
    void Commit(KESTRO_PropertyItem* row, KESTRO_FRAME_ITEM* item);
};

// The names the kind row shows for control kinds 0-9 (UTF-8); null outside.
const char* Edit_ControlKindLabel(int kind);
// Whether a frame may take the name: no other live frame of its form's pages, or for a form
// no other live form beside it, holds it.
bool Edit_NameIsFree(KESTRO_FRAME_EDIT* frame, const char* name);
