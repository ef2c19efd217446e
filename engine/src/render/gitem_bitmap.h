// The two bitmap kinds of graphics item, and the graphic record reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/gitem.h"

class QVX_Graphics_ItemSP;

// A raw bitmap from a graphic record: stride x height bytes kept as they came. Never drawn.
class QVX_Graphics_BMPItem : public QVX_Graphics_Item {
public:
    int width = 0;
    int height = 0;
    int stride = 0;
    int halfStride = 0;
    uint8_t* pixels = nullptr; // owned (malloc), rows top-down

    QVX_Graphics_BMPItem() { type = QVX_GITEM_TYPE_BMP; }
    ~QVX_Graphics_BMPItem() override;

    int GetDataSize() override;
    int GetHeight() override { return height; }
    int GetWidth() override { return width; }
    void WriteToStream(KESTRO_MEMBUF* buf) override;

    // The record body after its kind. False when the record is malformed or cut short; the
    // cursor is then exhausted.
    bool ReadFromStream(KESTRO_CURSOR& cur);
};

// A bitmap of 4 bytes per pixel in the order R, G, B, A, rows top-down, stride bytes apart.
// An item may have a size and no pixels (a PNG it could not turn into colour): it then draws
// nothing.
class QVX_Graphics_BMPAItem : public QVX_Graphics_Item {
public:
    int width = 0;
    int height = 0;
    int stride = 0;
    int halfStride = 0;
    uint8_t* pixels = nullptr; // owned (malloc)
    int16_t drawMode = 0;
    int pngColorType = 0;
    int pngBitDepth = 0;
    // The PNG bytes the item was decoded from, kept so that its record can be written again.
    uint8_t* pngData = nullptr; // owned (malloc)
    size_t pngSize = 0;

    QVX_Graphics_BMPAItem() { type = QVX_GITEM_TYPE_BMPA; }
    ~QVX_Graphics_BMPAItem() override;

    int16_t GetDrawMode() override { return drawMode; }
    void Draw(QVX_Graphics* device, QVX_DRAWITEM* entry) override;
    int GetDataSize() override;
    int GetHeight() override { return height; }
    int GetWidth() override { return width; }
    void WriteToStream(KESTRO_MEMBUF* buf) override;
    // Reads a PNG file; 0 only when the file does not open.
    int LoadFromFile(const char* path) override;

    bool ReadFromStream(KESTRO_CURSOR& cur);
    // Decodes a PNG. RGB and RGBA images (after palettes, low bit depths and transparency are
    // expanded and 16-bit channels cut to 8) give pixels; other images, and undecodable data,
    // give none. The PNG bytes are kept either way.
    void LoadPNGFromMem(const uint8_t* data, size_t length);
    // Copies a host buffer of B,G,R (bpp 3) or B,G,R,A (bpp taken as the pixel step) pixels;
    // a negative height reads the rows bottom-up.
    void CreateFromBuffer(const uint8_t* buffer, int bpp, int pitch, int w, int h);
    // A zeroed picture of w x h pixels; false (and no pixels) when it cannot be made.
    bool CreatePixels(int w, int h);
    // Frees the pixels and the kept PNG bytes, so that the item can be loaded again.
    void ReleaseBuffers();
    // Gives up the pixel block to the caller.
    uint8_t* TakePixels();

private:
    void FreePixels();
};

// Reads one graphic record: the kind, then that kind's body. Returns the new item, or NULL for
// an unknown kind (only the kind is consumed) and for a malformed or truncated record (the
// cursor is then exhausted, so the caller's next read fails too).
QVX_Graphics_Item* KESTRO_ReadGItem(KESTRO_CURSOR& cur);
// The same read, held in a new list wrapper; the wrapper holds no item where the read gives
// none.
QVX_Graphics_ItemSP* KESTRO_ReadGItemRecord(KESTRO_CURSOR& cur);
