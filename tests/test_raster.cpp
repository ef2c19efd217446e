#include "render/raster.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "raster_fixture.h"

namespace {

TestPath Rect(double l, double t, double r, double b) {
    return TestPath{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

} // namespace

TEST(Raster, ExactCoverageOfEdges) {
    struct Expect {
        int x, y, raw;
    };
    struct Case {
        const char* name;
        double l, t, r, b;
        std::vector<Expect> cells;
    } cases[] = {
        // Whole-pixel corners: full interior; the right edge still touches column 20 with the
        // minimum of 1 per step (4 quarter steps in the first row, one step below it).
        {"whole pixels",
         10,
         5,
         20,
         8,
         {{10, 5, 256},
          {15, 5, 256},
          {19, 5, 256},
          {20, 5, 4},
          {10, 6, 256},
          {15, 6, 0},
          {20, 6, 1},
          {10, 7, 256},
          {20, 7, 1}}},
        {"half pixels",
         10.5,
         5,
         20.5,
         8,
         {{10, 5, 128}, {11, 5, 256}, {20, 5, 128}, {10, 6, 128}, {11, 6, 0}, {20, 6, 128}}},
        // A sliver inside one column: 192 from the left edge; the right edge's 192 less a full
        // step is negative and adds the minimum 1. In the quarter row, 4 x (48 + 1).
        {"sliver", 10.25, 4, 10.75, 8, {{10, 4, 196}, {10, 5, 193}, {10, 7, 193}}},
    };
    for (const Case& c : cases) {
        TestSurface s(40, 12);
        CoverageLog log(s);
        TestPath rect = Rect(c.l, c.t, c.r, c.b);
        Fill(s, {&rect});
        for (const Expect& e : c.cells)
            EXPECT_EQ(log.Raw(e.x, e.y), e.raw) << c.name << " " << e.x << "," << e.y;
        EXPECT_EQ(log.Paints(9, 6), 0) << c.name;
        EXPECT_EQ(log.Paints(15, int(c.b)), 0) << c.name;
        EXPECT_EQ(log.Paints(15, int(c.t) - 1), 0) << c.name;
    }
}

// Rows holding an edge end are scanned in quarter steps and painted once; in full rows every edge
// pair is painted as soon as it is added. A tall rectangle beside the shape under test makes that
// visible: two span calls in a full row, one in a quarter row.
TEST(Raster, QuarterRowsAtEdgeEndsAndCurveSplits) {
    struct Case {
        const char* name;
        TestPath shape;
        int top, bottom; // the rows the shape covers
        std::vector<int> quarterRows;
    } cases[] = {
        {"line ends", TestPath{{10, 10}, {20, 30.5}, {10, 50}, {10, 10}}, 10, 50, {10, 30, 50}},
        {"edge inside one row",
         TestPath{{10, 10.25}, {20, 10.75}, {20, 50}, {10, 10.25}},
         10,
         50,
         {10, 50}},
        // 100 pixels tall: split once into halves of 50 before stepping.
        {"tall curve",
         TestPath{{10, 10, true}, {40, 60}, {10, 110}, {10, 10}},
         10,
         110,
         {10, 60, 110}},
        {"short curve", TestPath{{10, 10, true}, {40, 40}, {10, 70}, {10, 10}}, 10, 70, {10, 70}},
    };
    for (const Case& c : cases) {
        TestSurface s(120, 122);
        CoverageLog log(s);
        TestPath side = Rect(100, 0, 110, 120);
        Fill(s, {&c.shape, &side});
        std::vector<int> quarter;
        for (int row = c.top; row <= c.bottom; ++row) {
            int calls = log.CallsInRow(row);
            if (calls == 1)
                quarter.push_back(row);
            else
                EXPECT_EQ(calls, 2) << c.name << " row " << row;
        }
        EXPECT_EQ(quarter, c.quarterRows) << c.name;
    }
}

TEST(Raster, CurveControlOutsideItsEndsIsClampedOrSplit) {
    struct Case {
        double controlY;
        bool reachesRowAbove;
    } cases[] = {
        {19.5, false}, // 0.5 px above the top: clamped to it
        {19.25, true}, // 0.75 px: split at the extremum, which lies above row 20
        {19.0, true},
    };
    for (const Case& c : cases) {
        TestSurface s(40, 40);
        CoverageLog log(s);
        TestPath shape{{10, 20, true}, {20, c.controlY}, {30, 30}, {10, 30}, {10, 20}};
        Fill(s, {&shape});
        int above = 0;
        for (int x = 0; x < 40; ++x) above += log.At(x, 19);
        EXPECT_EQ(above > 0, c.reachesRowAbove) << c.controlY;
        EXPECT_GT(log.At(20, 25), 0);
    }
}

TEST(Raster, StrokePiecesOverlapInQuarterAndFullRows) {
    TestSurface s(40, 50);
    CoverageLog log(s);
    TestPath a{{10, 0}, {10, 40}};
    TestPath b{{11, 0}, {11, 40}};
    TestPath marker{{30, 20}, {30, 21}}; // its ends make rows 19..22 quarter rows
    Stroke(s, {&a, &b, &marker}, 4);
    // Full row: each piece's pair is painted on its own.
    EXPECT_EQ(log.Paints(10, 10), 2);
    EXPECT_EQ(log.At(10, 10), 512);
    // Quarter row: the pieces' coverage adds up in the row and the pixel is painted once.
    EXPECT_EQ(log.Paints(10, 20), 1);
    EXPECT_GE(log.Raw(10, 20), 256);
    EXPECT_EQ(log.Paints(12, 10), 2);
    EXPECT_EQ(log.Paints(14, 10), 0);
}

// A shape that starts inside a row right after another shape ended on that row's top is still
// drawn: the scan steps to its start instead of jumping past the row.
TEST(Raster, ShapeStartingInsideTheRowWhereAnotherEnded) {
    TestSurface s(40, 40);
    CoverageLog log(s);
    TestPath first = Rect(5, 2, 15, 10);
    TestPath second = Rect(20, 10.5, 30, 20);
    Fill(s, {&first, &second});
    EXPECT_EQ(log.At(10, 5), 256);
    EXPECT_EQ(log.At(25, 10), 128);
    EXPECT_EQ(log.At(25, 15), 256);
}

// A row stepped in quarters whose edges all end in it is painted before the scan jumps to the next
// shape further down, interior cells included.
TEST(Raster, QuarterRowIsPaintedBeforeTheScanJumpsAhead) {
    TestSurface s(40, 40);
    CoverageLog log(s);
    TestPath first = Rect(5, 2, 15, 10.25);
    TestPath second = Rect(20, 14.5, 30, 20);
    Fill(s, {&first, &second});
    EXPECT_EQ(log.Raw(10, 10), 64);
    EXPECT_EQ(log.Raw(10, 11), -1);
    EXPECT_EQ(log.Raw(25, 14), 128);
    EXPECT_EQ(log.At(25, 15), 256);
    EXPECT_TRUE(s.CoverageClear());
}

namespace {

// Exact area of a simple polygon inside the unit pixel at (px, py): the polygon clipped to the
// pixel square, then the shoelace formula.
double PixelArea(const std::vector<std::pair<double, double>>& poly, int px, int py) {
    using Pt = std::pair<double, double>;
    static std::vector<Pt> p, out; // reused: this runs for every pixel
    p.assign(poly.begin(), poly.end());
    // Keeps the part where coordinate k (0: x, 1: y) times sign is at most limit.
    auto clip = [](int k, double sign, double limit) {
        out.clear();
        auto at = [k](const Pt& q) { return k == 0 ? q.first : q.second; };
        for (size_t i = 0; i < p.size(); ++i) {
            const Pt& a = p[i];
            const Pt& b = p[(i + 1) % p.size()];
            bool ia = sign * at(a) <= limit, ib = sign * at(b) <= limit;
            if (ia) out.push_back(a);
            if (ia != ib) {
                double t = (sign * limit - at(a)) / (at(b) - at(a));
                out.push_back(
                    {a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t});
            }
        }
        std::swap(p, out);
    };
    clip(0, -1, -px);
    clip(0, 1, px + 1);
    clip(1, -1, -py);
    clip(1, 1, py + 1);
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return std::fabs(area) / 2;
}

} // namespace

// Random simple polygons against the exact area per pixel, with vertices placed so that every
// slope is exact in 24.8 (the rasteriser keeps no more). Coverage is then exact to a few 256ths,
// except where both edges of a pair pass through one pixel in one step: each touched pixel gains
// at least 1 per step, so thin parts near sharp vertices are over-covered.
TEST(Raster, RandomPolygonsMatchExactArea) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> unit(0, 1);
    int touched[2] = {0, 0}, close[2] = {0, 0}; // pixels per family, and those within 8
    for (int n = 0; n < 120; ++n) {
        bool convex = n % 2 == 0; // else star-shaped with spikes
        int vertices = 8 + int(unit(rng) * 20);
        double cx = 40 + unit(rng) * 20, cy = 40 + unit(rng) * 20, radius = 6 + unit(rng) * 30;
        std::vector<double> angles;
        for (int i = 0; i < vertices; ++i) angles.push_back(unit(rng) * 2 * M_PI);
        std::sort(angles.begin(), angles.end());
        std::vector<std::pair<int32_t, int32_t>> v; // 24.8, y on quarter rows
        for (double a : angles) {
            double r = convex ? radius : radius * (0.3 + 0.7 * unit(rng));
            v.push_back({int32_t(std::lround((cx + r * std::cos(a)) * 256)),
                         int32_t(std::lround((cy + r * std::sin(a)) * 4)) * 64});
        }
        // Start at the top; the last vertex returns to the top row so the closing edge is flat.
        std::rotate(v.begin(),
                    std::min_element(v.begin(), v.end(),
                                     [](auto& p, auto& q) { return p.second < q.second; }),
                    v.end());
        v.push_back(v.front());
        for (size_t i = 1; i < v.size(); ++i) {
            int32_t quarters = std::abs(v[i].second - v[i - 1].second) / 64;
            if (quarters == 0) continue;
            double dx = double(v[i].first - v[i - 1].first) / quarters;
            v[i].first = v[i - 1].first + int32_t(std::lround(dx)) * quarters;
        }
        std::vector<std::pair<double, double>> poly;
        TestPath path{};
        for (auto [x, y] : v) {
            poly.push_back({x / 256.0, y / 256.0});
            path.path.transformed.push_back({x, y, 1, 0});
        }
        path.path.transformed.push_back(path.path.transformed.front());

        TestSurface s(100, 100);
        CoverageLog log(s);
        Fill(s, {&path});
        double total = 0, exactTotal = 0, worst = 0;
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (auto [x, y] : poly) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                bool near = x + 1 >= left && x <= right && y + 1 >= top && y <= bottom;
                double exact = near ? PixelArea(poly, x, y) * 256 : 0;
                double got = std::min(log.At(x, y), 256);
                total += got;
                exactTotal += exact;
                worst = std::max(worst, std::fabs(got - exact));
                if (got > 0 || exact > 0) {
                    ++touched[convex];
                    close[convex] += std::fabs(got - exact) <= 8;
                }
            }
        if (convex) {
            EXPECT_NEAR(total, exactTotal, exactTotal * 0.005 + 256) << "polygon " << n;
            EXPECT_LT(worst, 160) << "polygon " << n;
        } else {
            EXPECT_NEAR(total, exactTotal, exactTotal * 0.03 + 256) << "polygon " << n;
        }
        EXPECT_TRUE(s.CoverageClear());
    }
    EXPECT_GE(close[1], touched[1] * 0.995);
    EXPECT_GE(close[0], touched[0] * 0.97);
}

// Two edges of a pair that meet at one end of a step can come out of the slope rounding in either
// order there: a V closing exactly on a row boundary, and a vertex opened by a tiny flat edge at
// the top of a quarter row. The pair still covers what lies between them (to the rounding of a
// shallow edge's height per pixel, which truncates).
TEST(Raster, EdgesMeetingAtAStepEndPairTheRightWay) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> points; // 24.8
        int row;
    } cases[] = {
        {"V on a row boundary", {{17191, 19520}, {12992, 19648}, {15264, 19968}}, 77},
        {"tiny flat top",
         {{11632, 9664}, {15832, 9728}, {15832, 11520}, {11161, 11520}, {11651, 9664}},
         37},
    };
    for (const Case& c : cases) {
        TestPath path{};
        std::vector<std::pair<double, double>> poly;
        for (auto [x, y] : c.points) {
            path.path.transformed.push_back({x, y, 1, 0});
            poly.push_back({x / 256.0, y / 256.0});
        }
        path.path.transformed.push_back(path.path.transformed.front());
        TestSurface s(100, 100);
        CoverageLog log(s);
        Fill(s, {&path});
        for (int x = 0; x < 100; ++x)
            EXPECT_NEAR(std::min(log.At(x, c.row), 256), PixelArea(poly, x, c.row) * 256, 16)
                << c.name << " x " << x;
        EXPECT_TRUE(s.CoverageClear()) << c.name;
    }
}

// Every fill leaves the coverage row clear for the next one, whatever the edges do: crossing
// edges inside a step, strokes, shapes outside the surface.
TEST(Raster, CoverageRowIsClearAfterEveryFill) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> coord(-20, 120);
    TestSurface s(100, 100);
    s.Span(KESTRO_SPAN_SOLID, KESTRO_SPAN_DRAW);
    for (int n = 0; n < 200; ++n) {
        TestPath path{};
        int vertices = 3 + n % 20;
        for (int i = 0; i < vertices; ++i)
            path.path.transformed.push_back({int32_t(coord(rng) * 256),
                                             int32_t(coord(rng) * 256) & ~63, (n + i) % 3 ? 1 : 0,
                                             0});
        path.path.transformed.push_back(path.path.transformed.front());
        if (n % 2)
            Fill(s, {&path});
        else
            Stroke(s, {&path}, 1 + n % 9);
        ASSERT_TRUE(s.CoverageClear()) << "shape " << n;
    }
}

TEST(Raster, GeometryFarOutsideTheBucketRows) {
    TestSurface s(60, 60);
    CoverageLog log(s);
    TestPath tall = Rect(10, -5000, 20, 5000);
    TestPath above = Rect(30, -9000, 40, -4000);
    TestPath below = Rect(30, 4000, 40, 9000);
    TestPath wide{{-100000, 30}, {100000, 30}, {100000, 40}, {-100000, 40}, {-100000, 30}};
    TestPath curve{{45, -8000, true}, {58, 0}, {45, 8000}, {45, -8000}};
    Fill(s, {&tall, &above, &below, &wide, &curve});
    EXPECT_EQ(log.At(15, 0), 256);
    EXPECT_EQ(log.At(15, 59), 256);
    EXPECT_EQ(log.At(35, 20), 0);
    EXPECT_EQ(log.At(5, 35), 256);
    EXPECT_EQ(log.At(15, 35), 0); // even-odd: the tall and the wide rectangles cancel
    EXPECT_EQ(log.At(46, 20), 256);
    EXPECT_EQ(log.At(46, 35), 0); // inside both the curve and the wide rectangle
    EXPECT_TRUE(s.CoverageClear());
}

TEST(Raster, SurfacesTallerThanTheDefaultBuckets) {
    TestSurface s(8, 4000);
    CoverageLog log(s);
    TestPath r = Rect(2, 3500, 6, 3990.5);
    Fill(s, {&r});
    EXPECT_EQ(log.At(3, 3600), 256);
    EXPECT_EQ(log.At(3, 3990), 128);
    EXPECT_EQ(log.At(3, 3499), 0);
}

TEST(Raster, DirtyRectangleBoundsTheOutput) {
    TestSurface s(40, 40);
    s.target.dirtyLeft = 10;
    s.target.dirtyRight = 20;
    s.target.dirtyTop = 5;
    s.target.dirtyBottom = 15;
    CoverageLog log(s);
    TestPath r = Rect(0, 0, 40, 40);
    Fill(s, {&r});
    EXPECT_EQ(log.At(10, 5), 256);
    EXPECT_EQ(log.At(19, 14), 256);
    for (auto [x, y] : {std::pair{9, 10}, {20, 10}, {15, 4}, {15, 15}})
        EXPECT_EQ(log.Paints(x, y), 0);
}

// Hundreds of stroke pieces over one pixel in one quarter row: the cell sums them without
// wrapping, so the pixel stays covered.
TEST(Raster, CoverageCellsDoNotOverflow) {
    TestSurface s(40, 40);
    CoverageLog log(s);
    std::vector<TestPath> strokes;
    for (int i = 0; i < 300; ++i) strokes.push_back(TestPath{{5, 20}, {35, 20.25}});
    std::vector<const FLASH_PATH*> list;
    for (const TestPath& p : strokes) list.push_back(&p.path);
    s.raster.StrokeLineStyle(list.data(), int(list.size()), 4 * 256);
    EXPECT_GE(log.Raw(20, 20), 256 * 300);
}
