/*
 * Scalar fetch routines of the gradient spans: the three linear ones share one template that
 * copies each pixel's ramp entry at its spread index, and the radial one walks the square table
 * from the cursor's last index and change, storing both back so the next call carries on along the
 * row.
 */
#include "render/gradient_fetch.h"

#include <algorithm>
#include <cstring>

namespace {

template <int32_t (*Spread)(int64_t)>
void FetchLinear(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    int64_t u = c.u;
    for (int32_t k = 0; k < n; ++k, u += c.du)
        std::memcpy(out + 4 * k, &c.ramp[Spread((u >> 15) + 128)], 4);
    c.u = u;
    // v takes no part in the linear index but still moves n steps, so the cursor ends as the other
    // routines leave it.
    c.v += c.dv * n;
}

} // namespace

int32_t KESTRO_PadIndex(int64_t i) {
    return static_cast<int32_t>(std::clamp<int64_t>(i, 0, 256));
}

int32_t KESTRO_RepeatIndex(int64_t i) {
    if (i >= 0 && i <= 256) return static_cast<int32_t>(i);
    // Example: 257 wraps to 1, -1 to 255, -256 to 256.
    return static_cast<int32_t>(i > 256 ? (i & 255) : 256 - ((-i) & 255));
}

int32_t KESTRO_ReflectIndex(int64_t i) {
    int64_t m = i < 0 ? -i : i;
    // Mirrors every 256: 300 gives 212, -5 gives 5.
    return static_cast<int32_t>((m & 256) ? 256 - (m & 255) : (m & 255));
}

void KESTRO_FetchPadScalar(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear<KESTRO_PadIndex>(c, out, n);
}

void KESTRO_FetchRepeatScalar(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear<KESTRO_RepeatIndex>(c, out, n);
}

void KESTRO_FetchReflectScalar(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear<KESTRO_ReflectIndex>(c, out, n);
}

// The walk over the square table from the last index plus its change.
void KESTRO_FetchRadialScalar(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    const int32_t* squares = c.squares;
    int64_t u = c.u, v = c.v;
    int32_t index = c.index, change = c.change;
    for (int32_t k = 0; k < n; ++k, u += c.du, v += c.dv) {
        // Beyond 256 either term alone passes the table's last entry, so the terms are capped
        // there and the sum cannot overflow.
        int64_t a = std::clamp<int64_t>(u >> 14, -65536, 65536);
        int64_t b = std::clamp<int64_t>(v >> 14, -65536, 65536);
        int64_t m = a * a + b * b;
        int32_t j = std::clamp(index + change, 0, 256);
        while (m < squares[j]) --j;
        while (j < 256 && squares[j + 1] < m) ++j;
        // This change seeds the next pixel's starting guess.
        change = j - index;
        index = j;
        std::memcpy(out + 4 * k, &c.ramp[j], 4);
    }
    c.u = u;
    c.v = v;
    c.index = index;
    c.change = change;
}
