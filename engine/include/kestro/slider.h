// KESTRO_Slider: the vertical slider and scroll bar (frame type 3).
//
// Its form holds a thumb frame named "_SYS_BLOCK_" that the user drags along the slider's
// height. The slider keeps a floating-point position within a range and keeps thumb and position
// consistent (CorrectBlock) after every change of either. Geometry is taken in the slider's own
// coordinates: the track runs from the top margin to the height less the bottom margin, and the
// thumb's top may lie between the top margin and the track's end less the thumb's height.
//
// Codes, posted to the parent and to the slider itself: 101 position changed, 102 drag started,
// 103 drag ended.
#pragma once

#include "kestro/bframe.h"
#include "kestro/export.h"

constexpr int KESTRO_MSG_SLIDER_CHANGED = 101;
constexpr int KESTRO_MSG_SLIDER_DRAG_START = 102;
constexpr int KESTRO_MSG_SLIDER_DRAG_END = 103;

class KESTRO_API KESTRO_Slider : public KESTRO_BFRAME {
public:
    int topMargin = 0;    // pixels
    int bottomMargin = 0; // pixels
    int thumbX = 0;       // pixels; the thumb is always kept at this x
    float position = 0;
    float minimum = 0;
    float maximum = 100;
    short sliding = 0; // 1 while a press on the slider is dragged
    // Visible fraction: the thumb is this part of the track. 1 or more disables dragging (and the
    // wheel of a list), and exactly 1 forces the position to 0.
    float pageScale = 0;
    KESTRO_FRAME* block = nullptr; // the child "_SYS_BLOCK_", not owned
    // 0: the thumb follows the position; any other value: only the position changes.
    int sliderType = 0;

    KESTRO_Slider();

    // A variant of type 0: the position truncated toward zero.
    void GetFrameValue(KESTRO_VARIANT* value) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    // Also re-reads a thumb that an animation or the host moved.
    void Update() override;
    // The container's load, then InitSysControl.
    int LoadFromMem(unsigned char* data, uint32_t length, int take) override;

    // Binds the thumb and takes its x; 1 when found.
    int InitSysControl();
    int bGetSysControl() const { return block != nullptr; }
    KESTRO_FRAME* GetBlock() { return block; }

    void SetLTU(int x, int bottom, int top);
    // Stored only: neither clamps the position nor moves the thumb.
    void SetRange(float lo, float hi);
    void GetRange(float& lo, float& hi) const;
    // Clamps to the range; a new value moves the thumb and posts 101.
    void SetPos(float v);
    float GetPos() const { return position; }
    // Values above 1 are taken as 1; the thumb is scaled to that part of the track.
    void SetPageScale(float s);
    float GetPageScale() const { return pageScale; }
    void SetSliderType(int type) { sliderType = type; }
    short IsSlidering() const { return sliding; }

    // Keeps the thumb inside the track at the thumb x, derives the position from it and posts 101.
    void CorrectBlock();
    // Centres the thumb on a surface point (within the track).
    void SetPosByPosition(int px, int py);

private:
    int64_t TrackLength() const;
    void MoveThumbTop(int64_t top);
};
