// Rectangle and point helpers shared by frames and the renderer.
#pragma once

#include <cstdint>

#include "kestro/matrix.h"
#include "kestro/types.h"

// Integer bounds of points: every edge, the minimum ones too, is the ceiling of the 16.16
// extreme. out is cleared to 0 when count <= 0.
void KESTRO_BoundPoints(const VX_POINT_FIXED* points, int count, VX_RECT_INT* out);

// r becomes its intersection with other; rectangles that do not overlap (touching edges
// included) give all zeros.
void KESTRO_IntersectRect(VX_RECT_INT* r, const VX_RECT_INT* other);

// r grows to cover other; an empty r takes other, an empty other leaves r as it is.
void KESTRO_UnionRect(VX_RECT_INT* r, const VX_RECT_INT* other);

// 1 when pixel point (x, y) lies inside the quad of four 16.16 corners, in either turn; a point on
// an edge counts as outside that edge, and a quad without area holds no point. The side of each
// edge is decided exactly, however far the corners lie.
int KESTRO_PtInQuad(int x, int y, const VX_POINT_FIXED* corners);

inline bool KESTRO_RectEmpty(const VX_RECT_INT& r) {
    return r.left == r.right || r.top == r.bottom;
}

// The four corners (left, top), (right, top), (right, bottom), (left, bottom) of rect carried
// through m; bounds, when given, receives their integer bounds.
void KESTRO_TransformRectCorners(const QVX_MATRIX_FIXED& m, const VX_RECT_FIXED& rect,
                                 VX_POINT_FIXED corners[4], VX_RECT_INT* bounds = nullptr);
// Bounding box of the four transformed corners.
void KESTRO_TransformRectBounds(const QVX_MATRIX_FIXED& m, const VX_RECT_FIXED& in,
                                VX_RECT_FIXED* out);

// World colour terms: own (alpha multiplier, then the seven terms in worldCx's order) applied
// first, then the outer element's world alpha and terms.
void KESTRO_ComposeCxform(const int64_t own[8], int64_t outerAlpha, const int64_t outerCx[7],
                          int64_t& alpha, int64_t cx[7]);

// Approximate 1 / sqrt(x): the classic bit estimate refined by one Newton step in extended
// precision.
double KESTRO_FastInvSqrt(float x);
