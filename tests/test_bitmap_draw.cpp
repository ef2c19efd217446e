// Bitmap drawing: the blit, the mapped and filtered fill with its edge band, nine patches, and
// the inline compositors against the pixel callbacks they stand in for.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "bitmap_fixture.h"
#include "render/bitmap_blend.h"
#include "render/bitmap_compose.h"
#include "render/simd.h"
#include "render/simd_target.h"

namespace {

// Tests drive the bitmap drawing code through a Canvas fixture and compare surface pixels, mask
// cells or spied samples with fixed expected values, or with a reference computed in the test
// itself. Rgba packs a colour with red in the top byte and alpha in the low byte, Place builds a
// 16.16 fixed-point placement matrix, and ExpectPixel reads a surface pixel stored as B, G, R, A.
// The sampling tests install an inverse matrix and the shown part's size on the sampler and clear
// currentClip before each call. They then compare against ReferenceSpan, a plain bilinear sampler,
// or against KESTRO_PixelCxform run over that reference's samples. The compositor tests run each
// pixel callback and its inline composer or SIMD run blend on identical copies of random data and
// require byte-equal results.
uint32_t Rgba(int r, int g, int b, int a) {
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | uint32_t(a);
}

// Each argument is scaled by 65536 and truncated toward zero by the int64_t conversion; for
// example x = 10.75 becomes 704512. The angle is scaled the same way and passed to makeMatrix as
// it is.
QVX_MATRIX_FIXED Place(double x, double y, double sx = 1, double sy = 1, double angle = 0) {
    QVX_MATRIX_FIXED m;
    m.makeMatrix(int64_t(x * 65536), int64_t(y * 65536), int64_t(sx * 65536), int64_t(sy * 65536),
                 int64_t(angle * 65536));
    return m;
}

// Surface B, G, R, A of a source R, G, B, A value.
void ExpectPixel(const uint8_t* px, uint32_t rgba, const char* what) {
    // Index 2 must hold red, the top byte of rgba. EXPECT keeps checking after a mismatch, and
    // every failure is labelled with what.
    EXPECT_EQ(px[2], uint8_t(rgba >> 24)) << what;
    EXPECT_EQ(px[1], uint8_t(rgba >> 16)) << what;
    EXPECT_EQ(px[0], uint8_t(rgba >> 8)) << what;
    EXPECT_EQ(px[3], uint8_t(rgba)) << what;
}

// A 2D placement at (10.75, 20.25) and a 3D translation to the look-at's depth must both put
// source pixel (0, 0) exactly on surface (10, 20). The fractions are dropped, not rounded or
// filtered, since exact colours are expected.
TEST(BitmapDraw, PlainPlacementsBlitAtTheTruncatedTranslation) {
    KESTRO_Set3DLookat(860, 437, -800);
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(4, 3, [](int x, int y) { return Rgba(10 + x, 20 + y, 30, 255); }));
    QVX_MATRIX_FIXED in3d;
    // z is -800 in 16.16, the same depth as the look-at's third argument; the test expects this
    // case to land where the 2D one does.
    in3d.makeTrans_3d(int64_t(10.75 * 65536), int64_t(20.25 * 65536), -800 * 65536);
    struct Case {
        const char* name;
        QVX_MATRIX_FIXED m;
    } cases[] = {{"2D", Place(10.75, 20.25)}, {"3D at the eye's depth", in3d}};
    for (const Case& c : cases) {
        Canvas canvas;
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), c.m);
        e->bound = VX_RECT_INT(10, 20, 15, 24);
        canvas.Run();
        ExpectPixel(canvas.Px(10, 20), Rgba(10, 20, 30, 255), c.name);
        ExpectPixel(canvas.Px(13, 22), Rgba(13, 22, 30, 255), c.name);
        // These are the neighbours just past each side of the 4 x 3 picture. Column 14 and row 23
        // still lie inside the bound, so the picture's own size, not the bound, must leave them
        // empty.
        ExpectPixel(canvas.Px(9, 20), 0, c.name);
        ExpectPixel(canvas.Px(14, 22), 0, c.name);
        ExpectPixel(canvas.Px(10, 23), 0, c.name);
    }
}

// Each case expects one opaque rectangle from (firstX, firstY) to (lastX, lastY) inclusive, with
// source (firstSrcX, firstSrcY) at its first pixel. Everything else on the 32 x 32 surface must
// stay transparent.
TEST(BitmapDraw, BlitClipsToBoundAndDirtyAndSkipsSourceOutsideThePicture) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(8, 8, [](int x, int y) { return Rgba(x * 10, y * 10, 0, 255); }));
    struct Case {
        const char* name;
        int srcX, srcY; // the shown part's origin
        VX_RECT_INT bound, dirty;
        int firstX, firstY; // first drawn surface pixel
        int lastX, lastY;   // last drawn surface pixel
        int firstSrcX, firstSrcY;
    } cases[] = {
        {"whole", 0, 0, {5, 5, 13, 13}, {0, 0, 32, 32}, 5, 5, 12, 12, 0, 0},
        {"bound cuts the top left", 0, 0, {7, 6, 13, 13}, {0, 0, 32, 32}, 7, 6, 12, 12, 2, 1},
        {"dirty cuts the bottom right", 0, 0, {5, 5, 13, 13}, {0, 0, 10, 9}, 5, 5, 9, 8, 0, 0},
        {"part left of and above the picture",
         -3,
         -2,
         {5, 5, 13, 13},
         {0, 0, 32, 32},
         8,
         7,
         12,
         12,
         0,
         0},
        {"part right of and below the picture",
         4,
         5,
         {5, 5, 13, 13},
         {0, 0, 32, 32},
         5,
         5,
         8,
         7,
         4,
         5},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), Place(5, 5));
        // A shown part with origin (-3, -2) puts part columns -3..4 at surface 5..12. Only picture
        // columns 0..4 exist among them, so drawing starts at surface (8, 7). With origin (4, 5),
        // only picture columns 4..7 and rows 5..7 exist, so drawing ends at surface (8, 7).
        e->source.Set(c.srcX, c.srcY, 8, 8);
        e->bound = c.bound;
        // The expectations treat the dirty area's right and bottom as exclusive, as with the
        // bound: right 10 and bottom 9 make column 9 and row 8 the last ones drawn.
        canvas.g.dirtyLeft = c.dirty.left;
        canvas.g.dirtyTop = c.dirty.top;
        canvas.g.dirtyRight = c.dirty.right;
        canvas.g.dirtyBottom = c.dirty.bottom;
        canvas.Run();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool inside = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
                uint8_t* px = canvas.Px(x, y);
                // ASSERT returns from the whole test at the first wrong pixel, so the later cases
                // go unchecked once one fails.
                ASSERT_EQ(px[3], inside ? 255 : 0) << c.name << " at " << x << "," << y;
                if (inside) {
                    // At scale 1 the source advances one pixel per surface pixel. Source column s
                    // shows red s * 10 and row t shows green t * 10, as the picture's colour
                    // function gives.
                    int sx = c.firstSrcX + x - c.firstX, sy = c.firstSrcY + y - c.firstY;
                    ASSERT_EQ(px[2], sx * 10) << c.name << " at " << x << "," << y;
                    ASSERT_EQ(px[1], sy * 10) << c.name << " at " << x << "," << y;
                }
            }
    }
}

// Scale 2 from the origin: screen column x samples u = x / 2 at the pixel's top-left corner.
TEST(BitmapDraw, SampledEdgeFadesAndPullsInPastTheFarEdge) {
    Canvas canvas(32, 4);
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(
        10, 10, [](int x, int) { return x == 9 ? Rgba(200, 100, 50, 255) : Rgba(0, 0, 0, 0); }));
    // The samples handed to the canvas are read back afterwards from g_spyCalls, keyed by column.
    Spy(canvas);
    FLASH_MATRIX scale2;
    // 131072 is 2.0 in 16.16, so after SetInverse screen column x maps back to u = x / 2.
    scale2.a = scale2.d = 131072;
    canvas.g.sampler.inverse.SetInverse(scale2);
    canvas.g.sampler.SetSize(10, 10);
    canvas.g.currentClip = 0;
    // The fields are, in order: pixels, pitch, the picture's width and height, the shown part's
    // origin, and the part's width and height. Here the part is the whole 10 x 10 picture.
    QVX_BITMAP_SOURCE src{bmp->pixels, bmp->stride, 10, 10, 0, 0, 10, 10};
    canvas.g.SampleBitmapSpan(0, 0, 32, src, canvas.Px(0, 0), &canvas.Mask(0, 0));

    // A column missing from the map was never sampled. If a column came more than once, only its
    // last sample is kept.
    std::map<int, QVX_PIXEL_COLOR> byColumn;
    for (const SpyCall& call : g_spyCalls) byColumn[call.x] = call.c;
    struct Want {
        int column;
        int r, g, b, a;
    } wants[] = {
        {18, 200, 100, 50, 255}, // u = 9: source column 9 at full weight
        {19, 100, 50, 25, 127},  // u = 9.5: half of column 9, nothing from beyond
        {20, 1, 0, 0, 1},        // u = 10 pulled in to w x 65536 - 257: 2 / 256 of column 9
        {21, 0, 0, 0, 0},        // in the band: both neighbours outside
    };
    for (const Want& w : wants) {
        ASSERT_TRUE(byColumn.count(w.column)) << w.column;
        const QVX_PIXEL_COLOR& c = byColumn[w.column];
        EXPECT_EQ(c.r, w.r) << w.column;
        EXPECT_EQ(c.g, w.g) << w.column;
        EXPECT_EQ(c.b, w.b) << w.column;
        EXPECT_EQ(c.a, w.a) << w.column;
    }
    // By the rule in ReferenceSpan, column 22 maps to u = 11, a whole column past w = 10, so it is
    // dropped without a call. The same holds for every column after it.
    EXPECT_EQ(byColumn.count(23), 0u) << "further out is skipped";
}

// The plain per-pixel sampling, without shortcuts: what the fast path must equal.
std::vector<SpyCall> ReferenceSpan(const FLASH_MATRIX& inverse, int w, int h,
                                   const QVX_BITMAP_SOURCE& src, int y, int x0, int x1) {
    std::vector<SpyCall> out;
    // u and v start at the top-left corner of pixel (x0, y) in 16.16. TransformPoint_fixed maps
    // them into picture space in place, and SpanDelta_fixed gives the fixed per-column step
    // between x0 and x1.
    int64_t u = int64_t(x0) << 16, v = int64_t(y) << 16, du, dv;
    // If either mapping fails, the span yields no samples at all.
    if (!inverse.TransformPoint_fixed(u, v) ||
        !inverse.SpanDelta_fixed(int64_t(x0) << 16, int64_t(x1) << 16, int64_t(y) << 16, du, dv))
        return out;
    int64_t w16 = int64_t(w) << 16, h16 = int64_t(h) << 16;
    // Positions advance by the same du, dv at every column, so the reference steps linearly along
    // a row, whatever kind of inverse produced the step.
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
        // The arithmetic shift floors, so a position just left of zero falls in column -1 rather
        // than 0.
        int64_t iu = u >> 16, iv = v >> 16;
        // A position at the far edge, or less than 300/65536 past it, is pulled back to 257/65536
        // inside the last pixel, so that pixel keeps a small weight. For w = 10, u = 655360
        // becomes 655103: whole column 9, fraction byte 254.
        if (u >= w16 && u < w16 + 300) iu = w - 1, u = w16 - 257;
        if (v >= h16 && v < h16 + 300) iv = h - 1, v = h16 - 257;
        // Columns -1 and w, and rows -1 and h, are kept because one bilinear neighbour may still
        // be inside. Anything further out produces no sample and no call.
        if (iu < -1 || iu > w || iv < -1 || iv > h) continue;
        // Only the top 8 of the 16 fraction bits weigh the neighbours.
        int fu = int((u >> 8) & 255), fv = int((v >> 8) & 255);
        // The weights always sum to exactly 256. For example, fu = 128 and fv = 64 give w11 = 32,
        // w10 = 96, w01 = 32 and w00 = 96.
        int w11 = fu * fv >> 8, w10 = fu - w11, w01 = fv - w11, w00 = 256 - w10 - w01 - w11;
        int acc[4] = {};
        // A neighbour counts only if it is inside both the shown part and the picture. Otherwise
        // it adds nothing, so it acts as transparent black.
        auto add = [&](int64_t i, int64_t j, int weight) {
            if (i < 0 || i >= w || j < 0 || j >= h) return;
            int64_t bx = src.x + i, by = src.y + j;
            if (bx < 0 || bx >= src.bitmapW || by < 0 || by >= src.bitmapH) return;
            // Channels are summed in the stored byte order, so each output channel keeps the same
            // order as the pixel bytes.
            const uint8_t* p = src.pixels + by * src.pitch + bx * 4;
            for (int k = 0; k < 4; ++k) acc[k] += p[k] * weight;
        };
        add(iu, iv, w00);
        add(iu + 1, iv, w10);
        add(iu, iv + 1, w01);
        add(iu + 1, iv + 1, w11);
        // Each sum is at most 255 * 256, so the shift yields 0..255, truncated rather than
        // rounded. A sample with all four neighbours outside is still recorded, as zeros.
        out.push_back({x, y, {acc[0] >> 8, acc[1] >> 8, acc[2] >> 8, acc[3] >> 8}});
    }
    return out;
}

// A thousand random mappings must reproduce ReferenceSpan call for call: the same count, the same
// columns and the same four channels. The fixed seed makes every run draw the same rounds.
TEST(BitmapDraw, SampledSpansMatchTheReferenceForAnyMapping) {
    std::mt19937 rng(7);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng); };
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(13, 9, [&](int, int) { return uint32_t(rng()); }));
    Canvas canvas(96, 96);
    size_t sampled = 0;
    for (int round = 0; round < 1000; ++round) {
        // A shown part partly outside the picture now and then.
        QVX_BITMAP_SOURCE src{bmp->pixels, bmp->stride, 13, 9, 0, 0, 13, 9};
        // Every third round shows an 11 x 8 part starting two columns left of the picture and
        // three rows down, overhanging its left and bottom. The next round shows an inner 7 x 6
        // part from (4, 1).
        if (round % 3 == 1) src = {bmp->pixels, bmp->stride, 13, 9, -2, 3, 11, 8};
        if (round % 3 == 2) src = {bmp->pixels, bmp->stride, 13, 9, 4, 1, 7, 6};
        FLASH_MATRIX toScreen;
        // Every fourth round maps the part onto a random four-cornered shape. Its corners sit a
        // quarter turn apart around a centre, each jittered by up to 0.3 radians and at a radius
        // of 15 to 40.
        if (round % 4 == 3) {
            VX_POINT_FIXED quad[4];
            double cx = uni(20, 70), cy = uni(20, 70);
            for (int i = 0; i < 4; ++i) {
                double ang = i * 1.5707963 + uni(-0.3, 0.3), r = uni(15, 40);
                quad[i] = {int64_t((cx + r * std::cos(ang)) * 65536),
                           int64_t((cy + r * std::sin(ang)) * 65536)};
            }
            toScreen.SetRectToQuad(quad, 0, 0, src.w, src.h);
        } else {
            // Now and then a magnification at which a pulled-in sample stays pinned.
            double big = round % 5 == 4 ? 150 : 1;
            // With big = 150, both translation and scale grow 150 times, so one picture pixel
            // covers hundreds of screen columns. Pulled-in far-edge positions then repeat across
            // many steps.
            QVX_MATRIX_FIXED m = Place(uni(-40, 60) * big, uni(-40, 60) * big, uni(0.2, 6) * big,
                                       uni(0.2, 6) * big, uni(-180, 180));
            toScreen.SetFromMatrix(m);
        }
        // SetSize gets the shown part's width and height, not the picture's, matching what
        // ReferenceSpan treats as w and h.
        canvas.g.sampler.inverse.SetInverse(toScreen);
        canvas.g.sampler.SetSize(src.w, src.h);
        canvas.g.currentClip = 0;
        // Rows through the mapped picture, starting left of it.
        int64_t cx = int64_t(src.w) << 15, cy = int64_t(src.h) << 15;
        toScreen.TransformPoint_fixed(cx, cy);
        // The row lies within 12 of the mapped centre. The span starts up to 40 columns left of
        // the centre and is 1 to 89 wide, cut at 96, so spans usually begin outside the picture.
        int y = std::clamp(int(cy >> 16) + int(uni(-12, 12)), 0, 95);
        int x0 = std::clamp(int(cx >> 16) - int(uni(0, 40)), 0, 94);
        int x1 = std::min(96, x0 + int(uni(1, 90)));
        Spy(canvas);
        canvas.g.SampleBitmapSpan(y, x0, x1, src, canvas.Px(x0, y), &canvas.Mask(x0, y));
        // The reference reads the sampler's own fixed-point inverse, not toScreen, so both sides
        // step from the same numbers.
        std::vector<SpyCall> want =
            ReferenceSpan(canvas.g.sampler.inverse, src.w, src.h, src, y, x0, x1);
        ASSERT_EQ(g_spyCalls.size(), want.size()) << "round " << round;
        sampled += want.size();
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_EQ(g_spyCalls[i].x, want[i].x) << "round " << round;
            ASSERT_EQ(g_spyCalls[i].c.r, want[i].c.r) << "round " << round << " x " << want[i].x;
            ASSERT_EQ(g_spyCalls[i].c.g, want[i].c.g) << "round " << round;
            ASSERT_EQ(g_spyCalls[i].c.b, want[i].c.b) << "round " << round;
            ASSERT_EQ(g_spyCalls[i].c.a, want[i].c.a) << "round " << round;
        }
    }
    // This guards against rounds that miss the picture and compare only empty spans.
    EXPECT_GT(sampled, 10000u) << "the rounds must reach the bitmap";
}

// A whole area at once, as a draw samples it: small pictures, whose samples nearly all lie near
// an edge, magnified, turned, shrunk and shown partly outside the picture.
TEST(BitmapDraw, SampledAreasMatchTheReferenceRowByRow) {
    std::mt19937 rng(11);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng); };
    const int sizes[][2] = {{1, 1}, {2, 2}, {3, 1}, {2, 5}, {7, 4}};
    Canvas canvas(96, 96);
    size_t sampled = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = sizes[round % 5][0], h = sizes[round % 5][1];
        std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
            MakeBitmap(w, h, [&](int, int) { return uint32_t(rng()); }));
        QVX_BITMAP_SOURCE src{bmp->pixels, bmp->stride, w, h, 0, 0, w, h};
        // Every third round widens the part by one column on each side and moves it down a row.
        // Edge samples then mix real pixels with the transparent outside.
        if (round % 3 == 1) src = {bmp->pixels, bmp->stride, w, h, -1, 1, w + 2, h};
        // One round in seven shrinks the picture; the rest magnify it 3 to 40 times, with a
        // vertical scale differing by a factor of 0.5 to 2. Odd rounds also rotate it.
        double scale = round % 7 == 6 ? uni(0.3, 1) : uni(3, 40);
        FLASH_MATRIX toScreen;
        toScreen.SetFromMatrix(Place(uni(-20, 60), uni(-20, 60), scale, scale * uni(0.5, 2),
                                     round % 2 ? uni(-180, 180) : 0));
        // Now and then on whole pixels at a power of two, where samples land on the far edges.
        if (round % 4 == 0)
            toScreen.SetFromMatrix(Place(int(uni(-5, 40)), int(uni(-5, 40)), 4 << (round / 4 % 4),
                                         4 << (round / 4 % 4)));
        canvas.g.sampler.inverse.SetInverse(toScreen);
        canvas.g.sampler.SetSize(src.w, src.h);
        canvas.g.currentClip = 0;
        VX_RECT_INT area(int(uni(0, 30)), int(uni(0, 30)), int(uni(40, 96)), int(uni(40, 96)));
        Spy(canvas);
        // The area must give the reference spans in order: rows top to bottom, columns left to
        // right. right and bottom are exclusive.
        canvas.g.SampleBitmapArea(area, src);
        std::vector<SpyCall> want;
        for (int y = area.top; y < area.bottom; ++y) {
            std::vector<SpyCall> row = ReferenceSpan(canvas.g.sampler.inverse, src.w, src.h, src, y,
                                                     area.left, area.right);
            want.insert(want.end(), row.begin(), row.end());
        }
        ASSERT_EQ(g_spyCalls.size(), want.size()) << "round " << round;
        sampled += want.size();
        for (size_t i = 0; i < want.size(); ++i) {
            const SpyCall &got = g_spyCalls[i], &ref = want[i];
            ASSERT_TRUE(got.x == ref.x && got.y == ref.y && got.c.r == ref.c.r &&
                        got.c.g == ref.c.g && got.c.b == ref.c.b && got.c.a == ref.c.a)
                << "round " << round << " at " << ref.x << "," << ref.y;
        }
    }
    EXPECT_GT(sampled, 100000u) << "the rounds must reach the bitmap";
}

// A tinted area (one colour weighed by the picture's alpha, as turned glyphs draw) against the
// colour transform callback run over the reference samples: glyph-sized and tiny pictures,
// turned, magnified until samples pin at the far edge, shrunk far enough that positions leave
// 32-bit range, in perspective, and shown partly outside the picture.
TEST(BitmapDraw, TintedAreasMatchTheCallbackOverTheReference) {
    std::mt19937 rng(23);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng); };
    const int sizes[][2] = {{9, 13}, {1, 1}, {3, 2}, {12, 16}, {40, 7}};
    size_t covered = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const int w = sizes[round % 5][0], h = sizes[round % 5][1];
        std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(w, h, [&](int, int) {
            // The colour bits are random. Alpha is 0 one time in four; otherwise it is random two
            // times in three and 255 the rest of the time.
            uint32_t rgb = uint32_t(rng()) & 0xFFFFFF00u;
            return rgb | (rng() % 4 == 0 ? 0 : rng() % 3 ? rng() % 256 : 255);
        }));
        QVX_BITMAP_SOURCE src{bmp->pixels, bmp->stride, w, h, 0, 0, w, h};
        // Every sixth round shows a part one column wider on each side and one row lower than the
        // picture.
        if (round % 6 == 5) src = {bmp->pixels, bmp->stride, w, h, -1, 1, w + 2, h};
        FLASH_MATRIX toScreen;
        switch (round % 8) {
        case 6: { // seen in perspective
            VX_POINT_FIXED quad[4];
            double cx = uni(20, 70), cy = uni(20, 70);
            for (int i = 0; i < 4; ++i) {
                double ang = i * 1.5707963 + uni(-0.3, 0.3), r = uni(15, 40);
                quad[i] = {int64_t((cx + r * std::cos(ang)) * 65536),
                           int64_t((cy + r * std::sin(ang)) * 65536)};
            }
            toScreen.SetRectToQuad(quad, 0, 0, src.w, src.h);
            break;
        }
        case 7: // shrunk to a few pixels: the steps leave 32-bit lanes
            toScreen.SetFromMatrix(Place(uni(0, 60), uni(0, 60), uni(0.0002, 0.002),
                                         uni(0.0002, 0.002), uni(-180, 180)));
            break;
        case 3: // whole pixels at a power of two, where samples land on the far edges
            toScreen.SetFromMatrix(Place(int(uni(-5, 40)), int(uni(-5, 40)), 4 << (round / 8 % 4),
                                         4 << (round / 8 % 4)));
            break;
        default: {
            // Default rounds either magnify 2 to 20 times (one round in eight) or stay near 1:1,
            // always with a random rotation.
            double scale = round % 8 == 1 ? uni(2, 20) : uni(0.6, 1.6);
            toScreen.SetFromMatrix(
                Place(uni(-10, 70), uni(-10, 70), scale, scale * uni(0.8, 1.25), uni(-180, 180)));
        }
        }
        FLASH_CXFORM cx;
        // Zero colour multipliers, set colour addends and addA 0 form the tint case described
        // above. multA is 255 every ninth round and random otherwise.
        cx.multR = cx.multG = cx.multB = 0;
        cx.multA = int16_t(round % 9 == 0 ? 255 : rng() % 256);
        cx.addR = int16_t(rng() % 256);
        cx.addG = int16_t(rng() % 256);
        cx.addB = int16_t(rng() % 256);
        cx.addA = 0;
        Canvas drawn(96, 96), want(96, 96);
        // Both canvases start from the same random background, so any difference in blending shows
        // in the comparison.
        for (size_t i = 0; i < size_t(96) * 96 * 4; ++i)
            drawn.g.pixels[i] = want.g.pixels[i] = uint8_t(rng());
        // Both canvases get identical sampler and raster settings; only drawn goes through
        // SampleBitmapArea.
        for (Canvas* c : {&drawn, &want}) {
            c->g.sampler.inverse.SetInverse(toScreen);
            c->g.sampler.SetSize(src.w, src.h);
            c->g.currentClip = 0;
            c->g.raster->cxform = cx;
            c->g.pixelFunc = KESTRO_PixelCxform;
        }
        VX_RECT_INT area(int(uni(0, 30)), int(uni(0, 30)), int(uni(40, 96)), int(uni(40, 96)));
        drawn.g.SampleBitmapArea(area, src);
        // KESTRO_PixelCxform is called directly below, so want's raster, with the same cxform, is
        // made current first.
        KESTRO_SetCurrentRaster(want.g.raster);
        for (int y = area.top; y < area.bottom; ++y)
            for (const SpyCall& s : ReferenceSpan(want.g.sampler.inverse, src.w, src.h, src, y,
                                                  area.left, area.right)) {
                KESTRO_PixelCxform(want.Px(s.x, s.y), s.c, &want.Mask(s.x, s.y));
                // Only reference samples with non-zero alpha count toward the coverage check at
                // the end.
                covered += s.c.a != 0;
            }
        // The whole 96 x 96 buffers must match byte for byte, background included.
        ASSERT_EQ(drawn.Pixels(), want.Pixels());
    }
    EXPECT_GT(covered, 100000u) << "the rounds must reach the pictures";
}

// 16 x 16 with corners red, edges green, centre blue, each pixel's alpha its own index.
uint32_t NineColour(int x, int y) {
    // cx and cy give the third of each axis (0 for 0..3, 1 for 4..11, 2 for 12..15), matching the
    // grid 4, 4, 12, 12.
    int cx = x < 4 ? 0 : x < 12 ? 1 : 2, cy = y < 4 ? 0 : y < 12 ? 1 : 2;
    // Alpha runs from 128 to 255 and differs for every pixel of an 8-row band. For example, (3, 2)
    // gives 163, so a border pixel read back from the mask identifies its source.
    int alpha = 128 + x + 16 * (y % 8);
    if (cx != 1 && cy != 1) return Rgba(255, x * 8, y * 8, alpha);
    if (cx == 1 && cy == 1) return Rgba(0, 0, 255, 255);
    return Rgba(x * 8, 255, y * 8, alpha);
}

TEST(BitmapDraw, NinePatchKeepsItsBordersAndStretchesTheMiddle) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(16, 16, NineColour));
    Canvas canvas(64, 64);
    // At scale 3 the 16 x 16 picture covers 48 x 48 pixels from (5, 6).
    QVX_DRAWITEM* e = canvas.Item(bmp.get(), Place(5, 6, 3, 3));
    e->useScale9 = 1;
    e->scale9 = VX_RECT_INT(4, 4, 12, 12);
    // Draw into the mask so that every colour record shows unblended.
    e->maskBuilding = 1;
    e->maskId = 1;
    canvas.Run();
    // Borders keep their 4 source pixels; the centre covers 40 x 40.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Screen columns 0..3 must show source 0..3, and 44..47 must show 12..15. The
            // stretched middle has no one-to-one source and is marked -1, so only its mask id is
            // checked.
            int sx = x < 4 ? x : x >= 44 ? x - 32 : -1;
            int sy = y < 4 ? y : y >= 44 ? y - 32 : -1;
            const QVX_MASKCELL& cell = canvas.Mask(5 + x, 6 + y);
            ASSERT_EQ(cell.id, 1) << x << "," << y;
            if (sx >= 0 && sy >= 0) {
                // An exact alpha match means each border pixel lands 1:1 and unfiltered, although
                // the item is scaled by 3.
                ASSERT_EQ(cell.alpha, NineColour(sx, sy) & 255) << "corner " << x << "," << y;
            }
        }
    // The columns and rows just past the 48 x 48 item stay unwritten.
    EXPECT_EQ(canvas.Mask(5 + 48, 6 + 20).id, 0);
    EXPECT_EQ(canvas.Mask(5 + 20, 6 + 48).id, 0);

    EXPECT_EQ(canvas.Mask(5 + 24, 6 + 24).alpha, 255) << "the centre";
}

// Pieces are filtered as if their edge pixels went on across the seams: a uniform picture
// stretched by any amount shows no seam, and a stretched border row keeps its colour right up to
// the corner. Only the item's own border may fade.
TEST(BitmapDraw, NinePatchPiecesJoinWithoutSeams) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(12, 12, [](int x, int y) {
        bool corner = (x < 3 || x >= 9) && (y < 3 || y >= 9);
        return corner ? Rgba(250, 250, 250, 255) : Rgba(40, 160, 220, 255);
    }));
    const double scales[][2] = {{4.5, 1.5}, {1.5, 3.25}, {2.2, 2.2}};
    for (auto [sx, sy] : scales) {
        Canvas canvas(64, 64);
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), Place(4, 4, sx, sy));
        e->useScale9 = 1;
        e->scale9 = VX_RECT_INT(3, 3, 9, 9);
        canvas.Run();
        // Whole pixels strictly inside the item's outline.
        int right = 4 + int(12 * sx) - 1, bottom = 4 + int(12 * sy) - 1;
        for (int y = 4; y < bottom; ++y)
            for (int x = 4; x < right; ++x) {
                // The corners are 3 source pixels, kept 1:1 on screen: columns 4..6 and the last
                // two inside the loop, likewise for rows.
                bool corner = (x < 7 || x >= right - 2) && (y < 7 || y >= bottom - 2);
                const uint8_t* px = canvas.Px(x, y);
                ASSERT_EQ(px[3], 255) << sx << "x" << sy << " at " << x << "," << y;
                if (!corner) {
                    // Outside the corners the blue byte must stay exactly 220. Any blend toward
                    // the white corners, or toward transparency at a seam, would change it.
                    ASSERT_EQ(px[0], 220) << sx << "x" << sy << " at " << x << "," << y;
                }
            }
    }
}

TEST(BitmapDraw, NinePatchGridsWithoutAreaDrawWhatHasArea) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(16, 16, NineColour));
    struct Case {
        const char* name;
        VX_RECT_INT grid;
        bool threeD;
        // -1 means the case is only run, not measured.
        int drawnColumnsAtRow1; // in the first border row; 0: nothing drawn anywhere
        double scaleX = 3, scaleY = 3;
    } cases[] = {
        {"zero-width middle", {8, 4, 8, 12}, false, 16},
        {"zero-height middle", {4, 8, 12, 8}, false, 48},
        {"grid reaching past the item", {4, 4, 20, 12}, false, -1},
        {"empty grid", {0, 0, 0, 0}, false, -1},
        {"zero-width middle in 3D", {8, 4, 8, 12}, true, -1},
        // Edges without length have no direction to lay the patches along.
        {"3D at scale 0", {4, 4, 12, 12}, true, 0, 0, 0},
        {"3D without width", {4, 4, 12, 12}, true, 0, 0, 3},
        {"3D without height", {4, 4, 12, 12}, true, 0, 3, 0},
        {"zero-width middle in 3D without width", {8, 4, 8, 12}, true, 0, 0, 3},
    };
    // The 3D cases sit at z = -800, the look-at's depth, as in the first test.
    KESTRO_Set3DLookat(32, 32, -800);
    for (const Case& c : cases) {
        Canvas canvas(64, 64);
        QVX_MATRIX_FIXED m = Place(5, 6, 3, 3);
        if (c.threeD) {
            QVX_MATRIX_FIXED t;
            t.makeMatrix_3d(5 << 16, 6 << 16, -800 << 16, int64_t(c.scaleX * 65536),
                            int64_t(c.scaleY * 65536), 65536, 0, 20 << 16, 0);
            m = t;
        }
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), m);
        e->useScale9 = 1;
        e->scale9 = c.grid;
        e->maskBuilding = 1;
        e->maskId = 1;
        canvas.Run();
        // With a zero-width middle, only the two 8-column borders remain in row 7 (16 columns),
        // although the middle is stretched. With a zero-height middle, row 7 lies in the 8-row top
        // border and spans all 48 columns.
        if (c.drawnColumnsAtRow1 < 0) continue;
        int drawn = 0, anywhere = 0;
        for (int x = 0; x < 64; ++x) drawn += canvas.Mask(x, 7).id == 1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) anywhere += canvas.Mask(x, y).id == 1;
        EXPECT_EQ(drawn, c.drawnColumnsAtRow1) << c.name;
        // When a case expects nothing in the row, nothing may appear anywhere on the 64 x 64 mask
        // either.
        if (c.drawnColumnsAtRow1 == 0) {
            EXPECT_EQ(anywhere, 0) << c.name;
        }
    }
}

TEST(BitmapDraw, ItemsWithoutPixelsOrBehindTheEyeDrawNothing) {
    KESTRO_Set3DLookat(16, 16, -800);
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(8, 8, [](int, int) { return Rgba(255, 255, 255, 255); }));
    auto* empty = new QVX_Graphics_BMPAItem;
    empty->width = empty->height = 8;
    // keep only owns empty for deletion; the case table uses the raw pointer, whose item has a
    // size but no pixels assigned.
    std::unique_ptr<QVX_Graphics_BMPAItem> keep(empty);
    QVX_MATRIX_FIXED behind, atEye, front;
    // The three items differ only in z. The cases expect 400 and 0 to draw nothing, and -800, the
    // look-at's depth, to draw.
    behind.makeMatrix_3d(4 << 16, 4 << 16, 400 << 16, 65536, 65536, 65536, 0, 30 << 16, 0);
    atEye.makeMatrix_3d(4 << 16, 4 << 16, 0, 65536, 65536, 65536, 0, 30 << 16, 0);
    front.makeMatrix_3d(4 << 16, 4 << 16, -800 << 16, 65536, 65536, 65536, 0, 30 << 16, 0);
    struct Case {
        const char* name;
        QVX_Graphics_BMPAItem* bitmap;
        QVX_MATRIX_FIXED m;
        bool drawn;
    } cases[] = {
        {"no pixels", empty, Place(4, 4), false},
        {"behind the eye", bmp.get(), behind, false},
        {"at the eye", bmp.get(), atEye, false},
        {"before the eye", bmp.get(), front, true},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        QVX_DRAWITEM* e = canvas.Item(c.bitmap, c.m);
        e->bound = VX_RECT_INT(0, 0, 32, 32);
        canvas.Run();
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) drawn += canvas.Px(x, y)[3] != 0;
        // Any pixel with non-zero alpha counts as drawn.
        EXPECT_EQ(drawn > 0, c.drawn) << c.name;
    }
}

TEST(BitmapDraw, CallbackChoiceFollowsTheEntry) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(2, 2, [](int, int) { return Rgba(255, 255, 255, 255); }));
    struct Case {
        const char* name;
        int effect, building, clip;
        int multR, addA;
        QVX_PIXEL_FUNC want;
    } cases[] = {
        {"shadow pass", 1, 1, 1, 256, 0, KESTRO_PixelShadowAccumulate},
        {"mask building", 0, 1, 0, 256, 0, KESTRO_PixelMaskWrite},
        {"mask building, clipped", 0, 1, 1, 256, 0, KESTRO_PixelMaskWriteNested},
        {"plain", 0, 0, 0, 256, 0, KESTRO_PixelBlend},
        {"plain, clipped", 0, 0, 1, 256, 0, KESTRO_PixelMasked},
        {"alpha addend", 0, 0, 0, 256, 5, KESTRO_PixelCxform},
        {"red multiplier, clipped", 0, 0, 1, 128, 0, KESTRO_PixelCxformMasked},
    };
    // The table expects this order: an effect pass picks shadow accumulation even while building a
    // mask. Otherwise mask building picks a mask writer, nested when clipped. Otherwise a red
    // multiplier other than 256, or a non-zero alpha addend, picks a colour-transform callback,
    // masked when clipped. multA = 200 alone still leaves the plain callbacks.
    for (const Case& c : cases) {
        Canvas canvas;
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), Place(3, 3));
        e->effectKind = int16_t(c.effect);
        e->maskBuilding = int16_t(c.building);
        e->clip = c.clip;
        e->cxform.multR = int16_t(c.multR);
        e->cxform.addA = int16_t(c.addA);
        e->cxform.multA = 200;
        e->effectBound = VX_RECT_INT(1, 2, 9, 10);
        canvas.g.ChooseBitmapPixelFunc(e);
        EXPECT_EQ(canvas.g.pixelFunc, c.want) << c.name;
        // For the shadow pass, the alpha multiplier must reach the raster's globalAlpha and
        // effectBound must reach shadowBounds.
        if (c.effect) {
            EXPECT_EQ(canvas.g.raster->globalAlpha, 200);
            EXPECT_EQ(canvas.g.shadowBounds.left, 1);
            EXPECT_EQ(canvas.g.shadowBounds.bottom, 10);
        }
    }
}

TEST(BitmapDraw, ZeroAlphaOrAnEntryOutsideTheDirtyAreaDrawsNothing) {
    std::unique_ptr<QVX_Graphics_BMPAItem> bmp(
        MakeBitmap(4, 4, [](int, int) { return Rgba(255, 255, 255, 255); }));
    for (int round = 0; round < 2; ++round) {
        Canvas canvas;
        QVX_DRAWITEM* e = canvas.Item(bmp.get(), Place(10, 10, 1.5, 1.5));
        // Round 0 zeroes the alpha multiplier. Round 1 ends the dirty area at column 9, left of
        // the item, which starts at column 10.
        if (round == 0)
            e->cxform.multA = 0;
        else
            canvas.g.dirtyRight = 9;
        canvas.Run();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(canvas.Px(x, y)[3], 0) << round;
    }
}

// A picture drawn in one colour weighed by its alpha (as glyph items are), and transforms just
// beside that, against the colour-transform callback pixel by pixel.
TEST(BitmapDraw, TintedPicturesGiveTheColourTransformCallbacksResults) {
    struct Case {
        const char* name;
        int multRGB, multA, addR, addA;
    } cases[] = {
        {"tint", 0, 200, 90, 0},
        {"tint, alpha 255", 0, 255, 255, 0},
        {"tint, alpha 0", 0, 0, 40, 0},
        {"alpha multiplier 256", 0, 256, 90, 0},
        {"alpha addend", 0, 200, 90, 3},
        {"red kept", 1, 200, 90, 0},
        {"addend past 255", 0, 200, 300, 0},
    };
    std::mt19937 rng(4);
    for (int width : {1, 4, 6, 13})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
            std::unique_ptr<QVX_Graphics_BMPAItem> bmp(MakeBitmap(width, 5, [&](int, int) {
                // Alpha 0, 255 and between.
                uint32_t rgb = uint32_t(rng()) & 0xFFFFFF00u;
                // Alpha is 0 a third of the time; otherwise it is 255 or random, half and half.
                return rgb | (rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng() % 256);
            }));
            FLASH_CXFORM cx;
            cx.multR = cx.multG = cx.multB = int16_t(c.multRGB);
            cx.multA = int16_t(c.multA);
            cx.addR = int16_t(c.addR);
            cx.addG = 20;
            cx.addB = 250;
            cx.addA = int16_t(c.addA);
            // Both canvases are built with the same arguments, so they start identical.
            Canvas drawn(20, 8, 30, 60, 90, 120), want(20, 8, 30, 60, 90, 120);
            // A whole-pixel offset at scale 1 puts source pixel (x, y) on surface (3 + x, 2 + y),
            // which is what the expected loop below reproduces.
            QVX_DRAWITEM* e = drawn.Item(bmp.get(), Place(3, 2));
            e->cxform = cx;
            drawn.Run();
            want.g.raster->cxform = cx;
            KESTRO_SetCurrentRaster(want.g.raster);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* s = bmp->pixels + y * bmp->stride + x * 4;
                    // The source bytes are passed in stored order as the colour, the same order
                    // ReferenceSpan uses.
                    KESTRO_PixelCxform(want.Px(3 + x, 2 + y), {s[0], s[1], s[2], s[3]}, nullptr);
                }
            ASSERT_EQ(drawn.Pixels(), want.Pixels());
        }
}

// Each inline composer against the callback it replaces, over random pixels, colours, cells and
// raster states (global alpha and multipliers outside their ranges included, and tints: one
// colour weighed by the source alpha, as glyph items draw).
TEST(BitmapCompose, ComposersGiveTheCallbacksResults) {
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
    // 256, 300 and -4 lie outside the 0..255 range, so the composers must match the callbacks
    // there too.
    const int alphas[] = {0, 1, 2, 127, 128, 200, 255, 256, 300, -4};
    QVX_Raster raster;
    KESTRO_SetCurrentRaster(&raster);
    QVX_Graphics g;
    // g's own raster is kept and put back at the end, so g is left as it was built.
    QVX_Raster* own = g.raster;
    g.raster = &raster;
    for (int round = 0; round < 4000; ++round) {
        raster.globalAlpha = alphas[round % 10];
        raster.maskThreshold = pick(0, 3);
        raster.maskId = pick(1, 4);
        raster.shadowLayer = pick(1, 2);
        raster.cxform.multR = int16_t(pick(-20, 300));
        raster.cxform.multG = int16_t(pick(0, 256));
        raster.cxform.multB = int16_t(pick(0, 256));
        raster.cxform.multA = int16_t(pick(-20, 300));
        raster.cxform.addR = int16_t(pick(-300, 300));
        raster.cxform.addA = int16_t(pick(-100, 100));
        // Because 14 is a multiple of 7, every tint round uses KESTRO_PixelCxform from the table
        // below.
        if (round % 14 == 2) {
            FLASH_CXFORM& cx = raster.cxform;
            cx.multR = cx.multG = cx.multB = cx.addA = 0;
            cx.multA = int16_t(pick(0, 255));
            cx.addR = int16_t(pick(0, 255));
            cx.addG = int16_t(pick(0, 255));
            cx.addB = int16_t(pick(0, 255));
        }
        const int n = 7;
        uint8_t src[n * 4], dst[2][n * 4];
        QVX_MASKCELL cells[2][n];
        QVX_SHADOWCELL shadow[2][n];
        for (int i = 0; i < n * 4; ++i) src[i] = uint8_t(pick(0, 255));
        for (int i = 0; i < n; ++i) {
            // Every third pixel is forced opaque and the next one transparent, so both of these
            // alpha cases occur in each run.
            if (i % 3 == 0) src[i * 4 + 3] = 255;
            if (i % 3 == 1) src[i * 4 + 3] = 0;
        }
        for (int i = 0; i < n * 4; ++i) dst[0][i] = dst[1][i] = uint8_t(pick(0, 255));
        for (int i = 0; i < n; ++i) {
            cells[0][i] = cells[1][i] = {int16_t(pick(0, 255)), int16_t(pick(0, 4))};
            shadow[0][i] = shadow[1][i] = {int16_t(pick(0, 2)), int16_t(pick(0, 255)), 0};
        }
        const QVX_PIXEL_FUNC funcs[] = {KESTRO_PixelBlend,           KESTRO_PixelMasked,
                                        KESTRO_PixelCxform,          KESTRO_PixelCxformMasked,
                                        KESTRO_PixelMaskWrite,       KESTRO_PixelMaskWriteNested,
                                        KESTRO_PixelShadowAccumulate};
        // Callbacks cycle with period 7 and global alphas with period 10. Over 70 rounds every
        // callback meets every global alpha.
        QVX_PIXEL_FUNC f = funcs[round % 7];
        // By the callback.
        KESTRO_SetShadowCursor(shadow[0]);
        for (int i = 0; i < n; ++i) {
            QVX_PIXEL_COLOR c{src[i * 4], src[i * 4 + 1], src[i * 4 + 2], src[i * 4 + 3]};
            f(dst[0] + i * 4, c, &cells[0][i]);
        }
        // By the composer, as a run.
        g.pixelFunc = f;
        // The composer is chosen for g, whose pixelFunc is now f. PutRun then composes all n
        // pixels into the second copies of the destination and cells.
        KESTRO_WithComposer(&g, [&](auto& comp) {
            comp.BeginRow(shadow[1]);
            kestro_compose::PutRun(comp, dst[1], src, cells[1], n);
        });
        // Destination bytes, mask cells and shadow cells must all agree for each of the seven
        // pixels.
        for (int i = 0; i < n * 4; ++i) ASSERT_EQ(dst[0][i], dst[1][i]) << round << " byte " << i;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(cells[0][i].alpha, cells[1][i].alpha) << round;
            ASSERT_EQ(cells[0][i].id, cells[1][i].id) << round;
            ASSERT_EQ(shadow[0][i].alpha, shadow[1][i].alpha) << round;
            ASSERT_EQ(shadow[0][i].layer, shadow[1][i].layer) << round;
        }
    }
    g.raster = own;
}

// Every width of the run blend against the callback, tails and all global alphas included.
TEST(BitmapCompose, BlendRunsGiveTheCallbacksResults) {
    // Where KESTRO_X86 is false the list stays empty and the test checks nothing. The AVX2 run is
    // only added when the CPU reports AVX2.
    std::vector<std::pair<const char*, QVX_BLEND_RUN>> runs;
#if KESTRO_X86
    runs.push_back({"SSE2", KESTRO_BlendRunSSE2});
    if (KESTRO_CpuHasAvx2()) runs.push_back({"AVX2", KESTRO_BlendRunAVX2});
#endif
    std::mt19937 rng(5);
    QVX_Raster raster;
    KESTRO_SetCurrentRaster(&raster);
    for (auto [name, run] : runs)
        for (int ga : {0, 1, 2, 127, 128, 200, 255, 256}) {
            raster.globalAlpha = ga;
            // 37 pixels is not a multiple of the vector widths, so each run also has to handle a
            // tail.
            const int n = 37;
            std::vector<uint8_t> src(n * 4), want(n * 4), got(n * 4);
            for (int i = 0; i < n * 4; ++i)
                src[i] = uint8_t(rng()), want[i] = got[i] = uint8_t(rng());
            for (int i = 0; i < n; ++i) {
                if (i % 5 == 0) src[i * 4 + 3] = 255;
                if (i % 5 == 1) src[i * 4 + 3] = 0;
            }
            for (int i = 0; i < 8; ++i) src[i * 4 + 3] = 0;    // a run with nothing to blend
            for (int i = 8; i < 16; ++i) src[i * 4 + 3] = 255; // a run of opaque pixels
            QVX_MASKCELL cell{};
            for (int i = 0; i < n; ++i) {
                QVX_PIXEL_COLOR c{src[i * 4], src[i * 4 + 1], src[i * 4 + 2], src[i * 4 + 3]};
                KESTRO_PixelBlend(&want[i * 4], c, &cell);
            }
            // run may stop before n pixels. Only the pixels it reports as done are compared, and
            // it must do at least one.
            int done = run(got.data(), src.data(), n, ga);
            ASSERT_GT(done, 0);
            for (int i = 0; i < done * 4; ++i)
                ASSERT_EQ(got[i], want[i]) << name << " global alpha " << ga << " byte " << i;
        }
}

} // namespace
