/*
 * Encodes a KestroPngImage into PNG bytes in memory with libpng, and writes byte buffers to files.
 * KestroEncodePngImage checks the shape, sets the header, palette, transparency and byte order,
 * then hands libpng one pointer per packed row. libpng's write callback appends each encoded chunk
 * to the output vector. The two wrappers fill in 8-bit RGBA pixels, and the surface form also
 * marks the bytes as B, G, R.
 */
#include "png_writer.h"

#include <cstdio>

namespace {

// The io pointer is the vector passed to png_set_write_fn, so the encoded bytes build up in order.
void Append(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void NoFlush(png_structp) {}

// A non-palette key puts trns[0] in both gray and red, leaving green and blue 0.
void SetTransparency(png_structp png, png_infop info, const KestroPngImage& s) {
    if (s.trns.empty()) return;
    if (s.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_tRNS(png, info, s.trns.data(), static_cast<int>(s.trns.size()), nullptr);
        return;
    }
    png_color_16 key = {};
    key.gray = key.red = static_cast<png_uint_16>(s.trns[0]);
    png_set_tRNS(png, info, nullptr, 0, &key);
}

} // namespace

std::vector<uint8_t> KestroEncodePngImage(const KestroPngImage& s) {
    std::vector<uint8_t> out;
    // Rows must split evenly into height rows: a 2 x 3 RGBA picture needs 24 bytes, and 25 gives
    // an empty result.
    if (s.width <= 0 || s.height <= 0 || s.rows.size() % static_cast<size_t>(s.height)) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error jumps back here, so the structs are freed and an empty vector is returned.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height),
                 s.bitDepth, s.colorType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    SetTransparency(png, info, s);
    if (s.bgr) png_set_bgr(png);
    png_write_info(png, info);
    // Row size comes from the byte count, not from width, so packed depths need no per-type
    // arithmetic.
    size_t rowBytes = s.rows.size() / static_cast<size_t>(s.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < s.height; y++)
        rows.push_back(const_cast<png_bytep>(s.rows.data() + rowBytes * static_cast<size_t>(y)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> KestroEncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    KestroPngImage image;
    image.width = width;
    image.height = height;
    image.rows = rgba;
    return KestroEncodePngImage(image);
}

bool KestroWriteSurfacePng(const std::string& path, const std::vector<uint8_t>& bgra, int width,
                           int height) {
    KestroPngImage image;
    image.width = width;
    image.height = height;
    image.rows = bgra;
    image.bgr = true;
    std::vector<uint8_t> png = KestroEncodePngImage(image);
    return !png.empty() && KestroWriteFile(path, png);
}

bool KestroWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Success needs both a full write and a clean close.
    return std::fclose(f) == 0 && ok;
}
