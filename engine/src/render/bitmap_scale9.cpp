// QVX_Graphics: the nine patch mappings of a scale-9 item. Border pieces keep their source size
// on screen whatever the item's scale; only the middle row and column stretch.
#include <algorithm>
#include <cmath>

#include "base/fixed.h"
#include "base/geometry.h"
#include "base/trig.h"
#include "kestro/matrix.h"
#include "render/graphics.h"

namespace {

// Scale, then rotation by whole degrees, then translation (16.16 in, 24.8 translation out).
// The scale stays with its own axis: x' = a x + c y with a = cos sx, c = sin sy, as the item's
// own matrix places it.
FLASH_MATRIX PatchTransform(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t angle) {
    FLASH_MATRIX f;
    f.tx = x >> 8;
    f.ty = y >> 8;
    double degrees = static_cast<double>(angle >> 16);
    int64_t sn = KESTRO_SinDeg_fixed(degrees), cs = KESTRO_CosDeg_fixed(degrees);
    f.a = FX_MulShr(cs, sx);
    f.c = FX_MulShr(sn, sy);
    f.b = FX_Neg(FX_MulShr(sn, sx));
    f.d = FX_MulShr(cs, sy);
    f.hasScale = f.hasRotate = 1;
    return f;
}

// Whole-pixel box of mapped points: floor of the minimum, the maximum rounded up.
VX_RECT_INT PixelBox(const VX_POINT_FIXED* p, int n) {
    int64_t minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    auto up = [](int64_t v) { return (v >> 16) + ((v & 0xFFFF) ? 1 : 0); };
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30));
    };
    return VX_RECT_INT(clamp(minX >> 16), clamp(minY >> 16), clamp(up(maxX)), clamp(up(maxY)));
}

bool Singular(const FLASH_MATRIX& f) {
    if (f.projective) return false;
    return FX_Sub(FX_Mul(f.a, f.d), FX_Mul(f.b, f.c)) == 0;
}

} // namespace

int QVX_Graphics::ComputeScale9Patches(const VX_RECT_INT& grid, VX_RECT_INT bounds[9],
                                       FLASH_MATRIX matrices[9], const QVX_MATRIX_FIXED& m, int w,
                                       int h) {
    int drawable = 0;
    const int64_t L = FX_Shl(grid.left, 16), T = FX_Shl(grid.top, 16);
    if (!m.is3d) {
        int64_t tx, ty, angle, sx, sy;
        m.GetScaleRotateTrans(tx, ty, angle, sx, sy);
        int64_t wm = FX_Sub(FX_Sub(FX_Mul(sx, w), L), FX_Shl(w - grid.right, 16));
        int64_t hm = FX_Sub(FX_Sub(FX_Mul(sy, h), T), FX_Shl(h - grid.bottom, 16));
        // A middle without width or height has nothing to stretch.
        int64_t mx = grid.right != grid.left ? FX_Div(wm, grid.right - grid.left) : 0;
        int64_t my = grid.bottom != grid.top ? FX_Div(hm, grid.bottom - grid.top) : 0;
        const int64_t xs[3] = {0, L, FX_Add(L, wm)}, ys[3] = {0, T, FX_Add(T, hm)};
        const int64_t scaleX[3] = {65536, mx, 65536}, scaleY[3] = {65536, my, 65536};
        QVX_MATRIX_FIXED rotation;
        rotation.makeMatrix(0, 0, 65536, 65536, angle);
        for (int i = 0; i < 9; ++i) {
            QVX_PATCH_RECT p = QVX_Scale9PatchRect(grid, w, h, i);
            int64_t ox = xs[p.col], oy = ys[p.row];
            rotation.TransformPoint(ox, oy);
            matrices[i] =
                PatchTransform(FX_Add(ox, tx), FX_Add(oy, ty), scaleX[p.col], scaleY[p.row], angle);
            int64_t pw = FX_Shl(p.w, 16), ph = FX_Shl(p.h, 16);
            VX_POINT_FIXED c[4] = {{0, 0}, {pw, 0}, {pw, ph}, {0, ph}};
            for (VX_POINT_FIXED& pt : c) matrices[i].TransformPoint_fixed(pt.x, pt.y);
            bounds[i] = PixelBox(c, 4);
            if (p.w > 0 && p.h > 0 && !Singular(matrices[i])) drawable |= 1 << i;
        }
        return drawable;
    }

    // 3D: the item's corners in 3D units, without projection.
    int64_t corner[4][3];
    const int64_t cx[4] = {0, FX_Shl(w, 16), FX_Shl(w, 16), 0};
    const int64_t cy[4] = {0, 0, FX_Shl(h, 16), FX_Shl(h, 16)};
    for (int i = 0; i < 4; ++i) {
        corner[i][0] = cx[i];
        corner[i][1] = cy[i];
        corner[i][2] = 0;
        m.TransformPoint_3d(corner[i][0], corner[i][1], corner[i][2], nullptr);
    }
    // Unit vectors along the top and left edges, in pixels.
    double e1[3], e3[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = FX_ToDouble(FX_Sub(corner[1][k], corner[0][k]));
        e3[k] = FX_ToDouble(FX_Sub(corner[3][k], corner[0][k]));
    }
    float len1sq = static_cast<float>(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    float len3sq = static_cast<float>(e3[0] * e3[0] + e3[1] * e3[1] + e3[2] * e3[2]);
    if (!(len1sq > 0) || !(len3sq > 0) || !std::isfinite(len1sq) || !std::isfinite(len3sq))
        return 0;
    double inv1 = KESTRO_FastInvSqrt(len1sq), inv3 = KESTRO_FastInvSqrt(len3sq);
    double len1 = len1sq * inv1, len3 = len3sq * inv3;
    const double s[4] = {0, static_cast<double>(grid.left), len1 - (w - grid.right), len1};
    const double t[4] = {0, static_cast<double>(grid.top), len3 - (h - grid.bottom), len3};

    // Lattice point (s, t), projected; false when it lies at or behind the eye.
    auto lattice = [&](int si, int ti, VX_POINT_FIXED& out) {
        int64_t p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = FX_Add(corner[0][k],
                          FX_FromDouble((s[si] * e1[k] * inv1 + t[ti] * e3[k] * inv3) * 65536.0));
        if (!KESTRO_InFrontOfEye(p[2])) return false;
        KESTRO_Project3DTo2D(&p[0], &p[1], &p[2]);
        out.x = p[0];
        out.y = p[1];
        return true;
    };
    for (int i = 0; i < 9; ++i) {
        QVX_PATCH_RECT p = QVX_Scale9PatchRect(grid, w, h, i);
        matrices[i].Identity();
        bounds[i] = VX_RECT_INT();
        if (p.w <= 0 || p.h <= 0) continue;
        VX_POINT_FIXED quad[4];
        if (!lattice(p.col, p.row, quad[0]) || !lattice(p.col + 1, p.row, quad[1]) ||
            !lattice(p.col + 1, p.row + 1, quad[2]) || !lattice(p.col, p.row + 1, quad[3]))
            continue;
        if (!matrices[i].SetRectToQuad(quad, 0, 0, p.w, p.h)) continue;
        bounds[i] = PixelBox(quad, 4);
        drawable |= 1 << i;
    }
    return drawable;
}
