// Clip masks and shadows: mask polygons, thresholds and nesting, the tent blur and shadow layers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

#include "bitmap_fixture.h"

namespace {

QVX_Graphics_BMPAItem* White(int w, int h) {
    return MakeBitmap(w, h, [](int, int) { return 0xFFFFFFFFu; });
}

// Builds the four corners clockwise from the top left in 16.16 fixed point (pixels times 65536)
// and pushes them as one rectangle mask; nested and parent pass through unchanged.
void PushRect(Canvas& c, double l, double t, double r, double b, int nested, int parent) {
    VX_POINT_FIXED p[4] = {{int64_t(l * 65536), int64_t(t * 65536)},
                           {int64_t(r * 65536), int64_t(t * 65536)},
                           {int64_t(r * 65536), int64_t(b * 65536)},
                           {int64_t(l * 65536), int64_t(b * 65536)}};
    // Right and bottom add 0.99 before truncating, so whole values stay and fractions round up: r
    // = 20 gives int(20.99) = 20, r = 20.5 gives 21, while l = 10.5 truncates to 10.
    c.g.PushRectMask(p, nested, parent, VX_RECT_INT(int(l), int(t), int(r + 0.99), int(b + 0.99)),
                     1);
}

// A white picture over the whole canvas, drawn through the mask.
void PushMaskedCover(Canvas& c, QVX_Graphics_BMPAItem* white) {
    QVX_MATRIX_FIXED m;
    m.makeMatrix(0, 0, 65536, 65536, 45 << 16); // rotated, so it is sampled, not blitted
    // m[8] and m[9] hold the 2D translation in 16.16, so the rotated picture is moved 16 pixels
    // right and 8 up from where makeMatrix placed it.
    m.m[8] = 16 << 16;
    m.m[9] = -8 << 16;
    QVX_DRAWITEM* e = c.Item(white, m);
    e->bound = VX_RECT_INT(0, 0, c.w, c.h);
    e->clip = 1;
    QVX_MATRIX_FIXED plain;
    e = c.Item(white, plain);
    e->clip = 1;
}

// Each case uses a fresh canvas, one mask and the white bitmap drawn untransformed through it;
// with left 10.5 the expected covered columns are still 10 to 19, the same as for whole pixels.
TEST(ClipMask, RectangleMasksLeaveTheOutsideAndBlendAt254Inside) {
    std::unique_ptr<QVX_Graphics_BMPAItem> white(White(32, 32));
    struct Case {
        const char* name;
        double left;
    } cases[] = {{"whole pixels", 10}, {"half-pixel corner masks from column 10", 10.5}};
    for (const Case& cs : cases) {
        Canvas c;
        PushRect(c, cs.left, 10, 20, 20, 0, -1);
        c.Threshold(1);
        QVX_MATRIX_FIXED plain;
        c.Item(white.get(), plain)->clip = 1;
        c.Run();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
                const uint8_t* px = c.Px(x, y);
                if (!inside) {
                    ASSERT_EQ(px[0] | px[1] | px[2] | px[3], 0) << cs.name << " " << x << "," << y;
                    continue;
                }
                ASSERT_EQ(c.Mask(x, y).alpha, 255) << cs.name << " " << x << "," << y;
                ASSERT_EQ(c.Mask(x, y).id, 1);
                // Weight 254: (254 x 255) >> 8 over black, alpha the union with 0.
                ASSERT_EQ(px[2], 253) << cs.name << " " << x << "," << y;
                ASSERT_EQ(px[3], 254) << cs.name << " " << x << "," << y;
            }
    }
}

// The outer mask spans 4 to 20 and the inner one, pushed with nested 1 and parent 1, spans 12 to
// 28; every pixel of their overlap [12, 20) on both axes must get a nonzero alpha, and no other
// pixel may.
TEST(ClipMask, NestedMasksDrawOnlyWhereBothCover) {
    std::unique_ptr<QVX_Graphics_BMPAItem> white(White(32, 32));
    Canvas c;
    PushRect(c, 4, 4, 20, 20, 0, -1);
    c.Threshold(1);
    PushRect(c, 12, 12, 28, 28, 1, 1);
    c.Threshold(2);
    PushMaskedCover(c, white.get());
    c.Run();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool both = x >= 12 && x < 20 && y >= 12 && y < 20;
            ASSERT_EQ(c.Px(x, y)[3] != 0, both) << x << "," << y;
        }
}

// The triangle has two 24-pixel legs, so about 24 x 25 / 2 = 300 cells are expected, give or take
// one leg (24) of edge pixels; written = -1 skips the count and checks only the bound.
TEST(ClipMask, PolygonsFewerThanThreePointsOrOutsideTheirBoundWriteNothing) {
    const VX_POINT_FIXED tri[3] = {{4 << 16, 4 << 16}, {28 << 16, 4 << 16}, {4 << 16, 28 << 16}};
    struct Case {
        const char* name;
        int count;
        VX_RECT_INT bound;
        int written;
    } cases[] = {
        {"triangle", 3, {0, 0, 32, 32}, 24 * 25 / 2},
        {"two points", 2, {0, 0, 32, 32}, 0},
        {"one point", 1, {0, 0, 32, 32}, 0},
        {"bound cuts it", 3, {0, 0, 8, 32}, -1},
    };
    for (const Case& cs : cases) {
        Canvas c;
        c.g.PushPolygonMask(tri, cs.count, 0, -1, cs.bound, 1);
        c.Run();
        int written = 0, outsideBound = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Only cells tagged with ID 1 count; outsideBound counts those at or right of the
                // bound's right edge, so with right 8 a cell at x = 8 already fails.
                if (c.Mask(x, y).id != 1) continue;
                ++written;
                outsideBound += x >= cs.bound.right;
            }
        if (cs.written >= 0) {
            EXPECT_NEAR(written, cs.written, 24) << cs.name;
        }
        if (cs.written == 0) {
            EXPECT_EQ(written, 0) << cs.name;
        }
        EXPECT_EQ(outsideBound, 0) << cs.name;
    }
}

// The shadow cells of the current layer blurred with a tent of radius r and handed to the
// callback with alpha (256 x V) >> 8 = V.
std::map<std::pair<int, int>, int> Blur(std::initializer_list<std::pair<int, int>> cells,
                                        VX_RECT_INT bounds, int radius, int layer = 1) {
    Canvas c;
    // Each listed cell holds value 255 on the given layer in a fresh canvas, whose current shadow
    // layer is 1.
    for (auto [x, y] : cells) c.Shadow(x, y) = {int16_t(layer), 255, 0};
    Spy(c);
    c.g.shadowColor[3] = 256;
    c.g.DrawShadow(bounds, radius);
    std::map<std::pair<int, int>, int> out;
    for (const SpyCall& call : g_spyCalls) out[{call.x, call.y}] = call.c.a;
    return out;
}

// With radius 1, n = 2, weights 1, 2, 1 and divisor 4 per axis, truncating after each pass: the
// row pass gives 255 x 2 / 4 = 127 at the centre and 63 beside it, then the column pass gives 127
// x 2 / 4 = 63 at the centre, 127 / 4 = 31 above and below, 63 x 2 / 4 = 31 left and right, and 63
// / 4 = 15 at the corners.
TEST(Shadow, TentBlurWeights) {
    auto one = Blur({{16, 16}}, VX_RECT_INT(8, 8, 24, 24), 1);
    std::map<std::pair<int, int>, int> want = {{{16, 16}, 63}, {{15, 16}, 31}, {{17, 16}, 31},
                                               {{16, 15}, 31}, {{16, 17}, 31}, {{15, 15}, 15},
                                               {{17, 15}, 15}, {{15, 17}, 15}, {{17, 17}, 15}};
    EXPECT_EQ(one, want);
    // Radii 0 and 6 draw nothing, and the randomized test below uses only radii 1 to 5; a bound
    // with left equal to right draws nothing either.
    EXPECT_TRUE(Blur({{16, 16}}, VX_RECT_INT(8, 8, 24, 24), 0).empty());
    EXPECT_TRUE(Blur({{16, 16}}, VX_RECT_INT(8, 8, 24, 24), 6).empty());
    EXPECT_TRUE(Blur({{16, 16}}, VX_RECT_INT(8, 8, 8, 24), 1).empty());
    // Cells of another layer count as empty.
    EXPECT_TRUE(Blur({{16, 16}}, VX_RECT_INT(8, 8, 24, 24), 1, 2).empty());
    // Samples past the bounds repeat the edge: a cell on the left edge weighs 1 + 2 there.
    auto edge = Blur({{8, 16}}, VX_RECT_INT(8, 8, 24, 24), 1);
    // The row pass gives 3 x 255 / 4 = 191 at x = 8, then the column pass gives 191 x 2 / 4 = 95.
    EXPECT_EQ((edge[{8, 16}]), (3 * 255 / 4) * 2 / 4);
}

// The blur summed directly, tent weights n - |k|, samples clamped to the bounds.
std::map<std::pair<int, int>, int> ReferenceBlur(const std::vector<std::vector<int>>& s,
                                                 VX_RECT_INT b, int r) {
    // n = r + 1 makes the weights sum to n x n, e.g. r = 2 gives 1 + 2 + 3 + 2 + 1 = 9, so a
    // uniform run of 255 averages back to exactly 255.
    int n = r + 1;
    auto clampTo = [](int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); };
    std::vector<std::vector<int>> h(32, std::vector<int>(32, 0));
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += (n - std::abs(k)) * s[y][clampTo(x + k, b.left, b.right - 1)];
            // Dividing after each pass, not once at the end, gives the same truncation as the
            // worked weights in TentBlurWeights.
            h[y][x] = sum / (n * n);
        }
    std::map<std::pair<int, int>, int> out;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            int sum = 0;
            for (int k = -r; k <= r; ++k)
                sum += (n - std::abs(k)) * h[clampTo(y + k, b.top, b.bottom - 1)][x];
            if (sum / (n * n)) out[{x, y}] = sum / (n * n);
        }
    return out;
}

// Forty rounds cycle the radius through 1 to 5, pick bounds with left and top in 0..5 and right
// and bottom in 20..31, and scatter 30 cells; a repeated cell is overwritten in both the canvas
// and s, so the two stay in step.
TEST(Shadow, RunningSumsEqualTheDirectTent) {
    std::mt19937 rng(3);
    for (int round = 0; round < 40; ++round) {
        int r = 1 + round % 5;
        VX_RECT_INT b(int(rng() % 6), int(rng() % 6), 20 + int(rng() % 12), 20 + int(rng() % 12));
        Canvas c;
        std::vector<std::vector<int>> s(32, std::vector<int>(32, 0));
        for (int i = 0; i < 30; ++i) {
            int x = int(rng() % 32), y = int(rng() % 32), a = int(rng() % 256);
            bool current = rng() % 4 != 0;
            c.Shadow(x, y) = {int16_t(current ? 1 : 2), int16_t(a), 0};
            s[y][x] = current ? a : 0;
        }
        Spy(c);
        c.g.shadowColor[3] = 256;
        c.g.DrawShadow(b, r);
        std::map<std::pair<int, int>, int> got;
        for (const SpyCall& call : g_spyCalls) got[{call.x, call.y}] = call.c.a;
        ASSERT_EQ(got, ReferenceBlur(s, b, r)) << "round " << round << " radius " << r;
    }
}

// shadowPass replaces the draw list with one 6 x 6 picture at (x, y) whose effect bound reaches 3
// pixels past it, the radius composite uses; composite returns a copy of the spy calls.
TEST(Shadow, LayersStayIndependent) {
    std::unique_ptr<QVX_Graphics_BMPAItem> white(White(6, 6));
    auto shadowPass = [&](Canvas& c, int x, int y) {
        c.g.drawList.clear();
        QVX_MATRIX_FIXED m;
        m.makeMatrix(int64_t(x) << 16, int64_t(y) << 16, 65536, 65536, 0);
        QVX_DRAWITEM* e = c.Item(white.get(), m);
        e->effectKind = 1;
        e->effectBound = VX_RECT_INT(x - 3, y - 3, x + 9, y + 9);
        c.Run();
    };
    auto composite = [&](Canvas& c) {
        Spy(c);
        c.g.shadowColor[3] = 256;
        c.g.DrawShadow(c.g.shadowBounds, 3);
        return g_spyCalls;
    };
    // The second shadow of a tick overlaps the first one's cells...
    Canvas both;
    shadowPass(both, 4, 4);
    composite(both);
    // Moving to the next layer here is what puts the second shadow on layer 2; the lone canvas
    // reaches the same layer by setting shadowLayerId directly.
    both.g.NextShadowLayer();
    shadowPass(both, 8, 8);
    std::vector<SpyCall> second = composite(both);
    // ...and blurs as if it were alone on its layer.
    Canvas alone;
    alone.g.shadowLayerId = 2;
    shadowPass(alone, 8, 8);
    std::vector<SpyCall> want = composite(alone);
    ASSERT_EQ(second.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(second[i].x, want[i].x);
        EXPECT_EQ(second[i].y, want[i].y);
        EXPECT_EQ(second[i].c.a, want[i].c.a) << want[i].x << "," << want[i].y;
    }
    // (5, 5) lies only under the first picture, 4 to 9, and keeps layer 1; (9, 9) lies under both
    // and is rewritten by the second pass.
    EXPECT_EQ(both.Shadow(5, 5).layer, 1);
    EXPECT_EQ(both.Shadow(9, 9).layer, 2);
}

} // namespace
