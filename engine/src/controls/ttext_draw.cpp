// KESTRO_TTEXT: the prepare pass (clip mask and text entry) and the caret's dirty area.
#include <algorithm>

#include "base/geometry.h"
#include "kestro/bframe.h"
#include "kestro/ttext.h"
#include "render/graphics.h"
#include "render/text_engine.h"

namespace {

bool ContainsCorners(KESTRO_FRAME* ancestor, const VX_POINT_FIXED corners[4]) {
    for (int i = 0; i < 4; i++)
        if (!ancestor->PtInFramerect(static_cast<int>(corners[i].x >> 16),
                                     static_cast<int>(corners[i].y >> 16)))
            return false;
    return true;
}

} // namespace

// The text is drawn through a rectangle mask whenever its clip is not a plain rectangle on the
// surface, or an ancestor's clip that is one does not hold the whole frame.
int KESTRO_TTEXT::TextClipNeedsMask() {
    if (surface && surface->forceMasked > 0) return 1;
    if (worldMatrix.is3d) return 1;
    int64_t angle, sx, sy;
    worldMatrix.GetScaleRotate(angle, sx, sy);
    if (angle % (360 * 65536) != 0) return 1;
    if (!clippedByParent || !parent || !parent->clipNeedsMask) return 0;
    for (KESTRO_FRAME* a = parent; a && a->clipActive; a = a->parent) {
        if (a->clipOn && !ContainsCorners(a, corners)) return 1;
        if (!a->clippedByParent) break;
    }
    return 0;
}

void KESTRO_TTEXT::ChildPrepareDraw(int changed) {
    if (changed) {
        clipNeedsMask = TextClipNeedsMask();
        // The text covers the clip area: post it now and keep it, so the next change posts it
        // again as the old area.
        if (!KESTRO_RectEmpty(clipBounds)) {
            if (dirtyRect.left == KESTRO_RECT_UNSET)
                dirtyRect = clipBounds;
            else
                MergeOldDirtyRect(&clipBounds);
            if (surface) surface->AddDirtyArea(clipBounds);
        }
    }
    PushParentMaskThreshold();
    PrepareAndRenderItems(changed);
    PushClipMask(1);

    if ((text || caretShown == 1) && surface) {
        // With a shadow, the first entry is the shadow pass.
        surface->PushText(this);
        if (effectKind != 0) {
            surface->PushShadowCommand(this);
            int16_t kind = effectKind;
            effectKind = 0;
            surface->PushText(this);
            effectKind = kind;
        }
    }

    if (parent) parent->DrawUseAlphamaskStep();
}

void KESTRO_TTEXT::SetCursorDirty() {
    QVX_TextEngine* e = SelectFont();
    if (!e || !surface) return;
    int step = e->GetRowStep(this);
    if (step == -1) return;
    // The caret's top and bottom, on whole pixels, carried onto the surface.
    int64_t x0 = (static_cast<int64_t>(caretPos.x) >> 16) * 65536;
    int64_t y0 = (static_cast<int64_t>(caretPos.y) >> 16) * 65536;
    int64_t x1 = x0;
    int64_t y1 = ((static_cast<int64_t>(caretPos.y) + step) >> 16) * 65536;
    worldMatrix.TransformPoint(x0, y0);
    worldMatrix.TransformPoint(x1, y1);
    int left = static_cast<int>(std::min(x0, x1) >> 16);
    int right = static_cast<int>(std::max(x0, x1) >> 16);
    int top = static_cast<int>(std::min(y0, y1) >> 16);
    int bottom = static_cast<int>(std::max(y0, y1) >> 16);
    surface->AddDirtyArea(VX_RECT_INT(left, top, right, bottom));
}
