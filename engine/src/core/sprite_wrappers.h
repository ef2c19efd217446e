// Owning sprites: each holds one object in a sprite list, forwards the list's passes to it and
// deletes it when the list deletes the sprite.
#pragma once

#include <cstdint>

#include "kestro/sprite.h"

class KESTRO_FRAME;
class KESTRO_FRAME_ITEM;
class KESTRO_ANIMATION;
class QVX_Graphics_Item;
struct KESTRO_CURSOR;

// A child frame of a container. The frame points back at its wrapper: the wrapper's life is the
// frame's, and life 0 means the frame is dying.
class KESTRO_FRAMESP : public CSprite {
public:
    KESTRO_FRAME* frame;
    int16_t loaded = 1; // 1: created by a runtime form; 0: added by code
    int16_t kept = 1;   // set by a form load that finds the child in the new form

    explicit KESTRO_FRAMESP(KESTRO_FRAME* f);
    void PrepareDraw(int flag) override;
    // The frame's tick; a frame with timed life loses one unit of life per tick.
    void UpdateSprite() override;
    void Render() override;
    ~KESTRO_FRAMESP() override;
};

class KESTRO_FRAME_ITEMSP : public CSprite {
public:
    KESTRO_FRAME_ITEM* item;

    explicit KESTRO_FRAME_ITEMSP(KESTRO_FRAME_ITEM* i) : item(i) {}
    void PrepareDraw(int flag) override;
    void Render() override;
    ~KESTRO_FRAME_ITEMSP() override;
};

// An animation of a container. One that ended with its finish-delete flag still set (it had no
// target to delete) is removed at the end of the pass.
class KESTRO_ANIMATIONSP : public CSprite {
public:
    KESTRO_ANIMATION* animation;

    explicit KESTRO_ANIMATIONSP(KESTRO_ANIMATION* a) : animation(a) {}
    void UpdateSprite() override;
    ~KESTRO_ANIMATIONSP() override;
};

// A graphics item of a form or a skin: only owned, found by slot or by name.
class QVX_Graphics_ItemSP : public CSprite {
public:
    QVX_Graphics_Item* item;

    explicit QVX_Graphics_ItemSP(QVX_Graphics_Item* i) : item(i) {}
    ~QVX_Graphics_ItemSP() override;
};

// Reads one graphic record (swf/gitem_read.h) into a new wrapper; the wrapper holds no item where
// the read gives none.
QVX_Graphics_ItemSP* KESTRO_ReadGItemRecord(KESTRO_CURSOR& cur);
