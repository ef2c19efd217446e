// Whole scenes through every fill kind and destination, pinned by a hash of the buffers, so that
// reworking the scan and span loops for speed cannot change a single pixel. A changed scene is
// written under tests/out for a person to look at.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "png_writer.h"
#include "raster_fixture.h"

namespace {

uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ULL) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

void WritePng(const TestSurface& s, const std::string& name) {
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    KestroWriteSurfacePng(std::string(KESTRO_TEST_OUT) + "/" + name + ".png", s.pixels, s.width,
                          s.height);
}

struct Scene {
    std::mt19937 rng;
    TestSurface s{320, 240};
    FLASH_GRADIENT gradient;
    std::vector<TestPath> paths;

    explicit Scene(unsigned seed) : rng(seed) {
        for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = uint8_t(i * 7 + (i >> 9));
        for (int i = 0; i < 257; ++i) {
            FLASH_COLOR& c = gradient.ramp[i];
            c.r = int16_t(i & 255);
            c.g = int16_t(255 - (i & 255));
            c.b = int16_t((i * 3) & 255);
            c.alpha = int16_t(i < 128 ? 255 : 120 + (i & 127));
        }
        gradient.PrepareRamp(&s.raster);
        s.raster.gradient = &gradient;
        KESTRO_SetCurrentRaster(&s.raster);
    }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // A path of `n` elements around (cx, cy): lines, or curves when asked.
    TestPath RandomPath(double cx, double cy, double size, int n, bool curves, bool close) {
        TestPath p{};
        for (int i = 0; i < n; ++i) {
            int32_t x = int32_t((cx + Uniform(-size, size)) * 256);
            int32_t y = int32_t((cy + Uniform(-size, size)) * 256) & ~63;
            bool curve = curves && Int(0, 2) > 0;
            p.path.transformed.push_back({x, y, curve ? 0 : 1, 0});
            if (curve)
                p.path.transformed.push_back({int32_t((cx + Uniform(-size, size)) * 256),
                                              int32_t((cy + Uniform(-size, size)) * 256) & ~63, 1,
                                              0});
        }
        if (close) p.path.transformed.push_back(p.path.transformed.front());
        return p;
    }

    // A path somewhere on the surface, its size and element count drawn from the ranges. Drawn
    // one by one, in the order the pinned hashes were made with.
    TestPath RandomPathAnywhere(double sizeLo, double sizeHi, int nLo, int nHi, bool curves,
                                bool close) {
        int n = Int(nLo, nHi);
        double size = Uniform(sizeLo, sizeHi);
        double cy = Uniform(0, 240);
        double cx = Uniform(0, 320);
        return RandomPath(cx, cy, size, n, curves, close);
    }

    // Returns the paint's row of the span table.
    int RandomPaint(int column) {
        int kind = Int(0, 4) * 2;
        int alpha = Int(0, 3) ? 256 : Int(3, 249);
        s.raster.spanAlpha = alpha;
        // One draw per statement: the order of a call's arguments is the compiler's choice. This
        // order (alpha first) is the one the pinned hashes were made with.
        int a = Int(0, 3) ? 255 : Int(0, 255);
        int b = Int(0, 255), g = Int(0, 255), r = Int(0, 255);
        s.SetColor(r, g, b, a);
        FLASH_MATRIX& m = gradient.mapping;
        m.Identity();
        double angle = Uniform(0, 6.28), scale = Uniform(0.2, 4);
        m.a = int64_t(std::cos(angle) * scale * 65536 * 64);
        m.b = int64_t(std::sin(angle) * scale * 65536 * 64);
        m.c = int64_t(-std::sin(angle) * scale * 65536 * 64);
        m.d = int64_t(std::cos(angle) * scale * 65536 * 64);
        m.tx = int64_t(Uniform(-3e6, 3e6));
        m.ty = int64_t(Uniform(-3e6, 3e6));
        if (Int(0, 5) == 0) m.MakeProjective();
        if (Int(0, 5) == 0) m.m[2] = Uniform(-0.002, 0.002);
        s.raster.spanRoutine = s.raster.spanTable[kind + (alpha < 250)][column];
        s.raster.shadowLayer = Int(1, 3);
        s.raster.maskId = Int(1, 6);
        s.raster.maskThreshold = Int(0, 4);
        return kind + (alpha < 250);
    }

    uint64_t Buffers() const {
        uint64_t h = Hash(s.pixels.data(), s.pixels.size());
        h = Hash(s.mask.data(), s.mask.size() * sizeof(QVX_MASKCELL), h);
        return Hash(s.shadow.data(), s.shadow.size() * sizeof(QVX_SHADOWCELL), h);
    }
};

void Expect(Scene& scene, const char* name, uint64_t want) {
    uint64_t got = scene.Buffers();
    EXPECT_EQ(got, want) << name << ": 0x" << std::hex << got;
    if (got != want) WritePng(scene.s, name);
    EXPECT_TRUE(scene.s.CoverageClear()) << name;
    KESTRO_SetCurrentRaster(nullptr);
}

} // namespace

TEST(RasterScenes, Polygons) {
    Scene scene(1);
    for (int i = 0; i < 150; ++i) {
        scene.RandomPaint(i % 7 == 0 ? scene.Int(0, 4) : KESTRO_SPAN_DRAW);
        TestPath p = scene.RandomPathAnywhere(4, 70, 3, 40, false, true);
        Fill(scene.s, {&p});
    }
    Expect(scene, "scene_polygons", 0xf2472556f1f444baULL);
}

TEST(RasterScenes, Curves) {
    Scene scene(2);
    for (int i = 0; i < 120; ++i) {
        scene.RandomPaint(KESTRO_SPAN_DRAW);
        TestPath a = scene.RandomPathAnywhere(4, 90, 2, 20, true, true);
        TestPath b = scene.RandomPathAnywhere(4, 30, 2, 8, true, true);
        Fill(scene.s, {&a, &b});
    }
    Expect(scene, "scene_curves", 0x5504e686ca22c08fULL);
}

TEST(RasterScenes, Strokes) {
    Scene scene(3);
    for (int i = 0; i < 150; ++i) {
        scene.RandomPaint(i % 5 == 0 ? scene.Int(0, 4) : KESTRO_SPAN_DRAW);
        TestPath p = scene.RandomPathAnywhere(2, 60, 1, 6, i % 2 == 1, i % 3 == 0);
        const double widths[] = {1, 2.5, 8, 20};
        Stroke(scene.s, {&p}, widths[i % 4]);
    }
    Expect(scene, "scene_strokes", 0xd06a65d11cc0b2a1ULL);
}

TEST(RasterScenes, Destinations) {
    Scene scene(4);
    for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column) {
        for (int i = 0; i < 40; ++i) {
            scene.RandomPaint(column);
            TestPath p = scene.RandomPathAnywhere(10, 120, 3, 12, i % 2 == 0, true);
            Fill(scene.s, {&p});
        }
    }
    Expect(scene, "scene_destinations", 0x59af24357e1e3064ULL);
}

TEST(RasterScenes, PartialRedraw) {
    Scene scene(5);
    scene.s.target.dirtyLeft = 37;
    scene.s.target.dirtyRight = 251;
    scene.s.target.dirtyTop = 19;
    scene.s.target.dirtyBottom = 203;
    for (int i = 0; i < 80; ++i) {
        scene.RandomPaint(KESTRO_SPAN_DRAW);
        TestPath p = scene.RandomPathAnywhere(10, 150, 3, 30, i % 2 == 0, true);
        if (i % 3)
            Fill(scene.s, {&p});
        else
            Stroke(scene.s, {&p}, 3.5);
    }
    Expect(scene, "scene_partial", 0x3f133d5eea08feaaULL);
}

// A dirty rectangle cutting through shapes paints inside it exactly what a redraw of the whole
// surface paints there, and nothing outside it. Edges wholly above its top still count: their end
// rows step the lines crossing them in quarters, and they decide where later edges join the
// active list, which is the order in which a stroke's overlapping pieces are painted.
TEST(RasterScenes, DirtyRectanglePaintsWhatTheWholeSurfacePaints) {
    struct Buffers {
        std::vector<uint8_t> pixels;
        std::vector<QVX_MASKCELL> mask;
        std::vector<QVX_SHADOWCELL> shadow;
    };
    Scene scene(6);
    TestSurface& s = scene.s;
    // The copies keep their storage from shape to shape.
    Buffers before, whole, want;
    auto save = [&s](Buffers& b) {
        b.pixels = s.pixels;
        b.mask = s.mask;
        b.shadow = s.shadow;
    };
    // Copied into the buffers the raster is bound to.
    auto restore = [&s](const Buffers& b) {
        std::copy(b.pixels.begin(), b.pixels.end(), s.pixels.begin());
        std::copy(b.mask.begin(), b.mask.end(), s.mask.begin());
        std::copy(b.shadow.begin(), b.shadow.end(), s.shadow.begin());
    };
    auto asWanted = [&s, &want] {
        return s.pixels == want.pixels &&
               std::memcmp(s.mask.data(), want.mask.data(), s.mask.size() * sizeof(s.mask[0])) ==
                   0 &&
               std::memcmp(s.shadow.data(), want.shadow.data(),
                           s.shadow.size() * sizeof(s.shadow[0])) == 0;
    };
    // The first pixel whose pixel, mask or shadow cell is not as wanted.
    auto firstWrong = [&s, &want] {
        size_t k = 0;
        while (std::memcmp(&s.pixels[k * 4], &want.pixels[k * 4], 4) == 0 &&
               std::memcmp(&s.mask[k], &want.mask[k], sizeof(s.mask[k])) == 0 &&
               std::memcmp(&s.shadow[k], &want.shadow[k], sizeof(s.shadow[k])) == 0)
            ++k;
        return k;
    };
    // The rows [top, bottom) of columns [left, right).
    auto copyRect = [](Buffers& to, const Buffers& from, int l, int t, int r, int b) {
        for (int y = t; y < b; ++y) {
            size_t k = size_t(y) * 320 + l, n = size_t(r - l);
            std::copy_n(&from.pixels[k * 4], n * 4, &to.pixels[k * 4]);
            std::copy_n(&from.mask[k], n, &to.mask[k]);
            std::copy_n(&from.shadow[k], n, &to.shadow[k]);
        }
    };
    for (int i = 0; i < 200; ++i) {
        int kind = scene.RandomPaint(i % 4 == 0 ? scene.Int(0, 4) : KESTRO_SPAN_DRAW);
        double cx = scene.Uniform(0, 320), cy = scene.Uniform(0, 240);
        double size = scene.Uniform(4, 150);
        TestPath p = scene.RandomPath(cx, cy, size, scene.Int(3, 40), i % 2 == 1, true);
        // Rows through the shape, so that many of its edges lie wholly above or below.
        int top = std::clamp(int(cy + scene.Uniform(-size, size)), 0, 239);
        int bottom = std::clamp(top + scene.Int(1, 120), top + 1, 240);
        int left = scene.Int(0, 300);
        int right = scene.Int(left + 1, 320);
        // A gradient's position steps from each span's first pixel, so a span cut on the left
        // rounds differently: gradients are drawn across the whole width.
        if (kind >= KESTRO_SPAN_LINEAR_PAD) {
            left = 0;
            right = 320;
        }
        bool stroke = i % 3 == 2;
        auto draw = [&](int l, int t, int r, int b) {
            s.target.dirtyLeft = l;
            s.target.dirtyTop = t;
            s.target.dirtyRight = r;
            s.target.dirtyBottom = b;
            if (stroke)
                Stroke(s, {&p}, 2.5);
            else
                Fill(s, {&p});
        };

        save(before);
        draw(0, 0, 320, 240);
        save(whole);
        want = before;
        copyRect(want, whole, left, top, right, bottom);
        restore(before);
        draw(left, top, right, bottom);
        ASSERT_TRUE(s.CoverageClear()) << i;
        if (!asWanted()) {
            size_t k = firstWrong();
            FAIL() << "shape " << i << (stroke ? " stroked" : " filled") << ", pixel " << k % 320
                   << "," << k / 320 << " in dirty " << left << "," << top << " to " << right << ","
                   << bottom;
        }
        restore(whole);
    }
    KESTRO_SetCurrentRaster(nullptr);
}

namespace {

// The table's routine of the current paint, called through a routine outside the table: rows
// that repeat the step above them are then painted one by one, as the scan paints any row.
QVX_SPAN_FUNC g_forwardedSpan = nullptr;
void ForwardSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    g_forwardedSpan(r, x0, x1);
}

// A pixel position with a quarter, a random fraction or none.
double Position(Scene& scene, int lo, int hi) {
    const double fractions[] = {0, 0, 0.25, 0.5, 0.75};
    double f = scene.Int(0, 5) == 5 ? scene.Uniform(0, 1) : fractions[scene.Int(0, 4)];
    return scene.Int(lo, hi) + f;
}

TestPath RandomBox(Scene& scene) {
    double l = Position(scene, -20, 300), t = Position(scene, -20, 220);
    double r = l + Position(scene, 0, 120), b = t + Position(scene, 0, 120);
    return TestPath{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

} // namespace

// Axis-aligned boxes have rows that repeat the row above them, which solid fills paint on all
// those rows at once. Every paint, destination and dirty rectangle gives the same buffers as
// painting each of those rows as it is scanned.
TEST(RasterScenes, RepeatedRowsPaintAsScannedRows) {
    // The two paint alike (their generators draw alike); the shapes come from a third.
    Scene fast(7), rowByRow(7), shapes(8);
    for (int i = 0; i < 300; ++i) {
        int column = i % 3 == 0 ? shapes.Int(0, 4) : KESTRO_SPAN_DRAW;
        fast.RandomPaint(column);
        rowByRow.RandomPaint(column);
        g_forwardedSpan = rowByRow.s.raster.spanRoutine;
        rowByRow.s.raster.spanRoutine = ForwardSpan;
        std::vector<TestPath> boxes;
        for (int n = shapes.Int(1, 3); n > 0; --n) boxes.push_back(RandomBox(shapes));
        std::vector<const FLASH_PATH*> list;
        for (const TestPath& p : boxes) list.push_back(&p.path);
        // Half the draws cut the boxes with a dirty rectangle.
        int cut[4] = {0, 0, 320, 240};
        if (shapes.Int(0, 1)) {
            cut[0] = shapes.Int(0, 300);
            cut[1] = shapes.Int(0, 230);
            cut[2] = shapes.Int(cut[0] + 1, 320);
            cut[3] = shapes.Int(cut[1] + 1, 240);
        }
        int64_t width = i % 4 == 3 ? shapes.Int(2, 24) * 128 : 0;
        for (Scene* scene : {&fast, &rowByRow}) {
            QVX_RASTER_TARGET& t = scene->s.target;
            t.dirtyLeft = cut[0];
            t.dirtyTop = cut[1];
            t.dirtyRight = cut[2];
            t.dirtyBottom = cut[3];
            if (width)
                scene->s.raster.StrokeLineStyle(list.data(), int(list.size()), width);
            else
                scene->s.raster.FillPaths(list.data(), int(list.size()));
        }
        ASSERT_TRUE(fast.s.CoverageClear()) << i;
        ASSERT_EQ(fast.Buffers(), rowByRow.Buffers()) << "draw " << i;
    }
    KESTRO_SetCurrentRaster(nullptr);
}

// Linear gradients whose ramp is opaque store the ramp's packed pixels along fully covered runs;
// they paint what the general path paints with the same ramp.
TEST(RasterScenes, OpaqueRampsPaintAsTheGeneralPath) {
    Scene packed(9), general(9), shapes(10);
    for (Scene* scene : {&packed, &general}) {
        for (FLASH_COLOR& c : scene->gradient.ramp) c.alpha = 255;
        scene->gradient.PrepareRamp(&scene->s.raster);
    }
    ASSERT_TRUE(packed.gradient.opaqueRamp);
    general.gradient.opaqueRamp = false;
    for (int i = 0; i < 120; ++i) {
        packed.RandomPaint(KESTRO_SPAN_DRAW);
        general.RandomPaint(KESTRO_SPAN_DRAW);
        TestPath p = shapes.RandomPathAnywhere(4, 120, 3, 20, i % 2 == 0, true);
        Fill(packed.s, {&p});
        Fill(general.s, {&p});
        ASSERT_TRUE(packed.s.CoverageClear()) << i;
        ASSERT_EQ(packed.Buffers(), general.Buffers()) << "shape " << i;
    }
    KESTRO_SetCurrentRaster(nullptr);
}

namespace {

// Draws where the scan meets its odd cases: shapes across the surface's edges and far beyond it,
// boxes on whole and quarter pixels, slivers narrower than a pixel, vertices repeated in x or y,
// several paths to a fill, strokes of any width, dirty rectangles cut anywhere (also empty or
// off the surface), span routines from outside the table, every paint and destination.
struct EdgeCases {
    std::mt19937 rng;
    TestSurface s;
    FLASH_GRADIENT gradient;

    EdgeCases(unsigned seed, int w, int h) : rng(seed), s(w, h) {
        for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = uint8_t(i * 7 + (i >> 9));
        for (size_t i = 0; i < s.mask.size(); ++i) {
            s.mask[i] = {int16_t(i * 13 & 255), int16_t(i % 7)};
            s.shadow[i] = {int16_t(i % 3), int16_t(i * 5 & 255), 0};
        }
        for (int i = 0; i < 257; ++i) {
            FLASH_COLOR& c = gradient.ramp[i];
            c.r = int16_t(i & 255);
            c.g = int16_t(255 - (i & 255));
            c.b = int16_t((i * 3) & 255);
            c.alpha = int16_t(i < 128 ? 255 : 120 + (i & 127));
        }
        gradient.PrepareRamp(&s.raster);
        s.raster.gradient = &gradient;
        KESTRO_SetCurrentRaster(&s.raster);
    }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // x on whole pixels, quarters or any 1/256; y on quarter rows.
    int32_t X(double x) {
        switch (Int(0, 3)) {
        case 0:
            return int32_t(std::floor(x)) * 256;
        case 1:
            return int32_t(std::floor(x * 4)) * 64;
        default:
            return int32_t(std::floor(x * 256));
        }
    }
    static int32_t Y(double y) { return int32_t(std::floor(y * 256)) & ~63; }

    FLASH_PATH Path(bool curves, bool close) {
        FLASH_PATH p;
        const int w = s.width, h = s.height;
        int kind = Int(0, 9);
        double size = Int(0, 3) == 0 ? Uniform(0.2, 6) : Uniform(2, std::max(w, h) * 0.6);
        double cx = Uniform(-size * 0.5, w + size * 0.5), cy = Uniform(-size * 0.5, h + size * 0.5);
        if (kind == 0) {
            double l = cx, t = cy, r = cx + Uniform(0, size), b = cy + Uniform(0, size);
            if (Int(0, 1)) {
                l = std::floor(l);
                r = std::floor(r);
            }
            int32_t L = X(l), R = X(r), T = Y(t), B = Y(b);
            p.transformed = {{L, T, 1, 0}, {R, T, 1, 0}, {R, B, 1, 0}, {L, B, 1, 0}, {L, T, 1, 0}};
            return p;
        }
        int n = Int(1, kind == 1 ? 60 : 12);
        for (int i = 0; i < n; ++i) {
            double x = cx + Uniform(-size, size), y = cy + Uniform(-size, size);
            if (Int(0, 15) == 0 && !p.transformed.empty()) y = p.transformed.back().y / 256.0;
            if (Int(0, 15) == 0 && !p.transformed.empty()) x = p.transformed.back().x / 256.0;
            bool curve = curves && Int(0, 2) > 0;
            p.transformed.push_back({X(x), Y(y), curve ? 0 : 1, 0});
            if (curve) {
                int32_t controlX = X(cx + Uniform(-size * 1.5, size * 1.5));
                int32_t controlY = Y(cy + Uniform(-size * 1.5, size * 1.5));
                p.transformed.push_back({controlX, controlY, 1, 0});
            }
        }
        if (close && !p.transformed.empty()) {
            FLASH_PATHPOINT first = p.transformed.front();
            first.flag = 1;
            p.transformed.push_back(first);
        }
        return p;
    }

    void Paint(int column) {
        int kind = Int(0, 4) * 2;
        int alpha = Int(0, 3) ? 256 : Int(3, 249);
        s.raster.spanAlpha = alpha;
        int a = Int(0, 3) ? 255 : Int(0, 255);
        int b = Int(0, 255), g = Int(0, 255), r = Int(0, 255);
        s.SetColor(r, g, b, a);
        FLASH_MATRIX& m = gradient.mapping;
        m.Identity();
        double angle = Uniform(0, 6.28), scale = Uniform(0.2, 4);
        m.a = int64_t(std::cos(angle) * scale * 65536 * 64);
        m.b = int64_t(std::sin(angle) * scale * 65536 * 64);
        m.c = int64_t(-std::sin(angle) * scale * 65536 * 64);
        m.d = int64_t(std::cos(angle) * scale * 65536 * 64);
        m.tx = int64_t(Uniform(-3e6, 3e6));
        m.ty = int64_t(Uniform(-3e6, 3e6));
        if (Int(0, 5) == 0) m.MakeProjective();
        s.raster.spanRoutine = s.raster.spanTable[kind + (alpha < 250)][column];
        s.raster.shadowLayer = Int(0, 3);
        s.raster.maskId = Int(0, 6);
        s.raster.maskThreshold = Int(0, 4);
        if (Int(0, 19) == 0) {
            g_forwardedSpan = s.raster.spanRoutine;
            s.raster.spanRoutine = ForwardSpan;
        }
    }

    void Cut() {
        const int w = s.width, h = s.height;
        QVX_RASTER_TARGET& t = s.target;
        t.dirtyLeft = 0;
        t.dirtyTop = 0;
        t.dirtyRight = w;
        t.dirtyBottom = h;
        int mode = Int(0, 3);
        if (mode == 1) {
            t.dirtyLeft = Int(0, w - 1);
            t.dirtyTop = Int(0, h - 1);
            t.dirtyRight = Int(t.dirtyLeft + 1, w);
            t.dirtyBottom = Int(t.dirtyTop + 1, h);
        } else if (mode == 2) {
            t.dirtyLeft = Int(-50, w + 50);
            t.dirtyTop = Int(-50, h + 50);
            t.dirtyRight = Int(-50, w + 50);
            t.dirtyBottom = Int(-50, h + 50);
        }
    }

    void Draw() {
        Paint(Int(0, 2) ? KESTRO_SPAN_DRAW : Int(0, 4));
        Cut();
        bool stroke = Int(0, 2) == 0;
        bool curves = Int(0, 1);
        int count = Int(0, 4) == 0 ? Int(2, 4) : 1;
        std::vector<FLASH_PATH> paths;
        for (int k = 0; k < count; ++k) paths.push_back(Path(curves, stroke ? Int(0, 1) : true));
        std::vector<const FLASH_PATH*> list;
        for (const FLASH_PATH& p : paths) list.push_back(&p);
        if (stroke) {
            const double widths[] = {1, 2.5, 8, 20};
            double width = Int(0, 4) == 0 ? Uniform(1, 30) : widths[Int(0, 3)];
            s.raster.StrokeLineStyle(list.data(), int(list.size()), int64_t(width * 256));
        } else {
            s.raster.FillPaths(list.data(), int(list.size()));
        }
    }

    uint64_t Buffers() const {
        uint64_t h = Hash(s.pixels.data(), s.pixels.size());
        h = Hash(s.mask.data(), s.mask.size() * sizeof(QVX_MASKCELL), h);
        return Hash(s.shadow.data(), s.shadow.size() * sizeof(QVX_SHADOWCELL), h);
    }
};

} // namespace

TEST(RasterScenes, DrawsAtTheEdgesOfTheScan) {
    struct Case {
        int width, height;
        unsigned seed;
        uint64_t want;
    } cases[] = {
        {320, 240, 1, 0x9bccac1040468d9eULL}, {97, 61, 2, 0xa0bd8b4dbcfb0e88ULL},
        {1, 1, 3, 0x7815467c9aef3145ULL},     {33, 700, 4, 0xba54035dcf2e5613ULL},
        {640, 300, 5, 0x5d9db4126c97c4fcULL},
    };
    for (const Case& c : cases) {
        EdgeCases scene(c.seed, c.width, c.height);
        for (int i = 0; i < 300; ++i) {
            scene.Draw();
            ASSERT_TRUE(scene.s.CoverageClear()) << c.width << "x" << c.height << " draw " << i;
        }
        uint64_t got = scene.Buffers();
        EXPECT_EQ(got, c.want) << c.width << "x" << c.height << ": 0x" << std::hex << got;
        if (got != c.want) WritePng(scene.s, "scene_edges_" + std::to_string(c.seed));
    }
    KESTRO_SetCurrentRaster(nullptr);
}
