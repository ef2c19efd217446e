// What the exporter writes and the library host checks: the skin's picture, its rectangles and
// the layout that shows one of them.
#pragma once

#include <cstdint>

namespace libdraw {

constexpr const char* kSkinFile = "skin.qvxskinex";
constexpr const char* kLayoutFile = "layout.qvxlayout";
constexpr const char* kSkinName = "ui";
constexpr const char* kSetName = "lib";
constexpr const char* kLayoutName = "panel";
constexpr const char* kFaceName = "face"; // the layout's frame that shows "btn"

constexpr int kPictureW = 24, kPictureH = 16;

struct Rect {
    const char* name;
    int top, bottom, left, right; // as the skin editor stores them
    int width, height;            // what the export crops it to
};
// "edge" reaches past the picture's right and bottom edges and is cropped there.
constexpr Rect kRects[] = {
    {"btn", 2, 10, 4, 16, 12, 8},
    {"edge", 10, 40, 18, 40, 6, 6},
};

// Where the layout places its frame inside the container that applies it.
constexpr int kFaceX = 5, kFaceY = 6;

// The picture's opaque R, G, B, A pixel at (x, y).
inline void Pixel(int x, int y, uint8_t rgba[4]) {
    rgba[0] = static_cast<uint8_t>(10 * x + 3);
    rgba[1] = static_cast<uint8_t>(15 * y + 1);
    rgba[2] = static_cast<uint8_t>(x * y + 7);
    rgba[3] = 255;
}

} // namespace libdraw
