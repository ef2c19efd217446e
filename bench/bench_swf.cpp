// SWF movies against cairo: every shape-bearing test movie played for 1000 frames at scale 2,
// one movie frame per iteration. This engine draws the movie as a playing SWF graphics item
// through its device; cairo draws the same paths, taken from the parsed shapes as this engine
// transformed them, with the same fills, gradients, bitmap fills and strokes. Both clear the
// pixels of their own surface, the stage times 2, to white before each frame.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "swf/flash_sprite.h"
#include "swf/gitem_swf.h"

namespace {

constexpr int kFrames = 1000;
constexpr int kScale = 2;
// Frames of geometry cairo cycles through: the movies have up to 4 frames and sprites of 3.
constexpr int kCapturedFrames = 12;

const char* const kMovies[] = {
    "shape1_solid",    "shape2_gradients", "shape3_alpha_manyfills", "shape4_lines_focal",
    "bitmap_fills",    "bitmap_alpha",     "place_matrix_cxform",    "frames_remove",
    "sprite_timeline", "g2d_drawing",
};

std::vector<uint8_t> ReadMovie(const std::string& name) {
    std::string path = std::string(KESTRO_SWF_FIXTURES) + "/" + name + ".swf";
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

std::unique_ptr<QVX_Graphics_SwfItem> LoadItem(const std::string& name) {
    auto item = std::make_unique<QVX_Graphics_SwfItem>();
    item->param = 1; // playing: one frame per draw, sized to the stage
    item->bytes = ReadMovie(name);
    item->LoadBytes();
    return item;
}

// --- this engine -----------------------------------------------------------------------------

class KestroMovie {
public:
    explicit KestroMovie(const std::string& name) : item(LoadItem(name)) {
        w = item->width * kScale;
        h = item->height * kScale;
        device.CreateSurface(nullptr, w, h, 4, w * 4);
        device.SetAllDirty();
        device.ClipDirtyRect();
        device.ResetDrawList();
        QVX_DRAWITEM* e = device.NewDrawItem();
        e->Reset();
        e->item = item.get();
        e->matrix.makeMatrix(0, 0, kScale << 16, kScale << 16, 0);
        e->cxform = FLASH_CXFORM();
        e->source.Set(0, 0, item->width, item->height);
        e->bound = VX_RECT_INT(0, 0, w, h);
        device.drawList.push_back(e);
    }

    void Draw() {
        // The pixels only, as cairo clears its surface: the device's own clear of its mask and
        // shadow cells is the tick's work, not the movie's.
        const uint8_t white[4] = {255, 255, 255, 255};
        KESTRO_FillPixels(device.pixels, size_t(w) * h, white);
        device.ExecuteDrawList();
    }
    const uint8_t* Pixels() const { return device.pixels; }

    std::unique_ptr<QVX_Graphics_SwfItem> item;
    QVX_Graphics device;
    int w = 0, h = 0;
};

// --- the same frames as paths for cairo ------------------------------------------------------

struct Fill {
    enum Kind { SOLID, LINEAR, RADIAL, BITMAP, STROKE } kind = SOLID;
    std::vector<std::vector<FLASH_PATHPOINT>> paths; // 24.8 screen points
    double r = 0, g = 0, b = 0, a = 1;
    double width = 0;          // strokes, pixels
    cairo_matrix_t toScreen{}; // gradient square or bitmap texels to the screen
    std::vector<std::pair<double, FLASH_COLOR>> stops;
    cairo_surface_t* bitmap = nullptr; // not owned
    double boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
};

using Frame = std::vector<Fill>;

cairo_matrix_t ToCairo(const FLASH_MATRIX& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a / 65536.0, m.b / 65536.0, m.c / 65536.0, m.d / 65536.0, m.tx / 256.0,
                      m.ty / 256.0);
    return c;
}

// Walks what this engine draws for one frame (the movie's display list, sprites' lists inside)
// and keeps every shape's transformed paths with their styles, in drawing order.
class Capture {
public:
    Capture(CSwfParser& p, const FLASH_MATRIX& base, std::vector<cairo_surface_t*>& bitmaps)
        : parser(p), base(base), bitmaps(bitmaps) {}

    void List(FLASH_DISPLAYLIST& list, Frame& out) {
        list.ForEach([&](FLASH_DISPLAYSLOT& slot) {
            if (!slot.placement || slot.placement->clipDepth || !slot.character) return;
            if (auto* shape = dynamic_cast<CFlashShape*>(slot.character))
                Shape(*shape, slot.placement.get(), out);
            else if (auto* sprite = dynamic_cast<CFlashSprite*>(slot.character))
                List(sprite->list, out);
        });
    }

private:
    void Shape(CFlashShape& shape, CPlaceObject2* placement, Frame& out) {
        FLASH_CXFORM none;
        shape.Draw(nullptr, placement, &base, &none); // transforms the points for this placement
        std::optional<FLASH_MATRIX> world = placement->matrix;
        std::optional<FLASH_CXFORM> cx = placement->cxform;
        placement->GetWorldTransform(world, cx, &base, &none);
        for (auto& group : shape.groups) {
            for (FLASH_FILLSTYLE& f : group->fills) {
                if (f.paths.empty()) continue;
                Fill fill;
                if (!Style(f, *world, fill)) continue;
                if (fill.kind == Fill::BITMAP && cx)
                    fill.a = std::clamp(cx->multA / 256.0, 0.0, 1.0);
                for (FLASH_PATH* p : f.paths) fill.paths.push_back(p->transformed);
                if (fill.kind == Fill::BITMAP) Box(fill);
                out.push_back(std::move(fill));
            }
            for (FLASH_LINESTYLE& l : group->lines) {
                if (l.paths.empty() || l.drawColor.alpha <= 2) continue;
                Fill line;
                line.kind = Fill::STROKE;
                Colour(l.drawColor, line);
                line.width = l.width256 / 256.0;
                for (FLASH_PATH* p : l.paths) line.paths.push_back(p->transformed);
                out.push_back(std::move(line));
            }
        }
    }

    static void Colour(const FLASH_COLOR& c, Fill& f) {
        f.r = c.r / 255.0;
        f.g = c.g / 255.0;
        f.b = c.b / 255.0;
        f.a = c.alpha / 255.0;
    }

    bool Style(FLASH_FILLSTYLE& f, const FLASH_MATRIX& world, Fill& out) {
        if (f.type == 0x00) {
            if (f.drawColor.alpha <= 2) return false;
            Colour(f.drawColor, out);
            return true;
        }
        if ((f.type == 0x10 || f.type == 0x12) && f.gradient && !f.gradient->records.empty()) {
            out.kind = f.type == 0x10 ? Fill::LINEAR : Fill::RADIAL;
            FLASH_MATRIX m = f.gradientMatrix;
            SWF_ConcatMatrix(m, world);
            out.toScreen = ToCairo(m);
            // The gradient square (+-16384) as +-1: cairo's pattern space holds 16.16 values.
            cairo_matrix_scale(&out.toScreen, 16384, 16384);
            for (const FLASH_GRADIENT_RECORD& r : f.gradient->records)
                out.stops.push_back({r.ratio / 255.0, r.color});
            return true;
        }
        if (f.type >= 0x40 && f.type <= 0x43) {
            QVX_Graphics_BMPAItem* bmp = parser.GetBitmap(f.bitmapId);
            if (!bmp || !bmp->pixels) return false;
            out.kind = Fill::BITMAP;
            FLASH_MATRIX m = f.bitmapMatrix;
            SWF_ConcatMatrix(m, world);
            out.toScreen = ToCairo(m);
            out.bitmap = Premultiplied(*bmp);
            return true;
        }
        return false; // focal gradients are not drawn
    }

    // The bitmap as a cairo surface of premultiplied pixels, kept for the scene's life.
    cairo_surface_t* Premultiplied(const QVX_Graphics_BMPAItem& bmp) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bmp.width, bmp.height);
        uint8_t* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < bmp.height; y++)
            for (int x = 0; x < bmp.width; x++) {
                const uint8_t* p = bmp.pixels + y * bmp.stride + x * 4;
                auto* q = reinterpret_cast<uint32_t*>(data + y * stride) + x;
                uint32_t a = p[3];
                auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
                *q = a << 24 | pm(p[0]) << 16 | pm(p[1]) << 8 | pm(p[2]);
            }
        cairo_surface_mark_dirty(s);
        bitmaps.push_back(s);
        return s;
    }

    // This engine draws a bitmap fill inside the box of its paths.
    static void Box(Fill& f) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto& path : f.paths)
            for (const FLASH_PATHPOINT& p : path) {
                x0 = std::min(x0, p.x / 256.0);
                y0 = std::min(y0, p.y / 256.0);
                x1 = std::max(x1, p.x / 256.0);
                y1 = std::max(y1, p.y / 256.0);
            }
        f.boxX0 = std::floor(x0);
        f.boxY0 = std::floor(y0);
        f.boxX1 = std::ceil(x1);
        f.boxY1 = std::ceil(y1);
    }

    CSwfParser& parser;
    FLASH_MATRIX base;
    std::vector<cairo_surface_t*>& bitmaps;
};

class CairoMovie {
public:
    explicit CairoMovie(const std::string& name) {
        auto item = LoadItem(name);
        w = item->width * kScale;
        h = item->height * kScale;
        // The matrix the item draws with: twips to pixels, then the scale.
        FLASH_MATRIX base, scale;
        QVX_Raster::SetTwipsMatrix(0, 0, base);
        scale.a = scale.d = kScale << 16;
        SWF_ConcatMatrix(base, scale);
        CSwfParser& p = item->scene.parser;
        FLASH_CXFORM none;
        Capture capture(p, base, bitmaps);
        for (int i = 0; i < kCapturedFrames; i++) {
            p.PlayFrame(nullptr, &base, &none); // the frame a draw of the item plays
            frames.emplace_back();
            capture.List(p.list, frames.back());
        }
        pixels.resize(size_t(w) * h * 4);
        surface =
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, w, h, w * 4);
        cr = cairo_create(surface);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const Frame& frame : frames) {
            first.push_back(patterns.size());
            for (const Fill& f : frame) patterns.push_back(MakePattern(f));
        }
    }
    ~CairoMovie() {
        for (cairo_pattern_t* p : patterns)
            if (p) cairo_pattern_destroy(p);
        for (cairo_surface_t* s : bitmaps) cairo_surface_destroy(s);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoMovie(const CairoMovie&) = delete;
    CairoMovie& operator=(const CairoMovie&) = delete;

    void Draw() {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const Frame& frame = frames[next];
        size_t pattern = first[next];
        next = (next + 1) % frames.size();
        for (const Fill& f : frame) Paint(f, patterns[pattern++]);
        cairo_surface_flush(surface);
    }
    const uint8_t* Pixels() const { return pixels.data(); }

    int w = 0, h = 0;

private:
    static cairo_pattern_t* MakePattern(const Fill& f) {
        cairo_pattern_t* p = nullptr;
        if (f.kind == Fill::LINEAR) p = cairo_pattern_create_linear(-1, 0, 1, 0);
        if (f.kind == Fill::RADIAL) p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        if (f.kind == Fill::BITMAP) {
            p = cairo_pattern_create_for_surface(f.bitmap);
            cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        }
        if (!p) return nullptr;
        for (const auto& [at, c] : f.stops)
            cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0,
                                              c.alpha / 255.0);
        if (f.kind != Fill::BITMAP) cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_matrix_t inverse = f.toScreen;
        if (cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS)
            cairo_pattern_set_matrix(p, &inverse);
        return p;
    }

    void Path(const std::vector<FLASH_PATHPOINT>& pts) {
        if (pts.empty()) return;
        cairo_move_to(cr, pts[0].x / 256.0, pts[0].y / 256.0);
        for (size_t i = 0; i + 1 < pts.size();) {
            if (pts[i].flag || i + 2 >= pts.size()) {
                cairo_line_to(cr, pts[i + 1].x / 256.0, pts[i + 1].y / 256.0);
                i += 1;
                continue;
            }
            double x0 = pts[i].x / 256.0, y0 = pts[i].y / 256.0;
            double cx = pts[i + 1].x / 256.0, cy = pts[i + 1].y / 256.0;
            double x1 = pts[i + 2].x / 256.0, y1 = pts[i + 2].y / 256.0;
            cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                           x1 + 2.0 / 3 * (cx - x1), y1 + 2.0 / 3 * (cy - y1), x1, y1);
            i += 2;
        }
    }

    void Paint(const Fill& f, cairo_pattern_t* pattern) {
        cairo_new_path(cr);
        if (f.kind == Fill::BITMAP) {
            cairo_rectangle(cr, f.boxX0, f.boxY0, f.boxX1 - f.boxX0, f.boxY1 - f.boxY0);
        } else {
            for (const auto& path : f.paths) {
                cairo_new_sub_path(cr);
                Path(path);
            }
        }
        if (pattern)
            cairo_set_source(cr, pattern);
        else
            cairo_set_source_rgba(cr, f.r, f.g, f.b, f.a);
        if (f.kind == Fill::BITMAP) {
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, f.a);
            cairo_reset_clip(cr);
        } else if (f.kind == Fill::STROKE) {
            cairo_set_line_width(cr, f.width);
            cairo_stroke(cr);
        } else {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        }
    }

    std::vector<Frame> frames;
    std::vector<size_t> first; // each frame's first pattern
    std::vector<cairo_pattern_t*> patterns;
    std::vector<cairo_surface_t*> bitmaps;
    std::vector<uint8_t> pixels;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    size_t next = 0;
};

template <typename Renderer> void Bench(benchmark::State& state, const char* movie) {
    Renderer renderer(movie);
    for (auto _ : state) {
        renderer.Draw();
        benchmark::ClobberMemory();
    }
}

// How far the two pictures of each movie's first drawn frames lie apart: the mean difference
// of the colour channels over the surface, and the share of pixels more than 64 apart on some
// channel (edges are placed differently; bitmap fills are filtered alike only roughly).
void CheckPictures() {
    for (const char* movie : kMovies) {
        KestroMovie own(movie);
        CairoMovie peer(movie);
        double sum = 0;
        long far = 0, count = long(own.w) * own.h;
        for (int frame = 0; frame < 4; frame++) {
            own.Draw();
            peer.Draw();
            for (long i = 0; i < count; i++) {
                int worst = 0;
                for (int c = 0; c < 3; c++) {
                    int d = std::abs(int(own.Pixels()[i * 4 + c]) - int(peer.Pixels()[i * 4 + c]));
                    sum += d;
                    worst = std::max(worst, d);
                }
                far += worst > 64;
            }
        }
        std::printf("check swf_%s: mean channel difference %.3f, far pixels %.3f%%\n", movie,
                    sum / (count * 3.0 * 4), 100.0 * far / (count * 4.0));
    }
}

const bool kChecked = KestroRegisterCheck(CheckPictures);

const bool kRegistered = [] {
    for (const char* movie : kMovies) {
        std::string name = std::string("swf_") + movie;
        benchmark::RegisterBenchmark((name + "/kestro").c_str(), Bench<KestroMovie>, movie)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/cairo").c_str(), Bench<CairoMovie>, movie)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
