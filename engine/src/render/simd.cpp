/*
 * Builds the routine tables and picks the one `g_kestroSimd` points at. On x86 the pick is AVX2
 * when `KESTRO_CpuHasAvx2()` reports it, else SSE2; on other builds it is always the scalar table.
 * `KESTRO_Simd()` reads the pointer directly once it is set, and calls `KESTRO_SimdFirstUse` only
 * while it is null. Tests can switch the pointer with `KESTRO_UseScalarSimd`.
 */
#include "render/simd.h"

#include "render/bitmap_blend.h"
#include "render/glyph_blend.h"
#include "render/simd_target.h"

namespace {

// Both sampling flags are false here, so bitmap sampling filters each pixel in scalar code.
const KESTRO_SIMD kScalar = {"scalar",
                             KESTRO_TakeFullRunScalar,
                             KESTRO_FillFullRunScalar,
                             KESTRO_BlendRunScalar,
                             KESTRO_FillPixelsScalar,
                             KESTRO_FillRowsScalar,
                             KESTRO_BlendRowsScalar,
                             KESTRO_SettleCellsScalar,
                             KESTRO_PaintCellsOpaqueScalar,
                             KESTRO_PaintCellsAlphaScalar,
                             KESTRO_BlendSourceRunScalar,
                             KESTRO_BlendCoverageScalar,
                             false,
                             false,
                             KESTRO_FetchPadScalar,
                             KESTRO_FetchRepeatScalar,
                             KESTRO_FetchReflectScalar,
                             KESTRO_FetchRadialScalar,
                             KESTRO_CurveRowsScalar};

#if KESTRO_X86
// `sampleLanes` is on but `sampleRuns` is off, and `curveRows` stays the scalar routine.
const KESTRO_SIMD kSse2 = {"sse2",
                           KESTRO_TakeFullRunSSE2,
                           KESTRO_FillFullRunSSE2,
                           KESTRO_BlendRunSolidSSE2,
                           KESTRO_FillPixelsSSE2,
                           KESTRO_FillRowsSSE2,
                           KESTRO_BlendRowsSSE2,
                           KESTRO_SettleCellsSSE2,
                           KESTRO_PaintCellsOpaqueSSE2,
                           KESTRO_PaintCellsAlphaSSE2,
                           KESTRO_BlendRunSSE2,
                           KESTRO_BlendCoverageSSE2,
                           false,
                           true,
                           KESTRO_FetchPadSSE2,
                           KESTRO_FetchRepeatSSE2,
                           KESTRO_FetchReflectSSE2,
                           KESTRO_FetchRadialSSE2,
                           KESTRO_CurveRowsScalar};

// Both sampling flags are on: runs are filtered eight pixels at a time and single pixels in vector
// lanes.
const KESTRO_SIMD kAvx2 = {"avx2",
                           KESTRO_TakeFullRunAVX2,
                           KESTRO_FillFullRunAVX2,
                           KESTRO_BlendRunSolidAVX2,
                           KESTRO_FillPixelsAVX2,
                           KESTRO_FillRowsAVX2,
                           KESTRO_BlendRowsAVX2,
                           KESTRO_SettleCellsAVX2,
                           KESTRO_PaintCellsOpaqueAVX2,
                           KESTRO_PaintCellsAlphaAVX2,
                           KESTRO_BlendRunAVX2,
                           KESTRO_BlendCoverageAVX2,
                           true,
                           true,
                           KESTRO_FetchPadAVX2,
                           KESTRO_FetchRepeatAVX2,
                           KESTRO_FetchReflectAVX2,
                           KESTRO_FetchRadialAVX2,
                           KESTRO_CurveRowsAVX2};
#endif

// Runs the processor check on every call, so callers store the result rather than calling this per
// span.
const KESTRO_SIMD* ProcessorTable() {
#if KESTRO_X86
    return KESTRO_CpuHasAvx2() ? &kAvx2 : &kSse2;
#else
    return &kScalar;
#endif
}

} // namespace

const KESTRO_SIMD& KESTRO_SimdFirstUse() {
    // There is no lock. A second first use only stores the table the processor check picked again.
    if (!g_kestroSimd) g_kestroSimd = ProcessorTable();
    return *g_kestroSimd;
}

void KESTRO_UseScalarSimd(bool scalar) {
    // `false` runs the processor check again rather than clearing the pointer, so later calls
    // still skip `KESTRO_SimdFirstUse`.
    g_kestroSimd = scalar ? &kScalar : ProcessorTable();
}
