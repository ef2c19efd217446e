// Bitmap scenes against pixman: untransformed sprites at half alpha, bitmaps turned and scaled
// with bilinear filtering; the full-surface clear against memset of the same bytes; and ticks of
// the example host's demo scene (no peer). Both renderers composite source-over into their own
// 1400 x 800 B, G, R, A surface; this engine's pictures are straight R, G, B, A, pixman's the
// same colours premultiplied.
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../examples/demo_scene.h"
#include "bench.h"
#include "render/drawlist.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "render/raster.h"

namespace {

// Both renderers size their surfaces from these. The placements in Sprites and Turned are drawn
// from these values too.
constexpr int W = KESTRO_BENCH_WIDTH, H = KESTRO_BENCH_HEIGHT;

// A picture in both forms.
struct Picture {
    // Pictures are square: MakePicture sets w and h to the same size.
    int w = 0, h = 0;
    // Four bytes per pixel, row after row with no padding. The bytes are copied as they stand into
    // this engine's bitmap items.
    std::vector<uint8_t> rgba;    // straight R, G, B, A
    // One word per pixel with alpha in the top byte. Each colour has already been multiplied by
    // alpha, in the form pixman's a8r8g8b8 images expect.
    std::vector<uint32_t> premul; // premultiplied a8r8g8b8
};

// A disc with a soft rim and a colour gradient; corners transparent.
Picture MakePicture(int size, unsigned seed) {
    // The seed alone fixes the colours, so both renderers and every run see the same pictures.
    Picture p;
    p.w = p.h = size;
    p.rgba.resize(size_t(size) * size * 4);
    p.premul.resize(size_t(size) * size);
    std::mt19937 rng(seed);
    // Each base colour lies in 0..199. The gradient adds at most 54 to red and green and exactly
    // 30 to blue, so every channel stays below 256. Example: r0 = 199 at x = 63 of 64 gives 199 +
    // 3465 / 64 = 199 + 54 = 253.
    int r0 = int(rng() % 200), g0 = int(rng() % 200), b0 = int(rng() % 200);
    double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // This is the distance of the pixel centre from the disc centre, as a fraction of the
            // radius. For size 64 the corner pixel (0, 0) gives hypot(-31.5, -31.5) / 32, about
            // 1.39, so it falls outside the disc.
            double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            // Alpha is opaque inside 0.8 of the radius and zero outside the radius. Between them
            // it falls off linearly. Example: d = 0.9 gives int(255 * 0.1 / 0.2) = 127.
            int a = d < 0.8 ? 255 : d < 1 ? int(255 * (1 - d) / 0.2) : 0;
            int r = r0 + 55 * x / size, g = g0 + 55 * y / size, b = b0 + 30;
            uint8_t* q = &p.rgba[(size_t(y) * size + x) * 4];
            q[0] = uint8_t(r);
            q[1] = uint8_t(g);
            q[2] = uint8_t(b);
            q[3] = uint8_t(a);
            // Multiplies by alpha and rounds to nearest. Example: v = 200 with a = 127 gives
            // (25400 + 127) / 255 = 100.
            auto pm = [a](int v) { return uint32_t((v * a + 127) / 255); };
            // The premultiplied word puts alpha in bits 24..31, then red, green and blue. Unlike
            // rgba, the colour bytes are already scaled by alpha.
            p.premul[size_t(y) * size + x] = uint32_t(a) << 24 | pm(r) << 16 | pm(g) << 8 | pm(b);
        }
    return p;
}

struct Placement {
    // This is an index into Scene::pictures.
    int picture;
    // The translation of the placement, in pixels.
    double x, y;
};

struct Scene {
    std::vector<Picture> pictures;
    std::vector<Placement> placements;
    // Both renderers read these only as one pair for the whole scene. Scale 1 with angle 0 is the
    // case pixman draws without a transform.
    double scale = 1, angle = 0; // degrees
    // 256 is unity. Sprites' 128 composites each picture at half its own alpha.
    int alpha = 256;             // 8.8 alpha multiplier
};

// Eight 64-pixel pictures, placed 500 times at half alpha. Positions are drawn from 0..W-65 and
// 0..H-65, so every sprite lies wholly on the surface. Example: x at most 1335, right edge 1399.
Scene Sprites() {
    Scene s;
    for (unsigned i = 0; i < 8; ++i) s.pictures.push_back(MakePicture(64, i));
    std::mt19937 rng(1);
    for (int i = 0; i < 500; ++i)
        s.placements.push_back(
            {int(rng() % 8), double(rng() % (W - 64)), double(rng() % (H - 64))});
    s.alpha = 128;
    return s;
}

// Four 256-pixel pictures, placed 100 times, scaled by 1.37 and turned 17 degrees. x lies in
// 100..1199 and y in -20..479.
Scene Turned() {
    Scene s;
    for (unsigned i = 0; i < 4; ++i) s.pictures.push_back(MakePicture(256, 10 + i));
    std::mt19937 rng(2);
    for (int i = 0; i < 100; ++i)
        s.placements.push_back(
            {int(rng() % 4), double(rng() % (W - 300)) + 100, double(rng() % (H - 300)) - 20});
    s.scale = 1.37;
    s.angle = 17;
    return s;
}

// The placement of a picture: scale, then rotation, then translation (pixels, y down), as the
// engine's matrices do.
QVX_MATRIX_FIXED Matrix(const Scene& s, const Placement& p) {
    // Every argument is 16.16 fixed point, the angle in degrees. Example: 17 degrees becomes
    // 1114112 and scale 1.37 becomes 89784.
    QVX_MATRIX_FIXED m;
    m.makeMatrix(int64_t(p.x * 65536), int64_t(p.y * 65536), int64_t(s.scale * 65536),
                 int64_t(s.scale * 65536), int64_t(s.angle * 65536));
    return m;
}

class KestroRenderer {
public:
    explicit KestroRenderer(const Scene& s) {
        // A 1400 x 800 surface of 4 bytes per pixel with no row padding. The stride is W * 4 =
        // 5600.
        g.CreateSurface(nullptr, W, H, 4, W * 4);
        g.SetAllDirty();
        // The background is cleared once, here, outside any timing. Draw only executes the draw
        // list.
        g.ClipDirtyRect();
        g.ClearRect(40, 50, 60, 255);
        for (const Picture& p : s.pictures) {
            auto* item = new QVX_Graphics_BMPAItem;
            // Each picture is one item that every placement of it shares. The items vector owns
            // them.
            item->CreatePixels(p.w, p.h);
            std::memcpy(item->pixels, p.rgba.data(), p.rgba.size());
            items.emplace_back(item);
        }
        for (const Placement& pl : s.placements) {
            QVX_Graphics_BMPAItem* item = items[pl.picture].get();
            QVX_DRAWITEM* e = g.NewDrawItem();
            e->Reset();
            e->item = item;
            e->matrix = Matrix(s, pl);
            e->cxform = FLASH_CXFORM();
            // The 8.8 alpha multiplier goes into the colour transform's alpha scale. 128 halves
            // the picture's alpha; 256 leaves it.
            e->cxform.multA = int16_t(s.alpha);
            // The whole picture is drawn, from its top-left corner.
            e->source.Set(0, 0, item->width, item->height);
            // Bounds gives the pixel rectangle the transformed picture covers, computed from the
            // same matrix the draw uses.
            e->bound = Bounds(e->matrix, item->width, item->height);
            g.drawList.push_back(e);
        }
    }
    // Only this call is timed. The draw list and items are all built in the constructor.
    void Draw() { g.ExecuteDrawList(); }
    const uint8_t* Pixels() const { return g.pixels; }

private:
    // Transforms the four corners of the picture in 16.16 fixed point and takes their extremes.
    // The right and bottom edges are exclusive, so one is added after dropping the fraction.
    // Example: a largest x of 1.5 pixels (98304) gives 98304 >> 16 = 1, so right = 2.
    static VX_RECT_INT Bounds(const QVX_MATRIX_FIXED& m, int w, int h) {
        int64_t xs[4] = {0, int64_t(w) << 16, int64_t(w) << 16, 0};
        int64_t ys[4] = {0, 0, int64_t(h) << 16, int64_t(h) << 16};
        int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
        for (int i = 0; i < 4; ++i) {
            m.TransformPoint(xs[i], ys[i]);
            x0 = std::min(x0, xs[i]);
            x1 = std::max(x1, xs[i]);
            y0 = std::min(y0, ys[i]);
            y1 = std::max(y1, ys[i]);
        }
        return VX_RECT_INT(int(x0 >> 16), int(y0 >> 16), int((x1 >> 16) + 1), int((y1 >> 16) + 1));
    }

    QVX_Graphics g;
    std::vector<std::unique_ptr<QVX_Graphics_BMPAItem>> items;
};

class PixmanRenderer {
public:
    // This is the same opaque background KestroRenderer clears to with ClearRect(40, 50, 60, 255),
    // packed as a8r8g8b8. The Scene is held by reference and must outlive the renderer. Bench's
    // static scene and CheckPixels' local one both do.
    explicit PixmanRenderer(const Scene& s) : scene(s), bits(size_t(W) * H, 0xFF283240u) {
        // pixman draws straight into bits, so Pixels reads the result without a copy.
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, bits.data(), W * 4);
        for (const Picture& p : s.pictures) {
            pixman_image_t* img = pixman_image_create_bits(
                PIXMAN_a8r8g8b8, p.w, p.h, const_cast<uint32_t*>(p.premul.data()), p.w * 4);
            images.push_back(img);
        }
        if (s.alpha != 256) {
            // A solid mask whose alpha scales every composite. Example: 128 * 255 = 32640 of
            // 65535, about half. Without a mask (alpha 256) the source is composited unscaled.
            pixman_color_t half = {0, 0, 0, uint16_t(s.alpha * 255)};
            mask = pixman_image_create_solid_fill(&half);
        }
        for (const Placement& pl : s.placements) {
            Job job;
            job.image = images[pl.picture];
            const Picture& p = s.pictures[pl.picture];
            // Untransformed placements composite the picture's own rectangle at its integer
            // position. Sprites' positions are whole numbers, so nothing is lost to truncation.
            if (s.scale == 1 && s.angle == 0) {
                job.x = int(pl.x);
                job.y = int(pl.y);
                job.w = p.w;
                job.h = p.h;
            } else {
                // Destination to source: the inverse of the placement.
                double a = s.angle * M_PI / 180, c = std::cos(a) * s.scale,
                       sn = std::sin(a) * s.scale;
                pixman_f_transform f;
                pixman_f_transform_init_identity(&f);
                // x' = c x + sn y + tx, y' = -sn x + c y + ty
                f.m[0][0] = c;
                f.m[0][1] = sn;
                f.m[0][2] = pl.x;
                f.m[1][0] = -sn;
                f.m[1][1] = c;
                f.m[1][2] = pl.y;
                pixman_f_transform inv;
                // pixman samples the source at the destination pixel mapped through its transform,
                // so it needs the screen-to-picture direction. f is the picture-to-screen
                // placement.
                pixman_f_transform_invert(&inv, &f);
                pixman_transform_from_pixman_f_transform(&job.transform, &inv);
                job.transformed = true;
                double xs[4] = {0, double(p.w), double(p.w), 0},
                       ys[4] = {0, 0, double(p.h), double(p.h)};
                // The screen bounding box of the transformed picture's corners, computed with the
                // same forward mapping as f.
                double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
                for (int i = 0; i < 4; ++i) {
                    double X = c * xs[i] + sn * ys[i] + pl.x, Y = -sn * xs[i] + c * ys[i] + pl.y;
                    x0 = std::min(x0, X);
                    x1 = std::max(x1, X);
                    y0 = std::min(y0, Y);
                    y1 = std::max(y1, Y);
                }
                job.x = int(std::floor(x0));
                job.y = int(std::floor(y0));
                // The width is inclusive of the pixel holding the right-most corner. Example: x0 =
                // 99.3 and x1 = 450.7 give x = 99 and w = 451 - 99 = 352.
                job.w = int(std::floor(x1)) + 1 - job.x;
                job.h = int(std::floor(y1)) + 1 - job.y;
            }
            jobs.push_back(job);
        }
    }
    ~PixmanRenderer() {
        for (pixman_image_t* img : images) pixman_image_unref(img);
        // mask is only created for scenes whose alpha is not 256.
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(dst);
    }
    // Nothing resets bits between calls, so each iteration composites the whole list over the
    // previous result.
    void Draw() {
        for (Job& job : jobs) {
            if (job.transformed) {
                // Placements share one image per picture but differ in translation, so each job's
                // transform and filter are set just before its composite.
                pixman_image_set_transform(job.image, &job.transform);
                pixman_image_set_filter(job.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                // The source origin equals the destination origin. The transform therefore
                // receives destination coordinates and inverts them into the picture.
                pixman_image_composite32(PIXMAN_OP_OVER, job.image, mask, dst, job.x, job.y, 0, 0,
                                         job.x, job.y, job.w, job.h);
            } else {
                // The untransformed case reads the picture from its own origin and places it at
                // job.x, job.y.
                pixman_image_composite32(PIXMAN_OP_OVER, job.image, mask, dst, 0, 0, 0, 0, job.x,
                                         job.y, job.w, job.h);
            }
        }
    }
    const uint8_t* Pixels() const { return reinterpret_cast<const uint8_t*>(bits.data()); }

private:
    struct Job {
        pixman_image_t* image = nullptr;
        pixman_transform_t transform;
        bool transformed = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Scene& scene;
    std::vector<uint32_t> bits;
    pixman_image_t* dst = nullptr;
    pixman_image_t* mask = nullptr;
    std::vector<pixman_image_t*> images;
    std::vector<Job> jobs;
};

template <typename Renderer, Scene (*Make)()> void Bench(benchmark::State& state) {
    // The scene is built once per template instance and kept for every run. The renderer is built
    // before the timing loop, so setup is never timed.
    static const Scene scene = Make();
    auto renderer = std::make_unique<Renderer>(scene);
    for (auto _ : state) {
        renderer->Draw();
        // Makes the pixel writes count as observed, so the draws cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
}

// The device's clear of the whole surface (pixels, mask and shadow cells) against memset of as
// many bytes.
void ClearKestro(benchmark::State& state) {
    QVX_Graphics g;
    g.CreateSurface(nullptr, W, H, 4, W * 4);
    for (auto _ : state) {
        // The whole surface is marked dirty before each clear. The clear then covers everything
        // rather than the area a previous iteration left.
        g.SetAllDirty();
        g.ClipDirtyRect();
        g.ClearRect(40, 50, 60, 255);
        benchmark::ClobberMemory();
    }
}

void ClearMemset(benchmark::State& state) {
    size_t cells = size_t(W) * H;
    // One cell of each buffer per pixel, so memset writes as many bytes as the device's pixels,
    // mask and shadow cells.
    std::vector<uint8_t> pixels(cells * 4), mask(cells * sizeof(QVX_MASKCELL)),
        shadow(cells * sizeof(QVX_SHADOWCELL));
    for (auto _ : state) {
        std::memset(pixels.data(), 0x3C, pixels.size());
        std::memset(mask.data(), 0, mask.size());
        std::memset(shadow.data(), 0, shadow.size());
        benchmark::ClobberMemory();
    }
}

// Ticks of the demo scene: everything redrawn, and a tick in which one frame moved a pixel.
struct Demo {
    QVX_Graphics* surface = nullptr;
    KestroDemoScene scene;
    Demo() {
        // A 320 x 240 surface, drawn once here so the timed ticks start from a finished frame.
        surface = new QVX_Graphics;
        surface->CreateSurface(nullptr, 320, 240, 4, 320 * 4);
        scene = KestroBuildDemoScene(surface, 320, 240);
        surface->root = scene.root;
        surface->Draw();
    }
    ~Demo() {
        // The root is detached first so the surface does not point at the tree while the tree is
        // deleted. The tree is freed before the surface.
        surface->root = nullptr;
        delete scene.root;
        delete surface;
    }
};

void DemoFull(benchmark::State& state) {
    Demo demo;
    for (auto _ : state) {
        // Marking everything dirty forces each tick to redraw the whole scene rather than nothing.
        demo.surface->SetAllDirty();
        demo.surface->Draw();
        benchmark::ClobberMemory();
    }
}

void DemoMove(benchmark::State& state) {
    Demo demo;
    int step = 0;
    for (auto _ : state) {
        // Alternates x between 246 and 247 (step 0 gives 246, step 1 gives 247). Every tick is
        // then a real one-pixel move with something to redraw.
        demo.scene.card->MoveTo(246 + (step++ & 1), 96, 0);
        demo.surface->Draw();
        benchmark::ClobberMemory();
    }
}

// How far the two renderers' pixels lie apart; pixman works on premultiplied colours and samples
// at pixel centres, this engine at pixel corners, so the turned scene differs by half a pixel.
void CheckPixels() {
    struct Item {
        const char* name;
        Scene (*make)();
    } items[] = {{"sprites", Sprites}, {"bitmaps_turned", Turned}};
    for (const Item& item : items) {
        // A fresh scene per item, declared before both renderers so it outlives PixmanRenderer's
        // reference to it.
        Scene scene = item.make();
        KestroRenderer own(scene);
        PixmanRenderer peer(scene);
        own.Draw();
        peer.Draw();
        const uint8_t* a = own.Pixels();
        const uint8_t* b = peer.Pixels();
        long sum = 0;
        int worst = 0;
        // Bytes whose index modulo 4 is 3 are the alpha bytes of the B, G, R, A layout and are
        // skipped. The mean is therefore taken over the W * H * 3 colour bytes.
        for (size_t i = 0; i < size_t(W) * H * 4; ++i) {
            if (i % 4 == 3) continue;
            int d = std::abs(int(a[i]) - int(b[i]));
            sum += d;
            worst = std::max(worst, d);
        }
        std::printf("pixels %s kestro/pixman mean %.3f max %d\n", item.name,
                    double(sum) / (double(W) * H * 3), worst);
    }
    std::fflush(stdout);
}

// Runs during static initialisation. The returned bool exists so the registration can initialise a
// namespace-scope constant.
const bool kChecked = KestroRegisterCheck(CheckPixels);

// Each scene is registered once per renderer under "<scene>/<renderer>". The clear and demo
// entries name memset and kestro as their second part.
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("sprites/kestro", Bench<KestroRenderer, Sprites>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sprites/pixman", Bench<PixmanRenderer, Sprites>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bitmaps_turned/kestro", Bench<KestroRenderer, Turned>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bitmaps_turned/pixman", Bench<PixmanRenderer, Turned>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("clear/kestro", ClearKestro)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("clear/memset", ClearMemset)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("demo_tick_full/kestro", DemoFull)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("demo_tick_move/kestro", DemoMove)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
