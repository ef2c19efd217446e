// Sprite lists: the ordered, growable slot arrays in which the scene keeps what it owns and
// updates every tick (a container's children, animations and graphics items, a frame's items).
//
// Each entry is a sprite with its slot index, a life value and its list. Life is the scene's
// removal mechanism: a sprite whose life is 0 or less at the end of its list's update pass is
// deleted, with what it wraps, and the entries after it close up in order.
#pragma once

#include <cstddef>

#include "kestro/export.h"

class CSpriteManager;

class KESTRO_API CSprite {
public:
    int index = 0; // slot in the owning list
    int life = 0;
    CSpriteManager* owner = nullptr;

    CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Virtual operations, in slot order. The base does nothing in each pass.
    virtual void PrepareDraw(int flag);
    virtual void InitSprite();
    virtual void UpdateSprite();
    // A new plain sprite with the same slot index and life, without owner.
    virtual CSprite* CopySprite();
    virtual void CopyFrom(CSprite* other);
    virtual void Render();
    virtual void KeyDown(int key, unsigned flags);
    virtual ~CSprite();
};

class KESTRO_API CSpriteManager {
public:
    // Slots at or beyond `used` are empty; the scene's own lists have no gaps below it.
    CSprite** sprites = nullptr;
    int capacity = 0;
    int used = 0; // one past the highest slot in use
    int step = 10;
    // Every slot below it is taken, so the search for an empty slot starts there. Code that
    // writes into `sprites` directly and may leave a slot empty calls SlotsMoved.
    int firstFree = 0;
    int allocated = 0; // slots the array holds; those from `capacity` up are unused and empty

    CSpriteManager() = default;
    CSpriteManager(const CSpriteManager&) = delete;
    CSpriteManager& operator=(const CSpriteManager&) = delete;

    // Virtual operations, in slot order.
    // The update pass: every sprite's UpdateSprite (sprites added meanwhile included), then the
    // sprites whose life is 0 or less are deleted and the survivors close up in order.
    virtual void UpdateSprite();
    virtual void CopyFrom(CSpriteManager* other);
    // Renders the first non-empty slot only.
    virtual void Render();
    virtual void RenderAll();
    virtual ~CSpriteManager();

    // Puts the sprite into the first empty slot (growing the list when it is full) with the given
    // life and returns it.
    CSprite* AddSprite(int life, CSprite* sprite);
    // AddSprite for each of count sprites in turn: the same slots, used count and capacity, but
    // the array grows once and is walked once, so a long list fills in linear time.
    void AddSprites(int life, CSprite* const* list, size_t count);
    // Inserts at the slot, moving the later entries up one place. A slot outside 0..used is
    // clamped into it.
    CSprite* InsertSprite(int slot, int life, CSprite* sprite);
    // Deletes the sprite and leaves its slot empty.
    void DeleteSprite(int slot);
    // Deletes the sprite and moves every later entry down one place.
    void DeleteSprite_Collapse(int slot);
    void DeleteAllSprite();
    // Reallocates to n slots, keeping the first min(n, used) entries and deleting the rest.
    // n <= 0 leaves the list as it is.
    void ChangeMaxSpriteNum(int n);
    void PrepareDraw(int flag);
    // Slots from this one up were rearranged by a direct write into `sprites`.
    void SlotsMoved(int slot) {
        if (slot < firstFree) firstFree = slot < 0 ? 0 : slot;
    }

    // The sprite in the slot; NULL out of range or for an empty slot.
    CSprite* GetSprite(int slot) const {
        return slot >= 0 && slot < used ? sprites[slot] : nullptr;
    }
};
