// PNG data from any bytes, decoded as an item and through the flat function.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kestro/graphics_items.h"
#include "render/gitem_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QVX_Graphics_BMPAItem item;
    item.LoadPNGFromMem(data, size);
    int w, h, bpp, pitch;
    std::free(KESTRO_ReadPNGFromMem(data, static_cast<int>(size), &w, &h, &bpp, &pitch));
    return 0;
}
