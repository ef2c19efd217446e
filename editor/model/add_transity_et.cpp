// CAddTransityET: outlines of a transition state's parts.
#include "editor/model/add_transity_et.h"

#include "core/sprite_wrappers.h"
#include "editor/model/edit_overlay.h"
#include "kestro/bframe.h"
#include "kestro/transity.h"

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

void CAddTransityET::DrawOverlay() {
    if (!surface || !StateAlive()) return;
    KESTRO_EditOverlay dc(surface);
    dc.SetPen(EDIT_GREEN, 3);
    // The parts are relative to the form's place on the canvas, in whole pixels.
    const int ox = static_cast<int>(container->worldMatrix.m[8] >> 16);
    const int oy = static_cast<int>(container->worldMatrix.m[9] >> 16);
    for (int i = 0; i < state->list.used; i++) {
        KESTRO_TRANSITY_PART* part = state->GetPart(i);
        if (!part) continue;
        const int xy[8] = {ox + part->left, oy + part->top,   ox + part->right,
                           oy + part->top,  ox + part->right, oy + part->bottom,
                           ox + part->left, oy + part->bottom};
        dc.Polyline(xy, 4, true);
    }
}
