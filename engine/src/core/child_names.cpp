/*
 * Maps names to slots in a container's children or animation list, to speed up long runs of
 * lookups by name. KESTRO_NAME_SLOTS is an open-addressed table with linear probing, holding pairs
 * of hash and slot; one hash may hold several slots. KESTRO_CHILD_NAMES and KESTRO_ANIMATION_NAMES
 * fill it from the owner's list and fall back to the owner's linear scan when few lookups are
 * expected. They rebuild whenever the list's used count differs from the one they recorded, and
 * Note files a just-added entry without a rebuild.
 */
#include "core/child_names.h"

#include <algorithm>
#include <cstring>

#include "core/sprite_wrappers.h"
#include "kestro/animation.h"
#include "kestro/bframe.h"

namespace {

// With this many expected lookups or fewer, no index is built and each Find scans the list.
constexpr int kFewLookups = 8;

} // namespace

uint32_t KESTRO_NAME_SLOTS::Hash(const char* name) {
    // FNV-1a over the bytes up to the terminator, as strcmp compares them.
    uint32_t h = 2166136261u;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; p++)
        h = (h ^ *p) * 16777619u;
    return h;
}

// The top bits are taken because shift is 32 minus log2 of the table size. Example: a 16-entry
// table has shift 28.
size_t KESTRO_NAME_SLOTS::Home(uint32_t hash) const {
    // Names that differ in their last byte only are common (f1, f2, ...): the multiply spreads
    // them over the whole table before the top bits are taken.
    return static_cast<size_t>((hash * 2654435769u) >> shift);
}

void KESTRO_NAME_SLOTS::Clear(size_t expected) {
    table.clear();
    filed = 0;
    Resize(expected);
}

// The size is the smallest power of two, at least 16, with size * 3 >= entries * 4, which keeps
// the load at or below three quarters. Example: 13 entries gives 32, since 48 < 52. Old entries
// are probed in again under the new shift.
void KESTRO_NAME_SLOTS::Resize(size_t entries) {
    size_t size = 16;
    int bits = 4;
    while (size * 3 < entries * 4) {
        size *= 2;
        bits++;
    }
    std::vector<Entry> old;
    old.swap(table);
    // A slot of -1 marks an empty entry; probing stops there.
    table.assign(size, Entry{0, -1});
    shift = 32 - bits;
    for (const Entry& e : old) {
        if (e.slot < 0) continue;
        size_t i = Home(e.hash);
        while (table[i].slot >= 0) i = (i + 1) & (size - 1);
        table[i] = e;
    }
}

void KESTRO_NAME_SLOTS::File(uint32_t hash, int slot) {
    // Grows before the load would pass three quarters. Example: 16 entries with 12 filed asks for
    // room for 26, which gives 64.
    if ((filed + 1) * 4 > table.size() * 3) Resize(2 * (filed + 1));
    size_t i = Home(hash);
    for (; table[i].slot >= 0; i = (i + 1) & (table.size() - 1))
        if (table[i].hash == hash && table[i].slot == slot) return;
    table[i] = Entry{hash, slot};
    filed++;
}

KESTRO_CHILD_NAMES::KESTRO_CHILD_NAMES(KESTRO_BFRAME* owner, int lookups)
    : owner(owner), indexed(lookups > kFewLookups) {
    if (indexed) Build();
}

void KESTRO_CHILD_NAMES::Build() {
    const CSpriteManager& list = owner->children;
    slots.Clear(static_cast<size_t>(list.used));
    for (int i = 0; i < list.used; i++)
        if (auto* sp = static_cast<KESTRO_FRAMESP*>(list.sprites[i]))
            slots.File(KESTRO_NAME_SLOTS::Hash(sp->frame->idName), i);
    used = list.used;
}

KESTRO_FRAME* KESTRO_CHILD_NAMES::Find(const char* name) {
    if (!indexed) return owner->GetChildFrame(name);
    if (owner->lookupLock || !name) return nullptr; // as GetChildFrame
    const CSpriteManager& list = owner->children;
    // Children came or went other than through Note: the index starts again.
    if (list.used != used) Build();
    // Each candidate slot is checked again, since different names can share a hash and a slot may
    // now hold a dying child. This keeps the answer in line with GetChildFrame.
    int slot = slots.Lowest(KESTRO_NAME_SLOTS::Hash(name), [&](int s) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(list.GetSprite(s));
        return sp && sp->life > 0 && std::strcmp(sp->frame->idName, name) == 0;
    });
    return slot < 0 ? nullptr : static_cast<KESTRO_FRAMESP*>(list.sprites[slot])->frame;
}

void KESTRO_CHILD_NAMES::Note(KESTRO_FRAME* child) {
    if (!indexed) return;
    const CSpriteManager& list = owner->children;
    CSprite* sp = child ? child->ownSprite : nullptr;
    // A child that is not in the slot it records is ignored.
    if (!sp || list.GetSprite(sp->index) != sp) return;
    // Filing is only right when the child was the one change: example, with used 5, a child at
    // slot 5 and used now 6. Any other count means a rebuild.
    if (list.used != std::max(used, sp->index + 1)) {
        Build();
        return;
    }
    slots.File(KESTRO_NAME_SLOTS::Hash(child->idName), sp->index);
    used = list.used;
}

KESTRO_ANIMATION_NAMES::KESTRO_ANIMATION_NAMES(KESTRO_BFRAME* owner, int lookups)
    : owner(owner), indexed(lookups > kFewLookups) {}

void KESTRO_ANIMATION_NAMES::Build() {
    const CSpriteManager& list = owner->animations;
    slots.Clear(static_cast<size_t>(list.used));
    for (int i = 0; i < list.used; i++)
        if (auto* sp = static_cast<KESTRO_ANIMATIONSP*>(list.sprites[i]))
            slots.File(KESTRO_NAME_SLOTS::Hash(sp->animation->GetidnamePointer()), i);
    used = list.used;
}

KESTRO_ANIMATION* KESTRO_ANIMATION_NAMES::Find(const char* name) {
    if (!indexed) return owner->GetAnimation(name);
    if (owner->lookupLock || !name) return nullptr; // as GetAnimation
    const CSpriteManager& list = owner->animations;
    if (list.used != used) Build();
    int slot = slots.Lowest(KESTRO_NAME_SLOTS::Hash(name), [&](int s) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(list.GetSprite(s));
        return sp && std::strcmp(sp->animation->GetidnamePointer(), name) == 0;
    });
    return slot < 0 ? nullptr : static_cast<KESTRO_ANIMATIONSP*>(list.sprites[slot])->animation;
}

void KESTRO_ANIMATION_NAMES::Note(KESTRO_ANIMATION* animation) {
    // Before the first lookup there is no index yet; building it will file the animation.
    if (!indexed || !animation || used < 0) return;
    const CSpriteManager& list = owner->animations;
    // An animation just added took the first empty slot, which the list's hint now passes.
    int slot = list.firstFree - 1;
    auto* sp = static_cast<KESTRO_ANIMATIONSP*>(list.GetSprite(slot));
    if (!sp || sp->animation != animation || list.used != std::max(used, slot + 1)) {
        Build();
        return;
    }
    slots.File(KESTRO_NAME_SLOTS::Hash(animation->GetidnamePointer()), slot);
    used = list.used;
}
