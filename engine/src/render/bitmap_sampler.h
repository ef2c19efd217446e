// What bitmap drawing reads while one bitmap or nine-patch piece is drawn: the picture and the
// part of it shown, and the device's sampling state (the screen-to-source mapping and the
// limits of the sampled rectangle).
#pragma once

#include <algorithm>
#include <cstdint>
#include <climits>
#include <vector>

#include "base/flash_matrix.h"
#include "kestro/matrix.h"
#include "kestro/types.h"

// The rectangle of a picture of 4 bytes per pixel (R, G, B, A) being sampled: the shown part,
// or one nine-patch piece of it. The part may reach outside the picture (its rectangle comes
// from skins and files): pixels outside the picture contribute nothing, and the part's origin
// stays where it was given. A nine-patch piece is filtered as if its edge pixels went on into
// the neighbouring pieces, so pieces join without seams and keep their edges crisp; only the
// part's own border fades.
struct QVX_BITMAP_SOURCE {
    const uint8_t* pixels = nullptr;
    int32_t pitch = 0;                // bytes per picture row
    int32_t bitmapW = 0, bitmapH = 0; // the picture's size
    int32_t x = 0, y = 0;             // the sampled rectangle's top-left corner in the picture
    int32_t w = 0, h = 0;             // its size
    // The shown part the rectangle belongs to, in the picture; none (a width or height of 0):
    // the sampled rectangle itself.
    int32_t partX = 0, partY = 0, partW = 0, partH = 0;

    bool HasPart() const { return partW > 0 && partH > 0; }
    // The columns and rows neighbours may come from, relative to the sampled rectangle; past the
    // rectangle's own edges they stand for its edge pixels.
    int32_t ValidLeft() const {
        return static_cast<int32_t>(std::max<int64_t>(HasPart() ? partX : x, 0) - x);
    }
    int32_t ValidTop() const {
        return static_cast<int32_t>(std::max<int64_t>(HasPart() ? partY : y, 0) - y);
    }
    int32_t ValidRight() const {
        int64_t end = HasPart() ? int64_t{partX} + partW : int64_t{x} + w;
        return static_cast<int32_t>(
            std::clamp<int64_t>(std::min<int64_t>(end, bitmapW) - x, INT32_MIN, INT32_MAX));
    }
    int32_t ValidBottom() const {
        int64_t end = HasPart() ? int64_t{partY} + partH : int64_t{y} + h;
        return static_cast<int32_t>(
            std::clamp<int64_t>(std::min<int64_t>(end, bitmapH) - y, INT32_MIN, INT32_MAX));
    }
    // Pixel (i, j) of the sampled rectangle; the caller has checked that it is valid.
    const uint8_t* At(int32_t i, int32_t j) const {
        return pixels + (static_cast<int64_t>(y) + j) * pitch + (static_cast<int64_t>(x) + i) * 4;
    }
};

// The device's sampling state for the rectangle being sampled (a whole part or one nine-patch
// piece): its size and the limits of the pull-in band past its far edges.
struct QVX_BITMAP_SAMPLER {
    int32_t pitch = 0;
    FLASH_MATRIX inverse; // screen to source
    int32_t w = 0, h = 0;
    int64_t w16 = 0, h16 = 0;         // w << 16, h << 16
    int64_t w16Band = 0, h16Band = 0; // (w << 16) + 300: the end of the pull-in band
    int32_t wLast = 0, hLast = 0;     // w - 1, h - 1
    int64_t w16Pull = 0, h16Pull = 0; // (w << 16) - 257: where a pulled-in sample lands
    // Scratch of a whole draw: the sampled rectangle with a transparent border (QVX_Graphics::
    // SampleBitmapArea), kept so that drawing does not allocate once it has grown.
    std::vector<uint8_t> padded;
    // Scratch of a tinted draw: each pixel's neighbours in a word, and the coverage of a band of
    // rows.
    std::vector<uint32_t> quads;
    std::vector<uint8_t> coverage;

    void SetSize(int32_t width, int32_t height) {
        w = width;
        h = height;
        w16 = int64_t{w} << 16;
        h16 = int64_t{h} << 16;
        w16Band = w16 + 300;
        h16Band = h16 + 300;
        wLast = w - 1;
        hLast = h - 1;
        w16Pull = w16 - 257;
        h16Pull = h16 - 257;
    }
};

// Source rectangle of nine-patch piece i (relative to the shown part) for the grid's inner
// rectangle: pieces in the order top-left, top, top-right, right, bottom-right, bottom,
// bottom-left, left, centre.
struct QVX_PATCH_RECT {
    int32_t x, y, w, h;
    int col, row; // the piece's column and row of the 3 x 3 grid
};
inline QVX_PATCH_RECT QVX_Scale9PatchRect(const VX_RECT_INT& grid, int32_t w, int32_t h, int i) {
    static const int kCol[9] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
    static const int kRow[9] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    const int32_t xs[4] = {0, grid.left, grid.right, w};
    const int32_t ys[4] = {0, grid.top, grid.bottom, h};
    int c = kCol[i], r = kRow[i];
    return {xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r], c, r};
}

// A 3D point lies before the eye when its depth is on the eye's projection-plane side of the
// eye; at the eye's depth or behind it a point has no sensible projection.
bool KESTRO_InFrontOfEye(int64_t z);
// Item-space point (x, y) (16.16) through a 3D matrix and the eye point; false when it lies at
// or behind the eye.
bool KESTRO_ProjectItemPoint(const QVX_MATRIX_FIXED& m, int64_t x, int64_t y, VX_POINT_FIXED& out);
