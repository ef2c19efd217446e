// The x of a curve at every quarter row from its start, the tables the scan steps curves by
// (render/raster.h). A fill's longer curves are flattened together once its edges are built, so
// that the vector routine can step several at once; short ones are flattened as they are built.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// One curve: forward differences (2^24 per quarter pixel) from x0 (24.8), steps of them. Its
// entries 0..quarters lie at offset in the table, which has room for one more (written, never
// read).
struct KESTRO_CURVE_ROWS {
    size_t offset;
    int64_t x0;
    int64_t fdx, fdy, sdx, sdy;
    int64_t quarters;
    int32_t steps;
};

// The stepping of one curve, on its own so that the state stays in registers. Entries 0..reached
// of out are final. Entry reached + 1 is written at every step and kept once the point reaches
// its quarter row (about every other step, in a pattern that changes along the curve); how far
// the point has come is worked out from its y rather than counted, so that the steps do not wait
// on one another. out has quarters + 2 entries.
inline void KESTRO_CurveRowsOne(int64_t* out, const KESTRO_CURVE_ROWS& c) {
    int64_t x0 = c.x0, fdx = c.fdx, fdy = c.fdy, sdx = c.sdx, sdy = c.sdy, quarters = c.quarters;
    int32_t steps = c.steps;
    // y is kept from the start (times 1024), so that the quarter row is one shift away.
    int64_t cx = x0 * 1024, cy = 0;
    out[0] = x0;
    int64_t reached = 0;
    for (; steps > 0; --steps) {
        cx += fdx >> 8;
        cy += fdy >> 8;
        fdx += sdx;
        fdy += sdy;
        const int64_t x = cx >> 10;
        out[reached + 1] = x;
        const int64_t row = std::min(cy >> 16, quarters); // quarter rows at or above
        if (row > reached + 1) [[unlikely]]
            for (int64_t k = reached + 2; k <= row; ++k) out[k] = x;
        reached = std::max(reached, row);
    }
    for (int64_t k = reached + 1; k <= quarters; ++k) out[k] = cx >> 10;
}

// Curves of fewer steps are best flattened one by one.
constexpr int32_t KESTRO_CURVE_ROWS_BATCH = 16;

// Each curve's entries (the SIMD table's curveRows; every routine writes the same entries).
void KESTRO_CurveRowsScalar(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table);
void KESTRO_CurveRowsAVX2(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table);
