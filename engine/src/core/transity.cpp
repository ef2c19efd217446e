// Transitions: named states of a form's frames, selected by pages.
#include "kestro/transity.h"

#include <cstring>

#include "base/fixed.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "platform/codepage.h"

void KESTRO_TRANSITY_PART::SetName(const char* newName) {
    CP_CopyName(name, sizeof(name), newName);
}

void CMgrSprite::SetName(const char* newName) {
    CP_CopyName(name, sizeof(name), newName);
}

// Null where the sprite at i is missing or is not a transition part.
KESTRO_TRANSITY_PART* CMgrSprite::GetPart(int i) const {
    return dynamic_cast<KESTRO_TRANSITY_PART*>(list.GetSprite(i));
}

KESTRO_TRANSITY_ANIM::KESTRO_TRANSITY_ANIM(KESTRO_BFRAME* owner) {
    m_type = KESTRO_ANIM_TRANSITY;
    m_owner = owner;
}

// Only the uncommitted state is deleted; fromState and toState point into the states list and are
// only cleared here.
KESTRO_TRANSITY_ANIM::~KESTRO_TRANSITY_ANIM() {
    delete pending;
    pending = nullptr;
    fromState = toState = nullptr;
}

// Applies op to each part's animation in list order, skipping sprites that are not animation
// wrappers or hold no animation. The control methods below are broadcasts through it.
template <class Op> void KESTRO_TRANSITY_ANIM::EachPart(Op op) {
    for (int i = 0; i < parts.used; i++)
        if (auto* sp = dynamic_cast<KESTRO_ANIMATIONSP*>(parts.GetSprite(i)); sp && sp->animation)
            op(sp->animation);
}

void KESTRO_TRANSITY_ANIM::SetTargetToEnd() {}

void KESTRO_TRANSITY_ANIM::SetDuration(int ms) {
    EachPart([ms](KESTRO_ANIMATION* a) { a->SetDuration(ms); });
}

void KESTRO_TRANSITY_ANIM::End() {
    EachPart([](KESTRO_ANIMATION* a) { a->End(); });
}

// Reports the first animation part's IsPlay only; 0 when no part holds an animation.
int KESTRO_TRANSITY_ANIM::IsPlay() {
    for (int i = 0; i < parts.used; i++)
        if (auto* sp = dynamic_cast<KESTRO_ANIMATIONSP*>(parts.GetSprite(i)); sp && sp->animation)
            return sp->animation->IsPlay();
    return 0;
}

void KESTRO_TRANSITY_ANIM::CalA() {
    EachPart([](KESTRO_ANIMATION* a) { a->CalA(); });
}

void KESTRO_TRANSITY_ANIM::SetWaitTime(int ms) {
    EachPart([ms](KESTRO_ANIMATION* a) { a->SetWaitTime(ms); });
}

void KESTRO_TRANSITY_ANIM::SetFinishDelete(int on) {
    EachPart([on](KESTRO_ANIMATION* a) { a->SetFinishDelete(on); });
}

void KESTRO_TRANSITY_ANIM::Reset() {
    EachPart([](KESTRO_ANIMATION* a) { a->Reset(); });
}

void KESTRO_TRANSITY_ANIM::Stop() {
    EachPart([](KESTRO_ANIMATION* a) { a->Stop(); });
}

void KESTRO_TRANSITY_ANIM::Update() {}

void KESTRO_TRANSITY_ANIM::Play() {
    EachPart([](KESTRO_ANIMATION* a) { a->Play(); });
}

void KESTRO_TRANSITY_ANIM::Reverse() {
    EachPart([](KESTRO_ANIMATION* a) { a->Reverse(); });
}

CMgrSprite* KESTRO_TRANSITY_ANIM::GetState(int i) const {
    return dynamic_cast<CMgrSprite*>(states.GetSprite(i));
}

// Nothing is found while lookupLock is set. With duplicate names the first in the list wins, and
// names compare only up to the name buffer's size.
CMgrSprite* KESTRO_TRANSITY_ANIM::FindState(const char* name) {
    if (lookupLock || !name) return nullptr;
    for (int i = 0; i < states.used; i++) {
        CMgrSprite* s = GetState(i);
        if (s && std::strncmp(s->name, name, sizeof(s->name)) == 0) return s;
    }
    return nullptr;
}

void KESTRO_TRANSITY_ANIM::SetTransity(const char* to, int ms) {
    SetTransity(nullptr, to, ms);
}

// The current parts are ended and deleted before the lookup. An unknown or null name leaves that
// state null, and ms is only stored.
void KESTRO_TRANSITY_ANIM::SetTransity(const char* from, const char* to, int ms) {
    End();
    parts.DeleteAllSprite();
    fromState = from ? FindState(from) : nullptr;
    toState = FindState(to);
    duration = ms;
}

// An earlier state that was never committed is deleted and replaced; the returned state stays with
// the animation until CommitState moves it into states.
CMgrSprite* KESTRO_TRANSITY_ANIM::BeginState(const char* name) {
    delete pending;
    pending = new CMgrSprite;
    pending->SetName(name);
    return pending;
}

void KESTRO_TRANSITY_ANIM::CommitState() {
    if (!pending) return;
    states.AddSprite(100, pending);
    pending = nullptr;
}

// fromState and toState are cleared first, so neither is left pointing at the state the collapse
// removes.
void KESTRO_TRANSITY_ANIM::DeleteState(int index) {
    CMgrSprite* s = GetState(index);
    if (!s) return;
    if (fromState == s) fromState = nullptr;
    if (toState == s) toState = nullptr;
    states.DeleteSprite_Collapse(index);
}

// Sets each named child frame of the owner straight to the part's alpha and angle, with no
// animation; parts without a frame of that name are skipped.
void KESTRO_TRANSITY_ANIM::JumpToState(const char* name) {
    CMgrSprite* s = FindState(name);
    if (!s || !m_owner) return;
    for (int i = 0; i < s->list.used; i++) {
        KESTRO_TRANSITY_PART* part = s->GetPart(i);
        if (!part) continue;
        char frameName[33] = {};
        std::memcpy(frameName, part->name, sizeof(part->name));
        KESTRO_FRAME* f = m_owner->GetChildFrame(frameName);
        if (!f) continue;
        // Alpha and angle become 16.16 fixed values; an angle of 90 gives 90 x 65536 = 5898240.
        f->AlphaTo_Fixed(FX_FromDouble(part->alpha * 65536.0f));
        // A state holds the angle in the plane: a frame turned in 3D keeps its x and y turns.
        f->RotateTo_Fixed(f->rotX, f->rotY, static_cast<int64_t>(part->angle) * 65536);
    }
}
