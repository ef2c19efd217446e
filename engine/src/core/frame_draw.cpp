// KESTRO_FRAME: change marking, dirty rectangles and the prepare pass.
#include <algorithm>

#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"
#include "render/graphics.h"

// SetIsTransform(0) also clears childTransformDirty on this frame, because both flags take t;
// ancestors keep their marks until their own prepare pass clears them.
void KESTRO_FRAME::SetIsTransform(int t) {
    // Only the first change since the last prepare walks up and tells the surface.
    if (!transformDirty && t == 1) {
        if (parent) parent->SetIsChildTransform();
        if (surface) surface->SetDirty(1);
    }
    transformDirty = childTransformDirty = t;
}

void KESTRO_FRAME::SetIsChildTransform() {
    // Every ancestor up to the root is marked, including this frame, even when one is already
    // marked, so a prepare pass from the top can find each subtree that holds a change.
    for (KESTRO_FRAME* f = this; f; f = f->parent) f->childTransformDirty = 1;
}

static bool RectSetAndNotEmpty(const VX_RECT_INT& r) {
    // A rect counts only when its left is not the unset marker and it has nonzero width and
    // height; for example {left 5, right 5} is rejected, while a reversed rect still passes.
    return r.left != KESTRO_RECT_UNSET && r.left != r.right && r.top != r.bottom;
}

void KESTRO_FRAME::Set_DirtyRect() {
    if (!surface || !RectSetAndNotEmpty(dirtyRect)) return;
    surface->AddDirtyArea(dirtyRect);
}

void KESTRO_FRAME::MergeOldDirtyRect(VX_RECT_INT* r) {
    // Grows dirtyRect to the box around both rects: {0,0,10,10} merged with {5,-2,20,8} gives left
    // 0, top -2, right 20, bottom 10. The shown callers copy instead when dirtyRect is unset, so
    // the marker never takes part in the min and max.
    dirtyRect.top = std::min(dirtyRect.top, r->top);
    dirtyRect.left = std::min(dirtyRect.left, r->left);
    dirtyRect.bottom = std::max(dirtyRect.bottom, r->bottom);
    dirtyRect.right = std::max(dirtyRect.right, r->right);
}

void KESTRO_FRAME::PfDirtyRect() {
    if (!parent || !RectSetAndNotEmpty(dirtyRect)) return;
    // An unset parent rect is replaced outright, because merging would take the marker value into
    // the minimum.
    if (parent->dirtyRect.left == KESTRO_RECT_UNSET)
        parent->dirtyRect = dirtyRect;
    else
        parent->MergeOldDirtyRect(&dirtyRect);
}

int KESTRO_FRAME::PrepareDraw(int force, int* changed) {
    // A dying frame reports success without touching flags, rects or children.
    if (Dying()) return 1;
    // alwaysPrepare passes downward and stays set; nothing here clears it.
    if (parent && parent->alwaysPrepare) alwaysPrepare = 1;
    // The area the frame covered until now.
    if (transformDirty) Set_DirtyRect();
    if (force || transformDirty) {
        // A forced pass also sets both flags, so *changed reports 1 for it.
        transformDirty = childTransformDirty = 1;
        compute_matrix();
        // The reset must come before ChildPrepareDraw(1), since items merge their new areas into
        // dirtyRect, which PfDirtyRect then passes to the parent.
        dirtyRect.left = KESTRO_RECT_UNSET;
        CalRectInfo();
        ChildPrepareDraw(1);
        PfDirtyRect();
    } else {
        if (alwaysPrepare) {
            compute_matrix();
            CalRectInfo();
        }
        ChildPrepareDraw(0);
    }
    if (changed) *changed = transformDirty;
    transformDirty = childTransformDirty = 0;
    return 1;
}

void KESTRO_FRAME::ChildPrepareDraw(int force) {
    PushParentMaskThreshold();
    PrepareAndRenderItems(force);
    if (parent) parent->DrawUseAlphamaskStep();
}

void KESTRO_FRAME::PushParentMaskThreshold() {
    if (parent && surface)
        surface->PushMaskThreshold(parent->alphaMaskActive ? parent->alphaMaskStart
                                                           : parent->maskId);
}

void KESTRO_FRAME::PrepareAndRenderItems(int force) {
    if (force)
        items.PrepareDraw(1);
    else if (alwaysPrepare)
        items.PrepareDraw(0);
    items.RenderAll();
    // The shadow command is queued first, then the items render a second time with effectKind at
    // 0, which is restored afterwards, so anything reading it during that pass sees 0.
    if (effectKind != 0) {
        if (surface) surface->PushShadowCommand(this);
        int16_t kind = effectKind;
        effectKind = 0;
        items.RenderAll();
        effectKind = kind;
    }
}

void KESTRO_FRAME::PushClipMask(int mode) {
    if (!clipNeedsMask || !surface) return;
    if (clipOn) {
        // The new mask is pushed as nested when the parent already clips or the surface forces
        // masking, and the parent's mask id goes with it.
        int nested = (parent && parent->clipActive) || surface->forceMasked > 0;
        surface->PushRectMask(clipCorners, nested, parent ? parent->maskId : -1, clipBounds, mode);
        maskId = surface->GetMaskId();
    } else if (clipActive && parent) {
        // Without its own clip, a frame under an active inherited clip reuses the parent's mask
        // id.
        maskId = parent->maskId;
    }
    surface->PushMaskThreshold(maskId);
}
