/*
 * Gives the base graphics item its defaults and the part of a graphic record every item shares,
 * and keeps the record of which part of a picture a frame item shows. The base item draws nothing
 * and reports no size, data or draw mode. PrepareDraw hands the item to the frame item's surface,
 * which queues it for the device. The id name is written and read as a fixed 32-byte field
 * followed by param. GRAPHICS_EXTINFO owns its source point and reuses or replaces that one block
 * in Copy, Set and ReadFromStream; WriteToStream writes the same layout that ReadFromStream reads.
 */
#include "render/gitem.h"

#include <cstring>

#include "core/cursor.h"
#include "core/frame_item.h"
#include "core/membuf.h"
#include "platform/codepage.h"
#include "render/graphics.h"

int16_t QVX_Graphics_Item::GetDrawMode() {
    return 0;
}
void QVX_Graphics_Item::Draw(QVX_Graphics*, QVX_DRAWITEM*) {}
int QVX_Graphics_Item::GetDataSize() {
    return 0;
}
int QVX_Graphics_Item::GetHeight() {
    return 0;
}
int QVX_Graphics_Item::GetWidth() {
    return 0;
}
void QVX_Graphics_Item::Reserved1(int, int, int) {}
void QVX_Graphics_Item::Reserved2(int, int, int) {}
void QVX_Graphics_Item::Reserved3(int, int, int) {}
void QVX_Graphics_Item::Reserved4(int, int, int) {}
void QVX_Graphics_Item::Reserved5(int, int, int) {}
int QVX_Graphics_Item::LoadFromFile(const char*) {
    return 0;
}
QVX_Graphics_Item::~QVX_Graphics_Item() = default;

// Nothing is queued without a frame item or a surface, or when either scale is zero.
void QVX_Graphics_Item::PrepareDraw(int64_t, int64_t, KESTRO_FRAME_ITEM* frameItem) {
    // An item scaled to nothing on either axis is not queued.
    if (!frameItem || !frameItem->surface || frameItem->scaleX == 0 || frameItem->scaleY == 0)
        return;
    frameItem->surface->PushDrawItem(this, frameItem);
}

void QVX_Graphics_Item::WriteToStream(KESTRO_MEMBUF* buf) {
    // Exactly QVX_GITEM_NAME_SIZE bytes are written, so the terminator in name[32] never reaches
    // the record. ReadIdName reads this layout back.
    KESTRO_AppendBytes(name, QVX_GITEM_NAME_SIZE, buf);
    KESTRO_AppendI32(param, buf);
}

void QVX_Graphics_Item::ReadIdName(KESTRO_CURSOR& cur) {
    cur.Read(name, QVX_GITEM_NAME_SIZE);
    // A name that fills all 32 bytes of the field is still terminated here.
    name[QVX_GITEM_NAME_SIZE] = 0;
    param = cur.I32();
}

void QVX_Graphics_Item::SetIdName(const char* newName) {
    // Zeroing the whole field first means the record's bytes after a short name are zeros.
    std::memset(name, 0, sizeof(name));
    CP_CopyName(name, QVX_GITEM_NAME_SIZE, newName);
}

GRAPHICS_EXTINFO::~GRAPHICS_EXTINFO() {
    delete source;
}

void GRAPHICS_EXTINFO::Copy(const GRAPHICS_EXTINFO& other) {
    width = other.width;
    height = other.height;
    // The self check keeps the delete from freeing the point about to be copied. When other has no
    // source point, this record keeps its own.
    if (other.source && &other != this) {
        delete source;
        source = new GRAPHICS_SRCPOINT(*other.source);
    }
}

void GRAPHICS_EXTINFO::Set(int x, int y, int w, int h) {
    width = w;
    height = h;
    // The block is allocated only once and reused after that; z goes back to 0.
    if (!source) source = new GRAPHICS_SRCPOINT;
    *source = GRAPHICS_SRCPOINT{x, y, 0};
}

bool GRAPHICS_EXTINFO::ReadFromStream(KESTRO_CURSOR& cur) {
    width = cur.I32();
    height = cur.I32();
    int32_t hasSource = cur.I32();
    // One check covers all three reads. On failure, width and height have still been overwritten.
    if (!cur.Ok()) return false;
    if (hasSource) {
        // Take gives null when fewer than 12 bytes remain, and the old source point then stays.
        // The three values are little-endian and are reinterpreted as signed.
        const uint8_t* p = cur.Take(12);
        if (!p) return false;
        delete source;
        source = new GRAPHICS_SRCPOINT{static_cast<int32_t>(LE_GetU32(p)),
                                       static_cast<int32_t>(LE_GetU32(p + 4)),
                                       static_cast<int32_t>(LE_GetU32(p + 8))};
    }
    return true;
}

void GRAPHICS_EXTINFO::WriteToStream(KESTRO_MEMBUF* buf) const {
    KESTRO_AppendI32(width, buf);
    KESTRO_AppendI32(height, buf);
    // This 1 or 0 is the has-source field that ReadFromStream tests.
    KESTRO_AppendI32(source ? 1 : 0, buf);
    if (source) {
        KESTRO_AppendI32(source->x, buf);
        KESTRO_AppendI32(source->y, buf);
        KESTRO_AppendI32(source->z, buf);
    }
}
