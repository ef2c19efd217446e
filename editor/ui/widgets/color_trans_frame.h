// CColorTransFrame: the value control of the panels' colour rows. A 140 x 24 field that opens a
// drop-down of eight horizontal sliders for a colour transform, a shadow colour or a text colour,
// with a tip that shows a dragged slider's value. Slider changes go straight to the selection.
// The drop-down is wider than a panel and may reach below it: the panel's clip leaves it and its
// tip alone.
#pragma once

#include "editor/ui/widgets/edit_env.h"
#include "kestro/bframe.h"

class KESTRO_FRAME;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class KESTRO_Slider;
class KESTRO_TTEXT;

// Colour modes.
enum : int {
    COLOR_MODE_TRANSFORM = 0, // four multipliers in percent, four offsets
    COLOR_MODE_SHADOW = 1,    // alpha, red, green, blue of a shadow
    COLOR_MODE_TEXT = 2,      // alpha, red, green, blue of a text
};

constexpr int COLOR_SLIDER_COUNT = 8;

// What a colour control changes, answered by the panel that holds it: the frame or the frame
// item it shows, and the text record it rebuilds from its rows.
class CColorTarget {
public:
    virtual ~CColorTarget() = default;
    virtual KESTRO_FRAME_EDIT* TargetFrame() = 0;
    virtual KESTRO_FRAME_ITEM* TargetItem() = 0;
    virtual void ApplyTextRecord(KESTRO_FRAME_EDIT* frame) = 0;
};

// The eight values of a colour-transform control (the alpha, red, green and blue multipliers in
// percent, then their offsets in colour units) into a frame's or an item's colour transform. A
// term whose value is the one its row shows for what the term holds keeps what it holds: whole
// percent and colour units do not hold every term.
void Edit_SetSliderTransform(KESTRO_FRAME* frame, const int values[COLOR_SLIDER_COUNT]);
void Edit_SetSliderTransform(KESTRO_FRAME_ITEM* item, const int values[COLOR_SLIDER_COUNT]);

class CColorTransFrame : public KESTRO_BFRAME, public CEditEnvUser {
public:
    int open = 0; // 1 while the sliders are shown
    int colorMode = COLOR_MODE_TRANSFORM;
    int opensUp = 0;             // the side the sliders open to when both sides have room
    KESTRO_TTEXT* tip = nullptr; // the child "tiptext", not owned
    int dragging = 0;

    // Called after the control was added and sized 140 x 24; upward is the side the sliders
    // open to by choice.
    void Build(void* editSkin, void* trackSkin, void* blockSkin, int upward, int mode);
    // Each slider to its value, clamped to its range as the slider clamps; then the texts.
    void SetValues(const int values[COLOR_SLIDER_COUNT]);
    // The values that change nothing: full multipliers and no offsets, or no colour.
    void SetNeutral();
    // The sliders' positions as integers, slider i giving value i.
    void GetValues(int values[COLOR_SLIDER_COUNT]);
    void RefreshTexts();
    // The values into the panel's target (or the transform tool's selection).
    void Apply();
    void ShowTip();
    KESTRO_Slider* Slider(int i);

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;

private:
    // What was last written into the sliders or applied: a slider change that only echoes a
    // write is not applied, so showing a selection never changes it.
    int shown[COLOR_SLIDER_COUNT] = {};

    void Toggle();
    // The drop-down to the side it opens to, or to the other when only that one keeps it on the
    // canvas.
    void PlaceDrop(KESTRO_FRAME* drop);
    void Close();
    void StartDrag();
    void EndDrag();
};
