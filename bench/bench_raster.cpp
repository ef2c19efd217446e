// Vector scenes for the rasteriser against cairo and AGG: random even-odd polygons, filled paths
// of quadratic curves, stroked segments and curves with round joins and caps, full-surface linear
// and radial gradients. Every renderer draws the same geometry in the same colours, source-over,
// into its own 1400 x 800 BGRA surface.
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_gradient_lut.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench.h"
#include "render/raster.h"
#include "render/span.h"

namespace {

// Every renderer here draws into a surface of this size.
constexpr int W = KESTRO_BENCH_WIDTH, H = KESTRO_BENCH_HEIGHT;

struct Point {
    double x, y;
};

// A path: a start point, then either lines (to each point) or quadratics (control, end).
struct Shape {
    // For curves the count is odd: a start point, then a control and an end for each quadratic.
    // Example: 7 points are three quadratics.
    std::vector<Point> points;
    bool curves = false;
    // Open shapes are stroked as they are; closed ones get a segment back to the start.
    bool closed = true;
    // Left unset until Generator::Paint fills them; Gradient sets them directly.
    uint8_t r, g, b, a;
};

struct Scene {
    std::vector<Shape> shapes;
    // Any positive width strokes every shape with round joins and caps at that width in pixels.
    double strokeWidth = 0; // 0: fill even-odd
    // With a gradient, the scene's single rectangle is painted with the gradient instead of its
    // colour.
    int gradient = 0;       // 1 linear, 2 radial: one full-surface rectangle
};

// Coordinates on the grid every renderer can take exactly: x in 1/256, y in quarter pixels.
Point Snap(double x, double y) {
    // x rounds to the nearest 1/256 and y floors to a quarter pixel. Example: (10.3, 5.6) becomes
    // (2637 / 256, 22 / 4) = (10.30078, 5.5).
    return {std::round(x * 256) / 256, std::floor(y * 4) / 4};
}

class Generator {
public:
    explicit Generator(unsigned seed) : rng(seed) {}
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void Paint(Shape& s) {
        s.r = uint8_t(Int(0, 255));
        s.g = uint8_t(Int(0, 255));
        s.b = uint8_t(Int(0, 255));
        // A fair coin makes about half the shapes opaque. The rest take alpha 96..254. A second
        // number is drawn only when the coin shows 0, so the sequence depends on it.
        s.a = uint8_t(Int(0, 1) ? 255 : Int(96, 254));
    }
    // n points inside a size x size box placed on the surface.
    std::vector<Point> Cloud(int n, double size) {
        // The box's corner is drawn so the whole box stays on the surface.
        double x0 = Uniform(0, W - size), y0 = Uniform(0, H - size);
        std::vector<Point> p;
        for (int i = 0; i < n; ++i) p.push_back(Snap(x0 + Uniform(0, size), y0 + Uniform(0, size)));
        return p;
    }

private:
    std::mt19937 rng;
};

Scene Polygons(int vertices) {
    // The seed depends on the vertex count, so each polygons scene is fixed but differs from the
    // others.
    Generator gen(100 + vertices);
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        Shape s;
        // 1000 polygons, each with its vertices scattered in a box of 8 to 128 pixels. The edges
        // cross freely, which the even-odd fill resolves.
        s.points = gen.Cloud(vertices, gen.Uniform(8, 128));
        gen.Paint(s);
        scene.shapes.push_back(s);
    }
    return scene;
}

Scene Curves() {
    Generator gen(7);
    Scene scene;
    for (int i = 0; i < 2000; ++i) {
        Shape s;
        // n quadratics need 2n + 1 points, so each path has 21 to 81 points.
        int n = gen.Int(10, 40);
        s.points = gen.Cloud(2 * n + 1, gen.Uniform(20, 80));
        s.points.back() = s.points.front(); // the last curve ends where the path began
        s.curves = true;
        gen.Paint(s);
        scene.shapes.push_back(s);
    }
    return scene;
}

Scene Segments(double width) {
    Generator gen(11);
    Scene scene;
    scene.strokeWidth = width;
    for (int i = 0; i < 5000; ++i) {
        Shape s;
        // Two points make a single open segment. 5000 of them are drawn per frame.
        s.points = gen.Cloud(2, gen.Uniform(10, 100));
        s.closed = false;
        gen.Paint(s);
        scene.shapes.push_back(s);
    }
    return scene;
}

Scene StrokedCurves(double width) {
    Generator gen(13);
    Scene scene;
    scene.strokeWidth = width;
    for (int i = 0; i < 1000; ++i) {
        Shape s;
        s.points = gen.Cloud(7, gen.Uniform(20, 120)); // three quadratics
        s.curves = true;
        s.closed = false;
        gen.Paint(s);
        scene.shapes.push_back(s);
    }
    return scene;
}

Scene Gradient(int kind) {
    Scene scene;
    scene.gradient = kind;
    Shape s;
    // One rectangle covering the whole surface, opaque white. Its colour is not what the gradient
    // renderers paint.
    s.points = {{0, 0}, {W, 0}, {W, H}, {0, H}};
    s.r = s.g = s.b = s.a = 255;
    scene.shapes.push_back(s);
    return scene;
}

// Gradient colour stops, opaque: position 0..1 and r, g, b.
struct Stop {
    double at;
    int r, g, b;
};
// The ramp runs red at 0, green at 0.5 and blue at 1. BuildGradient relies on exactly three stops.
const Stop kStops[] = {{0, 230, 40, 30}, {0.5, 40, 200, 60}, {1, 20, 60, 240}};
// The linear gradient runs from t = 0 at the first point to t = 1 at the second, along the line
// between them.
const Point kLinearFrom{100, 50}, kLinearTo{1300, 750};
const Point kRadialCentre{700, 400};
// The radial gradient reaches t = 1 at 500 pixels from the centre.
constexpr double kRadialRadius = 500;

// --- this engine -----------------------------------------------------------------------------

class KestroRenderer {
public:
    explicit KestroRenderer(const Scene& scene)
        : pixels(size_t(W) * H * 4), mask(size_t(W) * H), shadow(size_t(W) * H) {
        target.pixels = pixels.data();
        target.pitch = W * 4;
        target.width = W;
        target.height = H;
        target.mask = mask.data();
        // The raster target's mask and shadow planes cover the same W x H pixels as the colour
        // plane.
        target.maskPitch = W * 4;
        target.shadow = shadow.data();
        target.shadowPitch = W * 6;
        // The dirty rectangle spans the whole surface, so every shape is drawn wherever it falls.
        target.dirtyRight = W;
        target.dirtyBottom = H;
        raster.Attach(&target);
        for (const Shape& s : scene.shapes) {
            paths.push_back(ToPath(s));
            FLASH_COLOR c;
            c.r = s.r;
            c.g = s.g;
            c.b = s.b;
            c.alpha = s.a;
            // Each colour is prepared once for this raster, outside the timing. Draw only points
            // at it.
            c.Prepare(&raster);
            colors.push_back(c);
        }
        // The stroke width in 24.8 fixed point. Example: 2.5 gives 640; 0 selects filling.
        width = int64_t(scene.strokeWidth * 256);
        if (scene.gradient) BuildGradient(scene.gradient);
    }

    const std::vector<uint8_t>& Pixels() const { return pixels; }

    void Draw() {
        for (size_t i = 0; i < paths.size(); ++i) {
            const FLASH_PATH* path = &paths[i];
            raster.color = &colors[i];
            int alpha = colors[i].alpha;
            raster.spanAlpha = alpha;
            // Gradients use their own span row. Solid colours use KESTRO_SPAN_SOLID when opaque
            // and the row after it when alpha is below 255. Example: alpha 200 selects
            // KESTRO_SPAN_SOLID + 1.
            int row = gradientRow >= 0 ? gradientRow : KESTRO_SPAN_SOLID + (alpha < 255);
            raster.spanRoutine = raster.spanTable[row][KESTRO_SPAN_DRAW];
            // Each path is drawn on its own with its own colour and span routine, in scene order,
            // as the peers draw theirs.
            if (width)
                raster.StrokeLineStyle(&path, 1, width);
            else
                raster.FillPaths(&path, 1);
        }
    }

private:
    std::vector<uint8_t> pixels;
    std::vector<QVX_MASKCELL> mask;
    std::vector<QVX_SHADOWCELL> shadow;
    QVX_RASTER_TARGET target;
    QVX_Raster raster;
    std::vector<FLASH_PATH> paths;
    std::vector<FLASH_COLOR> colors;
    FLASH_GRADIENT gradient;
    int gradientRow = -1;
    int64_t width = 0;

    // Coordinates become 24.8 fixed point. Example: x = 10.5 becomes 2688. The conversion is exact
    // because Snap already put x on 1/256 and y on quarter pixels.
    static FLASH_PATH ToPath(const Shape& s) {
        FLASH_PATH path;
        auto add = [&path](Point p, int flag) {
            path.transformed.push_back(
                {int32_t(std::lround(p.x * 256)), int32_t(std::lround(p.y * 256)), flag, 0});
        };
        if (s.curves) {
            // For curves, points are added in pairs with flags 0 then 1, and the last point
            // follows with flag 1. Example: 7 points give flags 0, 1, 0, 1, 0, 1, 1.
            for (size_t i = 0; i + 2 < s.points.size(); i += 2) {
                add(s.points[i], 0);
                add(s.points[i + 1], 1);
            }
            add(s.points.back(), 1);
        } else {
            for (const Point& p : s.points) add(p, 1);
            // Closing adds the first point again as the last line end. Open segments stop at their
            // second point.
            if (s.closed) add(s.points.front(), 1);
        }
        return path;
    }

    void BuildGradient(int kind) {
        // 257 ramp entries cover t = 0..1 in steps of 1/256. Example: i = 192 gives t = 0.75,
        // segment k = 1 and f = 0.5, so r = 30, g = 130 and b = 150.
        for (int i = 0; i < 257; ++i) {
            double t = i / 256.0;
            // t at exactly 0.5 stays in the first segment, where f = 1 gives the middle stop's
            // colour.
            int k = t <= kStops[1].at ? 0 : 1;
            double f = (t - kStops[k].at) / (kStops[k + 1].at - kStops[k].at);
            FLASH_COLOR& c = gradient.ramp[i];
            c.r = int16_t(std::lround(kStops[k].r + f * (kStops[k + 1].r - kStops[k].r)));
            c.g = int16_t(std::lround(kStops[k].g + f * (kStops[k + 1].g - kStops[k].g)));
            c.b = int16_t(std::lround(kStops[k].b + f * (kStops[k + 1].b - kStops[k].b)));
            c.alpha = 255;
        }
        gradient.PrepareRamp(&raster);
        // Screen 24.8 to gradient units x 256; the gradient square is +-2^22.
        FLASH_MATRIX& m = gradient.mapping;
        if (kind == 1) {
            double dx = kLinearTo.x - kLinearFrom.x, dy = kLinearTo.y - kLinearFrom.y;
            // t is the projection of the point onto the gradient line divided by the line's
            // squared length. u = t * 2^23 - 2^22 then runs from -2^22 at the start to 2^22 at the
            // end. Here l2 = 1200^2 + 700^2 = 1930000 and k is about 4.346.
            double l2 = dx * dx + dy * dy, k = 8388608.0 / l2; // u = t * 2^23 - 2^22
            m.a = int64_t(dx * k * 256);
            m.c = int64_t(dy * k * 256);
            m.tx = int64_t(-(kLinearFrom.x * dx + kLinearFrom.y * dy) * k - 4194304);
            m.b = m.d = 0;
            gradientRow = KESTRO_SPAN_LINEAR_PAD;
        } else {
            // k maps the radius onto 2^22 gradient units: 4194304 / 500 = 8388.608 per pixel.
            // Distance 500 therefore reaches the ramp's end.
            double k = 4194304.0 / kRadialRadius;
            m.a = m.d = int64_t(k * 256);
            m.b = m.c = 0;
            m.tx = int64_t(-kRadialCentre.x * k);
            m.ty = int64_t(-kRadialCentre.y * k);
            gradientRow = KESTRO_SPAN_RADIAL;
        }
        // The raster reads the gradient through this pointer for every span drawn with a gradient
        // row.
        raster.gradient = &gradient;
    }
};

// --- cairo -----------------------------------------------------------------------------------

class CairoRenderer {
public:
    // The Scene is held by reference and must outlive the renderer. Cairo draws straight into
    // pixels, a premultiplied ARGB32 surface.
    explicit CairoRenderer(const Scene& s) : scene(s), pixels(size_t(W) * H * 4) {
        surface =
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, W, H, W * 4);
        cr = cairo_create(surface);
        // Fill rule, caps, joins and width are set once. Every shape of the scene shares them.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, scene.strokeWidth);
        if (scene.gradient == 1)
            pattern =
                cairo_pattern_create_linear(kLinearFrom.x, kLinearFrom.y, kLinearTo.x, kLinearTo.y);
        else if (scene.gradient == 2)
            pattern = cairo_pattern_create_radial(kRadialCentre.x, kRadialCentre.y, 0,
                                                  kRadialCentre.x, kRadialCentre.y, kRadialRadius);
        // The same three stops as kStops, opaque. Cairo interpolates between them itself.
        if (pattern)
            for (const Stop& stop : kStops)
                cairo_pattern_add_color_stop_rgb(pattern, stop.at, stop.r / 255.0, stop.g / 255.0,
                                                 stop.b / 255.0);
    }
    ~CairoRenderer() {
        if (pattern) cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // Unlike the other two renderers, cairo builds each path here, inside the timed loop.
    void Draw() {
        for (const Shape& s : scene.shapes) {
            cairo_new_path(cr);
            cairo_move_to(cr, s.points[0].x, s.points[0].y);
            if (s.curves) {
                Point p = s.points[0];
                for (size_t i = 1; i + 1 < s.points.size(); i += 2) {
                    Point c = s.points[i], e = s.points[i + 1];
                    // Each quadratic becomes the cubic with the same curve. Its controls lie two
                    // thirds of the way from each end point towards the quadratic control.
                    // Example: p = (0, 0), c = (3, 3), e = (6, 0) give (2, 2) and (4, 2).
                    cairo_curve_to(cr, p.x + 2.0 / 3 * (c.x - p.x), p.y + 2.0 / 3 * (c.y - p.y),
                                   e.x + 2.0 / 3 * (c.x - e.x), e.y + 2.0 / 3 * (c.y - e.y), e.x,
                                   e.y);
                    p = e;
                }
            } else {
                for (size_t i = 1; i < s.points.size(); ++i)
                    cairo_line_to(cr, s.points[i].x, s.points[i].y);
            }
            if (s.closed) cairo_close_path(cr);
            if (pattern)
                cairo_set_source(cr, pattern);
            else
                cairo_set_source_rgba(cr, s.r / 255.0, s.g / 255.0, s.b / 255.0, s.a / 255.0);
            if (scene.strokeWidth > 0)
                cairo_stroke(cr);
            else
                cairo_fill(cr);
        }
        // Makes sure all drawing has reached pixels before Pixels reads them.
        cairo_surface_flush(surface);
    }

private:
    const Scene& scene;
    std::vector<uint8_t> pixels;
    cairo_surface_t* surface;
    cairo_t* cr;
    cairo_pattern_t* pattern = nullptr;
};

// --- AGG -------------------------------------------------------------------------------------

class AggRenderer {
public:
    using Pixfmt = agg::pixfmt_bgra32;
    using Base = agg::renderer_base<Pixfmt>;
    using Lut = agg::gradient_lut<agg::color_interpolator<agg::rgba8>, 1024>;
    using Interpolator = agg::span_interpolator_linear<>;

    // The Scene is held by reference and must outlive the renderer. Paths are built once here,
    // outside the timing.
    explicit AggRenderer(const Scene& s)
        : scene(s), pixels(size_t(W) * H * 4), buffer(pixels.data(), W, H, W * 4), pixfmt(buffer),
          base(pixfmt) {
        for (const Shape& shape : scene.shapes) {
            agg::path_storage path;
            path.move_to(shape.points[0].x, shape.points[0].y);
            if (shape.curves)
                for (size_t i = 1; i + 1 < shape.points.size(); i += 2)
                    path.curve3(shape.points[i].x, shape.points[i].y, shape.points[i + 1].x,
                                shape.points[i + 1].y);
            else
                for (size_t i = 1; i < shape.points.size(); ++i)
                    path.line_to(shape.points[i].x, shape.points[i].y);
            if (shape.closed) path.close_polygon();
            paths.push_back(path);
        }
        if (scene.gradient) {
            for (const Stop& stop : kStops)
                lut.add_color(stop.at, agg::rgba8(stop.r, stop.g, stop.b));
            lut.build_lut();
            if (scene.gradient == 1) {
                double dx = kLinearTo.x - kLinearFrom.x, dy = kLinearTo.y - kLinearFrom.y;
                // Maps the gradient's 0..1024 axis onto the screen: scale by the line length over
                // 1024, turn to the line's angle, then move to the start point. Example: the
                // length is sqrt(1930000), about 1389.2, so the scale is about 1.357.
                matrix = agg::trans_affine_scaling(std::sqrt(dx * dx + dy * dy) / 1024) *
                         agg::trans_affine_rotation(std::atan2(dy, dx)) *
                         agg::trans_affine_translation(kLinearFrom.x, kLinearFrom.y);
            } else {
                // A distance of 1024 gradient units lands on the 500-pixel radius, a scale of
                // about 0.488.
                matrix = agg::trans_affine_scaling(kRadialRadius / 1024) *
                         agg::trans_affine_translation(kRadialCentre.x, kRadialCentre.y);
            }
            // The span generator needs screen-to-gradient coordinates, the inverse of the mapping
            // just built.
            matrix.invert();
        }
        // Strokes use non-zero so the overlapping pieces of round joins and caps do not cancel
        // each other. Fills use even-odd like the other renderers.
        rasterizer.filling_rule(scene.strokeWidth > 0 ? agg::fill_non_zero : agg::fill_even_odd);
    }

    const std::vector<uint8_t>& Pixels() const { return pixels; }

    void Draw() {
        for (size_t i = 0; i < paths.size(); ++i) {
            const Shape& s = scene.shapes[i];
            // Each shape is rasterised alone, so no coverage from the previous shape carries over.
            rasterizer.reset();
            if (scene.strokeWidth > 0) {
                // conv_curve flattens the curve3 commands into lines before stroking or filling.
                if (s.curves)
                    AddStroke(agg::conv_curve<agg::path_storage>(paths[i]));
                else
                    AddStroke(paths[i]);
            } else if (s.curves) {
                agg::conv_curve<agg::path_storage> curve(paths[i]);
                rasterizer.add_path(curve);
            } else {
                rasterizer.add_path(paths[i]);
            }
            if (scene.gradient == 1)
                DrawGradient(agg::gradient_x());
            else if (scene.gradient == 2)
                DrawGradient(agg::gradient_circle());
            else
                agg::render_scanlines_aa_solid(rasterizer, packed, base,
                                               agg::rgba8(s.r, s.g, s.b, s.a));
        }
    }

private:
    const Scene& scene;
    std::vector<uint8_t> pixels;
    agg::rendering_buffer buffer;
    Pixfmt pixfmt;
    Base base;
    agg::rasterizer_scanline_aa<> rasterizer;
    // Packed scanlines serve solid colours.
    agg::scanline_p8 packed;
    // Unpacked scanlines serve the gradient spans.
    agg::scanline_u8 unpacked;
    std::vector<agg::path_storage> paths;
    Lut lut;
    agg::trans_affine matrix;
    agg::span_allocator<agg::rgba8> allocator;

    // The source is taken by value, so a temporary conv_curve can be passed in.
    template <typename Source> void AddStroke(Source source) {
        agg::conv_stroke<Source> stroke(source);
        stroke.width(scene.strokeWidth);
        stroke.line_join(agg::round_join);
        stroke.line_cap(agg::round_cap);
        rasterizer.add_path(stroke);
    }
    template <typename Function> void DrawGradient(Function function) {
        Interpolator interpolator(matrix);
        // The range 0..1024 matches the lookup table's size and the scale built into matrix.
        agg::span_gradient<agg::rgba8, Interpolator, Function, Lut> span(interpolator, function,
                                                                         lut, 0, 1024);
        agg::render_scanlines_aa(rasterizer, unpacked, base, allocator, span);
    }
};

template <typename Renderer, Scene (*Make)()> void Bench(benchmark::State& state) {
    // The scene is built once per template instance and reused. The renderer is built before the
    // timing loop, so path and colour setup is never timed.
    static const Scene scene = Make();
    auto renderer = std::make_unique<Renderer>(scene);
    for (auto _ : state) {
        renderer->Draw();
        benchmark::ClobberMemory();
    }
}

Scene Polygons10() {
    return Polygons(10);
}
Scene Polygons20() {
    return Polygons(20);
}
Scene Polygons40() {
    return Polygons(40);
}
Scene Segments1() {
    return Segments(1);
}
Scene Segments2() {
    return Segments(2.5);
}
Scene Segments8() {
    return Segments(8);
}
Scene StrokedCurves1() {
    return StrokedCurves(1);
}
Scene StrokedCurves2() {
    return StrokedCurves(2.5);
}
Scene StrokedCurves8() {
    return StrokedCurves(8);
}
Scene LinearGradient() {
    return Gradient(1);
}
Scene RadialGradient() {
    return Gradient(2);
}

// Registers one scene for all three renderers as "<scene>/kestro", "<scene>/cairo" and
// "<scene>/agg", the naming main's ratio lines rely on.
template <Scene (*Make)()> void Register(const char* scene) {
    std::string name = scene;
    benchmark::RegisterBenchmark((name + "/kestro").c_str(), Bench<KestroRenderer, Make>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/cairo").c_str(), Bench<CairoRenderer, Make>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/agg").c_str(), Bench<AggRenderer, Make>)
        ->Unit(benchmark::kMillisecond);
}

// How far this engine's coverage lies from each peer's: every shape opaque white on a clear
// surface, the alpha channels compared where either renderer painted ("far": pixels more than 64
// apart). The renderers place coverage differently (exact area against sample grids, their own
// curve flattening; this engine snaps outline y to quarter pixels, which thins hairlines), so the
// mean is held only to a tolerance set by the two peers' distance from each other.
struct Coverage {
    double mean = 0, farShare = 0;
};

Coverage Compare(const std::vector<uint8_t>& own, const std::vector<uint8_t>& peer) {
    double sum = 0;
    long touched = 0, far = 0;
    for (size_t i = 3; i < own.size(); i += 4) {
        // Pixels neither renderer touched are skipped, so the empty background does not dilute the
        // mean.
        if (!own[i] && !peer[i]) continue;
        int d = std::abs(int(own[i]) - int(peer[i]));
        sum += d;
        ++touched;
        // "Far" means the coverages differ by more than 64 of 255.
        far += d > 64;
    }
    Coverage c;
    // With nothing touched, both values stay zero.
    if (touched) {
        c.mean = sum / touched;
        c.farShare = double(far) / touched;
    }
    return c;
}

void CheckCoverage() {
    struct Item {
        const char* name;
        Scene (*make)();
    } items[] = {
        {"polygons_20", Polygons20},
        {"curves", Curves},
        {"segments_w1", Segments1},
        {"segments_w8", Segments8},
        {"stroked_curves_w2.5", StrokedCurves2},
        {"stroked_curves_w8", StrokedCurves8},
    };
    for (const Item& item : items) {
        Scene scene = item.make();
        // Opaque white turns each pixel's alpha into plain coverage, whatever the scene's colours
        // were. Gradient scenes are not checked.
        for (Shape& s : scene.shapes) s.r = s.g = s.b = s.a = 255;
        KestroRenderer own(scene);
        CairoRenderer cairo(scene);
        AggRenderer agg(scene);
        own.Draw();
        cairo.Draw();
        agg.Draw();
        // The two peers' distance from each other sets the scale of what is normal.
        Coverage base = Compare(cairo.Pixels(), agg.Pixels());
        std::printf("coverage %s cairo/agg mean %.2f far %.3f%%\n", item.name, base.mean,
                    base.farShare * 100);
        for (auto [peer, pixels] :
             {std::pair{"cairo", &cairo.Pixels()}, std::pair{"agg", &agg.Pixels()}}) {
            Coverage c = Compare(own.Pixels(), *pixels);
            // This engine is out of tolerance when its mean distance exceeds four times the peers'
            // mean plus 8. Example: a cairo/agg mean of 2 allows up to 16.
            bool off = c.mean > 4 * base.mean + 8;
            std::printf("coverage %s kestro/%s mean %.2f far %.3f%%%s\n", item.name, peer, c.mean,
                        c.farShare * 100, off ? "  OUT OF TOLERANCE" : "");
        }
    }
    std::fflush(stdout);
}

// Runs during static initialisation. The bool lets the registration initialise a namespace-scope
// constant.
const bool kChecked = KestroRegisterCheck(CheckCoverage);

const bool kRegistered = [] {
    // Scene names carry the vertex count or stroke width. The check and the ratio lines name
    // scenes the same way.
    Register<Polygons10>("polygons_10");
    Register<Polygons20>("polygons_20");
    Register<Polygons40>("polygons_40");
    Register<Curves>("curves");
    Register<Segments1>("segments_w1");
    Register<Segments2>("segments_w2.5");
    Register<Segments8>("segments_w8");
    Register<StrokedCurves1>("stroked_curves_w1");
    Register<StrokedCurves2>("stroked_curves_w2.5");
    Register<StrokedCurves8>("stroked_curves_w8");
    Register<LinearGradient>("gradient_linear");
    Register<RadialGradient>("gradient_radial");
    return true;
}();

} // namespace
