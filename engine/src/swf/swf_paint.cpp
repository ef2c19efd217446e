/*
 * Builds the colours the SWF reader stores, tests and compares colour transforms, chains matrices
 * and fills a gradient's lookup ramp. SWF_BuildRamp makes one pass over the ramp entries and
 * advances through the gradient records in their stored order, blending linearly between the two
 * stops around each entry.
 */
#include "swf/swf_paint.h"

#include <algorithm>

namespace {

int16_t Clamp255(int v) {
    return static_cast<int16_t>(std::clamp(v, 0, 255));
}

} // namespace

FLASH_COLOR SWF_Color(int r, int g, int b, int a) {
    FLASH_COLOR c;
    c.r = c.baseR = static_cast<int16_t>(r);
    c.g = c.baseG = static_cast<int16_t>(g);
    c.b = c.baseB = static_cast<int16_t>(b);
    c.alpha = static_cast<int16_t>(a);
    // rgb packs r into the low byte, g into the next and b into the third; each channel is masked
    // to 8 bits first, so r = 256 packs as 0.
    c.rgb = static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
            static_cast<uint32_t>(b & 0xFF) << 16;
    return c;
}

FLASH_COLOR SWF_Transformed(const FLASH_COLOR& read, const FLASH_CXFORM& cx) {
    FLASH_COLOR c = read;
    c.ApplyColorTransform(cx);
    return c;
}

bool SWF_KeepsColour(const FLASH_CXFORM& cx) {
    return cx.multR == 256 && cx.multG == 256 && cx.multB == 256 && cx.addR == 0 && cx.addG == 0 &&
           cx.addB == 0 && cx.addA == 0;
}

bool SWF_SameCxform(const FLASH_CXFORM& a, const FLASH_CXFORM& b) {
    return a.multR == b.multR && a.multG == b.multG && a.multB == b.multB && a.multA == b.multA &&
           a.addR == b.addR && a.addG == b.addG && a.addB == b.addB && a.addA == b.addA;
}

void SWF_ConcatMatrix(FLASH_MATRIX& m, const FLASH_MATRIX& next) {
    // next is copied before it is made projective, so the caller's matrix stays as it was; m
    // itself becomes projective for good.
    if (m.projective || next.projective) {
        if (!m.projective) m.MakeProjective();
        FLASH_MATRIX n = next;
        if (!n.projective) n.MakeProjective();
        m.Concat(n);
    } else {
        m.Concat(next);
    }
}

void SWF_BuildRamp(FLASH_GRADIENT& g) {
    // Clearing first means a gradient without records ends with an empty ramp rather than a stale
    // one.
    g.ramp.clear();
    if (g.records.empty()) return;
    g.ramp.resize(KESTRO_RAMP_SIZE);
    int r0 = 0;
    FLASH_COLOR c0 = g.records[0].color;
    // Before the first stop r0 is 0 and both ends hold the first colour, so every entry up to its
    // ratio repeats it.
    int r1 = g.records[0].ratio;
    FLASH_COLOR c1 = g.records[0].color;
    size_t next = 1;
    for (int k = 0; k < KESTRO_RAMP_SIZE; k++) {
        // Passing r1 moves to the next stop; after the last one r1 becomes 256 with c0 and c1 both
        // the last colour, so the tail repeats it.
        if (k > r1) {
            r0 = r1;
            c0 = c1;
            if (next < g.records.size()) {
                r1 = g.records[next].ratio;
                c1 = g.records[next].color;
                next++;
            } else {
                r1 = 256;
            }
        }
        // Example: stops black at 0 and white at 255; for k = 128, r0 = 0, r1 = 255, a = 128, b =
        // 127, d = 255, so red is 255 * 128 / 255 = 128.
        int a = k - r0;
        int b = r1 - k;
        int d = a + b;
        if (d > 0) {
            // Stops whose ratios go backwards can extrapolate; channels stay in 0..255.
            g.ramp[k] = SWF_Color(
                Clamp255((c1.r * a + c0.r * b) / d), Clamp255((c1.g * a + c0.g * b) / d),
                Clamp255((c1.b * a + c0.b * b) / d), Clamp255((c1.alpha * a + c0.alpha * b) / d));
        } else {
            // d is r1 - r0; when it is 0 or less (a stop at the same or a lower ratio than the one
            // before), the earlier colour fills the entry.
            g.ramp[k] = c0;
        }
    }
}
