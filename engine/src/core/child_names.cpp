#include "core/child_names.h"

#include <algorithm>
#include <cstring>

#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"

namespace {
constexpr int kFewLookups = 8;
}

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
    std::vector<int>& v = slots[name];
    auto at = std::lower_bound(v.begin(), v.end(), slot);
    if (at == v.end() || *at != slot) v.insert(at, slot);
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
