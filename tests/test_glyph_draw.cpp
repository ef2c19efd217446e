// The glyph drawers: rendered glyph bitmaps through the pixel callback, FreeType glyphs with and
// without a transform, and glyph outlines filled inside a clip.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <random>
#include <vector>

#include "bitmap_fixture.h"
#include "render/glyph_blend.h"
#include "render/flash_path.h"
#include "render/paint.h"
#include "render/simd.h"
#include "render/simd_target.h"
#include "text_fixture.h"

namespace {

struct GlyphCanvas : Canvas {
    FLASH_COLOR color;
    GlyphCanvas() : Canvas(40, 24) {
        color.r = 255;
        color.g = 255;
        color.b = 255;
        color.alpha = 255;
        color.Prepare(g.raster);
        g.raster->color = &color;
        g.raster->globalAlpha = 255;
        g.pixelFunc = KESTRO_PixelBlend;
    }
    int Drawn() {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += Px(x, y)[3] != 0;
        return n;
    }
};

TEST(GlyphBlit, MonoRowsClippedOnTheLeftStartMidByte) {
    // 24 columns, 2 rows: only column 11 (byte 1, bit 3) and column 20 are set.
    uint8_t rows[2][3] = {{0x00, 0x10, 0x08}, {0x00, 0x10, 0x08}};
    FT_Bitmap bmp{};
    bmp.rows = 2;
    bmp.width = 24;
    bmp.pitch = 3;
    bmp.buffer = &rows[0][0];
    bmp.pixel_mode = FT_PIXEL_MODE_MONO;
    struct Case {
        const char* name;
        VX_RECT_INT clip;
        int drawnAt11, drawnAt20;
    } cases[] = {
        {"whole", {0, 0, 40, 24}, 1, 1},
        {"11 columns clipped", {11, 0, 40, 24}, 1, 1},
        {"12 columns clipped", {12, 0, 40, 24}, 0, 1},
        {"right edge exclusive", {0, 0, 20, 24}, 1, 0},
        {"clip past the surface", {-50, -50, 500, 500}, 1, 1},
    };
    for (const Case& c : cases) {
        GlyphCanvas canvas;
        canvas.g.BlitGlyphBitmap(bmp, 0, 5, c.clip);
        EXPECT_EQ(canvas.Px(11, 5)[3] != 0, c.drawnAt11 == 1) << c.name;
        EXPECT_EQ(canvas.Px(20, 6)[3] != 0, c.drawnAt20 == 1) << c.name;
        EXPECT_EQ(canvas.Drawn(), 2 * (c.drawnAt11 + c.drawnAt20)) << c.name;
    }
}

TEST(GlyphBlit, GrayCoverageWeighsTheColour) {
    uint8_t gray[3] = {128, 255, 0};
    FT_Bitmap bmp{};
    bmp.rows = 1;
    bmp.width = 3;
    bmp.pitch = 3;
    bmp.buffer = gray;
    bmp.pixel_mode = FT_PIXEL_MODE_GRAY;
    GlyphCanvas canvas;
    canvas.g.BlitGlyphBitmap(bmp, 4, 4, VX_RECT_INT(0, 0, 40, 24));
    // (255 x 128) >> 8 = 127 over black; 255 x 255 stays below the opaque write: 254.
    EXPECT_EQ(canvas.Px(4, 4)[2], (127 * 255) >> 8);
    EXPECT_EQ(canvas.Px(5, 4)[2], (254 * 255) >> 8);
    EXPECT_EQ(canvas.Px(6, 4)[3], 0);

    bmp.pixel_mode = FT_PIXEL_MODE_LCD;
    GlyphCanvas other;
    other.g.BlitGlyphBitmap(bmp, 4, 4, VX_RECT_INT(0, 0, 40, 24));
    EXPECT_EQ(other.Drawn(), 0) << "other pixel modes draw nothing";
}

// The blend callback by its pointer, which the blit cannot recognise: pixel by pixel.
void BlendByPointer(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL* cell) {
    KESTRO_PixelBlend(px, c, cell);
}

TEST(GlyphBlit, PlainBlendOfGrayGlyphsEqualsTheCallback) {
    // Widths that end in every lane position; coverage 0, 255 and everything between; a
    // destination of random colours and alphas.
    std::mt19937 rng(3);
    for (int width : {1, 3, 4, 7, 13}) {
        std::vector<uint8_t> gray(size_t(width) * 6);
        for (uint8_t& v : gray) v = uint8_t(rng() % 3 == 0 ? 0 : rng() % 3 == 0 ? 255 : rng());
        FT_Bitmap bmp{};
        bmp.rows = 6;
        bmp.width = unsigned(width);
        bmp.pitch = width;
        bmp.buffer = gray.data();
        bmp.pixel_mode = FT_PIXEL_MODE_GRAY;
        for (int ga : {0, 1, 128, 255, 256}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", global alpha " << ga);
            GlyphCanvas fast, slow;
            for (GlyphCanvas* c : {&fast, &slow}) {
                std::mt19937 fill(9);
                for (size_t i = 0; i < size_t(c->w) * c->h * 4; ++i)
                    c->g.pixels[i] = uint8_t(fill());
                c->color.r = 200;
                c->color.g = 17;
                c->color.b = 90;
                c->g.raster->globalAlpha = ga;
            }
            slow.g.pixelFunc = BlendByPointer;
            fast.g.BlitGlyphBitmap(bmp, 3, 2, VX_RECT_INT(0, 0, 40, 24));
            slow.g.BlitGlyphBitmap(bmp, 3, 2, VX_RECT_INT(0, 0, 40, 24));
            ASSERT_EQ(fast.Pixels(), slow.Pixels());
        }
    }
}

// Every width of the coverage blend against the blend callback, for coverage bytes in a row and
// for the alpha bytes of R, G, B, A pixels, at every tail length and global alpha.
TEST(GlyphBlit, CoverageBlendsGiveTheBlendCallbacksResults) {
    using Blend = void (*)(uint8_t*, ptrdiff_t, const uint8_t*, int, ptrdiff_t, int, int,
                           const uint8_t*, int32_t);
    std::vector<std::pair<const char*, Blend>> widths = {{"scalar", KESTRO_BlendCoverageScalar}};
#if KESTRO_X86
    widths.push_back({"SSE2", KESTRO_BlendCoverageSSE2});
    if (KESTRO_CpuHasAvx2()) widths.push_back({"AVX2", KESTRO_BlendCoverageAVX2});
#endif
    std::mt19937 rng(8);
    QVX_Raster raster;
    KESTRO_SetCurrentRaster(&raster);
    const uint8_t rgb[3] = {210, 33, 97};
    for (auto [name, blend] : widths)
        for (int step : {1, 4})
            for (int cols : {1, 3, 4, 5, 8, 11})
                for (int ga : {0, 1, 2, 127, 128, 255, 256}) {
                    SCOPED_TRACE(testing::Message() << name << ", step " << step << ", " << cols
                                                    << " columns, global alpha " << ga);
                    const int rows = 3, pitch = cols * 4 + 8;
                    std::vector<uint8_t> coverage(size_t(rows) * cols * step);
                    for (uint8_t& v : coverage)
                        v = uint8_t(rng() % 4 == 0 ? 0 : rng() % 4 == 0 ? 255 : rng());
                    std::vector<uint8_t> want(size_t(rows) * pitch);
                    for (uint8_t& v : want) v = uint8_t(rng());
                    std::vector<uint8_t> got = want;
                    raster.globalAlpha = ga;
                    QVX_MASKCELL cell{};
                    for (int y = 0; y < rows; ++y)
                        for (int x = 0; x < cols; ++x) {
                            QVX_PIXEL_COLOR c{rgb[0], rgb[1], rgb[2],
                                              coverage[size_t(y * cols + x) * step + step - 1]};
                            KESTRO_PixelBlend(&want[size_t(y) * pitch + x * 4], c, &cell);
                        }
                    blend(got.data(), pitch, coverage.data() + step - 1, step, cols * step, cols,
                          rows, rgb, ga);
                    ASSERT_EQ(got, want);
                }
}

TEST(GlyphBlit, FreeTypeGlyphsRenderWithAndWithoutATransform) {
    if (FontMissing(kLatinFont)) return;
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, kLatinFont, 0, &face), 0);
    FT_Set_Char_Size(face, 0, 16 * 64, 0, 0);
    ASSERT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, 'L'), 0), 0);
    FT_Glyph glyph;
    ASSERT_EQ(FT_Get_Glyph(face->glyph, &glyph), 0);
    ASSERT_EQ(glyph->format, FT_GLYPH_FORMAT_OUTLINE);

    // Untransformed: the given outline stays an outline for the next call.
    GlyphCanvas plain;
    plain.g.BlitFreeTypeGlyph(glyph, 10, 18, VX_RECT_INT(0, 0, 40, 24), 0, nullptr);
    EXPECT_EQ(glyph->format, FT_GLYPH_FORMAT_OUTLINE);
    int drawn = plain.Drawn();
    EXPECT_GT(drawn, 10);
    // The 'L' stands on the baseline: its foot is at row 17, left of its top right.
    EXPECT_NE(plain.Px(17, 17)[3], 0);

    // Quarter turn on screen: elements 0, 1, 4, 5 of a rotation by 90 degrees.
    const int64_t turn[4] = {0, -65536, 65536, 0};
    GlyphCanvas turned;
    turned.g.BlitFreeTypeGlyph(glyph, 10, 18, VX_RECT_INT(0, 0, 40, 24), 1, turn);
    EXPECT_NEAR(turned.Drawn(), drawn, drawn / 4);
    EXPECT_EQ(glyph->format, FT_GLYPH_FORMAT_OUTLINE);

    // A glyph that is already a bitmap is drawn as it is; transformed it draws nothing.
    FT_Glyph bitmap = glyph;
    ASSERT_EQ(FT_Glyph_To_Bitmap(&bitmap, FT_RENDER_MODE_NORMAL, nullptr, 0), 0);
    GlyphCanvas asBitmap;
    asBitmap.g.BlitFreeTypeGlyph(bitmap, 10, 18, VX_RECT_INT(0, 0, 40, 24), 0, nullptr);
    EXPECT_EQ(asBitmap.Pixels(), plain.Pixels());
    GlyphCanvas refused;
    refused.g.BlitFreeTypeGlyph(bitmap, 10, 18, VX_RECT_INT(0, 0, 40, 24), 1, turn);
    EXPECT_EQ(refused.Drawn(), 0);

    FT_Done_Glyph(bitmap);
    FT_Done_Glyph(glyph);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

TEST(GlyphOutline, FillsInsideTheClipAndKeepsTheRasterColour) {
    FLASH_PATH box;
    const int pts[5][2] = {{2, 2}, {30, 2}, {30, 20}, {2, 20}, {2, 2}};
    for (auto& p : pts) box.transformed.push_back({p[0] * 256, p[1] * 256, 1, 0});
    const FLASH_PATH* paths[1] = {&box};
    FLASH_COLOR black;
    black.alpha = 255;
    struct Case {
        const char* name;
        int alpha, masked;
        int inside; // alpha byte of an inside pixel over a transparent surface
    } cases[] = {
        {"opaque", 255, 0, 255}, {"translucent", 128, 0, 128}, {"masked, no mask", 255, 1, 0}};
    for (const Case& c : cases) {
        GlyphCanvas canvas;
        const FLASH_COLOR* before = canvas.g.raster->color;
        black.alpha = int16_t(c.alpha);
        canvas.g.FillGlyphOutline(paths, 1, black, VX_RECT_INT(10, 5, 20, 15), c.masked);
        EXPECT_EQ(canvas.g.raster->color, before) << c.name;
        EXPECT_EQ(canvas.Px(15, 10)[3], c.inside) << c.name;
        EXPECT_EQ(canvas.Px(9, 10)[3], 0) << c.name;
        EXPECT_EQ(canvas.Px(20, 10)[3], 0) << c.name;
        EXPECT_EQ(canvas.Px(15, 15)[3], 0) << c.name;
    }
}

} // namespace
