// PNG encoding for the tests, the examples and the benchmarks: drawn surfaces written out for a
// person to look at, goldens, and PNG inputs of every colour type for the engine's readers. The
// engine itself only reads PNG.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// One picture: height rows of equal size, packed as the colour type and bit depth lay them out.
struct KestroPngImage {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    std::vector<uint8_t> rows;
    std::vector<png_color> palette; // for PNG_COLOR_TYPE_PALETTE
    std::vector<uint8_t> trns;      // palette alphas, or the grey (and red) key in trns[0]
    bool interlaced = false;
    bool bgr = false; // colour bytes stored B, G, R, as in a surface
};

// The PNG file's bytes; empty when libpng refuses the picture.
std::vector<uint8_t> KestroEncodePngImage(const KestroPngImage& image);
// R, G, B, A pixels as a PNG file in memory; empty when encoding fails.
std::vector<uint8_t> KestroEncodePng(const std::vector<uint8_t>& rgba, int width, int height);
// A surface's B, G, R, A pixels (rows width x 4 bytes apart) as an RGBA PNG file.
bool KestroWriteSurfacePng(const std::string& path, const std::vector<uint8_t>& bgra, int width,
                           int height);
// Bytes to a file; false when it cannot be written whole.
bool KestroWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
