// The x of a curve at every quarter row from its start, the tables the scan steps curves by
// (render/raster.h). The curves of a fill are flattened together once their edges are built, so
// that the vector routine can step several at once.
#pragma once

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

// Each curve's entries (the SIMD table's curveRows; every routine writes the same entries).
void KESTRO_CurveRowsScalar(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table);
void KESTRO_CurveRowsAVX2(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table);
