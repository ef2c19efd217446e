// KESTRO_BFRAME: construction, destruction, children, lookups and frame IDs.
#include "kestro/bframe.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/fixed.h"
#include "core/animation.h"
#include "core/library.h"
#include "core/message.h"
#include "core/mouse_action.h"
#include "base/profile.h"
#include "core/sprite_wrappers.h"
#include "render/gitem.h"
#include "render/graphics.h"

// The container owns this tracker from construction; the destructor deletes it, and SetFocusFrame
// and the input handlers skip it once the field is null.
KESTRO_BFRAME::KESTRO_BFRAME() {
    mouseAction = new QVXUI_MouseAction(0);
    frameType = KESTRO_FRAMETYPE_BFRAME;
}

KESTRO_BFRAME::~KESTRO_BFRAME() {
    for (KESTRO_MSG* msg : queue) delete msg;
    queue.clear();
    // The container's trigger entries hold stream pointers into the form buffer, so the table goes
    // before the buffer is freed below.
    delete[] containerTriggers;
    containerTriggers = nullptr;
    containerTriggerCount = 0;
    // Null before the children go: their destructors look for the tracker.
    QVXUI_MouseAction* tracker = mouseAction;
    mouseAction = nullptr;
    delete tracker;
    // The form buffer comes from malloc in LoadFromMem, hence free rather than delete.
    std::free(form);
    form = nullptr;
    formLength = 0;
    nameIds.Clear();
    graphicsItems.DeleteAllSprite();
    animations.DeleteAllSprite();
    children.DeleteAllSprite();
}

// SetLayout calls this with the container itself as owner, to set up its content again after
// Clear.
void KESTRO_BFRAME::InitBFrame(KESTRO_BFRAME* owner, KESTRO_BFRAME* parentFrame,
                               QVX_Graphics* device, int value) {
    resourceOwner = owner;
    Init(parentFrame, device, value);
}

// The editor tells the designer about a name that is taken; the library only refuses it.
static bool NameTaken(KESTRO_BFRAME* c, const char* name) {
    if (!c->GetChildFrame(name)) return false;
    KESTRO_ShowMessagef("%s exist", name);
    return true;
}

// Init attaches the frame to this container before its name is set, and the name is set before the
// ID is looked up, so every child given one name gets one ID. The frame ends up owned by the
// children list inside a KESTRO_FRAMESP. An index of -1 appends it to the last, topmost slot; any
// other index inserts it there. A null frame or a taken name returns null.
KESTRO_FRAME* KESTRO_BFRAME::AddCustomFrame(int value, const char* name, int px, int py, int w,
                                            int h, int64_t life, KESTRO_FRAME* frame, int index) {
    if (!frame || NameTaken(this, name)) return nullptr;
    frame->timedLife = 0;
    frame->Init(this, surface, value);
    frame->SetIdname(name);
    frame->SetFrameID(GetFrameIDByName(frame->idName));
    frame->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    frame->MoveTo_Fixed(FX_Mul(px, 65536), FX_Mul(py, 65536), 0);
    KESTRO_FRAMESP* sp = new KESTRO_FRAMESP(frame);
    // A loaded flag of 0 marks a child the host added: SetLayout keeps it and rebinds its layout,
    // Clear leaves its trigger table alone, and LoadFromMem restores its frame ID.
    sp->loaded = 0;
    if (index == -1)
        children.AddSprite(KESTRO_LifeFromMs(life), sp);
    else
        children.InsertSprite(index, KESTRO_LifeFromMs(life), sp);
    SetIsTransform(1);
    return frame;
}

KESTRO_FRAME* KESTRO_BFRAME::AddFrame(int value, const char* name, int px, int py, int w, int h,
                                      int64_t life) {
    if (NameTaken(this, name)) return nullptr;
    return AddCustomFrame(value, name, px, py, w, h, life, new KESTRO_FRAME, -1);
}

void KESTRO_BFRAME::AddAnimation(KESTRO_ANIMATION* animation) {
    if (!animation) return;
    animations.AddSprite(100, new KESTRO_ANIMATIONSP(animation));
}

// Returns the slot the item took, or -1 when the item is null or the list gives back no sprite.
int KESTRO_BFRAME::AddGraphicsItem(void* item) {
    if (!item) return -1;
    CSprite* sp = graphicsItems.AddSprite(
        100, new QVX_Graphics_ItemSP(static_cast<QVX_Graphics_Item*>(item)));
    return sp ? sp->index : -1;
}

// The cast is unchecked: entries in the children list are KESTRO_FRAMESP, as AddCustomFrame wraps
// them.
static KESTRO_FRAMESP* ChildSprite(const CSpriteManager& list, int i) {
    return static_cast<KESTRO_FRAMESP*>(list.GetSprite(i));
}

void KESTRO_BFRAME::SetFocusFrame(KESTRO_FRAME* frame) {
    if (mouseAction) mouseAction->SetFocusFrame(frame);
}

// Linear scan in slot order; returns the first live (life > 0) child with that name, or null when
// the container is locked or the name is null.
KESTRO_FRAME* KESTRO_BFRAME::GetChildFrame(const char* name) {
    if (Locked() || !name) return nullptr;
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAMESP* sp = ChildSprite(children, i);
        if (sp && sp->life > 0 && std::strcmp(sp->frame->idName, name) == 0) return sp->frame;
    }
    return nullptr;
}

KESTRO_FRAME* KESTRO_BFRAME::GetChildByID(uint32_t id) {
    if (Locked()) return nullptr;
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAMESP* sp = ChildSprite(children, i);
        if (sp && sp->life > 0 && sp->frame->frameId == id) return sp->frame;
    }
    return nullptr;
}

// Unlike the name and ID lookups, this one does not check Locked.
KESTRO_FRAME* KESTRO_BFRAME::GetChildByIndex(int index) {
    KESTRO_FRAMESP* sp = ChildSprite(children, index);
    return sp ? sp->frame : nullptr;
}

void* KESTRO_BFRAME::GetGraphicsItem(const char* name) {
    if (Locked() || !name) return nullptr;
    for (int i = 0; i < graphicsItems.used; i++) {
        auto* sp = static_cast<QVX_Graphics_ItemSP*>(graphicsItems.GetSprite(i));
        if (sp && sp->item && std::strcmp(sp->item->name, name) == 0) return sp->item;
    }
    return nullptr;
}

void* KESTRO_BFRAME::GetGraphicsItemByIndex(int index) {
    if (Locked()) return nullptr;
    auto* sp = static_cast<QVX_Graphics_ItemSP*>(graphicsItems.GetSprite(index));
    return sp ? sp->item : nullptr;
}

KESTRO_ANIMATION* KESTRO_BFRAME::GetAnimation(const char* name) {
    if (Locked() || !name) return nullptr;
    for (int i = 0; i < animations.used; i++) {
        auto* sp = static_cast<KESTRO_ANIMATIONSP*>(animations.GetSprite(i));
        if (sp && std::strcmp(sp->animation->GetidnamePointer(), name) == 0) return sp->animation;
    }
    return nullptr;
}

// Only calls Die on the child; the slot is not freed here.
void KESTRO_BFRAME::DeleteFrame(int index) {
    if (KESTRO_FRAME* f = GetChildByIndex(index)) f->Die();
}

// Unlike GetChildFrame, this also matches children already dying, and it stops at the first match
// in slot order.
void KESTRO_BFRAME::DeleteFrame(const char* name) {
    if (Locked() || !name) return;
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAMESP* sp = ChildSprite(children, i);
        if (sp && std::strcmp(sp->frame->idName, name) == 0) {
            sp->frame->Die();
            return;
        }
    }
}

// Moves the child to the last slot, which is drawn last and hit first, since the input walk starts
// at used - 1. Later slots shift down by one and are renumbered. Example: [A, B, C] with A brought
// forward becomes [B, C, A] with indexes 0, 1 and 2. A frame that is not a child changes nothing.
void KESTRO_BFRAME::SetForeground(KESTRO_FRAME* frame) {
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAMESP* sp = ChildSprite(children, i);
        if (!sp || sp->frame != frame) continue;
        for (int j = i; j + 1 < children.used; j++) {
            children.sprites[j] = children.sprites[j + 1];
            if (children.sprites[j]) children.sprites[j]->index = j;
        }
        children.sprites[children.used - 1] = sp;
        sp->index = children.used - 1;
        children.SlotsMoved(i);
        return;
    }
}

// A null name is filed as the empty string. The first request files nextFrameId and advances it;
// later ones return the filed ID. Example: with nextFrameId 5, "ok" gets 5 and "ok" again gets 5,
// then "cancel" gets 6.
uint32_t KESTRO_BFRAME::GetFrameIDByName(const char* name) {
    std::string key = name ? name : "";
    if (const uint32_t* filed = nameIds.Find(key)) return *filed;
    uint32_t id = nextFrameId++;
    nameIds.Set(key, id);
    return id;
}

void KESTRO_BFRAME::SetFrameIDByName(const char* name, uint32_t id) {
    nameIds.Set(name ? name : "", id);
    // Keeps nextFrameId above every filed ID so that new names do not collide. Example: filing 9
    // while next is 5 makes next 10. UINT32_MAX is skipped, because id + 1 would wrap to 0.
    if (id != UINT32_MAX && nextFrameId < id + 1) nextFrameId = id + 1;
}

void KESTRO_BFRAME::Clear() {
    KESTRO_FRAME::Clear();
    // Trigger entries point into the form buffer, which goes too; so do the tables of children
    // the host added, when the form gave them one.
    for (int i = 0; i < children.used; i++) {
        KESTRO_FRAMESP* sp = ChildSprite(children, i);
        // Host-added children (loaded 0) are skipped here; DropStreamsInto still drops their
        // tables if those point into the form.
        if (!sp || !sp->loaded) continue;
        delete[] sp->frame->triggers;
        sp->frame->triggers = nullptr;
        sp->frame->triggerCount = 0;
    }
    DropStreamsInto(form, formLength);
    animations.DeleteAllSprite();
    // The tracker is reset rather than deleted, so it stays in place for a later load.
    if (mouseAction) mouseAction->Reset();
    for (KESTRO_MSG* msg : queue) delete msg;
    queue.clear();
    std::free(form);
    form = nullptr;
    formLength = 0;
}
