// The fetch stage of the gradient spans: the ramp colour of each pixel along a row, apart from how
// it is composited. A cursor holds the position of the next pixel; a fetch routine writes the
// packed ramp entries (B, G, R, A) of the next n pixels and moves the cursor on by n.
//
// Linear index: (u >> 15) + 128, spread into 0..256 by pad, repeat or reflect. Radial index: the
// square root of m = (u >> 14)^2 + (v >> 14)^2 by the square table (min(i * i, 65535)), found
// from the last pixel's index plus its change: where m is a table entry the walk's direction
// decides between two neighbouring indices, so every routine resolves those pixels in order.
//
// The routines come from the SIMD table (render/simd.h): AVX2 or SSE2 on x86, else scalar; all
// give the same colours and leave the cursor alike.
#pragma once

#include <cstdint>

struct KESTRO_GRADIENT_CURSOR {
    const uint32_t* ramp = nullptr;   // 257 packed entries
    int64_t u = 0, v = 0;             // the next pixel, gradient units x 256
    int64_t du = 0, dv = 0;           // per pixel
    const int32_t* squares = nullptr; // radial: the raster's square table, 258 entries
    // Radial: the last index and its change from the one before.
    int32_t index = 0;
    int32_t change = 0;
};

// n pixels (4 bytes each) into out.
using KESTRO_FETCH_FUNC = void (*)(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);

// The linear spreads: an index (u >> 15) + 128 into 0..256.
int32_t KESTRO_PadIndex(int64_t i);
int32_t KESTRO_RepeatIndex(int64_t i);
int32_t KESTRO_ReflectIndex(int64_t i);

void KESTRO_FetchPadScalar(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRepeatScalar(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchReflectScalar(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRadialScalar(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);

// x86 only; AVX2 only where the processor has it.
void KESTRO_FetchPadSSE2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRepeatSSE2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchReflectSSE2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRadialSSE2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchPadAVX2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRepeatAVX2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchReflectAVX2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
void KESTRO_FetchRadialAVX2(KESTRO_GRADIENT_CURSOR& cursor, uint8_t* out, int32_t n);
