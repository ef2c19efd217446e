// The graphic record: one item as bytes, kind first; the reader is chosen by the kind. It lives
// with the SWF item, the highest of the kinds it builds.
#include "swf/gitem_read.h"

#include "base/cursor.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_swf.h"

namespace {

template <class Item> QVX_Graphics_Item* ReadBody(KESTRO_CURSOR& cur) {
    Item* item = new Item;
    if (item->ReadFromStream(cur)) return item;
    delete item;
    return nullptr;
}

} // namespace

QVX_Graphics_Item* KESTRO_ReadGItem(KESTRO_CURSOR& cur) {
    switch (cur.I32()) {
    case QVX_GITEM_TYPE_BMP:
        return ReadBody<QVX_Graphics_BMPItem>(cur);
    case QVX_GITEM_TYPE_BMPA:
        return ReadBody<QVX_Graphics_BMPAItem>(cur);
    case QVX_GITEM_TYPE_SWF:
        return ReadBody<QVX_Graphics_SwfItem>(cur);
    default:
        return nullptr;
    }
}
