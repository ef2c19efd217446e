// Graphic records from any bytes: read records until the data ends, write each back and read
// the written record again.
#include <cstddef>
#include <cstdint>

#include "base/cursor.h"
#include "base/membuf.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KESTRO_CURSOR cur(data, size);
    for (int i = 0; i < 64 && cur.Ok() && cur.Left() > 0; i++) {
        QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
        if (!item) continue;
        KESTRO_MEMBUF buf;
        item->WriteToStream(&buf);
        KESTRO_CURSOR again(buf.data, buf.used);
        delete KESTRO_ReadGItem(again);
        delete item;
    }
    return 0;
}
