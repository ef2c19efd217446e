// PlaceObject2 records, display lists and world transforms.
#include "swf/flash_place.h"

#include "swf/flash_shape.h"
#include "swf/flash_sprite.h"
#include "swf/swf_parser.h"
#include "swf/swf_stream.h"

namespace {

// A null base leaves the accumulated transform as it is; when one has accumulated, the base is
// concatenated after it, and so after every ancestor.
void ApplyBaseCxform(std::optional<FLASH_CXFORM>& cx, const FLASH_CXFORM* base) {
    if (!base) return;
    if (cx)
        cx->Concat(*base);
    else if (!SWF_KeepsColour(*base))
        cx = *base; // a base that only changes alpha leaves the alpha to the raster
}

// The record's fields come in a fixed order: the add flag, the multiply flag, a 4-bit width, all
// four multipliers and then all four add terms. Terms whose flag is clear keep FLASH_CXFORM's
// defaults.
FLASH_CXFORM ReadCxformWithAlpha(CMySFile& s) {
    CFlashFileReader r;
    FLASH_CXFORM cx;
    cx.hasAdd = static_cast<int8_t>(r.ReadUB(1, s));
    cx.hasMult = static_cast<int8_t>(r.ReadUB(1, s));
    // Each term is a signed value of n bits, narrowed to int16. With n = 9, for example, each term
    // spans -256 to 255.
    int n = static_cast<int>(r.ReadUB(4, s));
    int16_t* mults[4] = {&cx.multR, &cx.multG, &cx.multB, &cx.multA};
    int16_t* adds[4] = {&cx.addR, &cx.addG, &cx.addB, &cx.addA};
    if (cx.hasMult)
        for (int16_t* v : mults) *v = static_cast<int16_t>(r.ReadSB(n, s));
    if (cx.hasAdd)
        for (int16_t* v : adds) *v = static_cast<int16_t>(r.ReadSB(n, s));
    return cx;
}

} // namespace

// The optional fields follow the flag byte and depth in the order depth, character, matrix, colour
// transform, ratio, name, clip depth, clip actions. The reads must keep that order, because each
// one advances the stream.
void CPlaceObject2::Read(CMySFile& s) {
    uint8_t flags = s.U8();
    bool hasClipActions = flags & 0x80;
    bool hasClipDepth = flags & 0x40;
    bool hasName = flags & 0x20;
    bool hasRatio = flags & 0x10;
    bool hasCxform = flags & 0x08;
    bool hasMatrix = flags & 0x04;
    hasCharacter = flags & 0x02;
    move = flags & 0x01;
    depth = s.U16();
    // Ids are stored minus one, so character id 5 becomes index 4 into the dictionary.
    if (hasCharacter) charIndex = static_cast<uint16_t>(s.U16() - 1);
    if (hasMatrix) SWF_ReadMatrix(s, matrix.emplace());
    if (hasCxform) cxform = ReadCxformWithAlpha(s);
    if (hasRatio) ratio = s.U16();
    if (hasName) {
        std::string& n = name.emplace();
        // Ends at its zero byte, or where the tag does (reads past it give zero).
        while (uint8_t c = s.U8()) n.push_back(static_cast<char>(c));
    }
    if (hasClipDepth) clipDepth = s.U16();
    if (hasClipActions) ReadClipActions(s);
}

// Files of version 5 or lower carry 16 event bits. Later files carry 32 bits, read as two halves
// with the first in the high bits.
void CPlaceObject2::ReadClipEventFlags(CMySFile& s) {
    CFlashFileReader r;
    uint32_t v = r.ReadUB(16, s);
    if (s.version > 5) v = (v << 16) | r.ReadUB(16, s);
    clipAllEvents = v;
}

// Each record's event flags are read through ReadClipEventFlags, which overwrites clipAllEvents.
// The all-events value is therefore saved before the loop and restored after it.
void CPlaceObject2::ReadClipActions(CMySFile& s) {
    clipReserved = s.U16();
    ReadClipEventFlags(s);
    uint32_t keptAll = clipAllEvents;
    const size_t width = s.version > 5 ? 4 : 2;
    for (;;) {
        uint8_t peek[4] = {0, 0, 0, 0};
        // Peek leaves the bytes in place. A zero flag word of the version's width is the end
        // marker, and an exhausted stream also ends the loop.
        s.Peek(peek, width);
        if ((peek[0] | peek[1] | peek[2] | peek[3]) == 0 || s.Exhausted()) break;
        ReadClipEventFlags(s);
        s.Skip(s.U32()); // the record's key code and actions; stops at the tag's end
    }
    // The loop only peeked at the end flag, so it is consumed here.
    s.Skip(width); // end flag
    clipAllEvents = keptAll;
}

// Depth 0 is ignored and the slot index is depth - 1. A record with a character is placed only if
// the dictionary holds that character. A move without a character reuses the character already at
// that depth and does nothing if the depth is empty. An unplaced record keeps discard set.
void CPlaceObject2::ReadInScene(CMySFile& s, CSwfParser& parser) {
    Read(s);
    if (depth == 0) return;
    uint16_t index = static_cast<uint16_t>(depth - 1);
    if (hasCharacter) {
        if (parser.InDictionary(charIndex))
            parser.PlaceCharacter(parser.GetCharacter(charIndex), this, index);
    } else if (move) {
        if (FLASH_DISPLAYSLOT* slot = parser.list.Find(index))
            parser.PlaceCharacter(slot->character, this, index);
    }
}

// The same as ReadInScene, but the display list is the sprite's own while characters still come
// from the parser's dictionary.
void CPlaceObject2::ReadInSprite(CMySFile& s, CFlashSprite& sprite, CSwfParser& parser) {
    Read(s);
    if (depth == 0) return;
    uint16_t index = static_cast<uint16_t>(depth - 1);
    if (hasCharacter) {
        if (parser.InDictionary(charIndex))
            sprite.PlaceCharacter(parser.GetCharacter(charIndex), this, index);
    } else if (move) {
        if (FLASH_DISPLAYSLOT* slot = sprite.list.Find(index))
            sprite.PlaceCharacter(slot->character, this, index);
    }
}

// An ancestor's matrix and colour transform are concatenated after the accumulated ones. An empty
// accumulation takes a copy instead, and an ancestor without a given part leaves that part
// unchanged.
void CPlaceObject2::ConcatParent(std::optional<FLASH_MATRIX>& m, std::optional<FLASH_CXFORM>& cx,
                                 const CPlaceObject2& a) {
    if (a.matrix) {
        if (!m)
            m = *a.matrix;
        else
            SWF_ConcatMatrix(*m, *a.matrix);
    }
    if (a.cxform) {
        if (!cx)
            cx = *a.cxform;
        else
            cx->Concat(*a.cxform);
    }
}

void CPlaceObject2::GetWorldTransform(std::optional<FLASH_MATRIX>& m,
                                      std::optional<FLASH_CXFORM>& cx, const FLASH_MATRIX* base,
                                      const FLASH_CXFORM* baseCx) const {
    // Capped like sprite nesting: a self-containing sprite must not make the walk endless.
    int n = 0;
    for (const CPlaceObject2* a = parent; a && n < SWF_MAX_NESTING; a = a->parent, n++)
        ConcatParent(m, cx, *a);
    // The base matrix comes last, after every ancestor, so it is the outermost transform.
    if (base) {
        if (!m)
            m = *base;
        else
            SWF_ConcatMatrix(*m, *base);
    }
    ApplyBaseCxform(cx, baseCx);
}

// The start is this placement's own matrix, while the colour transform starts from whatever the
// caller passes in. The base matrix goes only into the centre patch, not into the other eight.
void CPlaceObject2::GetWorldTransform9(std::optional<FLASH_CXFORM>& cx, const FLASH_MATRIX& base,
                                       const FLASH_MATRIX nine[9], const FLASH_CXFORM* baseCx,
                                       FLASH_MATRIX out[9]) const {
    std::optional<FLASH_MATRIX> m = matrix;
    int n = 0;
    for (const CPlaceObject2* a = parent; a && n < SWF_MAX_NESTING; a = a->parent, n++)
        ConcatParent(m, cx, *a);
    // Where no matrix exists anywhere in the chain, each patch starts from a default FLASH_MATRIX.
    for (int k = 0; k < 9; k++) {
        out[k] = m ? *m : FLASH_MATRIX();
        SWF_ConcatMatrix(out[k], k == 4 ? base : nine[k]);
    }
    ApplyBaseCxform(cx, baseCx);
}

// Clearing discard hands ownership to the slot. The old placement is read for its matrix and
// colour transform before reset deletes it, so the two steps must stay in this order. The same
// character keeps its frame counter, while a different one restarts at 0. A missing slot is
// created by the subscript.
void FLASH_DISPLAYLIST::PlaceCharacter(CBasicFlashShape* character, CPlaceObject2* placement,
                                       uint16_t index) {
    placement->discard = 0;
    FLASH_DISPLAYSLOT& slot = slots[index];
    if (slot.placement) {
        if (character != slot.character) slot.counter = 0;
        if (!placement->matrix) placement->matrix = slot.placement->matrix;
        if (!placement->cxform) placement->cxform = slot.placement->cxform;
    }
    slot.character = character;
    slot.placement.reset(placement);
}

// This deletes the slot's placement. An unoccupied index is left unchanged.
void FLASH_DISPLAYLIST::RemoveDepth(uint16_t index) {
    slots.erase(index);
}

void FLASH_DISPLAYLIST::Reset() {
    for (auto& [index, slot] : slots)
        if (slot.character && !slot.character->keepAtEnd) slot.character = nullptr;
}

// The pointer stays valid until that slot is erased or the list cleared, because inserting into a
// std::map does not move existing entries.
FLASH_DISPLAYSLOT* FLASH_DISPLAYLIST::Find(uint16_t index) {
    auto it = slots.find(index);
    return it == slots.end() ? nullptr : &it->second;
}
