// The editor's application icon, drawn at any size: a blue rounded square with a white "K".
#pragma once

#include <cstdint>
#include <vector>

// The sizes written beside the executable, as icon/kestro-<size>.png.
constexpr int EDIT_ICON_SIZES[] = {16, 32, 48, 64};

// R, G, B, A pixels of a size x size icon, rows top-down, edges smoothed by 4 x 4 samples.
std::vector<uint8_t> Edit_AppIconPixels(int size);
