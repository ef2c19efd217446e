// KESTRO_BFRAME: pointer events travel down to the children topmost first, and keys to the
// children that take keys.
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"

namespace {

enum class Event { LeftDown, LeftUp, RightDown, RightUp, Move };

bool Refuses(const KESTRO_BFRAME* c) {
    return !c->enabled || (c->ownSprite && c->ownSprite->life <= 0);
}

// The child's handler of the event (its own class's).
int ChildEvent(KESTRO_FRAME* f, Event e, int x, int y, int mode) {
    switch (e) {
    case Event::LeftDown:
        return f->OnLButtonDown(x, y, mode);
    case Event::LeftUp:
        return f->OnLButtonUP(x, y, mode);
    case Event::RightDown:
        return f->OnRButtonDown(x, y, mode);
    case Event::RightUp:
        return f->OnRButtonUP(x, y, mode);
    case Event::Move:
        return f->OnMouseMove(x, y, mode);
    }
    return 0;
}

// The container hit as a plain frame.
int OwnHit(KESTRO_BFRAME* c, Event e, int x, int y, int mode) {
    switch (e) {
    case Event::LeftDown:
        return c->KESTRO_FRAME::OnLButtonDown(x, y, mode);
    case Event::LeftUp:
        return c->KESTRO_FRAME::OnLButtonUP(x, y, mode);
    case Event::RightDown:
        return c->KESTRO_FRAME::OnRButtonDown(x, y, mode);
    case Event::RightUp:
        return c->KESTRO_FRAME::OnRButtonUP(x, y, mode);
    case Event::Move:
        return c->KESTRO_FRAME::OnMouseMove(x, y, mode);
    }
    return 0;
}

void ClearRecord(QVXUI_MouseAction* t, Event e) {
    switch (e) {
    case Event::LeftDown:
        t->SetLButtonDownFrame(nullptr);
        break;
    case Event::LeftUp:
        t->SetLButtonUpFrame(nullptr);
        break;
    case Event::RightDown:
        t->SetRButtonDownFrame(nullptr);
        break;
    case Event::RightUp:
        t->SetRButtonUpFrame(nullptr);
        break;
    case Event::Move:
        t->SetHitFrame(nullptr);
        break;
    }
}

void Track(QVXUI_MouseAction* t, Event e, int x, int y) {
    switch (e) {
    case Event::LeftDown:
        t->OnLButtonDown(x, y);
        break;
    case Event::LeftUp:
        t->OnLButtonUp(x, y);
        break;
    case Event::RightDown:
        t->OnRButtonDown(x, y);
        break;
    case Event::RightUp:
        t->OnRButtonUp(x, y);
        break;
    case Event::Move:
        t->OnMouseMove(x, y);
        break;
    }
}

// Children are walked topmost (last slot) first, fetched by slot each time. Once one took the
// event, the rest get mode 2 so that their trackers still see it.
int Dispatch(KESTRO_BFRAME* c, Event e, int x, int y, int mode) {
    if (Refuses(c)) return 0;
    if (c->mouseAction) ClearRecord(c->mouseAction, e);
    int taken = 0;
    if (mode == 2) {
        for (int i = c->children.used - 1; i >= 0; i--)
            if (KESTRO_FRAME* child = c->GetChildByIndex(i)) ChildEvent(child, e, x, y, 2);
    } else if (mode == 3 || (c->clipOn && !c->PtInCliprect(x, y))) {
        // Outside the clip: only children not clipped by this container can be hit, and the
        // container itself is not.
        for (int i = c->children.used - 1; i >= 0; i--) {
            KESTRO_FRAME* child = c->GetChildByIndex(i);
            if (!child) continue;
            if (taken)
                ChildEvent(child, e, x, y, 2);
            else if (child->clippedByParent)
                taken = ChildEvent(child, e, x, y, 3) != 0;
            else
                taken = ChildEvent(child, e, x, y, 1) != 0 || ChildEvent(child, e, x, y, 3) != 0;
        }
    } else {
        for (int i = c->children.used - 1; i >= 0; i--) {
            KESTRO_FRAME* child = c->GetChildByIndex(i);
            if (!child) continue;
            if (taken) {
                ChildEvent(child, e, x, y, 2);
            } else if (ChildEvent(child, e, x, y, 1)) {
                taken = 1;
                // The container is hit on behalf of its child, at its parent's level only.
                OwnHit(c, e, x, y, 0);
            }
        }
        if (!taken) taken = OwnHit(c, e, x, y, 1);
    }
    if (c->mouseAction) Track(c->mouseAction, e, x, y);
    return taken;
}

} // namespace

int KESTRO_BFRAME::OnLButtonDown(int px, int py, int mode) {
    return Dispatch(this, Event::LeftDown, px, py, mode);
}

int KESTRO_BFRAME::OnLButtonUP(int px, int py, int mode) {
    return Dispatch(this, Event::LeftUp, px, py, mode);
}

int KESTRO_BFRAME::OnRButtonDown(int px, int py, int mode) {
    return Dispatch(this, Event::RightDown, px, py, mode);
}

int KESTRO_BFRAME::OnRButtonUP(int px, int py, int mode) {
    return Dispatch(this, Event::RightUp, px, py, mode);
}

int KESTRO_BFRAME::OnMouseMove(int px, int py, int mode) {
    return Dispatch(this, Event::Move, px, py, mode);
}

// No tracker sees the wheel: the first child, topmost first, that takes it ends the walk.
int KESTRO_BFRAME::OnMouseWheel(unsigned int keys, short delta, int px, int py, int) {
    if (Refuses(this)) return 0;
    for (int i = children.used - 1; i >= 0; i--) {
        KESTRO_FRAME* child = GetChildByIndex(i);
        if (child && child->OnMouseWheel(keys, delta, px, py, 1)) return 1;
    }
    return 0;
}

// Keys pass only through containers that take keys, to their children that take keys.
int KESTRO_BFRAME::OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) {
    if (Refuses(this) || !(frameFlags & KESTRO_FF_KEYS)) return 0;
    for (int i = children.used - 1; i >= 0; i--) {
        KESTRO_FRAME* child = GetChildByIndex(i);
        if (child && (child->frameFlags & KESTRO_FF_KEYS)) child->OnKeyDown(key, flags, down);
    }
    return KESTRO_FRAME::OnKeyDown(key, flags, down);
}
