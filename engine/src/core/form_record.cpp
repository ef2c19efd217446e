// The frame record, the frame-item record and the text record of runtime forms.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/app.h"
#include "core/fixed.h"
#include "core/form.h"
#include "core/frame_item.h"
#include "core/library.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "platform/codepage.h"
#include "render/gitem.h"

// A negative value is written as its two's-complement bit pattern, low byte first, so -2 becomes
// the bytes FE FF.
void KESTRO_AppendI16(int16_t v, KESTRO_MEMBUF* buf) {
    uint8_t b[2];
    LE_PutU16(b, static_cast<uint16_t>(v));
    KESTRO_AppendBytes(b, 2, buf);
}

void KESTRO_AppendI64(int64_t v, KESTRO_MEMBUF* buf) {
    uint8_t b[8];
    LE_PutU64(b, static_cast<uint64_t>(v));
    KESTRO_AppendBytes(b, 8, buf);
}

// The float's raw bits go out as an i32, so a reader that copies the bits back gets exactly the
// same value.
void KESTRO_AppendF32(float v, KESTRO_MEMBUF* buf) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    KESTRO_AppendI32(static_cast<int32_t>(bits), buf);
}

// All 32 bytes of the field are written whatever the name's length, so the fields after it keep
// fixed offsets.
void KESTRO_AppendName(const char* name, KESTRO_MEMBUF* buf) {
    char field[KESTRO_NAME_FIELD];
    CP_CopyName(field, sizeof(field), name);
    KESTRO_AppendBytes(field, KESTRO_NAME_FIELD, buf);
}

// An offset whose 4 bytes do not all lie within the used part of the buffer is ignored. The sum is
// taken in 64 bits, so an offset near UINT32_MAX cannot wrap past the check.
void KESTRO_PatchI32(KESTRO_MEMBUF* buf, uint32_t offset, int32_t v) {
    if (static_cast<uint64_t>(offset) + 4 > buf->used) return;
    LE_PutU32(reinterpret_cast<uint8_t*>(buf->data) + offset, static_cast<uint32_t>(v));
}

namespace {

// Whole pixels: the fraction cleared toward minus infinity, the sign kept.
int64_t WholePixels(int64_t v) {
    // For example, 1.5 (98304) becomes 1.0 (65536), and -0.5 (-32768) becomes -1.0 (-65536).
    return FX_Shl(FX_Shr(v, 16), 16);
}

// The order is top, bottom, left, right. WriteRect uses the same order, and the two must change
// together.
void ReadRect(KESTRO_CURSOR& cur, VX_RECT_INT& r) {
    r.top = cur.I32();
    r.bottom = cur.I32();
    r.left = cur.I32();
    r.right = cur.I32();
}

void WriteRect(const VX_RECT_INT& r, KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(r.top, buf);
    KESTRO_AppendI32(r.bottom, buf);
    KESTRO_AppendI32(r.left, buf);
    KESTRO_AppendI32(r.right, buf);
}

// Two paths are equal when their counts match and every id matches in order.
bool SamePath(const KESTRO_FRAME_PATH_ID* p, const std::vector<int>& ids) {
    if (p->count != static_cast<int>(ids.size())) return false;
    for (int i = 0; i < p->count; i++)
        if (p->ids[i] != ids[i]) return false;
    return true;
}

// Appends the stored paths to the frame's receivers. A path the frame already holds, whether read
// earlier in this record or held before, is skipped, so reading the same record twice adds
// nothing. A negative path length fails the read.
bool ReadReceivers(KESTRO_FRAME* frame, KESTRO_CURSOR& cur) {
    int32_t count = cur.Count(4);
    for (int32_t i = 0; i < count; i++) {
        int32_t k = cur.Count(4);
        if (k < 0) return false;
        std::vector<int> ids(static_cast<size_t>(k));
        for (int& id : ids) id = cur.I32();
        // The check comes after all ids are read, so a cursor that ran short never leaves a partly
        // read path in the list.
        if (!cur.Ok()) return false;
        bool known = false;
        for (KESTRO_FRAME_PATH_ID* p : frame->receivers) known = known || SamePath(p, ids);
        if (known) continue;
        auto* path = new KESTRO_FRAME_PATH_ID;
        path->count = k;
        // With k ? k : 1, a path with no ids still gets a one-element array rather than a
        // zero-sized one; the () zero-fills it.
        path->ids = new int[k ? k : 1]();
        std::copy(ids.begin(), ids.end(), path->ids);
        frame->receivers.push_back(path);
    }
    return cur.Ok();
}

} // namespace

KESTRO_BFRAME* KESTRO_FormResources(KESTRO_BFRAME* owner) {
    if (!owner) return nullptr;
    return owner->resourceOwner ? owner->resourceOwner : owner;
}

// Fields are read in exactly the order KESTRO_WriteFrameRecord writes them; a change to either
// function must be made in the other.
bool KESTRO_ReadFrameRecord(KESTRO_FRAME* f, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner,
                            int withKind) {
    uint32_t id = cur.U32();
    // The writer puts an i32 1 and an i16 1 here; they are stepped over, not checked.
    cur.Skip(4 + 2); // constants 1 and 1
    f->effectKind = cur.I16();
    f->effectBlur = cur.I16();
    f->effectDx = cur.I16();
    f->effectDy = cur.I16();
    f->effectColor.r = cur.I16();
    f->effectColor.g = cur.I16();
    f->effectColor.b = cur.I16();
    f->effectColor.a = cur.I16();
    f->dragMode = cur.I32();
    // cxform holds multiplier and offset pairs: even indices are multipliers, odd ones offsets.
    // Index 0, the alpha multiplier, is stored here, apart from the other seven terms that come
    // later.
    f->cxform[0] = cur.I64();
    f->rotZ = cur.I64();
    f->rotX = cur.I64();
    f->rotY = cur.I64();
    // Only right and bottom of this rect are used, as the frame's size; top and left are read and
    // dropped.
    VX_RECT_INT rect;
    ReadRect(cur, rect);
    cur.Name(f->idName, sizeof(f->idName), KESTRO_NAME_FIELD);
    if (!cur.Ok()) return false;
    // The id is set only once idName has been read, because SetFrameID files the id in the parent
    // under that name.
    f->SetFrameID(id);
    f->lookupLock = cur.I32();
    f->timedLife = cur.I32();
    f->scaleX = cur.I64();
    f->scaleY = cur.I64();
    f->x = cur.I64();
    f->y = cur.I64();
    // Origins are rounded toward minus infinity to whole pixels as they are read, so stored
    // fractions are lost.
    f->oriX = WholePixels(cur.I64());
    f->oriY = WholePixels(cur.I64());
    f->scaleZ = cur.I64();
    f->z = cur.I64();
    f->oriZ = cur.I64();
    f->mode3D = cur.I16();
    f->maskKind = cur.I16();
    f->frameFlags = cur.U32();
    f->focusLevel = cur.I16();
    f->enabled = cur.I32();
    for (int i = 0; i < 4; i++) f->cxform[1 + 2 * i] = cur.I64(); // offsets a, r, g, b
    for (int i = 1; i < 4; i++) f->cxform[2 * i] = cur.I64();     // multipliers r, g, b
    f->clipOn = cur.I32();
    f->clippedByParent = cur.I32();
    // The clip rect is present in the stream only when clipOn is nonzero, and it goes into both
    // clipRect and clipRectSet.
    if (f->clipOn) {
        ReadRect(cur, f->clipRect);
        f->clipRectSet = f->clipRect;
    }
    if (!cur.Ok()) return false;
    // Resizing moves the clip along; the clip as stored wins.
    f->SetFrameSize(static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    // Example: a frame 40 wide that is read with width 100 would otherwise have the stored clip's
    // right edge pushed 60 further out.
    if (f->clipOn) f->clipRect = f->clipRectSet;
    f->SetAlignType(cur.U32());
    if (!ReadReceivers(f, cur)) return false;
    // With withKind nonzero, the frame's class reads the rest of the record and decides the
    // result; owner is passed on for classes that need the loading container.
    return !withKind || f->ReadRecordKind(cur, owner);
}

// The type block is taken as a sub-cursor of blockSize bytes, so the outer cursor moves past the
// whole block whether or not the type matches. A mismatch is only reported and still returns true.
bool KESTRO_ReadFrameKind(KESTRO_FRAME* f, KESTRO_CURSOR& cur) {
    int32_t type = cur.I32();
    int32_t blockSize = cur.Count(1);
    if (blockSize < 0) return false;
    KESTRO_CURSOR block = cur.Sub(static_cast<size_t>(blockSize));
    if (!cur.Ok()) return false;
    if (type == KESTRO_FrameTypeOf(f))
        KESTRO_ReadTypeBlock(f, block);
    else
        KESTRO_ReportTypeMismatch(type);
    return true;
}

// The block's size is unknown until the block is written, so 4 bytes are reserved and then patched
// with the count of bytes after them. An empty block, as for plain frames, gets size 0.
void KESTRO_WriteFrameKind(KESTRO_FRAME* f, KESTRO_MEMBUF* buf) {
    KESTRO_AppendI32(KESTRO_FrameTypeOf(f), buf);
    uint32_t sizeAt = buf->used;
    KESTRO_AppendI32(0, buf);
    KESTRO_WriteTypeBlock(f, buf);
    KESTRO_PatchI32(buf, sizeAt, static_cast<int32_t>(buf->used - sizeAt - 4));
}

bool KESTRO_FRAME::ReadRecordKind(KESTRO_CURSOR& cur, KESTRO_BFRAME*) {
    return KESTRO_ReadFrameKind(this, cur);
}

void KESTRO_FRAME::WriteRecordKind(KESTRO_MEMBUF* buf) {
    KESTRO_WriteFrameKind(this, buf);
}

// Writes in the reader's order. frameRect holds 16.16 values; the shift by 16 drops the fraction,
// so 100.75 pixels is stored as 100.
void KESTRO_WriteFrameRecord(KESTRO_FRAME* f, KESTRO_MEMBUF* buf, int withKind) {
    KESTRO_AppendI32(static_cast<int32_t>(f->frameId), buf);
    KESTRO_AppendI32(1, buf);
    KESTRO_AppendI16(1, buf);
    KESTRO_AppendI16(f->effectKind, buf);
    KESTRO_AppendI16(f->effectBlur, buf);
    KESTRO_AppendI16(f->effectDx, buf);
    KESTRO_AppendI16(f->effectDy, buf);
    KESTRO_AppendI16(f->effectColor.r, buf);
    KESTRO_AppendI16(f->effectColor.g, buf);
    KESTRO_AppendI16(f->effectColor.b, buf);
    KESTRO_AppendI16(f->effectColor.a, buf);
    KESTRO_AppendI32(f->dragMode, buf);
    KESTRO_AppendI64(f->cxform[0], buf);
    KESTRO_AppendI64(f->rotZ, buf);
    KESTRO_AppendI64(f->rotX, buf);
    KESTRO_AppendI64(f->rotY, buf);
    VX_RECT_INT rect;
    rect.top = static_cast<int32_t>(f->frameRect.top >> 16);
    rect.bottom = static_cast<int32_t>(f->frameRect.bottom >> 16);
    rect.left = static_cast<int32_t>(f->frameRect.left >> 16);
    rect.right = static_cast<int32_t>(f->frameRect.right >> 16);
    WriteRect(rect, buf);
    KESTRO_AppendName(f->idName, buf);
    KESTRO_AppendI32(f->lookupLock, buf);
    KESTRO_AppendI32(f->timedLife, buf);
    for (int64_t v : {f->scaleX, f->scaleY, f->x, f->y, f->oriX, f->oriY, f->scaleZ, f->z, f->oriZ})
        KESTRO_AppendI64(v, buf);
    KESTRO_AppendI16(f->mode3D, buf);
    KESTRO_AppendI16(f->maskKind, buf);
    KESTRO_AppendI32(static_cast<int32_t>(f->frameFlags), buf);
    KESTRO_AppendI16(f->focusLevel, buf);
    KESTRO_AppendI32(f->enabled, buf);
    for (int i = 0; i < 4; i++) KESTRO_AppendI64(f->cxform[1 + 2 * i], buf);
    for (int i = 1; i < 4; i++) KESTRO_AppendI64(f->cxform[2 * i], buf);
    KESTRO_AppendI32(f->clipOn, buf);
    KESTRO_AppendI32(f->clippedByParent, buf);
    if (f->clipOn) {
        VX_RECT_INT clip;
        // The clip comes through GetClipRect, which gives clipRectSet instead of clipRect when
        // KESTRO_FF_CLIP_IN_PARENT is set.
        f->GetClipRect(&clip);
        WriteRect(clip, buf);
    }
    KESTRO_AppendI32(static_cast<int32_t>(f->GetAlignType()), buf);
    KESTRO_AppendI32(static_cast<int32_t>(f->receivers.size()), buf);
    for (KESTRO_FRAME_PATH_ID* p : f->receivers) {
        KESTRO_AppendI32(p->count, buf);
        for (int i = 0; i < p->count; i++) KESTRO_AppendI32(p->ids[i], buf);
    }
    if (withKind) f->WriteRecordKind(buf);
}

// Mirrors KESTRO_WriteFrameItemRecord. The scale-9 rect, the reference point and the extended info
// are present only when the flag just before each is nonzero.
bool KESTRO_ReadFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner) {
    item->cxform[0] = cur.I64();
    item->angle = cur.I64();
    item->parentClip = cur.I16();
    item->useScale9 = cur.I32();
    if (item->useScale9) {
        item->scale9.left = cur.I32();
        item->scale9.right = cur.I32();
        item->scale9.top = cur.I32();
        item->scale9.bottom = cur.I32();
    }
    item->fixToFrame = cur.I16();
    if (item->fixToFrame) {
        item->refX = cur.I64();
        item->refY = cur.I64();
    }
    for (int i = 0; i < 4; i++) item->cxform[1 + 2 * i] = cur.I64();
    for (int i = 1; i < 4; i++) item->cxform[2 * i] = cur.I64();
    // The extended info replaces any source the item had, and it is attached even when its read
    // fails, so it is not leaked here.
    if (cur.I32()) {
        auto* ext = new GRAPHICS_EXTINFO;
        bool read = ext->ReadFromStream(cur);
        delete item->source;
        item->source = ext;
        if (!read) return false;
    }
    item->isClip = cur.I32();
    item->scaleX = cur.I64();
    item->scaleY = cur.I64();
    item->x = cur.I64();
    item->y = cur.I64();
    item->skinMode = cur.I32();
    // skinMode 0 binds by slot into the resource owner's graphics items and has no name field. Any
    // other mode reads a 32-byte skin name and asks the current application. When nothing is
    // found, item stays null and the read still succeeds.
    if (item->skinMode == 0) {
        item->skinSlot = cur.I32();
        if (!cur.Ok()) return false;
        KESTRO_BFRAME* res = KESTRO_FormResources(owner);
        auto* sp =
            res ? static_cast<QVX_Graphics_ItemSP*>(res->graphicsItems.GetSprite(item->skinSlot))
                : nullptr;
        item->item = sp ? sp->item : nullptr;
        return true;
    }
    item->skinSlot = cur.I32();
    cur.Name(item->skinName, sizeof(item->skinName), KESTRO_NAME_FIELD);
    if (!cur.Ok()) return false;
    QVXUI_APP* app = KESTRO_GetCurrentApp();
    int sx = 0, sy = 0, sw = 0, sh = 0;
    item->item = app ? app->GetGitemFromSkinSlot(item->skinSlot,
                                                 reinterpret_cast<unsigned char*>(item->skinName),
                                                 &sx, &sy, &sw, &sh)
                     : nullptr;
    // A skin-bound item always gets a source; its rect is set only when the application found a
    // graphic.
    if (!item->source) item->source = new GRAPHICS_EXTINFO;
    if (item->item) item->source->Set(sx, sy, sw, sh);
    return true;
}

// skinSlot is written in both modes but the name only for a nonzero mode, which matches the
// reader's two branches.
void KESTRO_WriteFrameItemRecord(KESTRO_FRAME_ITEM* item, KESTRO_MEMBUF* buf) {
    KESTRO_AppendI64(item->cxform[0], buf);
    KESTRO_AppendI64(item->angle, buf);
    KESTRO_AppendI16(item->parentClip, buf);
    KESTRO_AppendI32(item->useScale9, buf);
    if (item->useScale9) {
        KESTRO_AppendI32(item->scale9.left, buf);
        KESTRO_AppendI32(item->scale9.right, buf);
        KESTRO_AppendI32(item->scale9.top, buf);
        KESTRO_AppendI32(item->scale9.bottom, buf);
    }
    KESTRO_AppendI16(item->fixToFrame, buf);
    if (item->fixToFrame) {
        KESTRO_AppendI64(item->refX, buf);
        KESTRO_AppendI64(item->refY, buf);
    }
    for (int i = 0; i < 4; i++) KESTRO_AppendI64(item->cxform[1 + 2 * i], buf);
    for (int i = 1; i < 4; i++) KESTRO_AppendI64(item->cxform[2 * i], buf);
    KESTRO_AppendI32(item->source ? 1 : 0, buf);
    if (item->source) item->source->WriteToStream(buf);
    KESTRO_AppendI32(item->isClip, buf);
    for (int64_t v : {item->scaleX, item->scaleY, item->x, item->y}) KESTRO_AppendI64(v, buf);
    KESTRO_AppendI32(item->skinMode, buf);
    KESTRO_AppendI32(item->skinSlot, buf);
    if (item->skinMode) KESTRO_AppendName(item->skinName, buf);
}

bool KESTRO_ReadFrameWithItems(KESTRO_FRAME* frame, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner,
                               int withKind) {
    if (!KESTRO_ReadFrameRecord(frame, cur, owner, withKind)) return false;
    // The smallest frame-item record is 128 bytes.
    int32_t n = cur.Count(128);
    for (int32_t i = 0; i < n; i++) {
        // Each item joins the frame's list before it is read, so after a failed read the partly
        // read item stays in the list, as the form rules require. animatedContent is also checked
        // before the failure returns.
        auto* item = new KESTRO_FRAME_ITEM;
        item->surface = frame->surface;
        item->SetParentFrame(frame);
        frame->items.AddSprite(100, new KESTRO_FRAME_ITEMSP(item));
        bool read = KESTRO_ReadFrameItemRecord(item, cur, owner);
        if (QVX_IsPlayingSwf(item->item)) frame->animatedContent = 1;
        if (!read) return false;
    }
    return cur.Ok();
}

// Items that come back null are skipped and not counted, so the patched n can be less than
// items.used; the reader then sees exactly n records.
void KESTRO_WriteFrameItems(KESTRO_FRAME* frame, KESTRO_MEMBUF* buf) {
    uint32_t countAt = buf->used;
    KESTRO_AppendI32(0, buf);
    int32_t n = 0;
    for (int i = 0; i < frame->items.used; i++) {
        KESTRO_FRAME_ITEM* item = frame->GetFrameItemByIndex(i);
        if (!item) continue;
        KESTRO_WriteFrameItemRecord(item, buf);
        n++;
    }
    KESTRO_PatchI32(buf, countAt, n);
}

// The header (no graphics, ID floor 5000, graphics block of 0 bytes) puts the body at offset 12,
// as a whole form expects. The function returns 0 when there is no container, when the body is
// null but the length is not zero, or when the length would overflow.
int KESTRO_LoadFormBody(KESTRO_BFRAME* container, const uint8_t* body, uint32_t length) {
    if (!container || (!body && length)) return 0;
    // UINT32_MAX - 12 is 0xFFFFFFF3, the largest length accepted; it gives a total of 0xFFFFFFFF.
    if (length > UINT32_MAX - KESTRO_FORM_HEADER_SIZE) return 0;
    uint32_t total = length + KESTRO_FORM_HEADER_SIZE;
    auto* form = static_cast<unsigned char*>(std::malloc(total));
    if (!form) return 0;
    LE_PutU32(form, 0);
    LE_PutU32(form + 4, 5000);
    LE_PutU32(form + 8, 0);
    // memcpy runs only for a nonzero length, so a null body of length 0 never reaches it.
    if (length) std::memcpy(form + KESTRO_FORM_HEADER_SIZE, body, length);
    return container->LoadFromMem(form, total, 1);
}

// Every field is read into a local record first, so out is left unchanged when the cursor runs
// short. The little-endian UTF-16 units are decoded only when out is given.
bool KESTRO_ReadTextProperties(KESTRO_TEXTRECORD* out, KESTRO_CURSOR& cur) {
    KESTRO_TEXTRECORD rec;
    int32_t n = cur.Count(2);
    if (n < 0) return false;
    const uint8_t* units = cur.Take(static_cast<size_t>(n) * 2);
    rec.size = cur.I32();
    rec.alignH = cur.I16();
    rec.alignV = cur.I16();
    for (int16_t& c : rec.color) c = cur.I16();
    if (!cur.Ok()) return false;
    if (!out) return true;
    rec.text.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) rec.text[i] = static_cast<char16_t>(LE_GetU16(units + 2 * i));
    *out = std::move(rec);
    return true;
}

// The length is counted in UTF-16 units, not bytes: "Hi" writes 2, then 4 bytes of units.
void KESTRO_WriteTextProperties(const KESTRO_TEXTRECORD* rec, KESTRO_MEMBUF* buf) {
    KESTRO_TEXTRECORD none;
    if (!rec) rec = &none;
    KESTRO_AppendI32(static_cast<int32_t>(rec->text.size()), buf);
    for (char16_t c : rec->text) KESTRO_AppendI16(static_cast<int16_t>(c), buf);
    KESTRO_AppendI32(rec->size, buf);
    KESTRO_AppendI16(rec->alignH, buf);
    KESTRO_AppendI16(rec->alignV, buf);
    for (int16_t c : rec->color) KESTRO_AppendI16(c, buf);
}
