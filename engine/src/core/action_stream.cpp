// KESTRO_BFRAME::Animation: the action-stream interpreter.
//
// A stream is three blocks: creation of the page's graphics items and child frames (run once:
// afterwards the stream is rewritten so that later runs start at a zero create flag), the
// animation targets, and the transition states.
#include <cstdlib>
#include <cstring>

#include "core/form.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/gitem_bitmap.h"

namespace {

KESTRO_BFRAME* Resources(KESTRO_BFRAME* c) {
    return c->resourceOwner ? c->resourceOwner : c;
}

// A graphic record read from the form; an unknown kind still takes its place in the list.
QVX_Graphics_ItemSP* ReadGraphic(KESTRO_CURSOR& cur) {
    QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
    if (!item && !cur.Ok()) return nullptr;
    return new QVX_Graphics_ItemSP(item);
}

// Form a: count records in a row at the start of the form's graphics block, appended.
void AppendInlineGraphics(CSpriteManager& list, int32_t count, const uint8_t* form,
                          uint32_t length) {
    if (length < KESTRO_FORM_HEADER_SIZE) return;
    int32_t blockSize = static_cast<int32_t>(LE_GetU32(form + 8));
    uint32_t room = length - KESTRO_FORM_HEADER_SIZE;
    if (blockSize >= 0 && static_cast<uint32_t>(blockSize) < room) room = blockSize;
    KESTRO_CURSOR cur(form + KESTRO_FORM_HEADER_SIZE, room);
    for (int32_t i = 0; i < count; i++) {
        QVX_Graphics_ItemSP* sp = ReadGraphic(cur);
        if (!sp) return;
        list.AddSprite(100, sp);
    }
}

// Form b: one record at an offset from the form's start into a slot of the list, when the slot
// exists and is still empty.
void PlaceGraphic(CSpriteManager& list, int32_t offset, int32_t index, const uint8_t* form,
                  uint32_t length) {
    if (index < 0 || index >= list.capacity || list.GetSprite(index)) return;
    if (offset < 0 || static_cast<uint32_t>(offset) >= length) return;
    KESTRO_CURSOR cur(form + offset, length - static_cast<uint32_t>(offset));
    QVX_Graphics_ItemSP* sp = ReadGraphic(cur);
    if (!sp) return;
    list.sprites[index] = sp;
    sp->index = index;
    sp->life = 100;
    sp->owner = &list;
    if (index >= list.used) list.used = index + 1;
}

// Containers and controls are set up with a resource owner; plain, text and mask frames not.
bool IsContainerType(int t) {
    return t == KESTRO_FRAMETYPE_BFRAME ||
           (t >= KESTRO_FRAMETYPE_SLIDER && t <= KESTRO_FRAMETYPE_COMBOBOX);
}

// A child record of a type no frame has: read into a frame nobody keeps.
bool DiscardChildRecord(KESTRO_CURSOR& cur, bool recordOnly, KESTRO_BFRAME* owner) {
    KESTRO_FRAME scrap;
    return recordOnly ? KESTRO_ReadFrameRecord(&scrap, cur, owner)
                      : KESTRO_ReadFrameWithItems(&scrap, cur, owner);
}

// Steps over the animation targets, each by its block size.
bool SkipAnimationTargets(KESTRO_CURSOR& cur) {
    int32_t count = cur.Count(4 + 2 * KESTRO_NAME_FIELD + 4);
    for (int32_t i = 0; i < count; i++) {
        cur.Skip(4 + 2 * KESTRO_NAME_FIELD);
        int32_t size = cur.Count(1);
        if (size < 0) return false;
        cur.Skip(static_cast<size_t>(size));
    }
    return cur.Ok();
}

// Transition states act only on transition animations, which this build never creates: the
// block is read and stepped over.
bool SkipTransitionStates(KESTRO_CURSOR& cur) {
    int32_t count = cur.Count(4 + 2 * KESTRO_NAME_FIELD + 4);
    for (int32_t i = 0; i < count; i++) {
        cur.Skip(4 + KESTRO_NAME_FIELD);
        if (cur.I32()) cur.Skip(KESTRO_NAME_FIELD);
        cur.Skip(KESTRO_NAME_FIELD);
    }
    return cur.Ok();
}

bool ReadChildRecord(KESTRO_BFRAME* c, KESTRO_CURSOR& cur) {
    int32_t type = cur.I32();
    char name[KESTRO_NAME_FIELD + 1];
    cur.Name(name, sizeof(name));
    int32_t formSize = 0;
    const uint8_t* childForm = nullptr;
    if (cur.I32()) {
        formSize = cur.Count(1);
        if (formSize < 0) return false;
        childForm = cur.Take(static_cast<size_t>(formSize));
    }
    int32_t layoutFlag = cur.I32(), layoutSlot = 0;
    char layoutName[KESTRO_NAME_FIELD + 1] = {};
    if (layoutFlag) {
        layoutSlot = cur.I32();
        cur.Name(layoutName, sizeof(layoutName));
    }
    if (!cur.Ok()) return false;
    bool recordOnly = childForm || layoutFlag;
    if (type < KESTRO_FRAMETYPE_FRAME || type > KESTRO_FRAMETYPE_MASK)
        return DiscardChildRecord(cur, recordOnly, c);

    KESTRO_FRAME* child = c->GetChildFrame(name);
    KESTRO_FRAMESP* added = nullptr;
    if (child && ((child->frameType == KESTRO_FRAMETYPE_FRAME && type != 0) ||
                  (type > KESTRO_FRAMETYPE_BFRAME && type != child->frameType))) {
        child->Die();
        child = nullptr;
    }
    if (child) {
        if (child->ownSprite) child->ownSprite->kept = 1;
    } else {
        child = KESTRO_NewFrameOfType(type);
        added = new KESTRO_FRAMESP(child);
        added->loaded = 1;
        added->kept = 1;
        if (auto* box = dynamic_cast<KESTRO_BFRAME*>(child); box && IsContainerType(type))
            box->InitBFrame(Resources(c), c, c->surface, 0);
        else
            child->Init(c, c->surface, 0);
    }
    if (auto* box = dynamic_cast<KESTRO_BFRAME*>(child); box && childForm) {
        auto* copy = static_cast<unsigned char*>(std::malloc(formSize ? formSize : 1));
        if (formSize) std::memcpy(copy, childForm, static_cast<size_t>(formSize));
        box->InitBFrame(box, c, c->surface, 0);
        box->LoadFromMem(copy, static_cast<uint32_t>(formSize), 1);
    }
    if (layoutFlag) child->SetLayout(layoutFlag, layoutSlot, layoutName);
    bool read;
    if (recordOnly) {
        read = KESTRO_ReadFrameRecord(child, cur, c);
    } else {
        child->Clear();
        read = KESTRO_ReadFrameWithItems(child, cur, c);
    }
    c->SetFrameIDByName(name, child->frameId);
    if (added) c->children.AddSprite(100, added);
    return read;
}

// Block 1 after its create flag. False when the block does not fit.
bool RunCreationBlock(KESTRO_BFRAME* c, KESTRO_CURSOR& cur, const uint8_t* form, uint32_t length) {
    CSpriteManager& graphics = Resources(c)->graphicsItems;
    if (cur.I32()) {
        int32_t count = cur.Count(0);
        cur.I32(); // byte length, not needed
        if (!cur.Ok()) return false;
        AppendInlineGraphics(graphics, count, form, length);
    } else {
        int32_t count = cur.Count(12);
        for (int32_t i = 0; i < count; i++) {
            int32_t offset = cur.I32();
            cur.I32(); // size, not needed
            int32_t index = cur.I32();
            if (!cur.Ok()) return false;
            PlaceGraphic(graphics, offset, index, form, length);
        }
    }
    int32_t children = cur.Count(1);
    if (children < 0) return false;
    for (int32_t i = 0; i < children; i++)
        if (!ReadChildRecord(c, cur)) return false;
    return cur.Ok();
}

} // namespace

void KESTRO_BFRAME::Animation(uint32_t key, void* entryPtr) {
    auto* entry = static_cast<SUBFUN_ANIMATION*>(entryPtr);
    uint8_t* form = nullptr;
    uint32_t length = 0;
    if (!entry || !FindStreamBuffer(entry->stream, &form, &length)) return;
    uint32_t start = static_cast<uint32_t>(entry->stream - form);
    KESTRO_CURSOR cur(form + start, length - start);
    if (cur.I32()) {
        if (!RunCreationBlock(this, cur, form, length)) return;
        // Later runs of this entry start at the block's last 4 bytes, now a zero create flag.
        uint32_t end = static_cast<uint32_t>(cur.pos - form);
        std::memset(form + end - 4, 0, 4);
        entry->stream = form + end - 4;
    }
    (void)key;
    if (!SkipAnimationTargets(cur)) return;
    SkipTransitionStates(cur);
}
