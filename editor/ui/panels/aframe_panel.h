// CAFrameProFrame ("aframepro"): the property panel of the animation object that the transform
// tool has selected: its target transform, colour transform, timing, the easing of its four
// tracks and its ignore flags. Its button "settodef" stores the rows as the defaults that new
// animation objects start from.
#pragma once

#include <cstdint>

#include "editor/ui/widgets/property_frame.h"

class QVXUI_AFRAME_EDIT;

// Row keys, in list order; each names one entry of the panel's table.
enum : int {
    AP_REUSE,
    AP_NAME,
    AP_FIXED_START,
    AP_X,
    AP_Y,
    AP_SCALE_X,
    AP_SCALE_Y,
    AP_ROTATE_X,
    AP_ROTATE_Y,
    AP_ROTATE_Z,
    AP_COLOR,
    AP_DURATION,
    AP_WAIT,
    AP_MOVE_EASE,
    AP_MOVE_INOUT,
    AP_SCALE_EASE,
    AP_SCALE_INOUT,
    AP_ROTATE_EASE,
    AP_ROTATE_INOUT,
    AP_ALPHA_EASE,
    AP_ALPHA_INOUT,
    AP_SKIP_SCALE,
    AP_SKIP_MOVE,
    AP_SKIP_ROTATE,
    AP_SKIP_ALPHA,
    AP_ROW_COUNT
};

class CAFrameProFrame : public KESTRO_PropertyFrame {
public:
    // The rows, one wheel step per row, and the button "settodef" under the panel.
    void InitPanel(int width, int height) override;
    // Every row from the object; nothing without one.
    void Load(QVXUI_AFRAME_EDIT* object);
    // The object shown (compared, never read: it may be gone).
    const QVXUI_AFRAME_EDIT* Shown() const { return shown; }
    void ShowNothing() override;
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
    void CommitRow(KESTRO_PropertyItem* row) override;
    // The live selection when it is an animation object.
    KESTRO_FRAME_EDIT* TargetFrame() override;

private:
    // One row: caption (check rows show it as their text too), kind and the message on which it
    // commits; a whole-number row names the object's field it shows and sets, any other row how
    // it is loaded (rows loaded as a group load with their first) and committed.
    struct Row {
        int key;
        const char* caption;
        int kind;
        int commitOn;
        int32_t QVXUI_AFRAME_EDIT::*field;
        void (CAFrameProFrame::*load)(QVXUI_AFRAME_EDIT* object);
        void (CAFrameProFrame::*commit)(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    };
    static const Row kRows[AP_ROW_COUNT];
    // The table's entry of a row key; null for none.
    static const Row* Entry(int key);

    QVXUI_AFRAME_EDIT* shown = nullptr;

    void AddRows();
    // The names of the animation objects of the object's form, without repeats.
    void FillNames(QVXUI_AFRAME_EDIT* object);
    void LoadPlace(QVXUI_AFRAME_EDIT* object);
    void LoadColor(QVXUI_AFRAME_EDIT* object);
    void LoadTracks(QVXUI_AFRAME_EDIT* object);
    void CommitName(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    void CommitScale(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    void CommitRotation(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    void CommitColor(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    void CommitTrack(QVXUI_AFRAME_EDIT* object, KESTRO_PropertyItem* row);
    void StoreDefaults();
};
