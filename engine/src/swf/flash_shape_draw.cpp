// Shape drawing: world transforms, bounds, point mapping and scale-9 classification. The hand
// over to the rasteriser is PrepareShapeFills (flash_shape_paint.cpp).
#include <algorithm>
#include <cstring>
#include <optional>

#include "base/fixed.h"
#include "swf/flash_place.h"
#include "swf/flash_shape.h"

// Characters that do not override these hooks draw, classify and bound nothing, and they report
// zero frames.
void CBasicFlashShape::BindToFrame(CPlaceObject2*, KESTRO_BFRAME*) {}
void CBasicFlashShape::Draw9(QVX_Raster*, CPlaceObject2*, const FLASH_MATRIX*, const FLASH_MATRIX*,
                             const FLASH_CXFORM*) {}
void CBasicFlashShape::Classify9(CPlaceObject2*, const FLASH_MATRIX*, const VX_RECT_INT&) {}
void CBasicFlashShape::Draw(QVX_Raster*, CPlaceObject2*, const FLASH_MATRIX*, const FLASH_CXFORM*) {
}
void CBasicFlashShape::SetParentPlacement(CPlaceObject2*) {}
void CBasicFlashShape::GetBounds(QVX_Raster*, CPlaceObject2*, const FLASH_MATRIX*,
                                 const FLASH_CXFORM*) {}
void CBasicFlashShape::GotoFrame(uint32_t) {}
uint32_t CBasicFlashShape::GetFrameCount() {
    return 0;
}

// The minima start above the maxima, so BoundsEmpty holds. GrowBounds with an empty other leaves
// the bounds unchanged.
void CBasicFlashShape::ResetBounds() {
    xMin = yMin = SWF_BOUNDS_EMPTY_MIN;
    xMax = yMax = SWF_BOUNDS_EMPTY_MAX;
}

void CBasicFlashShape::GrowBounds(const CBasicFlashShape& o) {
    xMin = std::min(xMin, o.xMin);
    yMin = std::min(yMin, o.yMin);
    xMax = std::max(xMax, o.xMax);
    yMax = std::max(yMax, o.yMax);
}

// All four corners of the twip rectangle are mapped, because rotation or skew can put the extreme
// at any corner. The bounds are reset first so only these corners count.
void CFlashShape::ComputeBounds(const FLASH_MATRIX& m) {
    const int64_t xs[4] = {boundsXMin, boundsXMax, boundsXMax, boundsXMin};
    const int64_t ys[4] = {boundsYMin, boundsYMin, boundsYMax, boundsYMax};
    ResetBounds();
    for (int i = 0; i < 4; i++) {
        int64_t x = FX_Add(FX_Add(FX_Mul(m.a, xs[i]), FX_Mul(m.c, ys[i])), FX_Mul(m.tx, 256));
        int64_t y = FX_Add(FX_Add(FX_Mul(m.b, xs[i]), FX_Mul(m.d, ys[i])), FX_Mul(m.ty, 256));
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
}

// This is ready only after a refresh under the same kind of transform, either both null or equal
// transforms with the same hasAdd and hasMult flags. A null against a non-null transform never
// matches.
bool CFlashShape::RefreshedFor(const FLASH_CXFORM* cx) const {
    if (!coloursRefreshed || refreshedWithCxform != (cx != nullptr)) return false;
    return !cx || (SWF_SameCxform(*cx, refreshedCxform) && cx->hasAdd == refreshedCxform.hasAdd &&
                   cx->hasMult == refreshedCxform.hasMult);
}

void CFlashShape::RefreshColours(const FLASH_CXFORM* cx) {
    // The draw colours are the read ones through the transform, so they only change with it.
    if (RefreshedFor(cx)) return;
    coloursRefreshed = true;
    refreshedWithCxform = cx != nullptr;
    if (cx) refreshedCxform = *cx;
    auto refresh = [cx](const FLASH_COLOR& read, FLASH_COLOR& draw) {
        if (read.alpha != -1) draw = cx ? SWF_Transformed(read, *cx) : read;
    };
    for (auto& g : groups) {
        for (FLASH_FILLSTYLE& f : g->fills) {
            // An alpha of -1 marks a colour that was never read, and such fills are skipped
            // entirely.
            if (f.color.alpha == -1) continue;
            refresh(f.color, f.drawColor);
            if (!cx || !f.gradient || (f.type != 0x10 && f.type != 0x12)) continue;
            // The ramp is rebuilt only when the transform changes.
            if (f.gradientWork && SWF_SameCxform(f.gradientWork->lastCxform, *cx)) continue;
            f.gradientWork = std::make_unique<FLASH_GRADIENT>(*f.gradient);
            f.preparedRamp = nullptr; // the new copy may take the old one's place in memory
            for (FLASH_COLOR& c : f.gradientWork->ramp) c.ApplyColorTransform(*cx);
            f.gradientWork->lastCxform = *cx;
        }
        for (FLASH_LINESTYLE& l : g->lines) refresh(l.color, l.drawColor);
    }
}

// A null matrix matches only Unmapped. Unknown, which scale-9 mapping leaves behind, matches
// nothing, so the next plain draw remaps the points. The projective terms are compared only when
// the matrix is projective.
bool CFlashShape::MappedWith(const FLASH_MATRIX* m) const {
    if (!m) return mapped == Mapped::Unmapped;
    if (mapped != Mapped::ByMatrix) return false;
    const FLASH_MATRIX& w = mappedWith;
    if (m->a != w.a || m->b != w.b || m->c != w.c || m->d != w.d || m->tx != w.tx ||
        m->ty != w.ty || m->projective != w.projective)
        return false;
    return !m->projective || std::memcmp(m->m, w.m, sizeof(w.m)) == 0;
}

void CFlashShape::TransformPoints(const FLASH_MATRIX* m, const FLASH_CXFORM* cx) {
    // The points only change with the matrix.
    if (!MappedWith(m)) {
        for (auto& p : paths) {
            // CopyPoints restarts the transformed points from the read ones, so mappings never
            // compound. With a null matrix they stay as read.
            p->CopyPoints();
            if (!m) continue;
            for (FLASH_PATHPOINT& pt : p->transformed) {
                m->TransformPoint(pt.x, pt.y);
                pt.y &= ~63; // quarter pixels, the rasteriser's sub-rows
            }
        }
        mapped = m ? Mapped::ByMatrix : Mapped::Unmapped;
        if (m) mappedWith = *m;
    }
    RefreshColours(cx);
}

// Region codes 1 to 9 run row by row and select nine[code - 1]. Code 3, top right, for example,
// takes nine[2].
void CFlashShape::TransformPoints9(const FLASH_MATRIX nine[9], const FLASH_CXFORM* cx) {
    mapped = Mapped::Unknown;
    for (auto& p : paths) {
        p->CopyPoints();
        for (size_t i = 0; i < p->transformed.size(); i++) {
            // Points that never got a region (on a grid line, or not classified) go with the
            // centre patch.
            int code = i < p->regionCodes.size() ? p->regionCodes[i] : 0;
            const FLASH_MATRIX& m = nine[code >= 1 && code <= 9 ? code - 1 : 4];
            FLASH_PATHPOINT& pt = p->transformed[i];
            m.TransformPoint(pt.x, pt.y);
            // As in TransformPoints, a y of 4660 drops to 4608, the multiple of 64 below it.
            pt.y &= ~63;
        }
    }
    RefreshColours(cx);
}

// Points are mapped to grid space with the world matrix, or only translated when the matrix has no
// scale or rotation. They are written into transformed, which is why the mapping becomes Unknown.
void CFlashShape::ClassifyScale9Regions(const FLASH_MATRIX& m, const VX_RECT_INT& grid) {
    mapped = Mapped::Unknown;
    const bool plain = !m.hasScale && !m.hasRotate;
    for (auto& p : paths) {
        p->CopyPoints();
        p->AllocRegionCodes();
        for (size_t i = 0; i < p->points.size(); i++) {
            int64_t x = p->points[i].x;
            int64_t y = p->points[i].y;
            int64_t X = plain ? FX_Add(x, m.tx) : FX_Add(FX_Mul2Shr(m.a, x, m.c, y), m.tx);
            int64_t Y = plain ? FX_Add(y, m.ty) : FX_Add(FX_Mul2Shr(m.b, x, m.d, y), m.ty);
            p->transformed[i].x = static_cast<int32_t>(X);
            p->transformed[i].y = static_cast<int32_t>(Y);
            // A point exactly on a grid line gets -1 and keeps whatever code AllocRegionCodes gave
            // it. A point above top and right of right gets row 0, column 2, and so code 0 * 3 + 2
            // + 1 = 3.
            int row = Y < grid.top                      ? 0
                      : Y > grid.top && Y < grid.bottom ? 1
                      : Y > grid.bottom                 ? 2
                                                        : -1;
            int col = X < grid.left                     ? 0
                      : X > grid.left && X < grid.right ? 1
                      : X > grid.right                  ? 2
                                                        : -1;
            if (row >= 0 && col >= 0) p->regionCodes[i] = row * 3 + col + 1;
        }
    }
}

// Only a placement with its own matrix is drawn. The fills read the transformed points and the
// draw colours, so the bounds and points are prepared first.
void CFlashShape::Draw(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                       const FLASH_CXFORM* cxform) {
    if (!placement || !placement->matrix) return;
    std::optional<FLASH_MATRIX> m = placement->matrix;
    std::optional<FLASH_CXFORM> cx = placement->cxform;
    placement->GetWorldTransform(m, cx, matrix, cxform);
    if (raster && !cx) SWF_UseRasterAlpha(raster);
    ComputeBounds(*m);
    TransformPoints(&*m, cx ? &*cx : nullptr);
    PrepareShapeFills(raster, *m, cx ? &*cx : nullptr, nullptr);
}

void CFlashShape::GetBounds(QVX_Raster*, CPlaceObject2*, const FLASH_MATRIX*, const FLASH_CXFORM*) {
    // A shape's bounds are those of its last draw.
}

// The colour transform is computed here only to satisfy GetWorldTransform and is then dropped.
// Classification needs only the world matrix.
void CFlashShape::Classify9(CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                            const VX_RECT_INT& grid) {
    if (!placement || !placement->matrix) return;
    std::optional<FLASH_MATRIX> m = placement->matrix;
    std::optional<FLASH_CXFORM> cx;
    placement->GetWorldTransform(m, cx, matrix, nullptr);
    ComputeBounds(*m);
    ClassifyScale9Regions(*m, grid);
}

// The centre matrix, world[4], gives the bounds and is the matrix the fills use for gradients and
// bitmaps.
void CFlashShape::Draw9(QVX_Raster* raster, CPlaceObject2* placement, const FLASH_MATRIX* matrix,
                        const FLASH_MATRIX* nine, const FLASH_CXFORM* cxform) {
    if (!placement || !placement->matrix || !matrix || !nine) return;
    FLASH_MATRIX world[9];
    std::optional<FLASH_CXFORM> cx = placement->cxform;
    placement->GetWorldTransform9(cx, *matrix, nine, cxform, world);
    if (raster && !cx) SWF_UseRasterAlpha(raster);
    ComputeBounds(world[4]);
    TransformPoints9(world, cx ? &*cx : nullptr);
    PrepareShapeFills(raster, world[4], cx ? &*cx : nullptr, world);
}
