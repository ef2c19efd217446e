// KESTRO_BFRAME: the prepare pass of a container, its clip mask and depth order.
#include <cstdint>
#include <limits>
#include <vector>

#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/graphics.h"

void KESTRO_BFRAME::ChildPrepareDraw(int force) {
    PushParentMaskThreshold();
    PrepareAndRenderItems(force);
    // The children draw under the clip's mask.
    PushClipMask(0);
    if (childTransformDirty && (frameFlags & KESTRO_FF_DEPTH_ORDER)) SortChildrenByDepth();
    children.PrepareDraw(force);
    if (parent) parent->DrawUseAlphamaskStep();
}

// Children with smaller Z go first, so they are drawn first and hit last. A selection sort that
// swaps: for each slot, the later child with the smallest depth strictly below its own (the first
// of equal ones) changes places with it.
void KESTRO_BFRAME::SortChildrenByDepth() {
    int64_t ex, ey, eyeZ;
    KESTRO_Get3DLookat(&ex, &ey, &eyeZ);
    int n = children.used;
    std::vector<int64_t> depth(n, std::numeric_limits<int64_t>::max());
    for (int i = 0; i < n; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(children.sprites[i]);
        if (!sp) continue;
        KESTRO_FRAME* f = sp->frame;
        if (f->worldMatrix.is3d) {
            int64_t cx = f->frameRect.right / 2, cy = f->frameRect.bottom / 2, cz = 0;
            f->worldMatrix.TransformPoint_3d(cx, cy, cz, nullptr);
            depth[i] = cz;
        } else {
            depth[i] = eyeZ;
        }
    }
    for (int i = 0; i < n; i++) {
        int best = i;
        for (int j = i + 1; j < n; j++)
            if (depth[j] < depth[best]) best = j;
        if (best == i) continue;
        std::swap(depth[i], depth[best]);
        std::swap(children.sprites[i], children.sprites[best]);
        if (children.sprites[i]) children.sprites[i]->index = i;
        if (children.sprites[best]) children.sprites[best]->index = best;
        children.SlotsMoved(i);
    }
}

void KESTRO_BFRAME::SetDrawUseAlphamask(int steps) {
    alphaMaskActive = 1;
    if (surface) {
        alphaMaskStart = static_cast<int16_t>(surface->GetMaskId());
        if (alphaMaskSteps == 0) surface->forceMasked++;
    }
    alphaMaskSteps = static_cast<int16_t>(steps);
}

void KESTRO_BFRAME::DrawUseAlphamaskStep() {
    if (alphaMaskActive <= 0) return;
    alphaMaskSteps--;
    if (alphaMaskSteps != 0) return;
    if (surface) {
        surface->PushCommand(3); // end of the alpha-mask scope
        surface->forceMasked--;
    }
    alphaMaskActive = 0;
}

void KESTRO_BFRAME::Draw() {
    children.RenderAll();
}
