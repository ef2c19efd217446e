// The flat functions that concern SWF drawings.
#include "kestro/graphics_items.h"
#include "swf/gitem_swf.h"

KESTRO_CAPI void* KESTRO_CreateSwfItem(const char* path, int playFlag) {
    auto* item = new QVX_Graphics_SwfItem;
    item->param = playFlag; // decides how the movie is measured, so it comes first
    item->LoadFromFile(path);
    return static_cast<QVX_Graphics_Item*>(item);
}

KESTRO_CAPI void KESTRO_GITEMCreateScale9(void* item, VX_RECT_INT* grid) {
    // An editor wrapper passes the grid on to the drawing it wraps.
    auto* g = static_cast<QVX_Graphics_Item*>(item);
    auto* swf = g ? dynamic_cast<QVX_Graphics_SwfItem*>(g->GetShownItem()) : nullptr;
    if (swf) swf->CreateScale9(grid);
}
