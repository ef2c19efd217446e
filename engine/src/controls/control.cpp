// Helpers shared by the controls.
#include "controls/control.h"

#include <cstdlib>

#include "base/geometry.h"
#include "core/message.h"
#include "kestro/animation_kinds.h"

void KESTRO_PostControlCode(KESTRO_BFRAME* control, int code) {
    if (!control->parent) return;
    auto* toParent = new KESTRO_MSG;
    toParent->code = code;
    toParent->info = new KESTRO_MSGINFO_FRAME(control->frameId);
    control->parent->AddMsg_unity(toParent);
    auto* toSelf = new KESTRO_MSG;
    toSelf->code = code;
    toSelf->info = new KESTRO_MSGINFO_FRAME(KESTRO_SENDER_SELF);
    control->AddMsg_unity(toSelf);
}

void KESTRO_SetIntVariant(KESTRO_VARIANT* value, int32_t v) {
    if (!value) return;
    value->Clear();
    auto* data = static_cast<int32_t*>(std::malloc(sizeof(int32_t)));
    *data = v;
    value->type = 0;
    value->data = data;
}

VX_RECT_FIXED KESTRO_RectInParent(KESTRO_FRAME* frame) {
    QVX_MATRIX_FIXED local;
    frame->GetRelativeMatrix(&local);
    VX_RECT_FIXED r;
    KESTRO_TransformRectBounds(local, frame->frameRect, &r);
    return r;
}

void KESTRO_MoveFrameBy(KESTRO_FRAME* frame, int64_t dy, int64_t z) {
    frame->MoveTo_Fixed(frame->x, frame->y + dy, z);
}

namespace {

// The owner's animation of that name and class, ended and sent to (a, b) in the given time, or a
// new one from the target's state, named and added to the owner; aimed at the target.
template <class Anim, class T>
Anim* ReuseTo(KESTRO_BFRAME* owner, const char* name, KESTRO_FRAME* target, T a, T b, int ms) {
    auto* anim = dynamic_cast<Anim*>(owner->GetAnimation(name));
    if (anim) {
        anim->End();
        anim->SetDuration(ms);
        anim->SetTo(a, b);
    } else {
        anim = new Anim;
        anim->Init(target, a, b, ms, owner);
        anim->SetIdname(name);
        owner->AddAnimation(anim);
    }
    anim->SetTarget(target);
    return anim;
}

} // namespace

KESTRO_MOVE_ANIM* KESTRO_ReuseMove(KESTRO_BFRAME* owner, const char* name, KESTRO_FRAME* target,
                                   int x, int y, int ms) {
    return ReuseTo<KESTRO_MOVE_ANIM>(owner, name, target, x, y, ms);
}

KESTRO_SCALE_ANIM* KESTRO_ReuseScale(KESTRO_BFRAME* owner, const char* name, KESTRO_FRAME* target,
                                     float sx, float sy, int ms) {
    return ReuseTo<KESTRO_SCALE_ANIM>(owner, name, target, sx, sy, ms);
}
