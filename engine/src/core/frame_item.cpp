#include "core/frame_item.h"

#include "render/gitem.h"

KESTRO_FRAME_ITEM::~KESTRO_FRAME_ITEM() {
    delete source;
}

void KESTRO_FRAME_ITEM::Init(QVX_Graphics* device, QVX_Graphics_Item* graphicsItem,
                             GRAPHICS_EXTINFO* ext) {
    surface = device;
    item = graphicsItem;
    SetGraphicsExtInfo(ext);
}

void KESTRO_FRAME_ITEM::SetGraphicsExtInfo(GRAPHICS_EXTINFO* ext) {
    if (!surface) return;
    if (ext) {
        delete source;
        source = ext;
        return;
    }
    if (!item) return;
    GRAPHICS_EXTINFO* whole = new GRAPHICS_EXTINFO;
    whole->width = item->GetWidth();
    whole->height = item->GetHeight();
    if (item->type == QVX_GITEM_TYPE_BMPA) whole->source = new GRAPHICS_SRCPOINT;
    delete source;
    source = whole;
}

void KESTRO_FRAME_ITEM::SetFrameItemInfo_fixed(int64_t px, int64_t py, int64_t a, int64_t sx,
                                               int64_t sy, int64_t alpha) {
    x = px;
    y = py;
    angle = a;
    scaleX = sx;
    scaleY = sy;
    cxform[0] = alpha;
}

// The transform, bounds and draw entry come with the frame items.
void KESTRO_FRAME_ITEM::PrepareDraw(short) {}
void KESTRO_FRAME_ITEM::Draw() {}
void KESTRO_FRAME_ITEM::UpdateSkin() {}
