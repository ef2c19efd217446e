// KESTRO_FRAME_ITEM: the prepare pass (matrix, colour, screen bounds, clip decision, dirty area)
// and the queuing of its draw entry.
#include <algorithm>

#include "base/fixed.h"
#include "base/geometry.h"
#include "core/frame_item.h"
#include "kestro/bframe.h"
#include "render/gitem.h"
#include "render/graphics.h"

void KESTRO_FRAME_ITEM::PrepareDraw(short force) {
    ComputeTransform();
    // Only a forced pass adds the dirty area, and with merge 1 it also grows the frame's
    // dirtyRect, which the frame's own forced prepare has just reset.
    if (force) SetDirtyRect(1);
}

void KESTRO_FRAME_ITEM::ComputeTransform() {
    // Without a frame, the local matrix and own colour terms are used as world values directly.
    if (!frame) {
        GetRelativeMatrix(&matrix);
        worldAlpha = cxform[0];
        for (int i = 0; i < 7; i++) worldCx[i] = cxform[i + 1];
        CalnRWidthHeight();
        return;
    }
    // Rescaling comes before the local matrix is built, so the matrix already uses the new scale.
    if (fixToFrame) FixScaleToFrame();
    QVX_MATRIX_FIXED local;
    GetRelativeMatrix(&local);
    // Same order as compute_matrix uses for frames: the item's local transform, then the frame's
    // world matrix.
    matrix = local * frame->worldMatrix;

    // The item's own terms apply first, the frame's after them.
    KESTRO_ComposeCxform(cxform, frame->worldAlpha, frame->worldCx, worldAlpha, worldCx);
    CalnRWidthHeight();
}

// Floor of the extremes; right and bottom always one pixel further.
static VX_RECT_INT FloorBounds(const VX_POINT_FIXED p[4]) {
    // Example: a maximum x of 10.5 px gives right 11, and exactly 10.0 also gives 11; the
    // arithmetic shift floors negatives, so -0.5 gives -1.
    int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; i++) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return VX_RECT_INT(static_cast<int32_t>(minX >> 16), static_cast<int32_t>(minY >> 16),
                       static_cast<int32_t>((maxX >> 16) + 1),
                       static_cast<int32_t>((maxY >> 16) + 1));
}

// The shown part's corners through m.
static void SourceCorners(const QVX_MATRIX_FIXED& m, const GRAPHICS_EXTINFO* source,
                          VX_POINT_FIXED out[4]) {
    // A null source gives four equal corners at the translation, which FloorBounds still turns
    // into a 1 by 1 pixel rect.
    int64_t w = source ? FX_Mul(source->width, 65536) : 0;
    int64_t h = source ? FX_Mul(source->height, 65536) : 0;
    const int64_t xs[4] = {0, w, w, 0}, ys[4] = {0, 0, h, h};
    for (int i = 0; i < 4; i++) {
        out[i].x = xs[i];
        out[i].y = ys[i];
        m.TransformPoint(out[i].x, out[i].y);
    }
}

void KESTRO_FRAME_ITEM::CalnRWidthHeight() {
    VX_POINT_FIXED corners[4];
    SourceCorners(matrix, source, corners);
    bounds = FloorBounds(corners);
    CalBeBoundRect();
    // The vertical extent is kept before ClipBounds trims bounds, and DecideClip gets the
    // unclipped corners.
    keptTop = bounds.top;
    keptBottom = bounds.bottom;
    DecideClip(corners);
    ClipBounds();
}

void KESTRO_FRAME_ITEM::CalBeBoundRect() {
    // -65536 in left means no effect bounds; only effectKind 1 on the frame computes them.
    effectBounds.left = -65536;
    if (!frame || frame->effectKind != 1) return;
    QVX_MATRIX_FIXED moved = matrix;
    // m[8] and m[9] hold the translation, so the effect offset moves the shown part without
    // changing its shape.
    moved.m[8] = FX_Add(moved.m[8], FX_Mul(frame->effectDx, 65536));
    moved.m[9] = FX_Add(moved.m[9], FX_Mul(frame->effectDy, 65536));
    VX_POINT_FIXED corners[4];
    SourceCorners(moved, source, corners);
    VX_RECT_INT r = FloorBounds(corners);
    int blur = frame->effectBlur;
    // Example: corners bounding {10,10,20,20} with effectBlur 3 give {7,7,23,23}.
    effectBounds = VX_RECT_INT(r.left - blur, r.top - blur, r.right + blur, r.bottom + blur);
}

// The item must draw through the clip mask when a clip that needs a mask does not hold it
// wholly.
void KESTRO_FRAME_ITEM::DecideClip(const VX_POINT_FIXED corners[4]) {
    isClip = 0;
    if (surface && surface->forceMasked > 0) {
        // Forced masking on the surface makes every item clip, whatever its position.
        isClip = 1;
        return;
    }
    if (!frame || !frame->clippedByParent) return;
    // A parentClip item starts its test one level up, at the parent's clip.
    KESTRO_FRAME* f = parentClip ? frame->parent : frame;
    if (!f || !f->clipNeedsMask) return;
    // The walk goes up while clips are active; each frame with its own clip tests the four
    // corners, truncated to pixels, and any corner outside forces the mask. It stops where a frame
    // is not clipped by its parent.
    for (; f && f->clipActive; f = f->parent) {
        if (f->clipOn) {
            for (int i = 0; i < 4; i++) {
                int px = static_cast<int>(corners[i].x >> 16);
                int py = static_cast<int>(corners[i].y >> 16);
                if (!f->PtInCliprect(px, py)) {
                    isClip = 1;
                    return;
                }
            }
        }
        if (!f->clippedByParent) return;
    }
}

void KESTRO_FRAME_ITEM::ClipBounds() {
    if (!frame) return;
    const VX_RECT_INT* clip = nullptr;
    // The clip chosen matches DecideClip: the parent's bounds for a parentClip item, otherwise the
    // frame's own, and only when that clip is active.
    if (parentClip) {
        KESTRO_FRAME* p = frame->parent;
        if (p && p->clipActive && frame->clippedByParent) clip = &p->clipBounds;
    } else if (frame->clipActive) {
        clip = &frame->clipBounds;
    }
    if (!clip) return;
    KESTRO_IntersectRect(&bounds, clip);
    // Effect bounds are trimmed only when they exist, so the -65536 marker is never intersected.
    if (effectBounds.left != -65536) KESTRO_IntersectRect(&effectBounds, clip);
}

void KESTRO_FRAME_ITEM::SetDirtyRect(int merge) {
    VX_RECT_INT area = bounds;
    // The area covers both the item and its effect, so a moved shadow repaints too.
    if (effectBounds.left != -65536) KESTRO_UnionRect(&area, &effectBounds);
    if (KESTRO_RectEmpty(area)) return;
    // The surface gets the area on every non-empty call; only merge 1 with a frame also grows the
    // frame's rect.
    if (surface) surface->AddDirtyArea(area);
    if (!merge || !frame) return;
    if (frame->dirtyRect.left == KESTRO_RECT_UNSET)
        frame->dirtyRect = area;
    else
        frame->MergeOldDirtyRect(&area);
}

void KESTRO_FRAME_ITEM::Draw() {
    // A fully clipped item, whose bounds are empty, or one without a graphic queues nothing.
    if (KESTRO_RectEmpty(bounds) || !item) return;
    // The draw entry is queued with the matrix translation and this item.
    item->PrepareDraw(matrix.m[8], matrix.m[9], this);
}
