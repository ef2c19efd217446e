// CAFrameProFrame ("aframepro"): the property panel of the animation object that the transform
// tool has selected: its target transform, colour transform, timing, the easing of its four
// tracks and its ignore flags. Its button "settodef" stores the rows as the defaults that new
// animation objects start from.
#pragma once

#include "editor/ui/property_frame.h"

class QVXUI_AFRAME_EDIT;

// Row keys.
enum : int {
    AP_REUSE = 0,
    AP_NAME = 1,
    AP_FIXED_START = 2,
    AP_SCALE_X = 3,
    AP_SCALE_Y = 4,
    AP_ROTATE_Z = 5,
    AP_COLOR = 6,
    AP_DURATION = 7,
    AP_WAIT = 8,
    AP_SKIP_SCALE = 9,
    AP_SKIP_MOVE = 10,
    AP_SKIP_ROTATE = 11,
    AP_SKIP_ALPHA = 12,
    AP_MOVE_EASE = 13,
    AP_MOVE_INOUT = 14,
    AP_SCALE_EASE = 15,
    AP_SCALE_INOUT = 16,
    AP_ROTATE_EASE = 17,
    AP_ROTATE_INOUT = 18,
    AP_ALPHA_EASE = 19,
    AP_ALPHA_INOUT = 20,
    AP_X = 21,
    AP_Y = 22,
    AP_ROTATE_X = 23,
    AP_ROTATE_Y = 24,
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
    QVXUI_AFRAME_EDIT* shown = nullptr;

    void Commit(KESTRO_PropertyItem* row, QVXUI_AFRAME_EDIT* object);
    void StoreDefaults();
    // The names of the animation objects of the object's form, without repeats.
    void FillNames(QVXUI_AFRAME_EDIT* object);
};
