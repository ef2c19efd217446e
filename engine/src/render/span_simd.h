// Vector inner loops of the span routines. Each gives exactly the result of the per-pixel rules:
// the blend is (w * (s - c) + 256 * c) >> 8, computed as (w * s + (256 - w) * c) >> 8 in unsigned
// 16-bit lanes (both fit: at most 256 * 255), and the alpha union min(255, w + d - ((w * d + 255)
// >> 8)) likewise. The routines come from the SIMD table (render/simd.h): AVX2 or SSE2 on x86,
// else scalar.
#pragma once

#include <cstdint>

// The first cell in [x, end) that is not fully covered (0 or 256 and above), or end; the cells
// before it are cleared to 0.
int32_t KESTRO_TakeFullRun(int32_t* coverage, int32_t x, int32_t end);
