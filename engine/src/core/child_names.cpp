#include "core/child_names.h"

#include <algorithm>
#include <cstring>

#include "core/sprite_wrappers.h"
#include "kestro/animation.h"
#include "kestro/bframe.h"

namespace {

constexpr int kFewLookups = 8;

void FileSlot(std::unordered_map<std::string, std::vector<int>>& slots, const char* name,
              int slot) {
    std::vector<int>& v = slots[name];
    auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at == v.end() || *at != slot) v.insert(at, slot);
}

} // namespace

KESTRO_CHILD_NAMES::KESTRO_CHILD_NAMES(KESTRO_BFRAME* owner, int lookups)
    : owner(owner), indexed(lookups > kFewLookups) {
    if (indexed) Build();
}

void KESTRO_CHILD_NAMES::Build() {
    slots.clear();
    const CSpriteManager& list = owner->children;
    for (int i = 0; i < list.used; i++)
        if (auto* sp = static_cast<KESTRO_FRAMESP*>(list.sprites[i]))
            slots[sp->frame->idName].push_back(i);
    used = list.used;
}

void KESTRO_CHILD_NAMES::File(const char* name, int slot) {
    FileSlot(slots, name, slot);
}

KESTRO_FRAME* KESTRO_CHILD_NAMES::Find(const char* name) {
    if (!indexed) return owner->GetChildFrame(name);
    if (owner->lookupLock || !name) return nullptr; // as GetChildFrame
    const CSpriteManager& list = owner->children;
    // Children came or went other than through Note: the index starts again.
    if (list.used != used) Build();
    auto it = slots.find(name);
    if (it == slots.end()) return nullptr;
    for (int slot : it->second) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(list.GetSprite(slot));
        if (sp && sp->life > 0 && std::strcmp(sp->frame->idName, name) == 0) return sp->frame;
    }
    return nullptr;
}

void KESTRO_CHILD_NAMES::Note(KESTRO_FRAME* child) {
    if (!indexed) return;
    const CSpriteManager& list = owner->children;
    CSprite* sp = child ? child->ownSprite : nullptr;
    if (!sp || list.GetSprite(sp->index) != sp) return;
    if (list.used != std::max(used, sp->index + 1)) {
        Build();
        return;
    }
    File(child->idName, sp->index);
    used = list.used;
}

KESTRO_ANIMATION_NAMES::KESTRO_ANIMATION_NAMES(KESTRO_BFRAME* owner, int lookups)
    : owner(owner), indexed(lookups > kFewLookups) {}

void KESTRO_ANIMATION_NAMES::Build() {
    slots.clear();
    const CSpriteManager& list = owner->animations;
    for (int i = 0; i < list.used; i++)
        if (auto* sp = static_cast<KESTRO_ANIMATIONSP*>(list.sprites[i]))
            slots[sp->animation->GetidnamePointer()].push_back(i);
    used = list.used;
}

KESTRO_ANIMATION* KESTRO_ANIMATION_NAMES::Find(const char* name) {
    if (!indexed) return owner->GetAnimation(name);
    if (owner->lookupLock || !name) return nullptr; // as GetAnimation
    const CSpriteManager& list = owner->animations;
    if (list.used != used) Build();
    auto it = slots.find(name);
    if (it == slots.end()) return nullptr;
    for (int slot : it->second) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(list.GetSprite(slot));
        if (sp && std::strcmp(sp->animation->GetidnamePointer(), name) == 0) return sp->animation;
    }
    return nullptr;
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
    FileSlot(slots, animation->GetidnamePointer(), slot);
    used = list.used;
}
