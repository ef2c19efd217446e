// Whole scenes through every fill kind and destination, pinned by a hash of the buffers, so that
// reworking the scan and span loops for speed cannot change a single pixel. A changed scene is
// written under tests/out for a person to look at.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <random>

#include "raster_fixture.h"

namespace {

uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ULL) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

void WritePng(const TestSurface& s, const std::string& name) {
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    std::string path = std::string(KESTRO_TEST_OUT) + "/" + name + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, s.width, s.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_bgr(png);
    png_write_info(png, info);
    for (int y = 0; y < s.height; ++y)
        png_write_row(png, s.pixels.data() + size_t(y) * s.width * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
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

    void RandomPaint(int column) {
        int kind = Int(0, 4) * 2;
        int alpha = Int(0, 3) ? 256 : Int(3, 249);
        s.raster.spanAlpha = alpha;
        s.SetColor(Int(0, 255), Int(0, 255), Int(0, 255), Int(0, 3) ? 255 : Int(0, 255));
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
        TestPath p = scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240),
                                      scene.Uniform(4, 70), scene.Int(3, 40), false, true);
        Fill(scene.s, {&p});
    }
    Expect(scene, "scene_polygons", 0xf2472556f1f444baULL);
}

TEST(RasterScenes, Curves) {
    Scene scene(2);
    for (int i = 0; i < 120; ++i) {
        scene.RandomPaint(KESTRO_SPAN_DRAW);
        TestPath a = scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240),
                                      scene.Uniform(4, 90), scene.Int(2, 20), true, true);
        TestPath b = scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240),
                                      scene.Uniform(4, 30), scene.Int(2, 8), true, true);
        Fill(scene.s, {&a, &b});
    }
    Expect(scene, "scene_curves", 0x5504e686ca22c08fULL);
}

TEST(RasterScenes, Strokes) {
    Scene scene(3);
    for (int i = 0; i < 150; ++i) {
        scene.RandomPaint(i % 5 == 0 ? scene.Int(0, 4) : KESTRO_SPAN_DRAW);
        TestPath p =
            scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240), scene.Uniform(2, 60),
                             scene.Int(1, 6), i % 2 == 1, i % 3 == 0);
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
            TestPath p =
                scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240),
                                 scene.Uniform(10, 120), scene.Int(3, 12), i % 2 == 0, true);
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
        TestPath p = scene.RandomPath(scene.Uniform(0, 320), scene.Uniform(0, 240),
                                      scene.Uniform(10, 150), scene.Int(3, 30), i % 2 == 0, true);
        if (i % 3)
            Fill(scene.s, {&p});
        else
            Stroke(scene.s, {&p}, 3.5);
    }
    Expect(scene, "scene_partial", 0x3f133d5eea08feaaULL);
}
