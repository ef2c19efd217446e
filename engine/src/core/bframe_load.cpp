// KESTRO_BFRAME: loading a runtime form, and the container part of the form.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/whole_file.h"
#include "core/child_names.h"
#include "core/form.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/graphics.h"

namespace {

// Forms nest (a child record may carry a form, a layout may bind a child to a layout); a chain
// deeper than this is refused rather than run until the stack gives out, which a layout that
// names itself would do.
constexpr int kMaxLoadDepth = 32;
int g_loadDepth = 0;

bool PointsInto(const uint8_t* p, const uint8_t* base, uint32_t length) {
    auto a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(base);
    return base && a >= b && a - b < length;
}

// Child trigger tables: for each record a child name and K entries {size, key, stream}.
bool ReadChildTables(KESTRO_BFRAME* c, KESTRO_CURSOR& cur, int32_t records) {
    KESTRO_CHILD_NAMES names(c, records - 1);
    for (int32_t r = 1; r < records; r++) {
        char name[KESTRO_NAME_FIELD + 1];
        cur.Name(name, sizeof(name));
        int32_t k = cur.Count(8);
        if (k < 0) return false;
        std::vector<SUBFUN_ANIMATION> entries(static_cast<size_t>(k));
        for (SUBFUN_ANIMATION& e : entries) {
            int32_t size = cur.Count(1);
            e.key = cur.U32();
            e.stream = const_cast<uint8_t*>(cur.Take(size < 0 ? 0 : static_cast<size_t>(size)));
            if (size < 0 || !cur.Ok()) return false;
        }
        // Tables of children that do not exist by now are dropped.
        KESTRO_FRAME* child = names.Find(name);
        if (!child) continue;
        delete[] child->triggers;
        child->triggers = new SUBFUN_ANIMATION[entries.size()];
        for (size_t i = 0; i < entries.size(); i++) {
            child->triggers[i].stream = entries[i].stream;
            child->triggers[i].key = entries[i].key;
        }
        child->triggerCount = k;
    }
    return cur.Ok();
}

// One container trigger entry; false when it did not fit.
bool ReadContainerEntry(KESTRO_CURSOR& cur, SUBFUN_ANIMATION_OT& e) {
    int32_t size = cur.Count(1);
    e.key = cur.U32();
    int32_t kind = cur.I32();
    e.kind = static_cast<int16_t>(kind);
    if (kind == 2) {
        int32_t k = cur.Count(4);
        if (k < 0) return false;
        e.path = new KESTRO_FRAME_PATH_ID;
        e.path->count = k;
        e.path->ids = new int[k ? k : 1]();
        for (int32_t i = 0; i < k; i++) e.path->ids[i] = cur.I32();
    } else if (kind == 3) {
        e.name = new char[KESTRO_NAME_FIELD + 1]();
        cur.Name(e.name, KESTRO_NAME_FIELD + 1);
    }
    e.stream = const_cast<uint8_t*>(cur.Take(size < 0 ? 0 : static_cast<size_t>(size)));
    return size >= 0 && cur.Ok();
}

// The container's own table; entries read in full before the cursor ran out are kept.
bool ReadContainerTable(KESTRO_BFRAME* c, KESTRO_CURSOR& cur) {
    int32_t m = cur.I32();
    if (!cur.Ok() || m < 0) return false;
    c->containerTriggerCount = 0;
    if (m == 0) return true;
    // The smallest entry is 12 bytes.
    bool fits = static_cast<uint64_t>(m) * 12 <= cur.Left();
    int32_t room = fits ? m : static_cast<int32_t>(cur.Left() / 12);
    auto* table = new SUBFUN_ANIMATION_OT[room ? room : 1];
    int32_t read = 0;
    while (read < room && ReadContainerEntry(cur, table[read])) read++;
    delete[] c->containerTriggers;
    c->containerTriggers = table;
    c->containerTriggerCount = read;
    return fits && read == m;
}

} // namespace

bool KESTRO_ReadContainerStream(KESTRO_BFRAME* c, KESTRO_CURSOR& cur, KESTRO_BFRAME* owner) {
    if (!KESTRO_ReadFrameRecord(c, cur, owner)) return false;
    cur.I32(); // the writer's animation count
    int32_t after = cur.I32();
    int32_t records = cur.I32();
    int32_t initSize = cur.Count(1);
    if (!cur.Ok() || after < 0 || records < 0 || initSize < 0) return false;
    const uint8_t* init = cur.Take(static_cast<size_t>(initSize));
    // The INIT stream builds the children at once. It runs through an entry of its own, so
    // the frame-level table that the parent's form gave this container stays as it was.
    SUBFUN_ANIMATION entry;
    entry.stream = const_cast<uint8_t*>(init);
    entry.key = 0;
    c->Animation(0, &entry);
    if (!KESTRO_ReadFrameWithItems(c, cur, owner)) return false;
    KESTRO_CURSOR rest = cur.Sub(static_cast<size_t>(after));
    if (!cur.Ok()) return false;
    return ReadChildTables(c, rest, records) && ReadContainerTable(c, rest);
}

// Trigger tables that point into a form buffer about to be freed go with it.
void KESTRO_BFRAME::DropStreamsInto(const uint8_t* buffer, uint32_t length) {
    if (!buffer) return;
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAME* f = GetChildByIndex(i);
        if (!f || !f->triggers || f->triggerCount <= 0) continue;
        if (!PointsInto(f->triggers[0].stream, buffer, length)) continue;
        delete[] f->triggers;
        f->triggers = nullptr;
        f->triggerCount = 0;
    }
    delete[] containerTriggers;
    containerTriggers = nullptr;
    containerTriggerCount = 0;
}

bool KESTRO_BFRAME::FindStreamBuffer(const uint8_t* stream, uint8_t** base, uint32_t* length) {
    for (KESTRO_BFRAME* c = this; c; c = c->parent) {
        if (PointsInto(stream, c->form, c->formLength)) {
            *base = c->form;
            *length = c->formLength;
            return true;
        }
    }
    return false;
}

int KESTRO_BFRAME::LoadFromMem(unsigned char* data, uint32_t length, int take) {
    uint32_t keptId = frameId;
    uint8_t* buffer = data;
    if (data && !take) {
        buffer = static_cast<uint8_t*>(std::malloc(length ? length : 1));
        if (length) std::memcpy(buffer, data, length);
    }
    DropStreamsInto(form, formLength);
    if (form != buffer) std::free(form);
    form = buffer;
    formLength = buffer ? length : 0;

    int ok = 0;
    if (g_loadDepth < kMaxLoadDepth) {
        g_loadDepth++;
        ok = ReadForm();
        g_loadDepth--;
    }
    if (surface) surface->SetAllDirty();
    if (parent) frameId = parent->GetFrameIDByName(idName);
    if (ownSprite && !ownSprite->loaded) SetFrameID(keptId);
    return ok;
}

int KESTRO_BFRAME::ReadForm() {
    KESTRO_CURSOR cur(form, formLength);
    int32_t graphics = cur.I32();
    uint32_t idFloor = cur.U32();
    int32_t blockSize = cur.I32();
    // Every graphic record takes at least its 4-byte kind in the graphics block.
    if (!cur.Ok() || graphics < 0 || blockSize < 0 || graphics > blockSize / 4) return 0;
    if (!cur.Skip(static_cast<size_t>(blockSize))) return 0;
    if (idFloor > nextFrameId) nextFrameId = idFloor;
    // Graphics items already in the list stay: frame items may still show them.
    if (graphics > graphicsItems.capacity) graphicsItems.ChangeMaxSpriteNum(graphics);
    return KESTRO_ReadContainerStream(this, cur, this) ? 1 : 0;
}

int KESTRO_BFRAME::LoadFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!KESTRO_ReadWholeFile(path, bytes)) return 0;
    return LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
}
