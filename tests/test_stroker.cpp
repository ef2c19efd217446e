#include "render/stroker.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

#include "raster_fixture.h"

namespace {

// Fraction of pixel (px, py) within distance h of the segment a-b, from 16 x 16 samples.
double CapsuleCoverage(double ax, double ay, double bx, double by, double h, int px, int py) {
    int inside = 0;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            double x = px + (i + 0.5) / 16, y = py + (j + 0.5) / 16;
            double dx = bx - ax, dy = by - ay;
            double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            double ex = ax + t * dx - x, ey = ay + t * dy - y;
            inside += ex * ex + ey * ey <= h * h;
        }
    return inside / 256.0;
}

int Painted(const CoverageLog& log, int x, int y) {
    return std::min(log.At(x, y), 256);
}

} // namespace

TEST(Stroker, HorizontalLineExtents) {
    TestSurface s(40, 12);
    CoverageLog log(s);
    TestPath line{{10, 4}, {20, 4}};
    Stroke(s, {&line}, 2);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(log.Paints(x, 2), 0) << x;
        EXPECT_EQ(log.Paints(x, 5), 0) << x;
    }
    EXPECT_EQ(Painted(log, 15, 3), 256);
    EXPECT_EQ(Painted(log, 15, 4), 256);
    // Round caps of radius 1 reach one pixel past each end; the pixels beyond get at most the
    // minimum a touching edge adds.
    EXPECT_GT(Painted(log, 9, 3), 100);
    EXPECT_GT(Painted(log, 20, 4), 100);
    EXPECT_LT(Painted(log, 8, 3), 8);
    EXPECT_LT(Painted(log, 21, 4), 8);
}

// Caps are round at both ends whatever the direction: snapping the offset points to quarter rows
// tips the measured half turn of one cap past 180 degrees, which must not flatten it.
TEST(Stroker, SegmentsMatchTheirCapsule) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(20, 80);
    for (double width : {1.0, 2.5, 8.0}) {
        for (int n = 0; n < 12; ++n) {
            double ax = coord(rng), ay = std::round(coord(rng) * 4) / 4;
            double bx = coord(rng), by = std::round(coord(rng) * 4) / 4;
            TestSurface s(100, 100);
            CoverageLog log(s);
            TestPath line{{ax, ay}, {bx, by}};
            Stroke(s, {&line}, width);
            double got = 0, want = 0, error = 0;
            double reach = width / 2 + 1;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    bool near = x + 1 >= std::min(ax, bx) - reach &&
                                x <= std::max(ax, bx) + reach &&
                                y + 1 >= std::min(ay, by) - reach && y <= std::max(ay, by) + reach;
                    double c = near ? CapsuleCoverage(ax, ay, bx, by, width / 2, x, y) * 256 : 0;
                    got += Painted(log, x, y);
                    want += c;
                    error += std::fabs(Painted(log, x, y) - c);
                }
            double length = std::hypot(bx - ax, by - ay);
            // The area within a pixel-wide band along the outline.
            EXPECT_NEAR(got, want, (2 * length + 10) * 256 * 0.12) << width << " " << n;
            EXPECT_LT(error, (2 * length + 4 * width + 10) * 256 * 0.25) << width << " " << n;
            EXPECT_TRUE(s.CoverageClear());
        }
    }
}

// A path of one segment is one piece, whose edges the scan pairs without sorting them by piece:
// it must paint the same cells as when another path's pieces share the stroke (the other path
// lies in rows of its own).
TEST(Stroker, ASegmentPaintsAsItDoesBesideOtherPieces) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(4, 36);
    TestPath other{{10, 70}, {30, 75}, {20, 78}};
    for (double width : {1.0, 2.5, 8.0}) {
        for (int n = 0; n < 8; ++n) {
            TestPath line{{coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
            TestSurface alone(40, 90), beside(40, 90);
            CoverageLog aloneLog(alone);
            Stroke(alone, {&line}, width);
            CoverageLog besideLog(beside);
            Stroke(beside, {&line, &other}, width);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 40; ++x) {
                    ASSERT_EQ(aloneLog.Paints(x, y), besideLog.Paints(x, y)) << x << " " << y;
                    ASSERT_EQ(aloneLog.Raw(x, y), besideLog.Raw(x, y)) << x << " " << y;
                }
            EXPECT_GT(besideLog.CallsInRow(74), 0);
        }
    }
}

TEST(Stroker, BothCapsOfADiagonalSegmentAreRound) {
    TestSurface s(60, 60);
    CoverageLog log(s);
    TestPath line{{15, 15}, {45, 45}}; // going down-right
    TestPath back{{45, 15}, {15, 45}}; // going down-left
    Stroke(s, {&line}, 10);
    double sum1 = 0, sum2 = 0;
    // The caps beyond each end, along the line: the pixels past (15,15) and past (45,45).
    for (int d = 1; d <= 4; ++d) {
        sum1 += Painted(log, 15 - d, 15 - d);
        sum2 += Painted(log, 44 + d, 44 + d);
    }
    EXPECT_GT(sum1, 400);
    EXPECT_NEAR(sum1, sum2, 128);

    TestSurface t(60, 60);
    CoverageLog log2(t);
    Stroke(t, {&back}, 10);
    double sum3 = 0, sum4 = 0;
    for (int d = 1; d <= 4; ++d) {
        sum3 += Painted(log2, 45 + d - 1, 15 - d);
        sum4 += Painted(log2, 15 - d, 44 + d);
    }
    EXPECT_GT(sum3, 400);
    EXPECT_NEAR(sum3, sum4, 128);
}

// Corners turning either way are rounded on their outer side.
TEST(Stroker, CornersAreRoundOutside) {
    TestSurface s(50, 50);
    CoverageLog log(s);
    TestPath corner{{10, 10}, {30, 10}, {30, 30}}; // turning right on screen
    Stroke(s, {&corner}, 8);
    // Outside the corner at (30, 10): the pixel centred 4.95 px away stays clear of a radius-4
    // join (a mitre would cover it); one 2.1 px away is covered.
    EXPECT_LT(Painted(log, 33, 6), 40);
    EXPECT_EQ(Painted(log, 31, 8), 256);
    EXPECT_EQ(Painted(log, 27, 13), 256); // the inner corner
    EXPECT_EQ(log.Paints(20, 20), 0);
    EXPECT_TRUE(s.CoverageClear());

    TestSurface t(50, 50);
    CoverageLog log2(t);
    TestPath left{{10, 40}, {30, 40}, {30, 20}}; // turning left
    Stroke(t, {&left}, 8);
    EXPECT_LT(Painted(log2, 33, 43), 40);
    EXPECT_EQ(Painted(log2, 31, 41), 256);
}

// A joint between nearly aligned elements (the halves of a split curve, a gentle polyline) is
// filled without gaps: the pieces on both sides close across the joint.
TEST(Stroker, GentleJointsLeaveNoGaps) {
    for (double endY : {30.5, 36.0, 10.0}) {
        TestSurface s(60, 40);
        CoverageLog log(s);
        TestPath bend{{5, 10}, {30, 20}, {55, endY}};
        Stroke(s, {&bend}, 12);
        // Along the middle of the stroke, across the joint.
        for (int x = 24; x <= 36; ++x) {
            double y =
                x <= 30 ? 10 + (x + 0.5 - 5) * 10 / 25 : 20 + (x + 0.5 - 30) * (endY - 20) / 25;
            EXPECT_GE(log.At(x, int(y)), 240) << endY << " x " << x;
        }
    }
}

TEST(Stroker, ClosedSquareHasJoinsAndNoCaps) {
    TestSurface s(50, 50);
    CoverageLog log(s);
    TestPath square{{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
    Stroke(s, {&square}, 4);
    for (auto [x, y] : {std::pair{20, 9}, {20, 10}, {9, 20}, {30, 20}, {20, 30}, {9, 9}})
        EXPECT_EQ(Painted(log, x, y), 256) << x << "," << y;
    EXPECT_EQ(log.Paints(20, 20), 0);
    // The round outer corners leave the far corner pixels partly empty.
    for (auto [x, y] : {std::pair{8, 8}, {31, 8}, {31, 31}, {8, 31}})
        EXPECT_LT(Painted(log, x, y), 200);
}

TEST(Stroker, CurvesFollowTheirPath) {
    TestSurface s(100, 100);
    CoverageLog log(s);
    // A quarter circle of radius 40 around (10, 10), drawn as one quadratic.
    TestPath arc{{50, 10, true}, {50, 50}, {10, 50}};
    Stroke(s, {&arc}, 4);
    // The quadratic's midpoint lies at (40, 40).
    EXPECT_EQ(Painted(log, 40, 40), 256);
    EXPECT_EQ(Painted(log, 49, 15), 256);
    EXPECT_EQ(Painted(log, 15, 49), 256);
    EXPECT_EQ(log.Paints(30, 30), 0);
    EXPECT_EQ(log.Paints(47, 47), 0);
    EXPECT_TRUE(s.CoverageClear());

    // A curve that bends back on itself is split until flat enough and stays one stroke.
    TestSurface t(100, 100);
    CoverageLog log2(t);
    TestPath hairpin{{20, 20, true}, {90, 50}, {20, 80}};
    Stroke(t, {&hairpin}, 3);
    EXPECT_EQ(Painted(log2, 54, 50), 256); // the tip at t = 1/2 is (55, 50)
    EXPECT_EQ(log2.Paints(40, 50), 0);
    EXPECT_TRUE(t.CoverageClear());
}

TEST(Stroker, DegenerateInput) {
    TestSurface s(20, 20);
    CoverageLog log(s);
    TestPath dot{{5, 5}, {5, 5}};
    TestPath single{{5, 5}};
    TestPath cut{{5, 5}, {8, 8, true}, {9, 9}}; // a curve without its end point
    Stroke(s, {&dot, &single, &cut}, 2);
    EXPECT_TRUE(s.CoverageClear());
    EXPECT_GT(Painted(log, 6, 6), 0); // the line before the cut curve
}

// Outlines far outside any surface (a transform gone wild) stroke without overflow and paint
// nothing where they do not reach.
TEST(Stroker, CoordinatesNearTheirLimits) {
    TestSurface s(40, 40);
    CoverageLog log(s);
    TestPath far{};
    const int32_t big = INT32_MAX - 100, small = INT32_MIN + 100;
    for (auto [x, y, flag] : {std::tuple{big, big & ~63, 1},
                              {small, small & ~63, 0},
                              {big, 0, 1},
                              {small, big & ~63, 1}})
        far.path.transformed.push_back({x, y, flag, 0});
    Stroke(s, {&far}, 40);
    Fill(s, {&far});
    EXPECT_TRUE(s.CoverageClear());

    // Random outlines at every magnitude, curves and lines mixed.
    std::mt19937 rng(3);
    for (int n = 0; n < 300; ++n) {
        int shift = n % 24;
        std::uniform_int_distribution<int32_t> coord(INT32_MIN >> shift, INT32_MAX >> shift);
        TestPath p{};
        for (int i = 0; i < 2 + n % 7; ++i)
            p.path.transformed.push_back({coord(rng), coord(rng) & ~63, int32_t(rng() % 2), 0});
        Stroke(s, {&p}, 1 + n % 50);
        Fill(s, {&p});
        ASSERT_TRUE(s.CoverageClear()) << n;
    }
}
