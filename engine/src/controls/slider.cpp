// KESTRO_Slider: the thumb within its track, the position derived from it, and dragging.
#include "kestro/slider.h"

#include "base/fixed.h"
#include "controls/control.h"
#include "core/message.h"
#include "kestro/matrix.h"

KESTRO_Slider::KESTRO_Slider() {
    frameType = KESTRO_FRAMETYPE_SLIDER;
}

int KESTRO_Slider::InitSysControl() {
    // Without the _SYS_BLOCK_ child the thumb stays null, and most methods then do nothing.
    block = GetChildFrame("_SYS_BLOCK_");
    if (!block) return 0;
    thumbX = static_cast<int>(block->x >> 16);
    return 1;
}

int KESTRO_Slider::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    // Returns the base loader's result whether or not the thumb was found.
    int loaded = KESTRO_BFRAME::LoadFromMem(data, length, take);
    InitSysControl();
    return loaded;
}

void KESTRO_Slider::GetFrameValue(KESTRO_VARIANT* value) {
    KESTRO_SetIntVariant(value, FX_ToInt32(position));
}

// The two margins in pixels bound the track, and x is the pixel column the thumb is kept at.
void KESTRO_Slider::SetLTU(int x, int bottom, int top) {
    thumbX = x;
    bottomMargin = bottom;
    topMargin = top;
}

void KESTRO_Slider::SetRange(float lo, float hi) {
    minimum = lo;
    maximum = hi;
}

void KESTRO_Slider::GetRange(float& lo, float& hi) const {
    lo = minimum;
    hi = maximum;
}

int64_t KESTRO_Slider::TrackLength() const {
    // Frame height minus both margins. A 200 px frame with margins of 10 and 10 gives a 180 px
    // track.
    return frameRect.bottom - FX_Shl(topMargin, 16) - FX_Shl(bottomMargin, 16);
}

// Moves the thumb so that its top lands at `top`, at the thumb x.
void KESTRO_Slider::MoveThumbTop(int64_t top) {
    VX_RECT_FIXED r = KESTRO_RectInParent(block);
    int64_t nx = FX_Shl(thumbX, 16);
    if (top == r.top && block->x == nx) return;
    block->MoveTo_Fixed(nx, FX_Add(block->y, FX_Sub(top, r.top)), block->z);
}

void KESTRO_Slider::CorrectBlock() {
    // Only sliderType 0, the vertical slider, is handled. It clamps the thumb's top to between the
    // top margin and the frame height minus the bottom margin and the thumb's length, then derives
    // the position from where the thumb sits.
    if (!block || sliderType != 0) return;
    VX_RECT_FIXED r = KESTRO_RectInParent(block);
    int64_t t = r.bottom - r.top;
    int64_t lowest = FX_Shl(topMargin, 16);
    int64_t highest = frameRect.bottom - FX_Shl(bottomMargin, 16) - t;
    int64_t top = r.top;
    if (top < lowest) top = lowest;
    if (top > highest) top = highest;
    MoveThumbTop(top);
    // A thumb as long as the track leaves nowhere to slide: the fraction is 0.
    int64_t span = TrackLength() - t;
    // The fraction has 16 fraction bits. Example: track 180 px, thumb 30 px, top 85 px with a top
    // margin of 10 px gives span 150 and f 0.5, so a range of 0 to 100 yields 50.
    int64_t f = span == 0 ? 0 : FX_Div(FX_Shl(top - lowest, 16), span);
    if (f < 0) f = 0;
    if (f > FX_ONE) f = FX_ONE;
    position = minimum + (maximum - minimum) * (static_cast<float>(f) / 65536.0f);
    // A page scale of 1 means the thumb fills the track, so the position is forced to 0.
    if (pageScale == 1.0f) position = 0;
    KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_CHANGED);
}

void KESTRO_Slider::SetPos(float v) {
    // Setting the same value posts nothing.
    if (!block || v == position) return;
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    position = v;
    if (sliderType == 0) {
        VX_RECT_FIXED r = KESTRO_RectInParent(block);
        int64_t span = TrackLength() - (r.bottom - r.top);
        // An empty range has no place for the thumb: it stays where it is.
        if (maximum != minimum) {
            // With a range of 0 to 100, v of 25 and span 150 px, the thumb's top goes 37.5 px
            // below the top margin.
            float f = (v - minimum) / (maximum - minimum);
            MoveThumbTop(FX_Shl(topMargin, 16) +
                         FX_FromDouble(static_cast<double>(span) * static_cast<double>(f)));
        }
        // Recomputes the position from the placed thumb, and it posts KESTRO_MSG_SLIDER_CHANGED
        // itself, so a type-0 change posts that code twice.
        CorrectBlock();
    }
    KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_CHANGED);
}

void KESTRO_Slider::SetPageScale(float s) {
    if (!block) return;
    // Values above 1 are clamped to 1.
    if (s > 1) s = 1;
    pageScale = s;
    VX_RECT_FIXED r = KESTRO_RectInParent(block);
    int64_t t = r.bottom - r.top;
    // A thumb without height cannot be scaled to a length: its scale stays.
    if (t != 0) {
        auto length = static_cast<int64_t>(FX_ToDouble(TrackLength()) * static_cast<double>(s));
        long double sy = static_cast<long double>(block->scaleY) *
                         static_cast<long double>(FX_Shl(length, 16)) / static_cast<long double>(t);
        block->ScaleTo_Fixed(block->scaleX, FX_FromLongDouble(sy), block->scaleZ);
    }
    CorrectBlock();
    SetIsTransform(1);
}

void KESTRO_Slider::SetPosByPosition(int px, int py) {
    QVX_MATRIX_FIXED inverse;
    // Takes the point into the slider's local coordinates through the inverse world matrix.
    worldMatrix.Invert(inverse);
    int64_t fx = FX_Shl(px, 16), fy = FX_Shl(py, 16);
    if (worldMatrix.is3d) {
        int64_t fz = FX_FromUnits(KESTRO_Get3DZ());
        inverse.TransformPoint_3d(fx, fy, fz, nullptr);
    } else {
        inverse.TransformPoint(fx, fy);
    }
    if (!block || sliderType != 0) return;
    VX_RECT_FIXED r = KESTRO_RectInParent(block);
    int64_t t = r.bottom - r.top;
    // Centres the thumb on the pointer, then clamps it into the track.
    int64_t top = fy - t / 2;
    int64_t lowest = FX_Shl(topMargin, 16);
    int64_t highest = frameRect.bottom - FX_Shl(bottomMargin, 16) - t;
    if (top < lowest) top = lowest;
    if (top > highest) top = highest;
    MoveThumbTop(top);
    CorrectBlock();
}

int KESTRO_Slider::OnLButtonDown(int px, int py, int mode) {
    // Dragging does not start for mode 2, for a press outside the frame, or when the thumb fills
    // the track.
    if (mode != 2 && block && PtInFramerect(px, py) && pageScale < 1) {
        sliding = 1;
        SetPosByPosition(px, py);
        KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_CHANGED);
        KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_DRAG_START);
    }
    return KESTRO_BFRAME::OnLButtonDown(px, py, mode);
}

int KESTRO_Slider::OnMouseMove(int px, int py, int mode) {
    // While sliding, the thumb follows the pointer even outside the frame.
    if (sliding && block) {
        SetPosByPosition(px, py);
        KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_CHANGED);
    }
    return KESTRO_BFRAME::OnMouseMove(px, py, mode);
}

int KESTRO_Slider::OnLButtonUP(int px, int py, int mode) {
    // KESTRO_MSG_SLIDER_DRAG_END is posted only when a drag had started.
    if (sliding) KESTRO_PostControlCode(this, KESTRO_MSG_SLIDER_DRAG_END);
    sliding = 0;
    return KESTRO_BFRAME::OnLButtonUP(px, py, mode);
}

void KESTRO_Slider::Update() {
    KESTRO_BFRAME::Update();
    // When the thumb's transform was changed since the last update, it is clamped again and the
    // position is derived anew.
    if (block && block->transformDirty) CorrectBlock();
}
