// KESTRO_TTEXT: mouse selection, auto-scroll, and the focus caret with its blink.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/geometry.h"
#include "core/frame_transform.h"
#include "core/mouse_action.h"
#include "kestro/bframe.h"
#include "kestro/ttext.h"
#include "render/graphics.h"
#include "render/text_engine.h"

namespace {

constexpr int kAutoScrollPeriod = 10; // updates between rows while dragging past the text

// Hit tests take 16-bit pixels; a point farther out hits the same as the edge does.
int ToShortRange(double v) {
    return static_cast<int>(std::clamp(std::floor(v), -32768.0, 32767.0));
}

// One step of a counter that runs 1 .. period, then -2 period .. -period, then 0 ..: true when
// it turned over.
bool StepCounter(int16_t& counter, int period) {
    int c = counter + 1;
    if (std::abs(c) != period) {
        counter = static_cast<int16_t>(c);
        return false;
    }
    counter = static_cast<int16_t>(c > 0 ? -2 * period : 0);
    return true;
}

} // namespace

void KESTRO_TTEXT::ToFramePixels(int px, int py, int* fx, int* fy) const {
    double x = px, y = py;
    KESTRO_ScreenToLocal(x, y, this);
    *fx = ToShortRange(x);
    *fy = ToShortRange(y);
}

short KESTRO_TTEXT::ComputeTextCursor_LBD(int px, int py, VX_POINT_INT* pos) {
    if (!Engine()) return -1;
    int fx, fy;
    ToFramePixels(px, py, &fx, &fy);
    short r = SelectFont()->HitTest(static_cast<short>(fx), static_cast<short>(fy), pos, this);
    SetIsTransform(1);
    return r;
}

short KESTRO_TTEXT::ComputeTextCursor_MM(int px, int py, VX_POINT_INT* pos) {
    if (!Engine()) return -1;
    int fx, fy;
    ToFramePixels(px, py, &fx, &fy);
    QVX_TextEngine* e = SelectFont();
    // Past the top or bottom the text scrolls by itself until the pointer comes back.
    if (fy < clipRect.top) {
        if (scrollType != 1) SetTextScroll(1, fx, kAutoScrollPeriod);
        return -1;
    }
    if (fy > clipRect.bottom) {
        if (scrollType != 2) SetTextScroll(2, fx, kAutoScrollPeriod);
        return -1;
    }
    SetTextScroll(0, 0, 0);
    short r = e->HitTest(static_cast<short>(fx), static_cast<short>(fy), pos, this);
    SetIsTransform(1);
    return r;
}

int KESTRO_TTEXT::OnLButtonDown(int px, int py, int mode) {
    if (hasCursor) {
        bool inside = PtInCliprect(px, py);
        if (caretIndex != -1 || inside) SetIsTransform(1);
        if (mode >= 2) {
            // The press went elsewhere.
            selecting = 0;
            ResetTextCursor();
        } else if (inside) {
            selecting = 1;
            ResetTextCursor();
            ResetCursorFlash();
            caretIndex = ComputeTextCursor_LBD(px, py, &caretPos);
        } else {
            selecting = 0;
        }
    }
    return KESTRO_FRAME::OnLButtonDown(px, py, mode);
}

int KESTRO_TTEXT::OnMouseMove(int px, int py, int mode) {
    if (selecting) {
        // A frame squashed to nothing cannot map the pointer back into the text.
        if (worldMatrix.m[0] == 0 || worldMatrix.m[5] == 0 || frameRect.right == 0 ||
            frameRect.bottom == 0) {
            selecting = 0;
            ResetTextCursor();
        } else if (caretIndex != -1) {
            short d = ComputeTextCursor_MM(px, py, &caretPos);
            if (d != -1) selEnd = d == caretIndex ? -1 : d;
        }
    }
    return KESTRO_FRAME::OnMouseMove(px, py, mode);
}

int KESTRO_TTEXT::OnLButtonUP(int px, int py, int mode) {
    selecting = 0;
    if (scrollType != 0) SetTextScroll(0, 0, 0);
    return KESTRO_FRAME::OnLButtonUP(px, py, mode);
}

void KESTRO_TTEXT::SetTextScroll(short type, int x, int period) {
    scrollType = type;
    scrollX = static_cast<int16_t>(x);
    scrollPeriod = static_cast<int16_t>(period);
    scrollCounter = 0;
}

// One row further per period: the selection end goes to the edge the pointer left by, then one
// row beyond it, which scrolls that row in.
void KESTRO_TTEXT::ScrollText() {
    if (!StepCounter(scrollCounter, scrollPeriod)) return;
    if (caretIndex == -1) return;
    QVX_TextEngine* e = SelectFont();
    if (!e) return;
    int edge = scrollType == 1 ? clipRect.top : clipRect.bottom;
    selEnd = e->HitTest(scrollX, static_cast<short>(edge), &caretPos, this);
    if (scrollType == 1)
        CursorUp(0);
    else
        CursorDown(0);
    SetIsTransform(1);
    if (selEnd == caretIndex) selEnd = -1;
}

// The frame follows its parent on the surface's focus path.
bool KESTRO_TTEXT::HasFocus() const {
    if (!surface || !surface->mouseAction || !parent) return false;
    return surface->mouseAction->GetFocusFrame(parent) == this;
}

void KESTRO_TTEXT::BlinkStep() {
    if (StepCounter(blinkCounter, blinkHalfPeriod)) SetCursorDirty();
}

void KESTRO_TTEXT::Update() {
    if (scrollType != 0) ScrollText();
    caretShown = 0;
    if (hasCursor && HasFocus()) {
        if (caretIndex != -1) {
            // The caret holds still while a drag is making a selection.
            if (selEnd != -1 && selecting)
                blinkCounter = 0;
            else
                BlinkStep();
            caretShown = 1;
        } else if (QVX_TextEngine* e = SelectFont()) {
            // A focused frame without a caret offers one at the text's start.
            if (alignH == 0) {
                caretPos.x = (offsetX + 2) * 65536;
                if (alignV == 1) {
                    int64_t mid = static_cast<int64_t>(clipRect.bottom - clipRect.top) * 65536 / 2;
                    caretPos.y = static_cast<int32_t>(mid - e->GetRowStep(this) / 2);
                } else {
                    caretPos.y = offsetY + 2 * 65536;
                }
                caretShown = 1;
                caretIndex = 0;
            }
            BlinkStep();
        }
    }
    KESTRO_FRAME::Update();
}
