// Span routines and pixel callbacks: the two ways colour gets into the surface and its mask and
// shadow buffers. Both share the blend formula, the alpha union and the mask conventions, so
// shapes, bitmaps and text composite alike.
//
// Blend of channel c toward s with weight w (0..256): (w * (s - c) + 256 * c) >> 8.
// Alpha union of weight w with alpha d: min(255, w + d - ((w * d + 255) >> 8)).
#pragma once

#include <cstdint>

#include "render/raster.h"

// Fills the 10 x 5 span table (rows: fill kinds; columns: destinations).
void KESTRO_FillSpanTable(QVX_SPAN_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]);
// Fills the rows routines that go with that table's routines (null where there is none).
void KESTRO_FillRowsTable(QVX_ROWS_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]);
// Fills the pair routines that go with that table's routines (null where there is none).
void KESTRO_FillPairTable(QVX_PAIR_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]);

// The colour a pixel callback composites: channels 0..255.
struct QVX_PIXEL_COLOR {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 0;
};

// Pixel callbacks: one colour into one destination pixel (B, G, R, A) and its mask cell. They read
// the current raster (KESTRO_SetCurrentRaster); the shadow callback writes the cell at the shadow
// cursor and moves the cursor on.
using QVX_PIXEL_FUNC = void (*)(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);

void KESTRO_PixelBlend(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelMasked(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelCxform(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelCxformMasked(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelMaskWrite(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelMaskWriteNested(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
void KESTRO_PixelShadowAccumulate(uint8_t* pixel, const QVX_PIXEL_COLOR& color, QVX_MASKCELL* cell);
