// CAddTransityET: outlines of a transition state's parts.
#include "editor/model/add_transity_et.h"

#include <algorithm>
#include <cstdint>

#include "core/sprite_wrappers.h"
#include "editor/model/edit_overlay.h"
#include "kestro/bframe.h"
#include "kestro/transity.h"
#include "render/graphics.h"

CAddTransityET::CAddTransityET(QVX_Graphics* device, int ms, KESTRO_BFRAME* form,
                               CMgrSprite* chosen)
    : CET_UIEDIT(device), duration(ms), state(chosen) {
    container = form;
}

// A state deleted in the transition dialog must not be drawn: it is looked for among the states
// of the form's transitions before every use.
bool CAddTransityET::StateAlive() const {
    if (!state || !container) return false;
    for (int i = 0; i < container->animations.used; i++) {
        auto* sp = dynamic_cast<KESTRO_ANIMATIONSP*>(container->animations.GetSprite(i));
        auto* transition = sp ? dynamic_cast<KESTRO_TRANSITY_ANIM*>(sp->animation) : nullptr;
        if (!transition) continue;
        for (int k = 0; k < transition->states.used; k++)
            if (transition->GetState(k) == state) return true;
    }
    return false;
}

namespace {

constexpr int kPenWidth = 3;
// Part coordinates come from files: sums are held well inside int, which keeps an axis-aligned
// outline's pixels on the canvas as they are.
constexpr int64_t kCoordLimit = int64_t{1} << 30;

int Coord(int origin, int32_t offset) {
    return static_cast<int>(std::clamp(int64_t{origin} + offset, -kCoordLimit, kCoordLimit));
}

// The parts are relative to the form's place on the canvas, in whole pixels.
void FormOrigin(const KESTRO_BFRAME* form, int* x, int* y) {
    *x = static_cast<int>(form->worldMatrix.m[8] >> 16);
    *y = static_cast<int>(form->worldMatrix.m[9] >> 16);
}

bool Empty(const VX_RECT_INT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Same(const VX_RECT_INT& a, const VX_RECT_INT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void Post(QVX_Graphics* device, const VX_RECT_INT& r) {
    if (!device || Empty(r)) return;
    device->AddDirtyRect(r.left, r.top, r.right, r.bottom);
    device->ClipDirtyRect();
}

} // namespace

void CAddTransityET::DrawOverlay() {
    if (!surface || !StateAlive()) return;
    KESTRO_EditOverlay dc(surface);
    dc.SetPen(EDIT_GREEN, kPenWidth);
    int ox = 0, oy = 0;
    FormOrigin(container, &ox, &oy);
    for (int i = 0; i < state->list.used; i++) {
        KESTRO_TRANSITY_PART* part = state->GetPart(i);
        if (!part) continue;
        const int left = Coord(ox, part->left), top = Coord(oy, part->top);
        const int right = Coord(ox, part->right), bottom = Coord(oy, part->bottom);
        const int xy[8] = {left, top, right, top, right, bottom, left, bottom};
        dc.Polyline(xy, 4, true);
    }
}

VX_RECT_INT CAddTransityET::OutlineArea() const {
    VX_RECT_INT area;
    if (!surface || !StateAlive()) return area;
    int ox = 0, oy = 0;
    FormOrigin(container, &ox, &oy);
    // A wide pen reaches past the corner points by half its width.
    const int reach = kPenWidth / 2 + 1;
    bool first = true;
    for (int i = 0; i < state->list.used; i++) {
        const KESTRO_TRANSITY_PART* part = state->GetPart(i);
        if (!part) continue;
        const int left = Coord(ox, part->left), top = Coord(oy, part->top);
        const int right = Coord(ox, part->right), bottom = Coord(oy, part->bottom);
        VX_RECT_INT r(std::min(left, right) - reach, std::min(top, bottom) - reach,
                      std::max(left, right) + reach + 1, std::max(top, bottom) + reach + 1);
        if (first) {
            area = r;
            first = false;
            continue;
        }
        area.left = std::min(area.left, r.left);
        area.top = std::min(area.top, r.top);
        area.right = std::max(area.right, r.right);
        area.bottom = std::max(area.bottom, r.bottom);
    }
    return area;
}

void CAddTransityET::UpdateOverlay(QVX_Graphics* device) {
    VX_RECT_INT now = OutlineArea();
    if (Same(now, posted)) return;
    Post(device, posted);
    Post(device, now);
    posted = now;
}

void CAddTransityET::LeaveOverlay() {
    Post(surface, posted);
    posted = VX_RECT_INT();
}
