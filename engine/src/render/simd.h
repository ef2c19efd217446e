// The vector routines of the span fills, bitmap blending, glyph blending and bitmap sampling, in
// one table chosen once, at first use, after the processor check: AVX2 where the processor has
// it, else SSE2 on x86, else the scalar routines. Every routine of every table gives the same
// pixels bit for bit; the scalar table is the reference, and tests may force it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/curve_rows.h"
#include "render/gradient_fetch.h"

struct KESTRO_SIMD {
    const char* name;
    // The first cell in [x, end) that is not fully covered (0 or 256 and above), or end; the
    // cells before it are cleared to 0 (render/span_simd.h).
    int32_t (*takeFullRun)(int32_t* coverage, int32_t x, int32_t end);
    // The same, and the pixels of those cells take the packed B, G, R, A value.
    int32_t (*fillFullRun)(int32_t* coverage, uint8_t* pixels, uint32_t value, int32_t x,
                           int32_t end);
    // n pixels blended toward the packed colour with weight w (1..256).
    void (*blendRun)(uint8_t* pixels, const uint8_t* packed, int32_t w, int32_t n);
    // count pixels take the packed value, with ordinary stores (the pixels stay in the cache).
    void (*fillPixels)(uint8_t* pixels, size_t count, uint32_t value);
    // rows runs, each pitch bytes below the one before, filled as fillPixels fills one.
    void (*fillRows)(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t value);
    // rows runs blended as blendRun blends one.
    void (*blendRows)(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, const uint8_t* packed,
                      int32_t w, int32_t n);
    // Cells [x, end) of a row scanned in quarter steps, ready to paint: each gains the running sum
    // of the interior edges from x on (which are cleared, the one at end too), and a cell left at
    // 0 becomes -1, uncovered.
    void (*settleCells)(int32_t* coverage, int32_t* interiorEdges, int32_t x, int32_t end);
    // Cells [x, end) of a solid span painted toward the packed colour, and cleared: a cell below
    // 0 leaves its pixel alone, a full cell (0, or 256 and above) gives it the packed value, a
    // partial cell c blends it with weight c (render/span_simd.h).
    void (*paintCellsOpaque)(int32_t* coverage, uint8_t* pixels, const uint8_t* packed, int32_t x,
                             int32_t end);
    // The same at span alpha s (0..256): full cells blend with weight s, partial ones with
    // (s * c) >> 8.
    void (*paintCellsAlpha)(int32_t* coverage, uint8_t* pixels, const uint8_t* packed, int32_t s,
                            int32_t x, int32_t end);
    // The blend callback over a run of R, G, B, A source pixels; returns how many it did, the
    // rest being the caller's (render/bitmap_blend.h).
    int (*blendSourceRun)(uint8_t* dst, const uint8_t* src, int n, int globalAlpha);
    // A colour through a coverage mask (render/glyph_blend.h).
    void (*blendCoverage)(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                          ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                          int32_t globalAlpha);
    // Whether bitmap sampling filters long unclipped runs eight pixels at a time (AVX2 gathers).
    bool sampleRuns;
    // Whether bitmap sampling filters each pixel in vector lanes (SSE2) rather than in scalar.
    bool sampleLanes;
    // The gradient colours of the next pixels along a row, by fill kind
    // (render/gradient_fetch.h).
    KESTRO_FETCH_FUNC fetchPad;
    KESTRO_FETCH_FUNC fetchRepeat;
    KESTRO_FETCH_FUNC fetchReflect;
    KESTRO_FETCH_FUNC fetchRadial;
    // The x of each curve at its quarter rows (render/curve_rows.h).
    void (*curveRows)(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table);
};

// The table in use, picked at the first use. Inline: span routines ask for it on every span.
inline const KESTRO_SIMD* g_kestroSimd = nullptr;
const KESTRO_SIMD& KESTRO_SimdFirstUse();
inline const KESTRO_SIMD& KESTRO_Simd() {
    const KESTRO_SIMD* table = g_kestroSimd;
    return table ? *table : KESTRO_SimdFirstUse();
}
// Tests: true forces the scalar table, false returns to the processor's.
void KESTRO_UseScalarSimd(bool scalar);

// The routines of each table, for the table and for tests that compare them.
int32_t KESTRO_TakeFullRunScalar(int32_t* coverage, int32_t x, int32_t end);
int32_t KESTRO_FillFullRunScalar(int32_t* coverage, uint8_t* pixels, uint32_t value, int32_t x,
                                 int32_t end);
void KESTRO_BlendRunScalar(uint8_t* pixels, const uint8_t* packed, int32_t w, int32_t n);
void KESTRO_FillPixelsScalar(uint8_t* pixels, size_t count, uint32_t value);
void KESTRO_FillRowsScalar(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, size_t count,
                           uint32_t value);
void KESTRO_BlendRowsScalar(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, const uint8_t* packed,
                            int32_t w, int32_t n);
void KESTRO_SettleCellsScalar(int32_t* coverage, int32_t* interiorEdges, int32_t x, int32_t end);
void KESTRO_PaintCellsOpaqueScalar(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                   int32_t x, int32_t end);
void KESTRO_PaintCellsAlphaScalar(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                  int32_t s, int32_t x, int32_t end);
int KESTRO_BlendSourceRunScalar(uint8_t* dst, const uint8_t* src, int n, int globalAlpha);
void KESTRO_BlendCoverageScalar(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                                ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                                int32_t globalAlpha);
int32_t KESTRO_TakeFullRunSSE2(int32_t* coverage, int32_t x, int32_t end);
int32_t KESTRO_FillFullRunSSE2(int32_t* coverage, uint8_t* pixels, uint32_t value, int32_t x,
                               int32_t end);
void KESTRO_BlendRunSolidSSE2(uint8_t* pixels, const uint8_t* packed, int32_t w, int32_t n);
void KESTRO_FillPixelsSSE2(uint8_t* pixels, size_t count, uint32_t value);
void KESTRO_FillRowsSSE2(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, size_t count,
                         uint32_t value);
void KESTRO_BlendRowsSSE2(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, const uint8_t* packed,
                          int32_t w, int32_t n);
void KESTRO_SettleCellsSSE2(int32_t* coverage, int32_t* interiorEdges, int32_t x, int32_t end);
void KESTRO_PaintCellsOpaqueSSE2(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                 int32_t x, int32_t end);
void KESTRO_PaintCellsAlphaSSE2(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                int32_t s, int32_t x, int32_t end);
int32_t KESTRO_TakeFullRunAVX2(int32_t* coverage, int32_t x, int32_t end);
int32_t KESTRO_FillFullRunAVX2(int32_t* coverage, uint8_t* pixels, uint32_t value, int32_t x,
                               int32_t end);
void KESTRO_BlendRunSolidAVX2(uint8_t* pixels, const uint8_t* packed, int32_t w, int32_t n);
void KESTRO_FillPixelsAVX2(uint8_t* pixels, size_t count, uint32_t value);
void KESTRO_FillRowsAVX2(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, size_t count,
                         uint32_t value);
void KESTRO_BlendRowsAVX2(uint8_t* pixels, ptrdiff_t pitch, int32_t rows, const uint8_t* packed,
                          int32_t w, int32_t n);
void KESTRO_SettleCellsAVX2(int32_t* coverage, int32_t* interiorEdges, int32_t x, int32_t end);
void KESTRO_PaintCellsOpaqueAVX2(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                 int32_t x, int32_t end);
void KESTRO_PaintCellsAlphaAVX2(int32_t* coverage, uint8_t* pixels, const uint8_t* packed,
                                int32_t s, int32_t x, int32_t end);
