// The flat functions that concern SWF drawings. Until the SWF drawing item exists there is no
// item to create and no drawing to give a grid.
#include "kestro/graphics_items.h"

KESTRO_CAPI void* KESTRO_CreateSwfItem(const char*, int) {
    return nullptr;
}

KESTRO_CAPI void KESTRO_GITEMCreateScale9(void*, VX_RECT_INT*) {}
