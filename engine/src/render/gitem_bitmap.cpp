/*
 * Frees, measures, creates and fills the pixel blocks of the two bitmap item kinds. The BMPA item
 * owns two malloc'd blocks, its pixels and the PNG bytes. FreePixels drops only the pixels, while
 * ReleaseBuffers drops both, and TakePixels hands the pixel block away so that later frees skip
 * it. CreateFromBuffer builds on CreatePixels: it sizes and zeroes the picture first, then
 * converts each host row into R,G,B,A.
 */
#include "render/gitem_bitmap.h"

#include <cstdlib>
#include <cstring>

#include "render/graphics.h"

QVX_Graphics_BMPItem::~QVX_Graphics_BMPItem() {
    std::free(pixels);
}

int QVX_Graphics_BMPItem::GetDataSize() {
    // The product is taken in 64 bits and then narrowed to int.
    return static_cast<int>(static_cast<int64_t>(stride) * height);
}

QVX_Graphics_BMPAItem::~QVX_Graphics_BMPAItem() {
    FreePixels();
    std::free(pngData);
}

void QVX_Graphics_BMPAItem::FreePixels() {
    std::free(pixels);
    pixels = nullptr;
}

void QVX_Graphics_BMPAItem::ReleaseBuffers() {
    FreePixels();
    std::free(pngData);
    pngData = nullptr;
    pngSize = 0;
}

uint8_t* QVX_Graphics_BMPAItem::TakePixels() {
    uint8_t* p = pixels;
    pixels = nullptr;
    return p;
}

void QVX_Graphics_BMPAItem::Draw(QVX_Graphics* device, QVX_DRAWITEM* entry) {
    // An item without pixels shows nothing.
    if (!pixels || !device) return;
    device->DrawBitmapItem(this, entry, nullptr);
}

int QVX_Graphics_BMPAItem::GetDataSize() {
    // Counts stride plus half a stride per row. For example, a stride of 400 and height 10 give
    // (400 + 200) x 10 = 6000.
    return static_cast<int>((static_cast<int64_t>(stride) + stride / 2) * height);
}

bool QVX_Graphics_BMPAItem::CreatePixels(int w, int h) {
    FreePixels();
    // The sizes are cleared first, so any failure leaves an empty item. The bound on w keeps 4 * w
    // within int. For example, w = 3 and h = 2 give 24 bytes, a stride of 12 and a halfStride of
    // 6.
    width = height = stride = halfStride = 0;
    if (w <= 0 || h <= 0 || w > INT32_MAX / 4) return false;
    size_t size = static_cast<size_t>(w) * 4 * static_cast<size_t>(h);
    pixels = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!pixels) return false;
    width = w;
    height = h;
    stride = 4 * w;
    halfStride = 2 * w;
    return true;
}

void QVX_Graphics_BMPAItem::CreateFromBuffer(const uint8_t* buffer, int bpp, int pitch, int w,
                                             int h) {
    // The height is negated in 64 bits, so that INT32_MIN does not overflow; the INT32_MAX test
    // then rejects it.
    int64_t rows64 = h < 0 ? -static_cast<int64_t>(h) : h;
    if (!buffer || rows64 > INT32_MAX || !CreatePixels(w, static_cast<int>(rows64))) return;
    int rows = static_cast<int>(rows64);
    // A negative height means the host's rows run bottom-up: start at the last one in memory.
    ptrdiff_t step = h < 0 ? -static_cast<ptrdiff_t>(pitch) : pitch;
    // For bottom-up rows the start is pitch x (rows - 1) bytes in, and each step goes back one
    // pitch.
    const uint8_t* src = h < 0 ? buffer + static_cast<ptrdiff_t>(pitch) * (rows - 1) : buffer;
    for (int y = 0; y < rows; y++, src += step) {
        uint8_t* dst = pixels + static_cast<size_t>(stride) * y;
        const uint8_t* s = src;
        for (int x = 0; x < w; x++, s += bpp, dst += 4) {
            // Blue and red swap places. With bpp 3 there is no alpha byte, so pixels come out
            // opaque.
            dst[0] = s[2];
            dst[1] = s[1];
            dst[2] = s[0];
            dst[3] = bpp == 3 ? 255 : s[3];
        }
    }
}
