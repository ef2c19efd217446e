// DefineSprite: a character with its own timeline and display list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "swf/flash_place.h"
#include "swf/flash_shape.h"
#include "swf/swf_stream.h"

class CFlashSprite : public CBasicFlashShape {
public:
    explicit CFlashSprite(CSwfParser* owner) : parser(owner) { keepAtEnd = 1; }
    ~CFlashSprite() override = default;

    void ReadDefineSprite(CMySFile& s, uint32_t length);
    void BuildFrameTable();
    void PlaySpriteFrame();

    void BindToFrame(CPlaceObject2* placement, KESTRO_BFRAME* owner) override;
    void Draw9(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
               const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform) override;
    void Classify9(CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                   const VX_RECT_INT& grid) override;
    void Draw(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
              const FLASH_CXFORM* cxform) override;
    void SetParentPlacement(CPlaceObject2* placement) override;
    void GetBounds(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                   const FLASH_CXFORM* cxform) override;
    void GotoFrame(uint32_t frame) override;
    uint32_t GetFrameCount() override { return frameCount; }

    void PlaceCharacter(CBasicFlashShape* character, CPlaceObject2* placement, uint16_t index) {
        list.PlaceCharacter(character, placement, index);
    }
    void RemoveDepth(uint16_t index) { list.RemoveDepth(index); }
    void ResetDisplayList() { list.Reset(); }

    FLASH_DISPLAYLIST list;
    CSwfParser* parser;
    CMySFile stream;
    uint16_t frameCount = 0;
    std::vector<uint32_t> frameTable; // where each frame's tags start; frames past it are empty
    uint32_t current = 0;
    std::string boundName; // empty until the sprite is first placed with a name
    bool hasBoundName = false;

private:
    // Visits the drawable slots in order (a record, no clip depth, a character), stepping each
    // slot's frame counter after the visit.
    template <class F> void VisitDrawable(F&& f);
    // Guards the recursive operations: a sprite already on the call stack, nesting past the cap
    // or one entry too many in this frame is not entered (a redefined id can make a sprite
    // contain itself; sprites placing the one before twice double the work per level).
    bool Enter();
    void Leave();

    bool busy = false;
};
