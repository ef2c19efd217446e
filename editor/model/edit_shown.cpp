/*
 * Rounds 16.16 values to what a field shows (whole units, whole percent, float) and takes a
 * field's value back, keeping the held value whenever the field still shows it, so an unchanged
 * field never loses precision.
 */
#include "editor/model/edit_shown.h"

#include "base/fixed.h"
#include "kestro/frame.h"

namespace {

// v / 65536 to the nearest, halves away from zero, without a sum that could pass the range.
int64_t Nearest(int64_t v) {
    // Division and remainder truncate toward zero, so r carries v's sign: 98304 (1.5) gives q 1, r
    // 32768, so 2; -98304 gives -1, -32768, so -2.
    int64_t q = v / 65536, r = v % 65536;
    if (r >= 32768) q++;
    if (r <= -32768) q--;
    return q;
}

} // namespace

int Edit_ShownWhole(int64_t v) {
    return static_cast<int>(Nearest(v));
}

int Edit_ShownPercent(int64_t multiplier) {
    return static_cast<int>(Nearest(FX_Mul(multiplier, 100)));
}

float Edit_ShownUnits(int64_t v) {
    return static_cast<float>(FX_ToDouble(v));
}

int64_t Edit_TakeWhole(int got, int64_t held) {
    return got == Edit_ShownWhole(held) ? held : int64_t{got} * FX_ONE;
}

int64_t Edit_TakePercent(int got, int64_t held) {
    return got == Edit_ShownPercent(held) ? held : FX_FromPercent(got);
}

int64_t Edit_TakeUnits(float got, int64_t held) {
    return got == Edit_ShownUnits(held) ? held : FX_FromUnits(got);
}

void Edit_SetSize(KESTRO_FRAME* frame, int64_t w, int64_t h) {
    if (!frame) return;
    frame->SetFrameSize(Edit_ShownUnits(w), Edit_ShownUnits(h));
    if (frame->frameRect.right != w || frame->frameRect.bottom != h)
        frame->SetFrameSize_fixed(w, h);
}
