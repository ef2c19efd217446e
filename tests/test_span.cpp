#include "render/span.h"

#include <cmath>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

#include "raster_fixture.h"

namespace {

// One row of 512 cells whose coverage the test sets directly.
struct SpanRow : TestSurface {
    FLASH_GRADIENT gradient;
    SpanRow() : TestSurface(512, 1) {
        raster.pixelRow = pixels.data();
        raster.maskRow = mask.data();
        raster.shadowRow = shadow.data();
        raster.currentY = 0;
        raster.gradient = &gradient;
        KESTRO_SetCurrentRaster(&raster);
    }
    ~SpanRow() { KESTRO_SetCurrentRaster(nullptr); }
    void Run(int row, int column, int x0, int x1) {
        raster.spanTable[row][column](&raster, x0, x1);
    }
    void SetPixel(int x, int b, int g, int r, int a) {
        uint8_t* p = Pixel(x, 0);
        p[0] = uint8_t(b);
        p[1] = uint8_t(g);
        p[2] = uint8_t(r);
        p[3] = uint8_t(a);
    }
    // A ramp whose entry i is (r = i & 255, g = i >> 8, b = 7), opaque unless told.
    void NumberedRamp(int alpha = 255) {
        for (int i = 0; i < 257; ++i) {
            FLASH_COLOR& c = gradient.ramp[i];
            c.r = int16_t(i & 255);
            c.g = int16_t(i >> 8);
            c.b = 7;
            c.alpha = int16_t(alpha);
        }
        gradient.PrepareRamp(&raster);
    }
    int RampIndexAt(int x) { return Pixel(x, 0)[2] + 256 * Pixel(x, 0)[1]; }
};

int Union(int w, int d) {
    return std::min(255, w + d - ((w * d + 255) >> 8));
}

} // namespace

// Every weight, source and destination value through the interior of a solid span with span
// alpha, against c + floor(w (s - c) / 256) and the alpha union.
TEST(Span, BlendAndUnionOverEveryValue) {
    SpanRow row;
    for (int w = 0; w <= 256; ++w) {
        for (int s = 0; s < 256; ++s) {
            row.SetColor(s, 255 - s, s / 2, 200);
            row.raster.spanAlpha = w;
            for (int c = 0; c < 256; ++c) row.SetPixel(c, c, 255 - c, c ^ 0x55, c);
            row.Run(KESTRO_SPAN_SOLID + 1, KESTRO_SPAN_DRAW, 0, 255);
            for (int c = 0; c < 256; ++c) {
                const uint8_t* p = row.Pixel(c, 0);
                auto blend = [w](int dst, int src) {
                    return dst + int(std::floor(w * (src - dst) / 256.0));
                };
                int want[4] = {blend(c, s / 2), blend(255 - c, 255 - s), blend(c ^ 0x55, s),
                               Union(w, c)};
                if (p[0] != want[0] || p[1] != want[1] || p[2] != want[2] || p[3] != want[3]) {
                    ADD_FAILURE() << "w " << w << " s " << s << " c " << c << ": got " << int(p[0])
                                  << "," << int(p[1]) << "," << int(p[2]) << "," << int(p[3]);
                    return;
                }
            }
        }
    }
}

// Partial cells of the opaque solid span blend with their coverage as the weight.
TEST(Span, PartialCoverageIsTheWeight) {
    SpanRow row;
    for (int s : {0, 77, 255}) {
        row.SetColor(s, s, s, 255);
        for (int h = 1; h < 256; ++h) {
            for (int c = 0; c < 256; ++c) {
                row.SetPixel(c, c, c, c, c);
                row.raster.coverage[c] = h;
            }
            row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_DRAW, 0, 255);
            for (int c = 0; c < 256; ++c) {
                ASSERT_EQ(row.Pixel(c, 0)[0], c + int(std::floor(h * (s - c) / 256.0)))
                    << h << " " << c;
                ASSERT_EQ(row.Pixel(c, 0)[3], Union(h, c));
                ASSERT_EQ(row.raster.coverage[c], 0);
            }
        }
    }
}

TEST(Span, SolidCells) {
    SpanRow row;
    row.SetColor(10, 20, 30, 40);
    // Interior (0) and full (256+) cells take the packed colour, alpha byte included; negative
    // cells are skipped; a white half-covered cell over black gives 127 and alpha 128.
    const int coverage[] = {0, 300, -1, 128};
    for (int x = 0; x < 4; ++x) {
        row.SetPixel(x, 0, 0, 0, 0);
        row.raster.coverage[x] = coverage[x];
    }
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_DRAW, 0, 3);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(row.Pixel(x, 0)[0], 30);
        EXPECT_EQ(row.Pixel(x, 0)[1], 20);
        EXPECT_EQ(row.Pixel(x, 0)[2], 10);
        EXPECT_EQ(row.Pixel(x, 0)[3], 40);
    }
    EXPECT_EQ(row.Pixel(2, 0)[3], 0);
    row.SetColor(255, 255, 255, 255);
    row.SetPixel(3, 0, 0, 0, 0);
    row.raster.coverage[3] = 128;
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_DRAW, 3, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.Pixel(3, 0)[i], 127);
    EXPECT_EQ(row.Pixel(3, 0)[3], 128);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(row.raster.coverage[x], 0);

    // The alpha union: 255 with anything is 255; 128 with 128 is 192.
    for (auto [w, d, want] : {std::tuple{255, 0, 255},
                              {255, 37, 255},
                              {255, 255, 255},
                              {128, 128, 192},
                              {0, 77, 77},
                              {256, 3, 255}}) {
        row.raster.spanAlpha = w;
        row.SetPixel(0, 0, 0, 0, d);
        row.Run(KESTRO_SPAN_SOLID + 1, KESTRO_SPAN_DRAW, 0, 0);
        EXPECT_EQ(row.Pixel(0, 0)[3], want) << w << " with " << d;
    }

    // Span alpha out of range weighs as 0..256 and never indexes outside the union table.
    row.raster.spanAlpha = 999;
    row.SetPixel(0, 1, 1, 1, 1);
    row.Run(KESTRO_SPAN_SOLID + 1, KESTRO_SPAN_DRAW, 0, 0);
    EXPECT_EQ(row.Pixel(0, 0)[0], 255);
    row.raster.spanAlpha = -50;
    row.Run(KESTRO_SPAN_SOLID + 1, KESTRO_SPAN_DRAW, 0, 0);
    EXPECT_EQ(row.Pixel(0, 0)[0], 255);
}

// Runs of fully covered cells of every length and start, between partial and uncovered cells:
// the vector paths of the solid spans give each cell exactly the per-pixel rule, and clear it.
TEST(Span, SolidRunsOfEveryLength) {
    SpanRow row;
    row.SetColor(200, 100, 50, 255);
    for (int spanAlpha : {256, 200}) {
        const int kind = spanAlpha == 256 ? KESTRO_SPAN_SOLID : KESTRO_SPAN_SOLID + 1;
        row.raster.spanAlpha = spanAlpha;
        for (int length = 1; length <= 40; ++length) {
            for (int start = 0; start < 3; ++start) {
                std::vector<int> cells;
                for (int x = 0; x < 300; ++x) {
                    int k = x % (length + 2);
                    cells.push_back(k < length ? (x % 3 ? 0 : 300) : k == length ? 90 : -1);
                }
                for (int x = 0; x < 300; ++x) {
                    row.SetPixel(x, x & 255, (x * 7) & 255, 255 - (x & 255), (x * 3) & 255);
                    row.raster.coverage[x] = cells[x];
                }
                row.Run(kind, KESTRO_SPAN_DRAW, start, 299);
                for (int x = start; x < 300; ++x) {
                    int c = cells[x];
                    int w = c == 0 || c >= 256 ? spanAlpha : (spanAlpha * c) >> 8;
                    int old[4] = {x & 255, (x * 7) & 255, 255 - (x & 255), (x * 3) & 255};
                    int src[3] = {50, 100, 200};
                    const uint8_t* p = row.Pixel(x, 0);
                    for (int i = 0; i < 4; ++i) {
                        int want = c < 0 ? old[i]
                                   : i == 3
                                       ? Union(w, old[3])
                                       : old[i] + int(std::floor(w * (src[i] - old[i]) / 256.0));
                        ASSERT_EQ(p[i], want)
                            << "alpha " << spanAlpha << " length " << length << " start " << start
                            << " cell " << x << " byte " << i;
                    }
                    ASSERT_EQ(row.raster.coverage[x], 0) << x;
                }
            }
        }
    }
}

TEST(Span, LinearGradientSpreads) {
    struct Case {
        int index, pad, repeat, reflect;
    } cases[] = {
        {-513, 0, 255, 1},   {-300, 0, 212, 212},  {-256, 0, 256, 256},  {-1, 0, 255, 1},
        {0, 0, 0, 0},        {128, 128, 128, 128}, {256, 256, 256, 256}, {257, 256, 1, 255},
        {300, 256, 44, 212}, {511, 256, 255, 1},   {512, 256, 0, 0},     {1000, 256, 232, 24},
    };
    SpanRow row;
    row.NumberedRamp();
    for (const Case& c : cases) {
        row.gradient.mapping.Identity();
        row.gradient.mapping.a = 0;
        row.gradient.mapping.tx = int64_t(c.index - 128) * 32768; // u constant: index everywhere
        const int rows[3] = {KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_LINEAR_REPEAT,
                             KESTRO_SPAN_LINEAR_REFLECT};
        const int want[3] = {c.pad, c.repeat, c.reflect};
        for (int k = 0; k < 3; ++k) {
            row.Run(rows[k], KESTRO_SPAN_DRAW, 5, 9);
            EXPECT_EQ(row.RampIndexAt(7), want[k]) << "index " << c.index << " spread " << k;
        }
    }
    // Along the span the position steps by the matrix: one ramp entry per pixel here.
    row.gradient.mapping.Identity();
    row.gradient.mapping.a = 32768 * 256; // du = 32768 per pixel
    row.gradient.mapping.tx = -128 * 32768;
    row.Run(KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_DRAW, 0, 300);
    for (int x : {0, 1, 100, 256, 300}) EXPECT_EQ(row.RampIndexAt(x), std::min(x, 256)) << x;
}

TEST(Span, GradientAlphaAndSpanAlpha) {
    SpanRow row;
    row.NumberedRamp(128);
    row.gradient.mapping.a = 0;
    row.SetPixel(0, 0, 0, 0, 0);
    row.SetPixel(1, 0, 0, 0, 0);
    row.raster.coverage[1] = 128;
    row.Run(KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_DRAW, 0, 1);
    EXPECT_EQ(row.Pixel(0, 0)[1], 0);  // ramp 128: g = 0; blended with the ramp alpha 128
    EXPECT_EQ(row.Pixel(0, 0)[2], 64); // r = 128 at weight 128
    EXPECT_EQ(row.Pixel(0, 0)[3], 128);
    EXPECT_EQ(row.Pixel(1, 0)[2], 32); // weight (128 x 128) >> 8 = 64
    row.raster.spanAlpha = 128;
    row.SetPixel(0, 0, 0, 0, 0);
    row.Run(KESTRO_SPAN_LINEAR_PAD + 1, KESTRO_SPAN_DRAW, 0, 0);
    EXPECT_EQ(row.Pixel(0, 0)[2], 32); // weight (128 x 128) >> 8 = 64
    EXPECT_EQ(row.Pixel(0, 0)[3], 64);
}

// The radial index walks the square table from the previous pixel's result: at an exact square
// j * j it gives j - 1 when the distance grows toward it and j when it shrinks toward it.
TEST(Span, RadialIndexFollowsExactSquareRoots) {
    struct Case {
        const char* name;
        int64_t du;    // per pixel, in units of 1 << 14
        int64_t u0, v; // likewise
        int first, last;
    } cases[] = {
        {"growing on squares", 1, 0, 0, 0, 300},
        {"shrinking on squares", -1, 300, 0, 0, 300},
        {"growing between squares", 1, 0, 1, 0, 300},
        {"leaping", 256, 0, 0, 0, 6},
    };
    SpanRow row;
    row.NumberedRamp();
    for (const Case& c : cases) {
        FLASH_MATRIX& m = row.gradient.mapping;
        m.Identity();
        m.a = c.du << 22; // (a * x * 256) >> 16 = du << 14 per pixel
        m.tx = c.u0 << 14;
        m.ty = c.v << 14;
        row.Run(KESTRO_SPAN_RADIAL, KESTRO_SPAN_DRAW, c.first, c.last);
        for (int x = c.first; x <= c.last; ++x) {
            int64_t u = c.u0 + c.du * (x - c.first);
            int64_t mq = u * u + c.v * c.v;
            int64_t root = int64_t(std::sqrt(double(mq)));
            int64_t want = root;
            bool exact = root * root == mq;
            if (exact && root > 0 && c.du > 0 && x > c.first && c.du == 1) want = root - 1;
            if (root >= 256) want = 256; // the table stops at 65535
            EXPECT_EQ(row.RampIndexAt(x), want) << c.name << " x " << x;
        }
    }
}

// A projective mapping without a finite position at a span's ends, or one that does not fit
// 24.8, has no colour to give: every gradient kind, in every column, leaves the pixels, mask and
// shadow cells as they were and only clears the coverage.
TEST(Span, GradientsThroughADegenerateMappingLeaveEverythingAsItWas) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double m0, m2, m6, m8; // on the identity: u = (m0 x + m6) / (m2 x + m8)
        int x0, x1;
    } cases[] = {
        {"at infinity where the span starts", 1, 1, 0, -5, 5, 9},
        {"at infinity where the span ends", 1, 1, 0, -5, 0, 4},
        {"not a number", nan, 0, 0, 1, 0, 9},
        {"position past 24.8", 1, 0, 1e8, 1, 0, 9},
        {"step past 24.8", 1e8, 0, 0, 1, 0, 9},
    };
    const int kinds[] = {KESTRO_SPAN_LINEAR_PAD, KESTRO_SPAN_LINEAR_REPEAT,
                         KESTRO_SPAN_LINEAR_REFLECT, KESTRO_SPAN_RADIAL};
    const int coverage[] = {256, 0, 128, -1, 300};
    SpanRow row;
    row.NumberedRamp();
    row.raster.maskId = 5;
    row.raster.shadowLayer = 3;
    row.raster.maskThreshold = 0;
    for (const Case& c : cases) {
        FLASH_MATRIX& m = row.gradient.mapping;
        m.Identity();
        m.MakeProjective();
        m.m[0] = c.m0;
        m.m[2] = c.m2;
        m.m[6] = c.m6;
        m.m[8] = c.m8;
        for (int kind : kinds) {
            for (int alpha = 0; alpha < 2; ++alpha) {
                for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column) {
                    SCOPED_TRACE(testing::Message()
                                 << c.name << ", kind " << kind + alpha << ", column " << column);
                    for (int x = 0; x < 12; ++x) {
                        row.raster.coverage[x] = coverage[x % 5];
                        row.SetPixel(x, 0xEE, 0xDD, 0xCC, 0x40);
                        row.Mask(x, 0) = {100, 5};
                        row.Shadow(x, 0) = {3, 90, 0};
                    }
                    row.raster.spanAlpha = alpha ? 200 : 256;
                    row.Run(kind + alpha, column, c.x0, c.x1);
                    for (int x = c.x0; x <= c.x1; ++x) {
                        ASSERT_EQ(row.raster.coverage[x], 0) << x;
                        const uint8_t* px = row.Pixel(x, 0);
                        ASSERT_TRUE(px[0] == 0xEE && px[1] == 0xDD && px[2] == 0xCC &&
                                    px[3] == 0x40)
                            << x;
                        ASSERT_EQ(row.Mask(x, 0).alpha, 100) << x;
                        ASSERT_EQ(row.Mask(x, 0).id, 5) << x;
                        ASSERT_EQ(row.Shadow(x, 0).alpha, 90) << x;
                    }
                }
            }
        }
    }
}

TEST(Span, ShadowMaskAndMaskedColumns) {
    SpanRow row;
    row.SetColor(200, 100, 50, 255);
    row.raster.spanAlpha = 256;
    row.raster.shadowLayer = 3;
    row.raster.maskId = 5;
    row.raster.maskThreshold = 4;
    struct Cell {
        int coverage;
        int16_t id, alpha;     // mask cell before
        int16_t layer, salpha; // shadow cell before
    } cells[] = {
        {0, 5, 128, 3, 128},                     // own mask, same layer, interior
        {64, 5, 128, 3, 128},                    // own mask, partial
        {0, 4, 100, 2, 90},                      // another mask at the threshold, older layer
        {64, 4, 100, 2, 90},  {0, 3, 200, 3, 0}, // below the threshold
    };
    auto load = [&] {
        for (int x = 0; x < 5; ++x) {
            row.raster.coverage[x] = cells[x].coverage;
            row.Mask(x, 0) = {cells[x].alpha, cells[x].id};
            row.Shadow(x, 0) = {cells[x].layer, cells[x].salpha, 0};
            row.SetPixel(x, 0, 0, 0, 0);
        }
    };

    load();
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_SHADOW, 0, 4);
    // Weight 255 (span alpha capped) inside, 63 for coverage 64; same layer: union; older: taken.
    EXPECT_EQ(row.Shadow(0, 0).alpha, 255);
    EXPECT_EQ(row.Shadow(1, 0).alpha, Union(63, 128));
    EXPECT_EQ(row.Shadow(2, 0).layer, 3);
    EXPECT_EQ(row.Shadow(2, 0).alpha, 255);
    EXPECT_EQ(row.Shadow(3, 0).alpha, 63);

    load();
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_MASK_WRITE, 0, 4);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(row.Mask(x, 0).id, 5);
    EXPECT_EQ(row.Mask(1, 0).alpha, Union(63, 128));
    EXPECT_EQ(row.Mask(4, 0).alpha, 255);

    // Nested: solid interiors union on their own mask and multiply on another; partial cells the
    // reverse. Cells below the threshold keep what they had.
    load();
    row.raster.spanAlpha = 128;
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_MASK_NESTED, 0, 4);
    EXPECT_EQ(row.Mask(0, 0).alpha, Union(128, 128));
    EXPECT_EQ(row.Mask(1, 0).alpha, (128 * 32) >> 8);
    EXPECT_EQ(row.Mask(2, 0).id, 5);
    EXPECT_EQ(row.Mask(2, 0).alpha, (100 * 128) >> 8);
    EXPECT_EQ(row.Mask(3, 0).alpha, Union(32, 100));
    EXPECT_EQ(row.Mask(4, 0).id, 3);
    EXPECT_EQ(row.Mask(4, 0).alpha, 200);

    // Masked drawing: weighted by the mask alpha, nothing below the threshold; packed only for
    // an interior cell under a full mask at span alpha 256.
    load();
    row.raster.spanAlpha = 256;
    row.Mask(0, 0).alpha = 255;
    row.Run(KESTRO_SPAN_SOLID, KESTRO_SPAN_MASKED, 0, 4);
    EXPECT_EQ(row.Pixel(0, 0)[2], 200);
    EXPECT_EQ(row.Pixel(0, 0)[3], 255);
    EXPECT_EQ(row.Pixel(1, 0)[2], (200 * ((64 * 128) >> 8)) >> 8);
    EXPECT_EQ(row.Pixel(2, 0)[2], (200 * 100) >> 8);
    EXPECT_EQ(row.Pixel(4, 0)[3], 0);
    load();
    row.Mask(0, 0).alpha = 255;
    row.raster.spanAlpha = 255;
    row.Run(KESTRO_SPAN_SOLID + 1, KESTRO_SPAN_MASKED, 0, 0);
    EXPECT_EQ(row.Pixel(0, 0)[2], 198); // weight (255 x 255) >> 8 = 254: blended
}

TEST(Span, PixelCallbacks) {
    SpanRow row;
    uint8_t px[4];
    QVX_MASKCELL cell{255, 7};
    auto reset = [&] { px[0] = px[1] = px[2] = px[3] = 0; };
    struct Case {
        int global, a;
        int red, alpha; // expected red and alpha over black, alpha 0
    } blends[] = {
        {256, 255, 200, 255},                 // at 65280 the colour is written
        {255, 255, 198, 254},                 // 65025: blended at 254
        {256, 0, 0, 0},       {1, 255, 0, 0}, // 255: below 256, nothing
        {2, 128, 0, 1},                       // 256: weight 1
    };
    for (const Case& c : blends) {
        reset();
        row.raster.globalAlpha = c.global;
        KESTRO_PixelBlend(px, {200, 100, 50, c.a}, &cell);
        EXPECT_EQ(px[2], c.red) << c.global << " " << c.a;
        EXPECT_EQ(px[3], c.alpha) << c.global << " " << c.a;
    }

    // Masked: never unblended; 255 x 255 >> 8 = 254.
    reset();
    row.raster.globalAlpha = 256;
    row.raster.maskThreshold = 7;
    KESTRO_PixelMasked(px, {200, 100, 50, 255}, &cell);
    EXPECT_EQ(px[2], 198);
    EXPECT_EQ(px[3], 254);
    reset();
    row.raster.maskThreshold = 8;
    KESTRO_PixelMasked(px, {200, 100, 50, 255}, &cell);
    EXPECT_EQ(px[3], 0);
    // An alpha multiplier far out of range weighs at most 256: the channel does not wrap.
    row.raster.maskThreshold = 0;
    row.raster.globalAlpha = 5000;
    px[2] = 100;
    KESTRO_PixelMasked(px, {200, 100, 50, 255}, &cell);
    EXPECT_EQ(px[2], 200);

    // Colour transform: 200 at multiplier 128 and addend 10 is 110; alpha 255 blends at 255.
    reset();
    row.raster.cxform.multR = 128;
    row.raster.cxform.addR = 10;
    KESTRO_PixelCxform(px, {200, 100, 50, 255}, &cell);
    EXPECT_EQ(px[2], 109);
    EXPECT_EQ(px[3], 255);
    row.raster.cxform = FLASH_CXFORM{};

    // Mask writes replace the cell when the value is positive.
    row.raster.maskId = 9;
    QVX_MASKCELL m{40, 2};
    KESTRO_PixelMaskWrite(px, {0, 0, 0, 0}, &m);
    EXPECT_EQ(m.id, 2);
    KESTRO_PixelMaskWrite(px, {0, 0, 0, 100}, &m);
    EXPECT_EQ(m.id, 9);
    EXPECT_EQ(m.alpha, 100);
    QVX_MASKCELL n{128, 3};
    row.raster.maskThreshold = 4;
    KESTRO_PixelMaskWriteNested(px, {0, 0, 0, 255}, &n);
    EXPECT_EQ(n.id, 3);
    row.raster.maskThreshold = 3;
    KESTRO_PixelMaskWriteNested(px, {0, 0, 0, 255}, &n);
    EXPECT_EQ(n.id, 9);
    EXPECT_EQ(n.alpha, 127);

    // Shadow accumulation moves the cursor on every call.
    QVX_SHADOWCELL shadow[3] = {{2, 50, 0}, {3, 128, 0}, {1, 1, 0}};
    row.raster.shadowLayer = 3;
    row.raster.globalAlpha = 256;
    KESTRO_SetShadowCursor(shadow);
    KESTRO_PixelShadowAccumulate(px, {0, 0, 0, 128}, &cell);
    KESTRO_PixelShadowAccumulate(px, {0, 0, 0, 128}, &cell);
    KESTRO_PixelShadowAccumulate(px, {0, 0, 0, 0}, &cell);
    EXPECT_EQ(shadow[0].layer, 3);
    EXPECT_EQ(shadow[0].alpha, 128);
    EXPECT_EQ(shadow[1].alpha, 192);
    EXPECT_EQ(shadow[2].layer, 1);
    EXPECT_EQ(g_kestroShadowCursor, shadow + 3);
}
