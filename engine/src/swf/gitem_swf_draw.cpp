// The SWF drawing drawn for one draw entry: rejection, the mapping from movie twips to the
// screen, the raster's destination, and the scale-9 patch matrices in 2D and 3D.
#include <algorithm>
#include <cmath>

#include "base/fixed.h"
#include "base/geometry.h"
#include "render/bitmap_sampler.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "swf/gitem_swf.h"

namespace {

bool OutsideClip(const VX_RECT_INT& b, const QVX_Graphics& g) {
    return b.right < g.dirtyLeft || b.left > g.dirtyRight || b.bottom < g.dirtyTop ||
           b.top > g.dirtyBottom;
}

// The device's clip rectangle (its dirty rectangle, which the raster reads from its target)
// narrowed to the entry's bound for one draw, and put back when the draw ends.
class ClipScope {
public:
    ClipScope(QVX_Graphics& device, const VX_RECT_INT& bound)
        : g(device), kept(g.dirtyLeft, g.dirtyTop, g.dirtyRight, g.dirtyBottom) {
        Set(VX_RECT_INT(std::max(kept.left, bound.left), std::max(kept.top, bound.top),
                        std::min(kept.right, bound.right), std::min(kept.bottom, bound.bottom)));
    }
    ~ClipScope() { Set(kept); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    bool Empty() const { return g.dirtyLeft >= g.dirtyRight || g.dirtyTop >= g.dirtyBottom; }

private:
    void Set(const VX_RECT_INT& r) {
        g.dirtyLeft = r.left;
        g.dirtyTop = r.top;
        g.dirtyRight = r.right;
        g.dirtyBottom = r.bottom;
        if (QVX_RASTER_TARGET* t = g.rasterTarget) {
            t->dirtyLeft = r.left;
            t->dirtyTop = r.top;
            t->dirtyRight = r.right;
            t->dirtyBottom = r.bottom;
        }
    }

    QVX_Graphics& g;
    VX_RECT_INT kept;
};

// A map that flattens the plane onto a line (or worse) shows nothing.
bool Singular(const FLASH_MATRIX& m) {
    if (!m.projective) return FX_Sub(FX_Mul(m.a, m.d), FX_Mul(m.b, m.c)) == 0;
    const double* n = m.m;
    double det = n[0] * (n[4] * n[8] - n[5] * n[7]) - n[1] * (n[3] * n[8] - n[5] * n[6]) +
                 n[2] * (n[3] * n[7] - n[4] * n[6]);
    return !(std::isfinite(det) && det != 0);
}

// Item pixels (16.16 in, 24.8 translation) to the screen: a 2D entry matrix as it is, a 3D one
// as the projective map of the item's box onto its projected corners. False when a corner lies
// at or behind the eye, or the map has no area.
bool EntryMapping(const QVX_MATRIX_FIXED& e, int64_t w, int64_t h, FLASH_MATRIX& out) {
    if (!e.is3d) {
        out.SetFromMatrix(e);
        return !Singular(out);
    }
    const int64_t xs[4] = {0, w, w, 0};
    const int64_t ys[4] = {0, 0, h, h};
    VX_POINT_FIXED quad[4];
    for (int i = 0; i < 4; i++)
        if (!KESTRO_ProjectItemPoint(e, xs[i], ys[i], quad[i])) return false;
    return out.SetRectToQuad(quad, 0, 0, w / 65536.0, h / 65536.0) != 0 && !Singular(out);
}

// The raster's destination for the entry: the span-table column, and what it reads.
void ChooseDestination(QVX_Graphics& g, QVX_Raster& r, const QVX_DRAWITEM& e) {
    if (e.effectKind != 0) {
        r.spanColumn = KESTRO_SPAN_SHADOW;
        r.shadowLayer = g.shadowLayerId;
        VX_RECT_INT& s = g.shadowBounds;
        s.left = std::min(s.left, std::max(e.effectBound.left, g.dirtyLeft));
        s.top = std::min(s.top, std::max(e.effectBound.top, g.dirtyTop));
        s.right = std::max(s.right, std::min(e.effectBound.right, g.dirtyRight));
        s.bottom = std::max(s.bottom, std::min(e.effectBound.bottom, g.dirtyBottom));
    } else if (e.maskBuilding) {
        r.maskId = e.maskId;
        r.spanColumn = e.clip ? KESTRO_SPAN_MASK_NESTED : KESTRO_SPAN_MASK_WRITE;
    } else {
        r.spanColumn = e.clip ? KESTRO_SPAN_MASKED : KESTRO_SPAN_DRAW;
    }
}

} // namespace

void QVX_Graphics_SwfItem::Draw(QVX_Graphics* device, QVX_DRAWITEM* e) {
    if (!device || !e || !device->raster) return;
    const VX_RECT_INT& tested = e->effectKind == 1 ? e->effectBound : e->bound;
    if (OutsideClip(tested, *device) || e->cxform.multA == 0) return;
    QVX_Raster& r = *device->raster;
    r.globalAlpha = 256;
    FLASH_MATRIX toScreen;
    if (!EntryMapping(e->matrix, extentW, extentH, toScreen)) return;
    FLASH_MATRIX base;
    QVX_Raster::SetTwipsMatrix(FX_Neg(originX), FX_Neg(originY), base);
    SWF_ConcatMatrix(base, toScreen);
    r.cxform = e->cxform;
    FLASH_CXFORM cxform = e->cxform;

    ClipScope clip(*device, e->bound);
    if (clip.Empty()) return;
    int16_t keptColumn = r.spanColumn;
    ChooseDestination(*device, r, *e);

    CSwfParser& p = scene.parser;
    p.device = device;
    p.drawing = e;
    if (e->useScale9 && hasScale9 && DrawScale9(device, e))
        p.DrawDisplayList9(&r, &base, r.nineMatrices, &cxform);
    else if (param)
        p.PlayFrame(&r, &base, &cxform); // one movie frame per draw
    else
        p.DrawDisplayList(&r, &base, &cxform);
    p.device = nullptr;
    p.drawing = nullptr;
    r.spanColumn = keptColumn;
}

bool QVX_Graphics_SwfItem::DrawScale9(QVX_Graphics* device, QVX_DRAWITEM* e) {
    if (!device || !device->raster || !e || extentW <= 0 || extentH <= 0) return false;
    FLASH_MATRIX* nine = device->raster->nineMatrices;
    return e->matrix.is3d ? DrawScale9_3d(e->matrix, nine) : DrawScale9_2d(e->matrix, nine);
}

// Corners keep the movie's size at the corners of the scaled box, whose top-left lands on the
// matrix's translation; edges and centre scale about the movie's centre by the full scale.
bool QVX_Graphics_SwfItem::DrawScale9_2d(const QVX_MATRIX_FIXED& m, FLASH_MATRIX nine[9]) const {
    int64_t angle, sx, sy;
    m.GetScaleRotate(angle, sx, sy);
    int64_t sw = FX_MulShr(extentW, sx);
    int64_t sh = FX_MulShr(extentH, sy);
    int64_t gx = FX_Sub(sw, extentW) >> 1;
    int64_t gy = FX_Sub(sh, extentH) >> 1;
    QVX_MATRIX_FIXED rotate;
    rotate.makeRotate(angle);
    int64_t ox = FX_Neg(sw >> 1), oy = FX_Neg(sh >> 1);
    rotate.TransformPoint(ox, oy);
    ox = FX_Sub(ox, m.m[8]);
    oy = FX_Sub(oy, m.m[9]);

    // The movie's centre, measured from the origin the plain draw uses, so that at scale 1
    // every patch maps exactly like the plain draw.
    const int64_t cx = FX_Add(originX, extentW >> 1);
    const int64_t cy = FX_Add(originY, extentH >> 1);
    const int64_t px[3] = {FX_Sub(FX_Neg(cx), gx), FX_Neg(cx), FX_Sub(gx, cx)};
    const int64_t py[3] = {FX_Sub(FX_Neg(cy), gy), FX_Neg(cy), FX_Sub(gy, cy)};
    const int64_t scaleX[3] = {65536, sx, 65536};
    const int64_t scaleY[3] = {65536, sy, 65536};
    for (int k = 0; k < 9; k++) {
        int col = k % 3, row = k / 3;
        QVX_MATRIX_FIXED move, place;
        move.makeTrans(px[col], py[row]);
        place.makeMatrix(FX_Neg(ox), FX_Neg(oy), scaleX[col], scaleY[row], angle);
        nine[k].SetFromTwipsMatrix(move * place);
    }
    return true;
}

// The grid lines lie at the grid's margins measured along the item's transformed top and left
// edges; each patch maps its part of the item onto its projected quad.
bool QVX_Graphics_SwfItem::DrawScale9_3d(const QVX_MATRIX_FIXED& m, FLASH_MATRIX nine[9]) const {
    int64_t corner[4][3] = {{0, 0, 0}, {extentW, 0, 0}, {extentW, extentH, 0}, {0, extentH, 0}};
    for (auto& c : corner) m.TransformPoint_3d(c[0], c[1], c[2], nullptr);
    double u[3], v[3];
    for (int k = 0; k < 3; k++) {
        u[k] = FX_Sub(corner[1][k], corner[0][k]) / 65536.0;
        v[k] = FX_Sub(corner[3][k], corner[0][k]) / 65536.0;
    }
    float lu = static_cast<float>(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    float lv = static_cast<float>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // An edge of no length has no direction to measure the grid along.
    if (!(lu > 0) || !(lv > 0) || !std::isfinite(lu) || !std::isfinite(lv)) return false;
    double iu = KESTRO_FastInvSqrt(lu), iv = KESTRO_FastInvSqrt(lv);
    double w = extentW / 65536.0, h = extentH / 65536.0;
    // Fractions of the edges at the four grid lines.
    const double colAt[4] = {0, gridLeft * iu, 1 - iu * (w - gridRight), 1};
    const double rowAt[4] = {0, gridTop * iv, 1 - iv * (h - gridBottom), 1};

    int64_t grid[4][4][2]; // [row][column]: projected 16.16
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            int64_t p[3];
            for (int k = 0; k < 3; k++)
                p[k] = FX_Add(corner[0][k],
                              FX_FromDouble((u[k] * colAt[i] + v[k] * rowAt[j]) * 65536.0));
            if (!KESTRO_InFrontOfEye(p[2])) return false;
            KESTRO_Project3DTo2D(&p[0], &p[1], &p[2]);
            grid[j][i][0] = p[0];
            grid[j][i][1] = p[1];
        }

    const double xs[4] = {0, static_cast<double>(gridLeft), static_cast<double>(gridRight), w};
    const double ys[4] = {0, static_cast<double>(gridTop), static_cast<double>(gridBottom), h};
    FLASH_MATRIX twips;
    QVX_Raster::SetTwipsMatrix(FX_Neg(originX), FX_Neg(originY), twips);
    for (int k = 0; k < 9; k++) {
        int col = k % 3, row = k / 3;
        const int at[4][2] = {{row, col}, {row, col + 1}, {row + 1, col + 1}, {row + 1, col}};
        int64_t quad[4][3];
        for (int q = 0; q < 4; q++) {
            quad[q][0] = grid[at[q][0]][at[q][1]][0];
            quad[q][1] = grid[at[q][0]][at[q][1]][1];
            quad[q][2] = 0;
        }
        FLASH_MATRIX toQuad;
        // A patch of no area (a grid line on the movie's edge) holds no point: the whole
        // item's map stands in for it.
        if (!toQuad.SetRectToQuad3D(quad, xs[col], ys[row], xs[col + 1], ys[row + 1]) &&
            !EntryMapping(m, extentW, extentH, toQuad))
            return false;
        nine[k] = twips;
        SWF_ConcatMatrix(nine[k], toQuad);
    }
    return true;
}
