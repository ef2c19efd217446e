/*
 * Owning sprite wrappers put frames, frame items, animations and graphics items into sprite lists.
 * Each wrapper forwards the passes it overrides to the object it holds, and deletes that object in
 * its destructor.
 */
#include "core/sprite_wrappers.h"

#include "core/animation.h"
#include "core/frame_item.h"
#include "kestro/frame.h"
#include "render/gitem.h"
#include "swf/gitem_read.h"

KESTRO_FRAMESP::KESTRO_FRAMESP(KESTRO_FRAME* f) : frame(f) {
    frame->ownSprite = this;
}

void KESTRO_FRAMESP::PrepareDraw(int flag) {
    frame->PrepareDraw(flag, nullptr);
}

void KESTRO_FRAMESP::UpdateSprite() {
    frame->Update();
    if (frame->timedLife) life--;
}

void KESTRO_FRAMESP::Render() {
    frame->Draw();
}

KESTRO_FRAMESP::~KESTRO_FRAMESP() {
    delete frame;
    frame = nullptr;
}

void KESTRO_FRAME_ITEMSP::PrepareDraw(int flag) {
    item->PrepareDraw(static_cast<short>(flag));
}

void KESTRO_FRAME_ITEMSP::Render() {
    item->Draw();
}

KESTRO_FRAME_ITEMSP::~KESTRO_FRAME_ITEMSP() {
    delete item;
    item = nullptr;
}

void KESTRO_ANIMATIONSP::UpdateSprite() {
    animation->Update();
    if (animation->GetFinishDelete() && animation->GetState() == KESTRO_ANIM_ENDED) life = 0;
}

KESTRO_ANIMATIONSP::~KESTRO_ANIMATIONSP() {
    delete animation;
    animation = nullptr;
}

QVX_Graphics_ItemSP::~QVX_Graphics_ItemSP() {
    delete item;
    item = nullptr;
}

// The caller owns the returned wrapper, and through it the item read from the cursor.
QVX_Graphics_ItemSP* KESTRO_ReadGItemRecord(KESTRO_CURSOR& cur) {
    return new QVX_Graphics_ItemSP(KESTRO_ReadGItem(cur));
}
