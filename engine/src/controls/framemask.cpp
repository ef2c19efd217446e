// KESTRO_FRAMEMASK: writes its mask while its parent prepares, then opens the parent's
// alpha-mask scope for the siblings that follow.
#include "kestro/framemask.h"

#include "base/fixed.h"
#include "base/geometry.h"
#include "core/sprite_wrappers.h"
#include "kestro/bframe.h"
#include "render/graphics.h"

KESTRO_FRAMEMASK::KESTRO_FRAMEMASK() {
    frameType = KESTRO_FRAMETYPE_MASK;
}

KESTRO_FRAMEMASK::~KESTRO_FRAMEMASK() = default;

void KESTRO_FRAMEMASK::AddMaskPt(double px, double py) {
    maskPoints.push_back({px, py});
}

void KESTRO_FRAMEMASK::ClearMaskPt() {
    maskPoints.clear();
}

void KESTRO_FRAMEMASK::ChildPrepareDraw(int force) {
    // A count below 1 (a count read from a file may be negative) would open a scope that never
    // closes: the frame stays inert.
    if (maskCount <= 0 || !surface) return;
    QVX_Graphics* g = surface;
    if (parent && !parent->alphaMaskActive) g->PushMaskThreshold(parent->maskId);
    g->SetMaskBuilding(1);
    int nested = parent && parent->clipActive ? 1 : 0;
    int parentId = parent ? parent->maskId : -1;
    switch (maskKind) {
    case 1: {
        VX_RECT_INT bound;
        if (clipActive)
            bound = clipBounds;
        else
            KESTRO_BoundPoints(corners, 4, &bound);
        g->PushRectMask(corners, nested, parentId, bound, 2);
        break;
    }
    case 2:
        // The items draw into the mask as they would draw into the pixels.
        PrepareAndRenderItems(force);
        break;
    case 3: {
        // Fewer than three points enclose nothing: the mask stays empty.
        if (maskPoints.size() < 3) break;
        std::vector<VX_POINT_FIXED> points(maskPoints.size());
        for (size_t i = 0; i < maskPoints.size(); ++i) {
            points[i].x = FX_FromDouble(maskPoints[i].x * 65536.0);
            points[i].y = FX_FromDouble(maskPoints[i].y * 65536.0);
            worldMatrix.TransformPoint(points[i].x, points[i].y);
        }
        VX_RECT_INT bound;
        if (clipActive)
            bound = clipBounds;
        else
            KESTRO_BoundPoints(points.data(), static_cast<int>(points.size()), &bound);
        g->PushPolygonMask(points.data(), static_cast<int>(points.size()), nested, parentId, bound,
                           2);
        break;
    }
    default:
        break;
    }
    g->SetMaskBuilding(0);
    g->PushMaskThreshold(g->GetMaskId());
    if (!parent) return;
    if (maskKind == 2) g->PushCommand(2);
    parent->SetDrawUseAlphamask(maskCount);
}
