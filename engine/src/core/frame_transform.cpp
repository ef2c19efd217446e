// KESTRO_FRAME: world matrix, world colour, screen corners and the clip state.
#include "core/frame_transform.h"

#include <cstdlib>

#include "base/fixed.h"
#include "base/geometry.h"
#include "kestro/bframe.h"
#include "kestro/frame.h"

// The 2D local matrix: scale and rotation about the origin point, which lands on the position.
void KESTRO_FRAME::GetRelativeMatrix(QVX_MATRIX_FIXED* m) {
    QVX_MATRIX_FIXED r;
    // The pivot is scaled and rotated first, then subtracted from the position, so it lands on
    // (x,y): with scale 2, no rotation, pivot x 10 and x 100, the translation is 80 and the pivot
    // draws at 10 * 2 + 80 = 100.
    r.makeMatrix(0, 0, scaleX, scaleY, rotZ);
    int64_t ox = oriX, oy = oriY;
    r.TransformPoint(ox, oy);
    *m = QVX_MATRIX_FIXED();
    m->makeMatrix(FX_Sub(x, ox), FX_Sub(y, oy), scaleX, scaleY, rotZ);
}

void KESTRO_FRAME::compute_matrix() {
    QVX_MATRIX_FIXED local;
    // Mode 1 applies the same pivot rule in 3D; mode 2 takes externalMatrix as it is, with no
    // pivot or position.
    if (mode3D == 1) {
        QVX_MATRIX_FIXED r;
        r.makeMatrix_3d(0, 0, 0, scaleX, scaleY, scaleZ, rotX, rotY, rotZ);
        int64_t ox = oriX, oy = oriY, oz = oriZ;
        r.TransformPoint_3d(ox, oy, oz, nullptr);
        local.makeMatrix_3d(FX_Sub(x, ox), FX_Sub(y, oy), FX_Sub(z, oz), scaleX, scaleY, scaleZ,
                            rotX, rotY, rotZ);
    } else if (mode3D == 2) {
        local = externalMatrix;
    } else {
        GetRelativeMatrix(&local);
    }
    // The parent's world matrix and colour are read as they stand, so the parent must be computed
    // earlier in the same pass for the result to be current.
    worldMatrix = parent ? local * parent->worldMatrix : local;

    // The frame's own colour terms apply first, the parent's after them.
    if (!parent) {
        worldAlpha = cxform[0];
        for (int i = 0; i < 7; i++) worldCx[i] = cxform[i + 1];
        return;
    }
    KESTRO_ComposeCxform(cxform, parent->worldAlpha, parent->worldCx, worldAlpha, worldCx);
}

void KESTRO_FRAME::CalRectAndRotateRect(QVX_MATRIX_FIXED* m, VX_RECT_INT* r, VX_POINT_FIXED* out,
                                        VX_RECT_INT* bounds) {
    // Whole-pixel rect edges are scaled into 16.16 before transforming.
    VX_RECT_FIXED fr;
    fr.left = FX_Mul(r->left, 65536);
    fr.top = FX_Mul(r->top, 65536);
    fr.right = FX_Mul(r->right, 65536);
    fr.bottom = FX_Mul(r->bottom, 65536);
    KESTRO_TransformRectCorners(*m, fr, out, bounds);
}

static int32_t CeilPixel(int64_t v) {
    // Rounds up to whole pixels: 10.0 gives 10, 10.25 gives 11, and -0.5 gives 0.
    return static_cast<int32_t>((v >> 16) + ((v & 0xFFFF) ? 1 : 0));
}

void KESTRO_FRAME::CalRectInfo() {
    KESTRO_TransformRectCorners(worldMatrix, frameRect, corners);

    if (frameFlags & KESTRO_FF_CLIP_IN_PARENT) {
        // The clip as set is in the parent's space: bring it into the frame's own pixels.
        QVX_MATRIX_FIXED rel, inv;
        GetRelativeMatrix(&rel);
        rel.Invert(inv);
        // Only the two set corners go through the inverse; left and top are floored and right and
        // bottom raised so partial pixels stay inside.
        int64_t x1 = FX_Mul(clipRectSet.left, 65536), y1 = FX_Mul(clipRectSet.top, 65536);
        int64_t x2 = FX_Mul(clipRectSet.right, 65536), y2 = FX_Mul(clipRectSet.bottom, 65536);
        inv.TransformPoint(x1, y1);
        inv.TransformPoint(x2, y2);
        clipRect = VX_RECT_INT(static_cast<int32_t>(x1 >> 16), static_cast<int32_t>(y1 >> 16),
                               CeilPixel(x2), CeilPixel(y2));
    }

    // Both flags are recomputed from scratch each call, so a clip turned off or a parent clip lost
    // does not linger.
    clipActive = 0;
    clipNeedsMask = 0;
    const bool inherits = parent && parent->clipActive && clippedByParent;
    if (clipOn) {
        CalRectAndRotateRect(&worldMatrix, &clipRect, clipCorners, &clipBounds);
        clipActive = 1;
        // The frame's own clip is narrowed to the parent's screen box, while clipCorners keep the
        // frame's own quad.
        if (inherits) KESTRO_IntersectRect(&clipBounds, &parent->clipBounds);
    } else if (inherits) {
        clipActive = 1;
        clipBounds = parent->clipBounds;
        clipRect = parent->clipRect;
        // A frame without its own clip takes the parent's clip whole, corners included, so hit
        // tests against the clip use the parent's shape.
        for (int i = 0; i < 4; i++) clipCorners[i] = parent->clipCorners[i];
    }
    if (!clipActive) return;

    const int parentNeeds = parent ? parent->clipNeedsMask : 0;
    bool axisAligned;
    if (worldMatrix.is3d) {
        axisAligned = false;
    } else {
        int64_t angle, sx, sy;
        worldMatrix.GetScaleRotate(angle, sx, sy);
        // Only a rotation that is a whole multiple of 360 degrees in 16.16 counts as aligned; 90 *
        // 65536 leaves a remainder, so a 90 or 180 degree clip needs a mask.
        axisAligned = angle % (360 * 65536) == 0;
    }
    // An aligned own clip, or none, takes on whether the parent needs a mask.
    clipNeedsMask = (clipOn && !axisAligned) ? 1 : parentNeeds;
}

void KESTRO_FRAME::SetOri(int64_t ox, int64_t oy, int64_t oz) {
    // Moves the pivot and the position together, so the picture stays where it is.
    if (mode3D == 0) {
        QVX_MATRIX_FIXED r;
        r.makeMatrix(0, 0, scaleX, scaleY, rotZ);
        // Example: scale 1 and no rotation, moving the pivot from (0,0) to (10,5) moves x and y by
        // (10,5); at scale 2 they move by (20,10).
        int64_t dx = FX_Sub(ox, oriX), dy = FX_Sub(oy, oriY);
        r.TransformPoint(dx, dy);
        oriX = ox;
        oriY = oy;
        x = FX_Add(x, dx);
        y = FX_Add(y, dy);
    } else {
        QVX_MATRIX_FIXED r;
        if (mode3D == 1)
            r.makeMatrix_3d(0, 0, 0, scaleX, scaleY, scaleZ, rotX, rotY, rotZ);
        else
            r = externalMatrix;
        int64_t dx = FX_Sub(ox, oriX), dy = FX_Sub(oy, oriY), dz = FX_Sub(oz, oriZ);
        r.TransformPoint_3d(dx, dy, dz, nullptr);
        oriX = ox;
        oriY = oy;
        oriZ = oz;
        x = FX_Add(x, dx);
        y = FX_Add(y, dy);
        z = FX_Add(z, dz);
    }
    // The next prepare pass recomputes the matrix and repaints both the old and the new areas.
    SetIsTransform(1);
}

int KESTRO_FRAME::PtInFramerect(int px, int py) {
    // Uses the corners from the last CalRectInfo, so tests reflect the last prepared position.
    return KESTRO_PtInQuad(px, py, corners);
}

int KESTRO_FRAME::PtInCliprect(int px, int py) {
    return KESTRO_PtInQuad(px, py, clipCorners);
}

void KESTRO_ScreenToLocal(double& x, double& y, const KESTRO_FRAME* frame) {
    // A 3D frame projects the point with z starting at 0 instead of inverting the matrix.
    if (frame->worldMatrix.is3d) {
        double z = 0;
        KESTRO_Project2DTo3D(&frame->worldMatrix, &x, &y, &z);
        return;
    }
    QVX_MATRIX_FIXED inv;
    frame->worldMatrix.Invert(inv);
    // The point goes through 16.16 and back, so the local result is exact only to 1/65536 of a
    // unit.
    int64_t fx = FX_FromUnits(x), fy = FX_FromUnits(y);
    inv.TransformPoint(fx, fy);
    x = static_cast<double>(fx) / 65536.0;
    y = static_cast<double>(fy) / 65536.0;
}
