// CFrameProFrame ("framepro"): the property panel of the selected editable frame or form. Its
// rows commit straight into the transform tool's selection while that is the frame the panel
// shows. CFrameItemProFrame ("frameitempro"): the same for a selected frame item.
#pragma once

#include <optional>
#include <string>

#include "editor/model/edit_ops.h"
#include "editor/ui/widgets/property_frame.h"

class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
struct EDIT_PLACEMENT;

// Row keys of the frame panel, in list order; each names one entry of the panel's table.
enum : int {
    FP_NAME,
    FP_KIND,
    FP_X,
    FP_Y,
    FP_Z,
    FP_WIDTH,
    FP_HEIGHT,
    FP_ORIGIN_X,
    FP_ORIGIN_Y,
    FP_ORIGIN_Z,
    FP_ALIGN,
    FP_SCALE_X,
    FP_SCALE_Y,
    FP_SCALE_Z,
    FP_ROTATE_X,
    FP_ROTATE_Y,
    FP_ROTATE_Z,
    FP_COLOR,
    FP_FREEZE,
    FP_3D,
    FP_CLIP,
    FP_CLIP_X,
    FP_CLIP_Y,
    FP_CLIP_W,
    FP_CLIP_H,
    FP_FRAME_ID,
    FP_LAYOUT,
    FP_LAYOUT_SLOT,
    FP_LAYOUT_NAME,
    FP_EFFECT,
    FP_BLUR,
    FP_EFFECT_DX,
    FP_EFFECT_DY,
    FP_EFFECT_COLOR,
    FP_EDIT_SKIN,
    FP_TEXT,
    FP_TEXT_COLOR,
    FP_TEXT_SIZE,
    FP_TEXT_ALIGN_H,
    FP_TEXT_ALIGN_V,
    FP_MASK_KIND,
    FP_MASK_COUNT,
    FP_ROW_COUNT
};

// Row keys of the frame-item panel, in list order as above.
enum : int {
    FIP_X,
    FIP_Y,
    FIP_SCALE_X,
    FIP_SCALE_Y,
    FIP_ANGLE,
    FIP_COLOR,
    FIP_SRC_X,
    FIP_SRC_Y,
    FIP_SRC_W,
    FIP_SRC_H,
    FIP_SCALE9,
    FIP_FIX_TO_FRAME,
    FIP_SKIN_MODE,
    FIP_SKIN_SLOT,
    FIP_SKIN_RECT,
    FIP_ROW_COUNT
};

class CFrameProFrame : public KESTRO_PropertyFrame {
public:
    // The framework's set-up, the rows, one row per wheel step.
    void InitPanel(int width, int height) override;
    // Every row from the frame.
    void Load(KESTRO_FRAME_EDIT* frame);
    // The name, kind, place, size, origin, scale and rotation rows only, and the clip, which
    // follows the size.
    void Refresh(KESTRO_FRAME_EDIT* frame);
    // The frame shown (compared, never read: it may be gone).
    const KESTRO_FRAME_EDIT* Shown() const { return shown; }
    void ShowNothing() override;

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
    void CommitRow(KESTRO_PropertyItem* row) override;
    // The name row left: a typing that ended on a refused name puts the frame's name back.
    void EndKeystrokeTyping() override;
    // The tool's live selection of edit kind 2 or 3 while it is the frame shown.
    KESTRO_FRAME_EDIT* TargetFrame() override;
    KESTRO_FRAME_ITEM* TargetItem() override { return nullptr; }
    // The text record from the text rows and the mask count, into the frame's control.
    void ApplyTextRecord(KESTRO_FRAME_EDIT* frame) override;

private:
    // One row: its caption, kind, the edit filter and limit (colour rows: whether the sliders
    // open upward, and the colour mode), the message on which it commits and a check row's
    // text; how it is loaded from the frame (rows loaded as a group load with their first) and
    // what its commit applies.
    struct Row {
        int key;
        const char* caption;
        int kind;
        int filter;
        int limit;
        int commitOn;
        const char* checkText;
        bool refreshed; // reloaded by Refresh as well as Load
        void (CFrameProFrame::*load)(KESTRO_FRAME_EDIT* frame);
        void (CFrameProFrame::*commit)(KESTRO_FRAME_EDIT* frame, int key);
    };
    static const Row kRows[FP_ROW_COUNT];
    // The table's entry of a row key; null for none.
    static const Row* Entry(int key);

    KESTRO_FRAME_EDIT* shown = nullptr;
    // The frame's layout slot and name as loaded, while their rows show them for want of an
    // entry (the set not loaded, or without that name): a commit that finds such a row with no
    // entry chosen keeps the value instead of clearing it.
    std::optional<int> unlistedSlot;
    std::optional<std::string> unlistedName;
    // The slot whose layout names the name row lists.
    int listedSlot = -1;

    void AddRows();
    // After a commit, the rows of the other groups show what the frame now holds (the clip
    // follows the size, a layout rebuilds the control).
    void ShowHeld(KESTRO_FRAME_EDIT* frame, int key);
    // Whether a group (the rows that share a commit) holds a choice row.
    static bool HasChoice(void (CFrameProFrame::*commit)(KESTRO_FRAME_EDIT*, int));
    void LoadName(KESTRO_FRAME_EDIT* frame);
    void LoadKind(KESTRO_FRAME_EDIT* frame);
    void LoadPlace(KESTRO_FRAME_EDIT* frame);
    void LoadSize(KESTRO_FRAME_EDIT* frame);
    void LoadOrigin(KESTRO_FRAME_EDIT* frame);
    void LoadScale(KESTRO_FRAME_EDIT* frame);
    void LoadRotation(KESTRO_FRAME_EDIT* frame);
    void LoadAlign(KESTRO_FRAME_EDIT* frame);
    void LoadColor(KESTRO_FRAME_EDIT* frame);
    void LoadFreeze(KESTRO_FRAME_EDIT* frame);
    void Load3D(KESTRO_FRAME_EDIT* frame);
    void LoadClip(KESTRO_FRAME_EDIT* frame);
    void LoadFrameID(KESTRO_FRAME_EDIT* frame);
    void LoadLayout(KESTRO_FRAME_EDIT* frame);
    void LoadEffect(KESTRO_FRAME_EDIT* frame);
    void LoadEditSkin(KESTRO_FRAME_EDIT* frame);
    void LoadText(KESTRO_FRAME_EDIT* frame);
    void LoadMaskKind(KESTRO_FRAME_EDIT* frame);
    // The layout name row's entries: the layout names of the set bound to the slot in the
    // editor's object.
    void FillLayoutNames(int slot);
    // The name of the layout that the name row lists at an index, as the set holds its bytes;
    // null when it lists none there.
    const char* ListedLayoutName(int index);

    // A place, size or scale whose corners the canvas cannot hold at the largest zoom is
    // refused (edit_reach.h): the rows that load shows what the frame keeps.
    bool Fits(KESTRO_FRAME_EDIT* frame, const EDIT_PLACEMENT& p,
              void (CFrameProFrame::*load)(KESTRO_FRAME_EDIT* frame));
    void CommitName(KESTRO_FRAME_EDIT* frame, int key);
    // A name row left holding a name that was refused shows the frame's own again.
    void ShowNameOnLeave(KESTRO_PropertyItem* row);
    void CommitPlace(KESTRO_FRAME_EDIT* frame, int key);
    void CommitSize(KESTRO_FRAME_EDIT* frame, int key);
    void CommitOrigin(KESTRO_FRAME_EDIT* frame, int key);
    void CommitAlign(KESTRO_FRAME_EDIT* frame, int key);
    void CommitScale(KESTRO_FRAME_EDIT* frame, int key);
    void CommitRotation(KESTRO_FRAME_EDIT* frame, int key);
    void CommitColor(KESTRO_FRAME_EDIT* frame, int key);
    void CommitFreeze(KESTRO_FRAME_EDIT* frame, int key);
    void Commit3D(KESTRO_FRAME_EDIT* frame, int key);
    void CommitClip(KESTRO_FRAME_EDIT* frame, int key);
    void CommitFrameID(KESTRO_FRAME_EDIT* frame, int key);
    void CommitLayout(KESTRO_FRAME_EDIT* frame, int key);
    void CommitEffect(KESTRO_FRAME_EDIT* frame, int key);
    void CommitEditSkin(KESTRO_FRAME_EDIT* frame, int key);
    void CommitText(KESTRO_FRAME_EDIT* frame, int key);
    void CommitMaskKind(KESTRO_FRAME_EDIT* frame, int key);
    // The frame's text record with the value of one text row, the mask count or the text colour,
    // as the row holds it, into the frame's control.
    void ApplyTextRow(KESTRO_FRAME_EDIT* frame, int key);

    // The name row's typing since the row was last left.
    EDIT_NAME_TYPING nameTyping;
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
    // One row, as the frame panel's; a commit says whether it changed the item.
    struct Row {
        int key;
        const char* caption;
        int kind;
        int commitOn;
        const char* checkText;
        void (CFrameItemProFrame::*load)(KESTRO_FRAME_ITEM* item);
        bool (CFrameItemProFrame::*commit)(KESTRO_FRAME_ITEM* item, int key);
    };
    static const Row kRows[FIP_ROW_COUNT];
    static const Row* Entry(int key);

    KESTRO_FRAME_ITEM* shown = nullptr;
    // The item's skin slot and rectangle name, while their rows show them for want of an entry,
    // as the frame panel keeps a layout's.
    std::optional<int> unlistedSlot;
    std::optional<std::string> unlistedName;

    void AddRows();
    // After a commit, the rows of the other groups show what the item now holds, as the frame
    // panel's do.
    void ShowHeld(KESTRO_FRAME_ITEM* item, int key);
    void LoadPlace(KESTRO_FRAME_ITEM* item);
    void LoadColor(KESTRO_FRAME_ITEM* item);
    void LoadSource(KESTRO_FRAME_ITEM* item);
    void LoadFlags(KESTRO_FRAME_ITEM* item);
    void LoadSkin(KESTRO_FRAME_ITEM* item);
    // The skin rectangle row's entries: the rectangle names of the skin bound to the slot in the
    // editor's object.
    void FillSkinRects(int slot);
    bool CommitPlace(KESTRO_FRAME_ITEM* item, int key);
    bool CommitColor(KESTRO_FRAME_ITEM* item, int key);
    bool CommitScale9(KESTRO_FRAME_ITEM* item, int key);
    bool CommitFixToFrame(KESTRO_FRAME_ITEM* item, int key);
    bool CommitSkin(KESTRO_FRAME_ITEM* item, int key);
};

// The names the kind row shows for control kinds 0-9 (UTF-8); null outside.
const char* Edit_ControlKindLabel(int kind);
