#include "kestro/sprite.h"

#include <algorithm>
#include <climits>
#include <cstdint>

void CSprite::PrepareDraw(int) {}
void CSprite::InitSprite() {}
void CSprite::UpdateSprite() {}

CSprite* CSprite::CopySprite() {
    CSprite* copy = new CSprite;
    copy->index = index;
    copy->life = life;
    return copy;
}

void CSprite::CopyFrom(CSprite* other) {
    index = other->index;
    life = other->life;
}

void CSprite::Render() {}
void CSprite::KeyDown(int, unsigned) {}
CSprite::~CSprite() = default;

// A slot is taken out of the array before its sprite is deleted, so that whatever the deletion
// runs never finds a dangling entry in the list.

CSpriteManager::~CSpriteManager() {
    DeleteAllSprite();
    delete[] sprites;
}

namespace {

// The capacity a list has after `adding` AddSprite calls: each grows it by the step when it is
// full, then fills the first empty slot, below the used count or at it.
int CapacityAfter(const CSpriteManager& list, size_t adding) {
    int capacity = list.capacity, used = list.used, holes = 0;
    for (int i = 0; i < used; i++) holes += list.sprites[i] ? 0 : 1;
    for (size_t i = 0; i < adding; i++) {
        if (used == capacity) capacity += list.step;
        if (holes > 0)
            holes--;
        else
            used++;
    }
    return capacity;
}

} // namespace

CSprite* CSpriteManager::AddSprite(int life, CSprite* sprite) {
    if (used == capacity) ChangeMaxSpriteNum(capacity + step);
    int slot = std::min(firstFree, capacity);
    while (slot < capacity && sprites[slot]) slot++;
    if (slot == capacity) {
        delete sprite;
        return nullptr;
    }
    firstFree = slot + 1;
    sprites[slot] = sprite;
    sprite->index = slot;
    sprite->life = life;
    sprite->owner = this;
    if (slot >= used) used = slot + 1;
    return sprite;
}

void CSpriteManager::AddSprites(int life, CSprite* const* list, size_t count) {
    if (step <= 0) {
        for (size_t i = 0; i < count; i++) AddSprite(life, list[i]);
        return;
    }
    int grown = CapacityAfter(*this, count);
    if (grown > capacity) ChangeMaxSpriteNum(grown);
    int slot = std::min(firstFree, capacity);
    for (size_t i = 0; i < count; i++) {
        while (slot < capacity && sprites[slot]) slot++;
        if (slot == capacity) {
            delete list[i];
            continue;
        }
        firstFree = slot + 1;
        sprites[slot] = list[i];
        list[i]->index = slot;
        list[i]->life = life;
        list[i]->owner = this;
        if (slot >= used) used = slot + 1;
    }
}

CSprite* CSpriteManager::InsertSprite(int slot, int life, CSprite* sprite) {
    if (used + 1 > capacity) ChangeMaxSpriteNum(capacity + step);
    slot = std::clamp(slot, 0, used);
    for (int i = used; i > slot; i--) {
        sprites[i] = sprites[i - 1];
        if (sprites[i]) sprites[i]->index = i;
    }
    sprites[slot] = sprite;
    sprite->index = slot;
    sprite->life = life;
    sprite->owner = this;
    used++;
    return sprite;
}

void CSpriteManager::DeleteSprite(int slot) {
    if (slot < 0 || slot >= used || !sprites[slot]) return;
    CSprite* gone = sprites[slot];
    sprites[slot] = nullptr;
    SlotsMoved(slot);
    if (slot == used - 1) {
        while (used > 0 && !sprites[used - 1]) used--;
    }
    delete gone;
}

void CSpriteManager::DeleteSprite_Collapse(int slot) {
    if (slot < 0 || slot >= used) return;
    CSprite* gone = sprites[slot];
    for (int i = slot; i + 1 < used; i++) {
        sprites[i] = sprites[i + 1];
        if (sprites[i]) sprites[i]->index = i;
    }
    sprites[used - 1] = nullptr;
    used--;
    SlotsMoved(slot);
    delete gone;
}

void CSpriteManager::DeleteAllSprite() {
    for (int i = 0; i < used; i++) {
        CSprite* gone = sprites[i];
        sprites[i] = nullptr;
        delete gone;
    }
    used = 0;
    firstFree = 0;
}

void CSpriteManager::ChangeMaxSpriteNum(int n) {
    if (n <= 0) return;
    // Slots from `used` up are empty, so an array that already holds n slots serves as it is.
    if (n >= used && n <= allocated) {
        capacity = n;
        SlotsMoved(used);
        return;
    }
    // Growth in small steps takes the array's own size up by half or more, so that filling a long
    // list copies each entry a bounded number of times.
    int64_t wanted = static_cast<int64_t>(allocated) + allocated / 2;
    int room = n > allocated && wanted > n && wanted <= INT_MAX ? static_cast<int>(wanted) : n;
    CSprite** grown = new CSprite*[room]();
    int keep = std::min(n, used);
    std::copy(sprites, sprites + keep, grown);
    CSprite** old = sprites;
    int oldUsed = used;
    sprites = grown;
    allocated = room;
    capacity = n;
    used = keep;
    SlotsMoved(keep);
    for (int i = keep; i < oldUsed; i++) delete old[i];
    delete[] old;
}

void CSpriteManager::UpdateSprite() {
    // `used` and the array are read again at every step: a sprite may add to the list.
    for (int i = 0; i < used; i++)
        if (sprites[i]) sprites[i]->UpdateSprite();
    for (;;) {
        int dead = 0;
        while (dead < used && !(sprites[dead] && sprites[dead]->life <= 0)) dead++;
        if (dead == used) break;
        DeleteSprite_Collapse(dead);
    }
}

void CSpriteManager::PrepareDraw(int flag) {
    for (int i = 0; i < used; i++)
        if (sprites[i]) sprites[i]->PrepareDraw(flag);
}

void CSpriteManager::RenderAll() {
    for (int i = 0; i < used; i++)
        if (sprites[i]) sprites[i]->Render();
}

void CSpriteManager::Render() {
    for (int i = 0; i < used; i++) {
        if (sprites[i]) {
            sprites[i]->Render();
            return;
        }
    }
}

void CSpriteManager::CopyFrom(CSpriteManager* other) {
    DeleteAllSprite();
    ChangeMaxSpriteNum(other->capacity);
    used = other->used;
    firstFree = 0;
    for (int i = 0; i < other->used; i++) {
        if (!other->sprites[i]) continue;
        sprites[i] = other->sprites[i]->CopySprite();
        sprites[i]->owner = this;
    }
}
