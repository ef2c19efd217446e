// The blend callback over a run of R, G, B, A source pixels, several pixels at a time.
//
// Each pixel's weight is global alpha x source alpha >> 8, taken as 256 where the product reaches
// 65280 (there the callback writes the colour unblended, which the blend formula then gives
// exactly); a product below 256 gives weight 0, which leaves the pixel as it was. Colour channels
// blend as c + floor(w (s - c) / 256), alpha by union. The results equal KESTRO_PixelBlend's.
#pragma once

#include <cstdint>

// Blends the first pixels of a run of n into the B, G, R, A destination, for a global alpha in
// 0..256; returns how many it did (a multiple of its width). The rest is the caller's.
using QVX_BLEND_RUN = int (*)(uint8_t* dst, const uint8_t* src, int n, int globalAlpha);

// x86 only; AVX2 only where the processor has it (render/simd.h has the scalar form).
int KESTRO_BlendRunSSE2(uint8_t* dst, const uint8_t* src, int n, int globalAlpha);
int KESTRO_BlendRunAVX2(uint8_t* dst, const uint8_t* src, int n, int globalAlpha);
// The one of the SIMD table in use (render/simd.h).
QVX_BLEND_RUN KESTRO_BlendRun();
