// A solid colour over B, G, R, A pixels through a coverage mask (a gray glyph bitmap, or the
// alpha bytes of a picture), as the blend callback composites it, several pixels at a time.
#pragma once

#include <cstddef>
#include <cstdint>

// Blends the colour (r, g, b bytes) into rows x cols pixels from dst, pixel by pixel with weight
// globalAlpha x coverage >> 8, 256 where the product reaches 65280; the colour channels blend as
// c + floor(w (s - c) / 256), alpha by union. The result equals KESTRO_PixelBlend's for a global
// alpha in 0..256. Coverage values lie step bytes apart (1 or 4) in rows coveragePitch apart.
void KESTRO_BlendCoverage(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                          ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                          int32_t globalAlpha);

// The vector widths of the SIMD table (render/simd.h); x86 only, AVX2 only where the processor
// has it.
void KESTRO_BlendCoverageSSE2(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                              ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                              int32_t globalAlpha);
void KESTRO_BlendCoverageAVX2(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                              ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                              int32_t globalAlpha);
