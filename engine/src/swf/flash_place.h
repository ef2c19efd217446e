// Display lists and PlaceObject2 records, shared by the movie and its sprites.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/flash_matrix.h"
#include "swf/swf_paint.h"

class CMySFile;
class CSwfParser;
class CFlashSprite;
class CBasicFlashShape;

class CPlaceObject2 {
public:
    CPlaceObject2() = default;
    CPlaceObject2(const CPlaceObject2&) = delete;
    CPlaceObject2& operator=(const CPlaceObject2&) = delete;
    virtual ~CPlaceObject2() = default;

    // Read a PlaceObject2 body and apply it to the movie's or the sprite's display list. The
    // record is placed (discard cleared) or left for the caller to delete.
    void ReadInScene(CMySFile& s, CSwfParser& parser);
    void ReadInSprite(CMySFile& s, CFlashSprite& sprite, CSwfParser& parser);
    void ReadClipEventFlags(CMySFile& s);

    // Combines the accumulated matrix and colour transform (copies of this placement's own)
    // with the ancestor placements, then with the base ones.
    void GetWorldTransform(std::optional<FLASH_MATRIX>& m, std::optional<FLASH_CXFORM>& cx,
                           const FLASH_MATRIX* base, const FLASH_CXFORM* baseCx) const;
    // Nine world matrices: patches 1-4 and 6-9 follow the world matrix with the patch's own,
    // the centre with the base matrix.
    void GetWorldTransform9(std::optional<FLASH_CXFORM>& cx, const FLASH_MATRIX& base,
                            const FLASH_MATRIX nine[9], const FLASH_CXFORM* baseCx,
                            FLASH_MATRIX out[9]) const;
    static void ConcatParent(std::optional<FLASH_MATRIX>& m, std::optional<FLASH_CXFORM>& cx,
                             const CPlaceObject2& ancestor);

    uint16_t depth = 0;
    uint16_t charIndex = 0; // CharacterId - 1
    bool hasCharacter = false;
    bool move = false;
    std::optional<FLASH_MATRIX> matrix;
    std::optional<FLASH_CXFORM> cxform;
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
    uint16_t clipReserved = 0;
    uint32_t clipAllEvents = 0;
    int discard = 1;
    CPlaceObject2* parent = nullptr; // the placement of the containing sprite

private:
    void Read(CMySFile& s);
    void ReadClipActions(CMySFile& s);
};

struct FLASH_DISPLAYSLOT {
    CBasicFlashShape* character = nullptr; // not owned
    std::unique_ptr<CPlaceObject2> placement;
    uint32_t counter = 0; // the frame the character shows next
};

// Slots by depth - 1. Only occupied depths are stored, in depth order, so a placement at a
// high depth costs one slot, not one per depth below it.
class FLASH_DISPLAYLIST {
public:
    // Puts the placement (ownership taken) and the character at the slot, keeping the old
    // matrix and colour transform when the new record has none.
    void PlaceCharacter(CBasicFlashShape* character, CPlaceObject2* placement, uint16_t index);
    void RemoveDepth(uint16_t index);
    // The movie's End: characters that are not kept across it leave their slots; the slots,
    // placements and counters stay.
    void Reset();
    FLASH_DISPLAYSLOT* Find(uint16_t index);
    void Clear() { slots.clear(); }
    bool Empty() const { return slots.empty(); }

    // Visits the slots in depth order; f must not change this list (a sprite never re-enters
    // itself, so its own list stays as it is while its children run).
    template <class F> void ForEach(F&& f) {
        for (auto& [index, slot] : slots) f(slot);
    }
    // The same for the slots that show something: a placement without a clip depth, and a
    // character.
    template <class F> void ForEachShown(F&& f) {
        ForEach([&](FLASH_DISPLAYSLOT& slot) {
            if (slot.placement && !slot.placement->clipDepth && slot.character) f(slot);
        });
    }

private:
    std::map<uint16_t, FLASH_DISPLAYSLOT> slots;
};
