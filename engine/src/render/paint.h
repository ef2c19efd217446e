// Paint records shared by the rasteriser, the span routines, bitmap drawing and the SWF player:
// a colour with its packed pixel, an SWF colour transform and a gradient with its 257-entry ramp.
#pragma once

#include <cstdint>
#include <vector>

#include "base/flash_matrix.h"

class QVX_Raster;
struct FLASH_CXFORM;

struct FLASH_COLOR {
    int16_t r = 0, g = 0, b = 0;             // current colour, 0..255
    int16_t baseR = 0, baseG = 0, baseB = 0; // what a colour transform starts from
    const uint8_t* unionRow = nullptr;       // the raster's alpha-union row for this alpha
    uint8_t pixel[4] = {0, 0, 0, 0};         // b, g, r, alpha: the surface byte order
    uint32_t rgb = 0;                        // r + (g << 8) + (b << 16); not read by drawing
    int16_t alpha = 0;

    // Packs the pixel and finds the union row. Channels outside 0..255 (colours from files) are
    // clamped here, so every span routine reads in-range bytes and a valid table row.
    void Prepare(QVX_Raster* raster);
    // r, g, b and alpha from base r, g, b and the current alpha through the transform.
    void ApplyColorTransform(const FLASH_CXFORM& cx);
};

struct FLASH_CXFORM {
    int8_t hasAdd = 0;
    int8_t hasMult = 0;
    int16_t multR = 256, multG = 256, multB = 256, multA = 256; // 8.8
    int16_t addR = 0, addG = 0, addB = 0, addA = 0;

    // This transform, then other.
    void Concat(const FLASH_CXFORM& other);
};

struct FLASH_GRADIENT_RECORD {
    uint8_t ratio = 0;
    FLASH_COLOR color;
};

constexpr int KESTRO_RAMP_SIZE = 257;

struct FLASH_GRADIENT {
    int8_t kind = 0;          // 1: a focal point follows the records
    int8_t spread = 0;        // 0 pad, 1 reflect, 2 repeat
    int8_t interpolation = 0; // read, not used
    int8_t count = 0;         // number of records
    std::vector<FLASH_GRADIENT_RECORD> records;
    int16_t focalPoint = 0; // 8.8, stored, not used
    std::vector<FLASH_COLOR> ramp = std::vector<FLASH_COLOR>(KESTRO_RAMP_SIZE);
    FLASH_MATRIX mapping;    // screen 24.8 to gradient units x 256
    FLASH_CXFORM lastCxform; // the transform last applied to a working copy's ramp
    // Set by PrepareRamp: the ramp's pixels as packed B, G, R, A values, and whether the ramp
    // has all its entries and all of them opaque.
    uint32_t packedRamp[KESTRO_RAMP_SIZE] = {};
    bool opaqueRamp = false;

    void PrepareRamp(QVX_Raster* raster);
};
