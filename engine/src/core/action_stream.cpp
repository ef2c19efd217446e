// KESTRO_BFRAME::Animation: the action-stream interpreter.
//
// A stream is three blocks: creation of the page's graphics items and child frames (run once:
// afterwards the stream is rewritten so that later runs start at a zero create flag), the
// animation targets, and the transition states.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/fixed.h"
#include "core/child_names.h"
#include "core/form.h"
#include "core/message.h"
#include "core/sprite_wrappers.h"
#include "kestro/animation_kinds.h"
#include "kestro/bframe.h"
#include "kestro/transity.h"
#include "render/gitem_bitmap.h"
#include "swf/gitem_read.h"

namespace {

// A graphic record read from the form; an unknown kind still takes its place in the list.
QVX_Graphics_ItemSP* ReadGraphic(KESTRO_CURSOR& cur) {
    QVX_Graphics_Item* item = KESTRO_ReadGItem(cur);
    if (!item && !cur.Ok()) return nullptr;
    return new QVX_Graphics_ItemSP(item);
}

// Form a: count records in a row at the start of the form's graphics block, appended with life
// 100. Every load of a form appends its records again, so the list can grow long: they go in
// together, in linear time.
void AppendInlineGraphics(CSpriteManager& list, int32_t count, const uint8_t* form,
                          uint32_t length) {
    if (length < KESTRO_FORM_HEADER_SIZE) return;
    int32_t blockSize = static_cast<int32_t>(LE_GetU32(form + 8));
    uint32_t room = length - KESTRO_FORM_HEADER_SIZE;
    if (blockSize >= 0 && static_cast<uint32_t>(blockSize) < room) room = blockSize;
    KESTRO_CURSOR cur(form + KESTRO_FORM_HEADER_SIZE, room);
    std::vector<CSprite*> read;
    for (int32_t i = 0; i < count; i++) {
        QVX_Graphics_ItemSP* sp = ReadGraphic(cur);
        if (!sp) break;
        read.push_back(sp);
    }
    list.AddSprites(100, read.data(), read.size());
}

// Form b: one record at an offset from the form's start into a slot of the list, when the slot
// exists and is still empty.
void PlaceGraphic(CSpriteManager& list, int32_t offset, int32_t index, const uint8_t* form,
                  uint32_t length) {
    if (index < 0 || index >= list.capacity || list.GetSprite(index)) return;
    if (offset < 0 || static_cast<uint32_t>(offset) >= length) return;
    KESTRO_CURSOR cur(form + offset, length - static_cast<uint32_t>(offset));
    QVX_Graphics_ItemSP* sp = ReadGraphic(cur);
    if (!sp) return;
    list.sprites[index] = sp;
    sp->index = index;
    sp->life = 100;
    sp->owner = &list;
    if (index >= list.used) list.used = index + 1;
}

// Containers and controls are set up with a resource owner; plain, text and mask frames not.
bool IsContainerType(int t) {
    return t == KESTRO_FRAMETYPE_BFRAME ||
           (t >= KESTRO_FRAMETYPE_SLIDER && t <= KESTRO_FRAMETYPE_COMBOBOX);
}

// A child record of a type no frame has: read into a frame nobody keeps.
bool DiscardChildRecord(KESTRO_CURSOR& cur, bool recordOnly, KESTRO_BFRAME* owner) {
    KESTRO_FRAME scrap;
    return recordOnly ? KESTRO_ReadFrameRecord(&scrap, cur, owner)
                      : KESTRO_ReadFrameWithItems(&scrap, cur, owner);
}

// One part of an animation target as the stream gives it.
struct StreamPart {
    bool present = false; // not skipped, and changed in from-to mode
    bool fromTo = false;
    float from[3] = {};
    float to[3] = {};
    bool hasOrigin = false;
    int32_t origin[2] = {};
    int32_t type = 0, ease = 0;
};

// Move, rotate and scale bodies; rotate and scale carry an optional origin.
void ReadPart(KESTRO_CURSOR& cur, bool skipped, bool fromTo, bool withOrigin, StreamPart& p) {
    cur.I32(); // part kind
    if (skipped) return;
    p.fromTo = fromTo;
    bool changed = !fromTo || cur.I32();
    if (changed) {
        if (fromTo)
            for (float& v : p.from) v = cur.F32();
        if (withOrigin) p.hasOrigin = cur.I32() != 0;
        if (p.hasOrigin) {
            p.origin[0] = cur.I32();
            p.origin[1] = cur.I32();
        }
        for (float& v : p.to) v = cur.F32();
    }
    p.type = cur.I32();
    p.ease = cur.I32();
    p.present = changed;
}

// The alpha body: kind 0 eight end values, 1 one (from, to) pair, 2 eight pairs; the values in
// the order alpha, red, green, blue multipliers, alpha, red, green, blue offsets.
struct StreamAlpha {
    bool present = false;
    int kind = 0;
    int64_t values[16] = {};
    int32_t type = 0, ease = 0;
};

void ReadAlpha(KESTRO_CURSOR& cur, bool skipped, bool fromTo, StreamAlpha& a) {
    cur.I32(); // part kind
    if (skipped) return;
    bool changed = true;
    int count = 8;
    if (fromTo) {
        bool colour = cur.I32();
        changed = cur.I32();
        a.kind = colour ? 2 : 1;
        count = !changed ? 0 : colour ? 16 : 2;
    }
    for (int i = 0; i < count; i++) a.values[i] = cur.I64();
    a.type = cur.I32();
    a.ease = cur.I32();
    a.present = changed;
}

int Trunc(float v) {
    return FX_ToInt32(static_cast<double>(v));
}

// Creates or reconfigures the move, rotate or scale animation of one part. NULL when the name
// belongs to an animation of another kind.
template <class Anim>
KESTRO_ANIMATION* PartAnimation(KESTRO_BFRAME* c, KESTRO_ANIMATION* found, KESTRO_FRAME* target,
                                const StreamPart& p, bool is3D, int ms);

// Move and scale take their values in x, y, z order: a found animation is reconfigured, or a new
// one set up, from and to or to alone, in 2D or 3D.
template <class Anim, class T>
Anim* XyzAnimation(KESTRO_BFRAME* c, KESTRO_ANIMATION* found, KESTRO_FRAME* target,
                   const StreamPart& p, bool is3D, int ms, const T* f, const T* t) {
    Anim* a;
    if (found) {
        a = dynamic_cast<Anim*>(found);
        if (!a) return nullptr;
        if (p.fromTo && is3D)
            a->SetFromTo(f[0], f[1], f[2], t[0], t[1], t[2]);
        else if (p.fromTo)
            a->SetFromTo(f[0], f[1], t[0], t[1]);
        else if (is3D)
            a->SetTo(t[0], t[1], t[2]);
        else
            a->SetTo(t[0], t[1]);
        return a;
    }
    a = new Anim;
    if (p.fromTo && is3D)
        a->Init(f[0], f[1], f[2], t[0], t[1], t[2], ms, c);
    else if (p.fromTo)
        a->Init(f[0], f[1], t[0], t[1], ms, c);
    else if (is3D)
        a->Init(target, t[0], t[1], t[2], ms, c);
    else
        a->Init(target, t[0], t[1], ms, c);
    return a;
}

template <>
KESTRO_ANIMATION* PartAnimation<KESTRO_MOVE_ANIM>(KESTRO_BFRAME* c, KESTRO_ANIMATION* found,
                                                  KESTRO_FRAME* target, const StreamPart& p,
                                                  bool is3D, int ms) {
    int f[3] = {Trunc(p.from[0]), Trunc(p.from[1]), Trunc(p.from[2])};
    int t[3] = {Trunc(p.to[0]), Trunc(p.to[1]), Trunc(p.to[2])};
    return XyzAnimation<KESTRO_MOVE_ANIM>(c, found, target, p, is3D, ms, f, t);
}

// Rotation angles come as x, y, z; the animation takes them as z, x, y.
template <>
KESTRO_ANIMATION* PartAnimation<KESTRO_ROTATE_ANIM>(KESTRO_BFRAME* c, KESTRO_ANIMATION* found,
                                                    KESTRO_FRAME* target, const StreamPart& p,
                                                    bool is3D, int ms) {
    int f[3] = {Trunc(p.from[0]), Trunc(p.from[1]), Trunc(p.from[2])};
    int t[3] = {Trunc(p.to[0]), Trunc(p.to[1]), Trunc(p.to[2])};
    KESTRO_ROTATE_ANIM* a;
    if (found) {
        a = dynamic_cast<KESTRO_ROTATE_ANIM*>(found);
        if (!a) return nullptr;
        if (p.fromTo && is3D)
            a->SetFromTo(f[2], t[2], f[0], t[0], f[1], t[1]);
        else if (p.fromTo)
            a->SetFromTo(f[2], t[2]);
        else if (is3D)
            a->SetTo(t[2], t[0], t[1]);
        else
            a->SetTo(t[2]);
    } else {
        a = new KESTRO_ROTATE_ANIM;
        if (p.fromTo && is3D)
            a->Init(f[2], t[2], f[0], t[0], f[1], t[1], ms, c);
        else if (p.fromTo)
            a->Init(f[2], t[2], ms, c);
        else if (is3D)
            a->Init(target, t[2], t[0], t[1], ms, c);
        else
            a->Init(target, t[2], ms, c);
    }
    if (p.hasOrigin) a->SetOriXY(p.origin[0], p.origin[1]);
    return a;
}

template <>
KESTRO_ANIMATION* PartAnimation<KESTRO_SCALE_ANIM>(KESTRO_BFRAME* c, KESTRO_ANIMATION* found,
                                                   KESTRO_FRAME* target, const StreamPart& p,
                                                   bool is3D, int ms) {
    auto* a = XyzAnimation<KESTRO_SCALE_ANIM>(c, found, target, p, is3D, ms, p.from, p.to);
    if (a && p.hasOrigin) a->SetOriXY(p.origin[0], p.origin[1]);
    return a;
}

// What every part's animation gets once its values are in.
struct TargetRun {
    KESTRO_BFRAME* container;
    KESTRO_FRAME* child;
    bool reuse;
    bool init; // the INIT page: the animation re-enables its target when it ends
    int wait;
    int duration;
    const char* base;
    KESTRO_ANIMATION_NAMES& animations; // the container's, for the reuse lookups of this block
};

// Looks the part's animation up (reuse) and hands it to make, which configures a found one or
// returns a new one; then starts it.
template <class Make>
void StartPart(const TargetRun& run, const char* suffix, int32_t type, int32_t ease, Make make) {
    char name[KESTRO_NAME_FIELD + 4];
    std::snprintf(name, sizeof(name), "%s%s", run.base, suffix);
    KESTRO_ANIMATION* found = run.reuse ? run.animations.Find(name) : nullptr;
    if (found) {
        found->End();
        found->SetDuration(run.duration);
    }
    KESTRO_ANIMATION* a = make(found);
    if (!a) return;
    if (!found) {
        run.container->AddAnimation(a);
        if (!run.reuse) a->SetFinishDelete(1);
    }
    if (run.init) a->SetIsEndEnableFrame(2);
    a->SetMoveType(type, ease);
    a->SetIdname(name);
    if (!found) run.animations.Note(a);
    a->SetTarget(run.child);
    a->SetWaitTime(run.wait);
    a->Play();
}

// Block 3: each record selects the states of a transition that a host added to the container;
// a name that belongs to no transition leaves the record without effect.
bool RunTransitionStates(KESTRO_BFRAME* c, KESTRO_CURSOR& cur) {
    int32_t count = cur.Count(4 + 2 * KESTRO_NAME_FIELD + 4);
    for (int32_t i = 0; i < count; i++) {
        int32_t ms = cur.I32();
        char name[KESTRO_NAME_FIELD + 1], from[KESTRO_NAME_FIELD + 1], to[KESTRO_NAME_FIELD + 1];
        cur.Name(name, sizeof(name));
        bool hasFrom = cur.I32() != 0;
        if (hasFrom) cur.Name(from, sizeof(from));
        cur.Name(to, sizeof(to));
        if (!cur.Ok()) return false;
        auto* t = dynamic_cast<KESTRO_TRANSITY_ANIM*>(c->GetAnimation(name));
        if (!t) continue;
        if (hasFrom)
            t->SetTransity(from, to, ms);
        else
            t->SetTransity(to, ms);
    }
    return cur.Ok();
}

bool ReadChildRecord(KESTRO_BFRAME* c, KESTRO_CURSOR& cur, KESTRO_CHILD_NAMES& names) {
    int32_t type = cur.I32();
    char name[KESTRO_NAME_FIELD + 1];
    cur.Name(name, sizeof(name));
    int32_t formSize = 0;
    const uint8_t* childForm = nullptr;
    if (cur.I32()) {
        formSize = cur.Count(1);
        if (formSize < 0) return false;
        childForm = cur.Take(static_cast<size_t>(formSize));
    }
    int32_t layoutFlag = cur.I32(), layoutSlot = 0;
    char layoutName[KESTRO_NAME_FIELD + 1] = {};
    if (layoutFlag) {
        layoutSlot = cur.I32();
        cur.Name(layoutName, sizeof(layoutName));
    }
    if (!cur.Ok()) return false;
    bool recordOnly = childForm || layoutFlag;
    if (type < KESTRO_FRAMETYPE_FRAME || type > KESTRO_FRAMETYPE_MASK)
        return DiscardChildRecord(cur, recordOnly, c);

    KESTRO_FRAME* child = names.Find(name);
    KESTRO_FRAMESP* added = nullptr;
    // By the child's class: the editor's classes keep other codes in the frame-type field.
    int childType = child ? KESTRO_FrameTypeOf(child) : 0;
    if (child && ((childType == KESTRO_FRAMETYPE_FRAME && type != 0) ||
                  (type > KESTRO_FRAMETYPE_BFRAME && type != childType))) {
        child->Die();
        child = nullptr;
    }
    if (child) {
        if (child->ownSprite) child->ownSprite->kept = 1;
    } else {
        child = KESTRO_NewFrameOfType(type);
        added = new KESTRO_FRAMESP(child);
        added->loaded = 1;
        added->kept = 1;
        if (auto* box = dynamic_cast<KESTRO_BFRAME*>(child); box && IsContainerType(type))
            box->InitBFrame(KESTRO_FormResources(c), c, c->surface, 0);
        else
            child->Init(c, c->surface, 0);
    }
    if (auto* box = dynamic_cast<KESTRO_BFRAME*>(child); box && childForm) {
        auto* copy = static_cast<unsigned char*>(std::malloc(formSize ? formSize : 1));
        if (formSize) std::memcpy(copy, childForm, static_cast<size_t>(formSize));
        box->InitBFrame(box, c, c->surface, 0);
        box->LoadFromMem(copy, static_cast<uint32_t>(formSize), 1);
    }
    if (layoutFlag) child->SetLayout(layoutFlag, layoutSlot, layoutName);
    bool read;
    if (recordOnly) {
        read = KESTRO_ReadFrameRecord(child, cur, c);
    } else {
        child->Clear();
        KESTRO_AddBoxTextPart(child);
        read = KESTRO_ReadFrameWithItems(child, cur, c);
    }
    // A frame record read whole has filed the child's name and ID with its parent already.
    if (!read || child->parent != c || std::strcmp(child->idName, name) != 0)
        c->SetFrameIDByName(name, child->frameId);
    if (added && !c->children.AddSprite(100, added)) return read;
    names.Note(child);
    return read;
}

// Block 1 after its create flag. False when the block does not fit.
bool RunCreationBlock(KESTRO_BFRAME* c, KESTRO_CURSOR& cur, const uint8_t* form, uint32_t length) {
    CSpriteManager& graphics = KESTRO_FormResources(c)->graphicsItems;
    if (cur.I32()) {
        int32_t count = cur.Count(0);
        cur.I32(); // byte length, not needed
        if (!cur.Ok()) return false;
        AppendInlineGraphics(graphics, count, form, length);
    } else {
        int32_t count = cur.Count(12);
        for (int32_t i = 0; i < count; i++) {
            int32_t offset = cur.I32();
            cur.I32(); // size, not needed
            int32_t index = cur.I32();
            if (!cur.Ok()) return false;
            PlaceGraphic(graphics, offset, index, form, length);
        }
    }
    int32_t children = cur.Count(1);
    if (children < 0) return false;
    // Room for the names at once: growing the map relinks every entry filed so far, each in a
    // line of its own among the frames. A child record takes 44 bytes at the least.
    c->nameIds.Reserve(c->nameIds.Size() + std::min<size_t>(children, cur.Left() / 44));
    KESTRO_CHILD_NAMES names(c, children);
    for (int32_t i = 0; i < children; i++)
        if (!ReadChildRecord(c, cur, names)) return false;
    return cur.Ok();
}

} // namespace

void KESTRO_BFRAME::Animation(uint32_t key, void* entryPtr) {
    auto* entry = static_cast<SUBFUN_ANIMATION*>(entryPtr);
    uint8_t* form = nullptr;
    uint32_t length = 0;
    if (!entry || !FindStreamBuffer(entry->stream, &form, &length)) return;
    uint32_t start = static_cast<uint32_t>(entry->stream - form);
    KESTRO_CURSOR cur(form + start, length - start);
    if (cur.I32()) {
        if (!RunCreationBlock(this, cur, form, length)) return;
        // Later runs of this entry start at the block's last 4 bytes, now a zero create flag.
        uint32_t end = static_cast<uint32_t>(cur.pos - form);
        std::memset(form + end - 4, 0, 4);
        entry->stream = form + end - 4;
    }
    if (!RunAnimationTargets(cur, key)) return;
    RunTransitionStates(this, cur);
}

KESTRO_ANIMATION* KESTRO_BFRAME::StreamAlphaAnimation(KESTRO_ANIMATION* found, KESTRO_FRAME* target,
                                                      int kind, const int64_t* values, int ms) {
    KESTRO_ALPHA_ANIM* a;
    if (found) {
        a = dynamic_cast<KESTRO_ALPHA_ANIM*>(found);
        if (!a) return nullptr;
        if (kind == 0)
            a->SetTo_Fixed(values);
        else if (kind == 1)
            a->SetFromTo_Fixed(values[0], values[1]);
        else
            a->SetFromTo_Fixed(values);
        return a;
    }
    a = new KESTRO_ALPHA_ANIM;
    if (kind == 0)
        a->Init_Fixed(target, values, ms, this);
    else if (kind == 1)
        a->Init_Fixed(values[0], values[1], ms, this);
    else
        a->Init_Fixed(values, ms, this);
    return a;
}

// Block 2: for each target whose child is alive, one animation per part it carries.
bool KESTRO_BFRAME::RunAnimationTargets(KESTRO_CURSOR& cur, uint32_t key) {
    int32_t count = cur.Count(4 + 2 * KESTRO_NAME_FIELD + 4);
    // Each target looks its child up by name, and each part its animation when it reuses one.
    KESTRO_CHILD_NAMES children(this, count);
    KESTRO_ANIMATION_NAMES animations(this, count);
    for (int32_t i = 0; i < count; i++) {
        int32_t reuse = cur.I32();
        char base[KESTRO_NAME_FIELD + 1], childName[KESTRO_NAME_FIELD + 1];
        cur.Name(base, sizeof(base));
        cur.Name(childName, sizeof(childName));
        int32_t size = cur.Count(1);
        if (size < 0) return false;
        KESTRO_CURSOR block = cur.Sub(static_cast<size_t>(size));
        KESTRO_FRAME* child = children.Find(childName);
        if (!cur.Ok()) return false;
        if (!child) continue;

        bool fromTo = block.I32() == 1;
        int32_t wait = block.I32(), duration = block.I32();
        bool skipMove = block.I32(), skipScale = block.I32(), skipRotate = block.I32(),
             skipAlpha = block.I32();
        block.Skip(5 * 2);
        StreamPart move, rotate, scale;
        StreamAlpha alpha;
        ReadPart(block, skipMove, fromTo, false, move);
        ReadPart(block, skipRotate, fromTo, true, rotate);
        ReadPart(block, skipScale, fromTo, true, scale);
        ReadAlpha(block, skipAlpha, fromTo, alpha);
        block.I32(); // terminator
        if (!block.Ok()) continue;

        if (key == 0) child->enabled = 0;
        bool is3D = child->mode3D != 0;
        TargetRun run{this, child, reuse == 1, key == 0, wait, duration, base, animations};
        auto part = [&](auto* kind, const char* suffix, const StreamPart& p) {
            using Anim = std::remove_pointer_t<decltype(kind)>;
            if (!p.present) return;
            StartPart(run, suffix, p.type, p.ease, [&](KESTRO_ANIMATION* found) {
                return PartAnimation<Anim>(this, found, child, p, is3D, duration);
            });
        };
        part(static_cast<KESTRO_MOVE_ANIM*>(nullptr), "@m", move);
        part(static_cast<KESTRO_ROTATE_ANIM*>(nullptr), "@r", rotate);
        part(static_cast<KESTRO_SCALE_ANIM*>(nullptr), "@s", scale);
        if (alpha.present)
            StartPart(run, "@a", alpha.type, alpha.ease, [&](KESTRO_ANIMATION* found) {
                return StreamAlphaAnimation(found, child, alpha.kind, alpha.values, duration);
            });
    }
    return cur.Ok();
}
