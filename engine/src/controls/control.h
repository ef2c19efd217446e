// What the controls share: their parts are direct children found by reserved name, they report
// changes to their parent and to themselves, and they change state through animations that they
// make on first use and reuse by name afterwards.
#pragma once

#include <cstdint>

#include "kestro/bframe.h"
#include "kestro/types.h"

class KESTRO_MOVE_ANIM;
class KESTRO_SCALE_ANIM;

// The direct child of that name when it is of class T, else null.
template <class T> T* KESTRO_FindPart(KESTRO_BFRAME* control, const char* name) {
    return dynamic_cast<T*>(control->GetChildFrame(name));
}

// Posts the code to the control's parent (sender = the control's frame ID) and queues it to the
// control itself (sender -1); nothing without a parent.
void KESTRO_PostControlCode(KESTRO_BFRAME* control, int code);

// A variant of type 0 holding one int.
void KESTRO_SetIntVariant(KESTRO_VARIANT* value, int32_t v);

// The frame's rectangle in its parent's coordinates (16.16), through its local matrix.
VX_RECT_FIXED KESTRO_RectInParent(KESTRO_FRAME* frame);

// Moves the frame by dy (16.16), x kept, at depth z.
void KESTRO_MoveFrameBy(KESTRO_FRAME* frame, int64_t dy, int64_t z);

// The owner's move animation of that name, ended and given a new duration and end point, or a
// new one made from the target's position and added to the owner; either way aimed at the target
// and not yet played.
KESTRO_MOVE_ANIM* KESTRO_ReuseMove(KESTRO_BFRAME* owner, const char* name, KESTRO_FRAME* target,
                                   int x, int y, int ms);
// The same for a scale animation to the factors (sx, sy).
KESTRO_SCALE_ANIM* KESTRO_ReuseScale(KESTRO_BFRAME* owner, const char* name, KESTRO_FRAME* target,
                                     float sx, float sy, int ms);
