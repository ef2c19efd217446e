#include "base/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

static VX_POINT_FIXED P(double x, double y) {
    return {static_cast<int64_t>(x * 65536), static_cast<int64_t>(y * 65536)};
}

TEST(Geometry, RectStoresTopBottomLeftRight) {
    VX_RECT_INT r(10, 20, 30, 40);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 30);
}

TEST(Geometry, BoundPointsRoundsEveryEdgeUp) {
    VX_POINT_FIXED pts[] = {P(1.5, 2.0), P(3.0, 4.25)};
    VX_RECT_INT r(9, 9, 9, 9);
    KESTRO_BoundPoints(pts, 2, &r);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.bottom, 5);
    VX_POINT_FIXED neg[] = {P(-1.5, -1.5)};
    KESTRO_BoundPoints(neg, 1, &r);
    EXPECT_EQ(r.left, -1);
    KESTRO_BoundPoints(neg, 0, &r);
    EXPECT_TRUE(r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0);
}

TEST(Geometry, IntersectAndUnion) {
    struct Case {
        VX_RECT_INT a, b, want;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}}, // touching edges only
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        VX_RECT_INT r = c.a;
        KESTRO_IntersectRect(&r, &c.b);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }

    VX_RECT_INT empty(5, 5, 5, 9), a(0, 0, 10, 10), b(20, -5, 30, 5);
    VX_RECT_INT r = empty;
    KESTRO_UnionRect(&r, &a);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 10);
    r = a;
    KESTRO_UnionRect(&r, &empty);
    EXPECT_EQ(r.right, 10);
    KESTRO_UnionRect(&r, &b);
    EXPECT_EQ(r.top, -5);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 10);
}

TEST(Geometry, PointInQuadCountsEdgesAsOutside) {
    VX_POINT_FIXED quad[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    EXPECT_EQ(KESTRO_PtInQuad(5, 5, quad), 1);
    EXPECT_EQ(KESTRO_PtInQuad(11, 5, quad), 0);
    EXPECT_EQ(KESTRO_PtInQuad(0, 5, quad), 0);  // left edge
    EXPECT_EQ(KESTRO_PtInQuad(5, 10, quad), 0); // bottom edge
    // Coordinates are taken as 16-bit: 65541 is 5.
    EXPECT_EQ(KESTRO_PtInQuad(65541, 5, quad), 1);
    // Turned the other way, as a mirrored frame's corners are: the same inside, the same edges.
    VX_POINT_FIXED mirrored[] = {P(10, 0), P(0, 0), P(0, 10), P(10, 10)};
    EXPECT_EQ(KESTRO_PtInQuad(5, 5, mirrored), 1);
    EXPECT_EQ(KESTRO_PtInQuad(11, 5, mirrored), 0);
    EXPECT_EQ(KESTRO_PtInQuad(0, 5, mirrored), 0);
    EXPECT_EQ(KESTRO_PtInQuad(5, 10, mirrored), 0);
}

// Quads whose corners lie far from the point, as a frame's do when it is made as wide as the
// editor lets a typed value reach at its largest zoom (2^30 pixels): the side of each edge is
// decided exactly. The 64-bit cross products of these wrapped, and a point inside was missed.
TEST(Geometry, PointInAFarReachingQuadIsDecidedExactly) {
    const double far = 1 << 30;
    const VX_POINT_FIXED wide[] = {P(0, 0), P(far, 0), P(far, 40), P(0, 40)};
    const VX_POINT_FIXED mirrored[] = {P(far, 0), P(0, 0), P(0, 40), P(far, 40)};
    // 600000000 pixels at a zoom of 1.8, turned 30 degrees up from (590, 614), 72 pixels high.
    const double w = 600000000 * 1.8, h = 72, cs = std::sqrt(3.0) / 2, sn = 0.5;
    auto at = [&](double u, double v) { return P(590 + u * cs + v * sn, 614 - u * sn + v * cs); };
    const VX_POINT_FIXED turned[] = {at(0, 0), at(w, 0), at(w, h), at(0, h)};
    const int64_t big = int64_t{1} << 62, max = INT64_MAX, min = INT64_MIN;
    const VX_POINT_FIXED huge[] = {{-big, -big}, {big, -big}, {big, big}, {-big, big}};
    const VX_POINT_FIXED ends[] = {{min, min}, {max, min}, {max, max}, {min, max}};
    const VX_POINT_FIXED line[] = {{min, min}, {max, max}, {max, max}, {min, min}};
    struct Case {
        const char* what;
        const VX_POINT_FIXED* quad;
        int x, y;
        int inside;
    };
    const Case cases[] = {
        {"2^30 wide, near its left end", wide, 10, 20, 1},
        {"2^30 wide, above it", wide, 10, -5, 0},
        {"2^30 wide, below it", wide, 10, 45, 0},
        {"2^30 wide, on its top edge", wide, 10, 0, 0},
        {"2^30 wide, left of it", wide, -1, 20, 0},
        {"2^30 wide, mirrored", mirrored, 10, 20, 1},
        {"turned, near corner 0", turned, 625, 635, 1},
        {"turned, above its top edge", turned, 625, 590, 0},
        {"turned, left of corner 0", turned, 585, 640, 0},
        {"corners at 2^46 pixels", huge, 0, 0, 1},
        {"corners at the 64-bit ends", ends, -32768, 32767, 1},
        {"a line between the 64-bit ends", line, 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(KESTRO_PtInQuad(c.x, c.y, c.quad), c.inside) << c.what;
}

TEST(Geometry, AQuadWithoutAreaHoldsNoPoint) {
    // A frame not placed yet: every corner at the origin.
    VX_POINT_FIXED none[] = {P(0, 0), P(0, 0), P(0, 0), P(0, 0)};
    for (int x : {-5, 0, 5, 300})
        for (int y : {-5, 0, 5, 300}) EXPECT_EQ(KESTRO_PtInQuad(x, y, none), 0) << x << ", " << y;
    // Scaled to no height: a line.
    VX_POINT_FIXED line[] = {P(0, 4), P(10, 4), P(10, 4), P(0, 4)};
    EXPECT_EQ(KESTRO_PtInQuad(5, 4, line), 0);
    EXPECT_EQ(KESTRO_PtInQuad(5, 2, line), 0);
    EXPECT_EQ(KESTRO_PtInQuad(5, 6, line), 0);
}
