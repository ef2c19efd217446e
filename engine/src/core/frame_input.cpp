// KESTRO_FRAME: hit tests and keys.
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"
#include "render/graphics.h"

namespace {

// Selects which of the five setters Record and RecordOnSurface call, one setter per kind.
enum class Hit { LeftDown, LeftUp, RightDown, RightUp, Move };

void Record(QVXUI_MouseAction* tracker, Hit kind, KESTRO_FRAME* f) {
    switch (kind) {
    case Hit::LeftDown:
        tracker->SetLButtonDownFrame(f);
        break;
    case Hit::LeftUp:
        tracker->SetLButtonUpFrame(f);
        break;
    case Hit::RightDown:
        tracker->SetRButtonDownFrame(f);
        break;
    case Hit::RightUp:
        tracker->SetRButtonUpFrame(f);
        break;
    case Hit::Move:
        tracker->SetHitFrame(f);
        break;
    }
}

void RecordOnSurface(QVX_Graphics* surface, Hit kind, KESTRO_FRAME* f) {
    switch (kind) {
    case Hit::LeftDown:
        surface->SetLButtonDownFrame(f);
        break;
    case Hit::LeftUp:
        surface->SetLButtonUpFrame(f);
        break;
    case Hit::RightDown:
        surface->SetRButtonDownFrame(f);
        break;
    case Hit::RightUp:
        surface->SetRButtonUpFrame(f);
        break;
    case Hit::Move:
        surface->SetMouseMoveFrame(f);
        break;
    }
}

// Mode 1 tests and takes the event; 0 tests on behalf of a child that took it; 2 and 3 do not
// test. A hit is recorded with the parent's tracker, and in mode 1 with the surface's too.
int HitTest(KESTRO_FRAME* f, int x, int y, int mode, Hit kind) {
    // Modes 2 and above, a disabled frame, an own sprite with life 0 or less, or a point outside
    // the frame's transformed quad all give 0. The quad is the corners from the last CalRectInfo,
    // so a frame moved since then is still hit where it was drawn.
    if (mode >= 2 || !f->enabled || (f->ownSprite && f->ownSprite->life <= 0) ||
        !f->PtInFramerect(x, y))
        return 0;
    // The parent's tracker is told in both modes 0 and 1; a frame with no parent or no tracker
    // records nothing there but can still return 1.
    if (f->parent && f->parent->mouseAction) Record(f->parent->mouseAction, kind, f);
    if (mode == 1 && f->surface) RecordOnSurface(f->surface, kind, f);
    return 1;
}

} // namespace

// Each button handler returns 1 on a hit and 0 otherwise; they differ only in the setter they
// reach.
int KESTRO_FRAME::OnLButtonDown(int px, int py, int mode) {
    return HitTest(this, px, py, mode, Hit::LeftDown);
}

int KESTRO_FRAME::OnLButtonUP(int px, int py, int mode) {
    return HitTest(this, px, py, mode, Hit::LeftUp);
}

int KESTRO_FRAME::OnRButtonDown(int px, int py, int mode) {
    return HitTest(this, px, py, mode, Hit::RightDown);
}

int KESTRO_FRAME::OnRButtonUP(int px, int py, int mode) {
    return HitTest(this, px, py, mode, Hit::RightUp);
}

int KESTRO_FRAME::OnMouseMove(int px, int py, int mode) {
    return HitTest(this, px, py, mode, Hit::Move);
}

// The wheel is never taken here: 0 whatever the arguments.
int KESTRO_FRAME::OnMouseWheel(unsigned int, short, int, int, int) {
    return 0;
}

int KESTRO_FRAME::OnKeyDown(unsigned short, unsigned int, unsigned int) {
    // Returns -1 for every key, a value unlike the 0 and 1 the mouse handlers give.
    return -1;
}
