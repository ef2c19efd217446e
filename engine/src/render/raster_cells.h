// The areas an edge's step gives the pixels it crosses, when it crosses at most one pixel
// boundary: the steps that most pairs take, worked out without the general cell loop of the
// raster (render/raster.h). A left edge covers what lies to its right, a right edge what lies to
// its left; a fully covered pixel has area h, the step's height, which is 64 or 256.
#pragma once

#include <cstdint>

// The pixels an edge's step touches when it crosses at most one pixel boundary, low to high, and
// their areas.
struct QVX_STEP_PIXELS {
    int64_t low, high; // equal when the step stays in one pixel
    int64_t lowArea, highArea;
};

// Quotients n / d for 0 <= n <= 65536 (a pixel's extent times a step height) by multiplying with
// (2^33 / d) + 1 and shifting by 33: exact while n * d < 2^33.
inline int64_t KESTRO_CellReciprocal(int64_t d) {
    return (int64_t{1} << 33) / d + 1;
}
inline int64_t KESTRO_CellDivide(int64_t n, int64_t reciprocal) {
    return (n * reciprocal) >> 33;
}

// Within pixel p, from x by dx. The covered width at the middle of the step, c, gives the area
// (c h / 2) >> 8 with c h / 2 rounded down before or after taking h: for h 64 and 256 both come to
// c >> (9 - log2 h), the shift.
inline int64_t KESTRO_LeftEdgePixel(int64_t x, int64_t dx, int64_t p, int shift) {
    return (2 * (256 * (p + 1) - x) - dx) >> shift;
}
inline int64_t KESTRO_RightEdgePixel(int64_t x, int64_t dx, int64_t p, int shift) {
    return (2 * (x - 256 * p) + dx) >> shift;
}

// Across one boundary: the edge travels t to the boundary in the first pixel and e past it in
// the second (both 1..256), and spends g0 = t h / d and g = e h / d of the step's height in them
// (d = t + e; reciprocal as above). The covered part lies ahead of the edge (a left edge running
// right, a right edge running left) or behind it.
struct QVX_TWO_PIXELS {
    int64_t first, second; // in the order the edge travels
};

inline QVX_TWO_PIXELS KESTRO_AheadPixels(int64_t t, int64_t e, int64_t h, int64_t reciprocal) {
    const int64_t g0 = KESTRO_CellDivide(t * h, reciprocal);
    const int64_t g = KESTRO_CellDivide(e * h, reciprocal);
    return {((t * g0) >> 1) >> 8, ((((512 - e) * g) >> 1) + 256 * g0) >> 8};
}

inline QVX_TWO_PIXELS KESTRO_BehindPixels(int64_t t, int64_t e, int64_t h, int64_t reciprocal) {
    const int64_t g0 = KESTRO_CellDivide(t * h, reciprocal);
    const int64_t g = KESTRO_CellDivide(e * h, reciprocal);
    return {(g0 * ((512 - t) >> 1) + (h - g0) * 256) >> 8, (g * (e >> 1) + (h - g0 - g) * e) >> 8};
}
