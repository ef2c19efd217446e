// Plain data types exchanged between the host, frames and the renderer.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "kestro/export.h"

// Integer rectangle in pixels. Memory order top, bottom, left, right; right and bottom are
// exclusive. Empty when left == right or top == bottom. A frame's dirty rectangle uses
// left == -65536 for "not set".
struct VX_RECT_INT {
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;

    VX_RECT_INT() = default;
    VX_RECT_INT(int32_t l, int32_t t, int32_t r, int32_t b)
        : top(t), bottom(b), left(l), right(r) {}
};

// 16.16 rectangle: top, left, bottom, right. A frame's own rectangle is (0, 0, height, width).
struct VX_RECT_FIXED {
    int64_t top = 0;
    int64_t left = 0;
    int64_t bottom = 0;
    int64_t right = 0;
};

// A point in 16.16. Four of them describe a transformed rectangle (a quad), corners in the order
// (left, top), (right, top), (right, bottom), (left, bottom).
struct VX_POINT_FIXED {
    int64_t x = 0;
    int64_t y = 0;
};

struct VX_POINT_INT {
    int32_t x = 0;
    int32_t y = 0;
};

// Colour of the flat API: channels 0..255.
struct KESTRO_COLOR {
    int16_t r = 0;
    int16_t g = 0;
    int16_t b = 0;
    int16_t a = 0;

    KESTRO_COLOR() = default;
    KESTRO_COLOR(int16_t red, int16_t green, int16_t blue, int16_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

// Value carrier filled by KESTRO_FRAME::GetFrameValue. Type 0: data holds one int32_t; type 3: a
// zero-terminated UTF-16 string; types 1 and 2: further owned buffers. The buffer comes from
// malloc; the host clears the carrier when done.
struct KESTRO_VARIANT {
    int type = 0;
    void* data = nullptr;

    void Clear() {
        std::free(data);
        data = nullptr;
    }
};
