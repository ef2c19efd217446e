// The graphic records of the two bitmap kinds. Records come from files, so every count and size
// is checked against what is left before it is used.
#include <cstdlib>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "render/gitem_bitmap.h"

bool QVX_Graphics_BMPItem::ReadFromStream(KESTRO_CURSOR& cur) {
    height = cur.I32();
    width = cur.I32();
    stride = cur.I32();
    halfStride = stride >> 1;
    ReadIdName(cur);
    uint64_t size = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    if (!cur.Ok() || height < 0 || stride < 0 || !cur.Has(size)) {
        cur.Fail();
        return false;
    }
    std::free(pixels);
    pixels = nullptr;
    if (size) {
        pixels = static_cast<uint8_t*>(std::malloc(size));
        if (!pixels) {
            cur.Fail();
            return false;
        }
    }
    cur.Read(pixels, size);
    return true;
}

void QVX_Graphics_BMPItem::WriteToStream(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(QVX_GITEM_TYPE_BMP, buf);
    KESTRO_AppendI32(height, buf);
    KESTRO_AppendI32(width, buf);
    KESTRO_AppendI32(stride, buf);
    QVX_Graphics_Item::WriteToStream(buf);
    size_t size = static_cast<size_t>(GetDataSize() > 0 ? GetDataSize() : 0);
    if (pixels)
        KESTRO_AppendBytes(pixels, size, buf);
    else
        KESTRO_AppendBytes(std::vector<uint8_t>(size).data(), size, buf);
}

bool QVX_Graphics_BMPAItem::ReadFromStream(KESTRO_CURSOR& cur) {
    // The header's size fields stand until the PNG decodes; a PNG without colour pixels keeps
    // the stride written here.
    height = cur.I32();
    width = cur.I32();
    stride = cur.I32();
    halfStride = stride >> 1;
    ReadIdName(cur);
    int32_t n = cur.Count();
    const uint8_t* png = n > 0 ? cur.Take(static_cast<size_t>(n)) : nullptr;
    cur.I32(); // end mark
    if (!cur.Ok()) return false;
    LoadPNGFromMem(png, png ? static_cast<size_t>(n) : 0);
    return true;
}

void QVX_Graphics_BMPAItem::WriteToStream(KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(QVX_GITEM_TYPE_BMPA, buf);
    KESTRO_AppendI32(height, buf);
    KESTRO_AppendI32(width, buf);
    KESTRO_AppendI32(stride, buf);
    QVX_Graphics_Item::WriteToStream(buf);
    KESTRO_AppendI32(static_cast<int32_t>(pngSize), buf);
    KESTRO_AppendBytes(pngData, pngSize, buf);
    KESTRO_AppendI32(0, buf);
}
