#include "base/geometry.h"

#include <algorithm>
#include <bit>

#include "base/fixed.h"

static int32_t CeilFixed(int64_t v) {
    return static_cast<int32_t>((v >> 16) + ((v & 0xFFFF) ? 1 : 0));
}

void KESTRO_BoundPoints(const VX_POINT_FIXED* points, int count, VX_RECT_INT* out) {
    *out = VX_RECT_INT();
    if (count <= 0) return;
    int64_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; i++) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    out->left = CeilFixed(minX);
    out->right = CeilFixed(maxX);
    out->top = CeilFixed(minY);
    out->bottom = CeilFixed(maxY);
}

void KESTRO_IntersectRect(VX_RECT_INT* r, const VX_RECT_INT* o) {
    if (o->left < r->right && r->left < o->right && o->top < r->bottom && r->top < o->bottom) {
        r->top = std::max(r->top, o->top);
        r->left = std::max(r->left, o->left);
        r->bottom = std::min(r->bottom, o->bottom);
        r->right = std::min(r->right, o->right);
    } else {
        *r = VX_RECT_INT();
    }
}

void KESTRO_UnionRect(VX_RECT_INT* r, const VX_RECT_INT* o) {
    if (KESTRO_RectEmpty(*r)) {
        *r = *o;
        return;
    }
    if (KESTRO_RectEmpty(*o)) return;
    r->top = std::min(r->top, o->top);
    r->left = std::min(r->left, o->left);
    r->bottom = std::max(r->bottom, o->bottom);
    r->right = std::max(r->right, o->right);
}

// The sign of the cross product (a - p) x (b - p): which side of the line from a to b the point
// lies on. Decided exactly for any 64-bit corners: a far corner's 64-bit product would wrap.
static int SideOfEdge(const VX_POINT_FIXED& a, const VX_POINT_FIXED& b, int64_t px, int64_t py) {
    using Wide = __int128;
    // Each difference needs 65 bits and each product fewer than 127; their difference could
    // need 128, so the products are compared instead.
    const Wide xy = (Wide{a.x} - px) * (Wide{b.y} - py);
    const Wide yx = (Wide{a.y} - py) * (Wide{b.x} - px);
    return xy > yx ? 1 : xy < yx ? -1 : 0;
}

int KESTRO_PtInQuad(int x, int y, const VX_POINT_FIXED* c) {
    // The point is taken as signed 16-bit pixels.
    int64_t px = static_cast<int64_t>(static_cast<int16_t>(x)) * 65536;
    int64_t py = static_cast<int64_t>(static_cast<int16_t>(y)) * 65536;
    int sign = 0;
    for (int i = 0; i < 4; i++) {
        const int s = SideOfEdge(c[i], c[(i + 1) & 3], px, py);
        // On the edge's line: outside. A quad without area (a frame not yet placed, or scaled
        // to nothing) holds no point.
        if (s == 0) return 0;
        if (i == 0)
            sign = s;
        else if (s != sign)
            return 0;
    }
    return 1;
}

void KESTRO_TransformRectCorners(const QVX_MATRIX_FIXED& m, const VX_RECT_FIXED& rect,
                                 VX_POINT_FIXED corners[4], VX_RECT_INT* bounds) {
    corners[0] = {rect.left, rect.top};
    corners[1] = {rect.right, rect.top};
    corners[2] = {rect.right, rect.bottom};
    corners[3] = {rect.left, rect.bottom};
    for (int i = 0; i < 4; i++) m.TransformPoint(corners[i].x, corners[i].y);
    if (bounds) KESTRO_BoundPoints(corners, 4, bounds);
}

void KESTRO_TransformRectBounds(const QVX_MATRIX_FIXED& m, const VX_RECT_FIXED& in,
                                VX_RECT_FIXED* out) {
    VX_POINT_FIXED c[4];
    KESTRO_TransformRectCorners(m, in, c);
    out->left = out->right = c[0].x;
    out->top = out->bottom = c[0].y;
    for (int i = 1; i < 4; i++) {
        out->left = std::min(out->left, c[i].x);
        out->right = std::max(out->right, c[i].x);
        out->top = std::min(out->top, c[i].y);
        out->bottom = std::max(out->bottom, c[i].y);
    }
}

double KESTRO_FastInvSqrt(float x) {
    int32_t i = std::bit_cast<int32_t>(x);
    float y = std::bit_cast<float>(0x5F3759DFu - static_cast<uint32_t>(i >> 1));
    long double ly = y;
    return static_cast<double>(ly * (1.5L - 0.5L * static_cast<long double>(x) * ly * ly));
}

void KESTRO_ComposeCxform(const int64_t own[8], int64_t outerAlpha, const int64_t outerCx[7],
                          int64_t& alpha, int64_t cx[7]) {
    alpha = FX_MulShr(own[0], outerAlpha);
    cx[0] = FX_Add(FX_MulShr(own[1], outerAlpha), outerCx[0]);
    for (int c = 0; c < 3; c++) {
        int64_t mul = outerCx[1 + 2 * c], off = outerCx[2 + 2 * c];
        cx[1 + 2 * c] = FX_MulShr(own[2 + 2 * c], mul);
        cx[2 + 2 * c] = FX_Add(FX_MulShr(own[3 + 2 * c], mul), off);
    }
}
