// The flat functions on graphics items.
#include "kestro/graphics_items.h"

#include "render/gitem_bitmap.h"

namespace {

// Creators cast to QVX_Graphics_Item before returning void*, so casting back to that base type
// gives the same object.
QVX_Graphics_Item* AsItem(void* item) {
    return static_cast<QVX_Graphics_Item*>(item);
}

// A negative length counts as no data.
size_t ByteCount(int length) {
    return length > 0 ? static_cast<size_t>(length) : 0;
}

} // namespace

KESTRO_CAPI void* KESTRO_CreatePNGItem(const char* path) {
    QVX_Graphics_BMPAItem* item = new QVX_Graphics_BMPAItem;
    // This returns NULL only when LoadFromFile fails, which means the file did not open.
    if (item->LoadFromFile(path)) return static_cast<QVX_Graphics_Item*>(item);
    delete item;
    return nullptr;
}

KESTRO_CAPI void* KESTRO_CreatePNGItemFromMem(const unsigned char* data, int length) {
    QVX_Graphics_BMPAItem* item = new QVX_Graphics_BMPAItem;
    // An item is returned even when decoding gives no pixels. It then draws nothing.
    item->LoadPNGFromMem(data, ByteCount(length));
    return static_cast<QVX_Graphics_Item*>(item);
}

KESTRO_CAPI void* KESTRO_Create24BMPBUFItem(const unsigned char* pixels, int bytesPerPixel,
                                            int pitch, int width, int height) {
    QVX_Graphics_BMPAItem* item = new QVX_Graphics_BMPAItem;
    // An item is returned even when the copy fails. It then has size 0 and no pixels.
    item->CreateFromBuffer(pixels, bytesPerPixel, pitch, width, height);
    return static_cast<QVX_Graphics_Item*>(item);
}

KESTRO_CAPI unsigned char* KESTRO_ReadPNGFromMem(const unsigned char* data, int length, int* width,
                                                 int* height, int* bytesPerPixel, int* pitch) {
    // The item is local. TakePixels hands its pixel block to the caller, so the destructor frees
    // only the kept PNG bytes. The block is null when decoding gave no pixels.
    QVX_Graphics_BMPAItem item;
    item.LoadPNGFromMem(data, ByteCount(length));
    *width = item.width;
    *height = item.height;
    *bytesPerPixel = 4;
    *pitch = item.stride;
    return item.TakePixels();
}

KESTRO_CAPI void KESTRO_GetGItemWH(void* item, int* width, int* height) {
    // With a null item, the outputs are left untouched.
    if (!item) return;
    *width = AsItem(item)->GetWidth();
    *height = AsItem(item)->GetHeight();
}

KESTRO_CAPI void KESTRO_ReleaseHLGitem(void* item) {
    delete AsItem(item);
}

KESTRO_CAPI void KESTRO_SetGITEMIDName(void* item, const char* name) {
    if (item) AsItem(item)->SetIdName(name);
}

KESTRO_CAPI char* KESTRO_GetGITEMIDName(void* item) {
    // The pointer is into the item's own name field and is valid while the item lives.
    return item ? AsItem(item)->name : nullptr;
}

// Always 0.
KESTRO_CAPI int KESTRO_CopyGITEM() {
    return 0;
}
// Always 0.
KESTRO_CAPI int KESTRO_CreateFromIcon() {
    return 0;
}
