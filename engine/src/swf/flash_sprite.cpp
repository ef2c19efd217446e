// DefineSprite: frame table, the sprite's own tag loop and the character operations.
#include "swf/flash_sprite.h"

#include <algorithm>

#include "swf/swf_parser.h"

bool CFlashSprite::Enter() {
    // Refuses when this sprite is already busy or either parser limit is reached. Each successful
    // Enter must be matched by Leave.
    if (busy || parser->nesting >= SWF_MAX_NESTING || parser->visits >= SWF_MAX_SPRITE_VISITS)
        return false;
    busy = true;
    parser->nesting++;
    parser->visits++;
    return true;
}

void CFlashSprite::Leave() {
    busy = false;
    // Leave undoes busy and nesting but leaves visits raised.
    parser->nesting--;
}

template <class F> void CFlashSprite::VisitDrawable(F&& f) {
    list.ForEachShown([&](FLASH_DISPLAYSLOT& slot) {
        CBasicFlashShape* ch = slot.character;
        f(slot);
        // The counter advances after the visit and wraps to 0 at the character's frame count: with
        // 3 frames, counter 2 becomes 0. A frame count of 0 keeps it at 0.
        if (++slot.counter >= ch->GetFrameCount()) slot.counter = 0;
    });
}

void CFlashSprite::ReadDefineSprite(CMySFile& s, uint32_t length) {
    id = static_cast<uint16_t>(s.U16() - 1);
    frameCount = s.U16();
    // A body shorter than its header leaves an empty sprite.
    stream.LoadFromStream(s, length >= 4 ? length - 4 : 0);
    stream.version = s.version;
    BuildFrameTable();
}

void CFlashSprite::BuildFrameTable() {
    // Only frames that have a ShowFrame get an entry; the others play nothing.
    frameTable.assign(1, 0);
    CFlashFileReader r;
    stream.SetPosition(0);
    for (;;) {
        uint32_t length;
        int code = r.ReadTagHeader(stream, length);
        if (code == SWF_TAG_END) break; // also where the data runs out
        size_t next = stream.GetPosition() + length;
        if (code == SWF_TAG_SHOWFRAME && frameTable.size() < frameCount)
            frameTable.push_back(static_cast<uint32_t>(std::min(next, stream.GetLength())));
        stream.SetPosition(next);
    }
    current = 0;
    // Frame 0 is played at once, as soon as the table is built.
    PlaySpriteFrame();
}

void CFlashSprite::PlaySpriteFrame() {
    if (current >= frameTable.size()) return;
    CFlashFileReader r;
    stream.SetPosition(frameTable[current]);
    // End rewinds to the sprite's first tag; a sprite that declares no frames stops there.
    auto onEnd = [this] {
        stream.SetPosition(0);
        ResetDisplayList();
        return frameCount == 0;
    };
    auto onTag = [this](int code, uint32_t) {
        switch (code) {
        case SWF_TAG_PLACEOBJECT2: {
            auto p = std::make_unique<CPlaceObject2>();
            p->ReadInSprite(stream, *this, *parser);
            // A discarded placement is deleted when p leaves scope.
            if (!p->discard) (void)p.release(); // the display list owns it
            break;
        }
        case SWF_TAG_REMOVEOBJECT2:
            // Depths are stored minus one, like ids.
            RemoveDepth(static_cast<uint16_t>(stream.U16() - 1));
            break;
        default:
            break;
        }
    };
    SWF_PlayTags(stream, r, onEnd, onTag);
}

void CFlashSprite::GotoFrame(uint32_t frame) {
    if (!Enter()) return;
    // Only frame 0 clears the display list; any other frame plays its tags on top of the current
    // list.
    if (frame == 0) ResetDisplayList();
    current = frame;
    PlaySpriteFrame();
    list.ForEach([](FLASH_DISPLAYSLOT& slot) {
        // Each child jumps to its own slot counter.
        if (slot.character) slot.character->GotoFrame(slot.counter);
    });
    Leave();
}

void CFlashSprite::SetParentPlacement(CPlaceObject2* placement) {
    if (!Enter()) return;
    list.ForEach([placement](FLASH_DISPLAYSLOT& slot) {
        if (!slot.character) return;
        // Points each slot's placement at this placement, then passes it down so nested sprites
        // chain their parents.
        slot.placement->parent = placement;
        slot.character->SetParentPlacement(slot.placement.get());
    });
    Leave();
}

void CFlashSprite::Draw(QVX_Raster* raster, CPlaceObject2*, const FLASH_MATRIX* matrix,
                        const FLASH_CXFORM* cxform) {
    if (!Enter()) return;
    // Bounds are rebuilt from each child after it draws.
    ResetBounds();
    VisitDrawable([&](FLASH_DISPLAYSLOT& slot) {
        slot.character->Draw(raster, slot.placement.get(), matrix, cxform);
        GrowBounds(*slot.character);
    });
    Leave();
}

void CFlashSprite::GetBounds(QVX_Raster* raster, CPlaceObject2*, const FLASH_MATRIX* matrix,
                             const FLASH_CXFORM* cxform) {
    if (!Enter()) return;
    ResetBounds();
    VisitDrawable([&](FLASH_DISPLAYSLOT& slot) {
        slot.character->GetBounds(raster, slot.placement.get(), matrix, cxform);
        GrowBounds(*slot.character);
    });
    Leave();
}

void CFlashSprite::Draw9(QVX_Raster* raster, CPlaceObject2*, const FLASH_MATRIX* matrix,
                         const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform) {
    if (!Enter()) return;
    // Unlike Draw and GetBounds, the scale-9 passes leave the bounds untouched.
    VisitDrawable([&](FLASH_DISPLAYSLOT& slot) {
        slot.character->Draw9(raster, slot.placement.get(), matrix, nine, cxform);
    });
    Leave();
}

void CFlashSprite::Classify9(CPlaceObject2*, const FLASH_MATRIX* matrix, const VX_RECT_INT& grid) {
    if (!Enter()) return;
    VisitDrawable([&](FLASH_DISPLAYSLOT& slot) {
        slot.character->Classify9(slot.placement.get(), matrix, grid);
    });
    Leave();
}
