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
// The same, and the pixels of those cells take the packed B, G, R, A bytes, in one pass.
int32_t KESTRO_FillFullRun(int32_t* coverage, uint8_t* pixels, const uint8_t packed[4], int32_t x,
                           int32_t end);
// n pixels blend toward b, g, r of the packed colour with weight w (0..256); their alpha becomes
// the union of w with it.
void KESTRO_BlendRun(uint8_t* pixels, const uint8_t packed[4], int32_t w, int32_t n);
