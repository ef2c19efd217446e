// PNG decoding for alpha bitmaps: from memory, and from files read whole.
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/whole_file.h"
#include "render/gitem_bitmap.h"

namespace {

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

struct PngImage {
    uint8_t* pixels; // malloc, NULL when the colour type gives none
    int width;
    int height;
    int stride;
    int colorType;
    int bitDepth;
};

void PngRead(png_structp png, png_bytep out, size_t n) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->pos) png_error(png, "pngReaderCallback failed");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// The library shows nothing: errors return to the decoder's setjmp, warnings are dropped.
[[noreturn]] void PngSilentError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngSilentWarning(png_structp, png_const_charp) {}

// Turns the decoded rows into R,G,B,A pixels, or none for colour types other than RGB and RGBA.
void PngCopyPixels(png_structp png, png_infop info, PngImage* img) {
    png_bytepp rows = png_get_rows(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    size_t h = static_cast<size_t>(img->height);
    if (img->colorType == PNG_COLOR_TYPE_RGBA) {
        img->stride = static_cast<int>(rowBytes);
        img->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * h));
        if (!img->pixels) return;
        for (size_t y = 0; y < h; y++) std::memcpy(img->pixels + rowBytes * y, rows[y], rowBytes);
    } else if (img->colorType == PNG_COLOR_TYPE_RGB) {
        size_t w = static_cast<size_t>(img->width);
        img->stride = static_cast<int>(4 * w);
        img->pixels = static_cast<uint8_t*>(std::malloc(4 * w * h));
        if (!img->pixels) return;
        for (size_t y = 0; y < h; y++) {
            const uint8_t* s = rows[y];
            uint8_t* d = img->pixels + 4 * w * y;
            for (size_t x = 0; x < w; x++, s += 3, d += 4) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = 255;
            }
        }
    }
}

// libpng reports errors by longjmp, so this function holds no C++ objects with destructors.
// Returns false when the data does not decode.
bool PngDecode(const uint8_t* data, size_t size, PngImage* img) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngSilentError, PngSilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src = {data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngRead);
    // Palettes, low bit depths and transparency chunks expand to 8-bit channels (with alpha);
    // 16-bit channels are cut to 8 so every pixel is 3 or 4 bytes.
    png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16, nullptr);
    img->width = static_cast<int>(png_get_image_width(png, info));
    img->height = static_cast<int>(png_get_image_height(png, info));
    img->colorType = png_get_color_type(png, info);
    img->bitDepth = png_get_bit_depth(png, info);
    PngCopyPixels(png, info, img);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

void QVX_Graphics_BMPAItem::LoadPNGFromMem(const uint8_t* data, size_t length) {
    // Keep the bytes first: they may be the ones this item already holds.
    uint8_t* kept = nullptr;
    if (data && length) {
        kept = static_cast<uint8_t*>(std::malloc(length));
        if (kept) std::memcpy(kept, data, length);
    }
    std::free(pngData);
    pngData = kept;
    pngSize = kept ? length : 0;
    FreePixels();

    PngImage img = {};
    if (!pngData || !PngDecode(pngData, pngSize, &img)) return;
    width = img.width;
    height = img.height;
    pngColorType = img.colorType;
    pngBitDepth = img.bitDepth;
    if (img.colorType == PNG_COLOR_TYPE_RGB || img.colorType == PNG_COLOR_TYPE_RGBA) {
        stride = img.stride;
        halfStride = stride / 2;
    }
    pixels = img.pixels;
}

int QVX_Graphics_BMPAItem::LoadFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!KESTRO_ReadWholeFile(path, bytes)) return 0;
    LoadPNGFromMem(bytes.data(), bytes.size());
    return 1;
}
