// Text scenes against cairo: 2000 glyphs per tick in 40 lines of 50 (DejaVu Sans, 16 pixels),
// upright and turned by 30 degrees, through each of this engine's text engines (the direct
// engine, which blits FreeType's glyph bitmaps, and the bitmap engine, which draws cached glyph
// items) and through cairo_show_glyphs on the same FreeType face. Every renderer places the same
// glyphs at the same pixels of its own 1400 x 800 B, G, R, A surface, in the same opaque colour.
#include <cairo-ft.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/glyph_run_frame.h"
#include "base/fixed.h"
#include "bench.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "render/text_engine.h"

namespace {

constexpr int W = KESTRO_BENCH_WIDTH, H = KESTRO_BENCH_HEIGHT;
constexpr int kLines = 40, kGlyphsPerLine = 50, kSize = 16;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kColor[3] = {30, 40, 160}; // r, g, b

// A text line as the engines see a text frame: the layout rectangle, spacing and the run the
// layout writes.
class BenchText : public GlyphRunFrame {
public:
    std::u16string text;

    const char16_t* GetText() const override { return text.c_str(); }
    void GetStrRect(VX_RECT_INT* r) const override { *r = VX_RECT_INT(0, 0, W, 40); }
    float GetRowSpacing() const override { return 1.0f; }
    int GetCharacterSpacing() const override { return 1; }
    void GetTextAlignType(short* h, short* v) const override { *h = *v = 0; }
    short GetLTOffsetX() const override { return 0; }
    int GetLTOffsetY() const override { return 0; }
    short GetIsSingleLine() const override { return 1; }
    void SetLTOffsetY(int, VX_POINT_INT*, short) override {}
    void ResetTText() override {}
};

// One laid-out line and where it goes: its screen matrix (16.16, this engine's layout).
struct Line {
    std::vector<VX_GLYPHPOS> run;
    QVX_MATRIX_FIXED matrix;
};

struct Scene {
    std::vector<Line> lines;
    double angle = 0;
};

// Letters and digits only, so that every glyph has ink.
std::u16string RandomLine(std::mt19937& rng) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::u16string s;
    for (int i = 0; i < kGlyphsPerLine; ++i) s += char16_t(kChars[rng() % (sizeof(kChars) - 1)]);
    return s;
}

// Lines laid out by the direct engine; upright in two columns, or turned lines rising from the
// lower part of the surface.
Scene MakeScene(double angle) {
    Scene scene;
    scene.angle = angle;
    QVX_FreeTypeEngine engine;
    engine.Init();
    std::mt19937 rng(7);
    for (int i = 0; i < kLines; ++i) {
        BenchText t;
        t.text = RandomLine(rng);
        engine.SetFont(kFont, kSize);
        engine.Layout(&t, nullptr);
        Line line;
        line.run.assign(t.run.begin(), t.run.begin() + t.count);
        int x = angle == 0 ? 40 + (i % 2) * 660 : 80 + (i % 2) * 640;
        int y = angle == 0 ? 10 + (i / 2) * 38 : 340 + (i / 2) * 22;
        line.matrix.makeMatrix(FX_ONE * x, FX_ONE * y, FX_ONE, FX_ONE,
                               FX_FromDouble(angle * 65536));
        scene.lines.push_back(std::move(line));
    }
    return scene;
}

const Scene& Upright() {
    static const Scene scene = MakeScene(0);
    return scene;
}
const Scene& Turned() {
    static const Scene scene = MakeScene(30);
    return scene;
}

// This engine: one text entry per line, run as the draw list runs them.
template <class Engine> class KestroRenderer {
public:
    explicit KestroRenderer(const Scene& scene) {
        engine.Init();
        g.CreateSurface(nullptr, W, H, 4, W * 4);
        g.SetAllDirty();
        g.ClipDirtyRect();
        g.ClearRect(250, 250, 245, 255);
        for (const Line& line : scene.lines) {
            QVX_DRAWTEXT* e = g.NewDrawText();
            e->Clear();
            e->SetFontFile(kFont);
            e->fontSize = kSize;
            e->engineId = reinterpret_cast<intptr_t>(&engine);
            e->clip = VX_RECT_INT(0, 0, W, H);
            e->matrix = line.matrix;
            e->textColor.r = e->textColor.baseR = kColor[0];
            e->textColor.g = e->textColor.baseG = kColor[1];
            e->textColor.b = e->textColor.baseB = kColor[2];
            e->textColor.alpha = 255;
            e->textColor.Prepare(g.raster);
            e->caret = e->selectionEnd = -1;
            e->SetGlyphRun(line.run.data(), static_cast<int>(line.run.size()));
            g.drawList.push_back(e);
        }
        // The engine's glyph cache fills through a layout, as a text frame's does.
        BenchText t;
        t.text = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        engine.SetFont(kFont, kSize);
        engine.Layout(&t, nullptr);
    }
    void Draw() { g.ExecuteDrawList(); }
    const uint8_t* Pixels() const { return g.pixels; }

private:
    Engine engine;
    QVX_Graphics g;
};

using DirectRenderer = KestroRenderer<QVX_FreeTypeEngine>;
using BitmapRenderer = KestroRenderer<KESTRO_FreeTypeEngine_BMP>;

// cairo on the same FreeType face: the same glyph indexes at the same positions, each line
// through its own matrix.
class CairoRenderer {
public:
    explicit CairoRenderer(const Scene& scene) : pixels(size_t(W) * H * 4) {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kFont, 0, &face);
        surface =
            cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, W, H, W * 4);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 250 / 255.0, 250 / 255.0, 245 / 255.0);
        cairo_paint(cr);
        fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        cairo_set_font_face(cr, fontFace);
        cairo_set_font_size(cr, kSize);
        cairo_set_source_rgb(cr, kColor[0] / 255.0, kColor[1] / 255.0, kColor[2] / 255.0);
        for (const Line& line : scene.lines) {
            Job job;
            const int64_t* m = line.matrix.m;
            bool upright = scene.angle == 0;
            // Upright glyphs sit on whole pixels, as this engine places them.
            cairo_matrix_init(&job.matrix, upright ? 1 : m[0] / 65536.0, m[1] / 65536.0,
                              m[4] / 65536.0, upright ? 1 : m[5] / 65536.0,
                              upright ? double(m[8] >> 16) : m[8] / 65536.0,
                              upright ? double(m[9] >> 16) : m[9] / 65536.0);
            for (const VX_GLYPHPOS& pos : line.run) {
                cairo_glyph_t glyph;
                glyph.index = FT_Get_Char_Index(face, pos.character);
                glyph.x = upright ? double(pos.x >> 16) : pos.x / 65536.0;
                glyph.y = upright ? double(pos.y >> 16) : pos.y / 65536.0;
                job.glyphs.push_back(glyph);
            }
            jobs.push_back(std::move(job));
        }
    }
    ~CairoRenderer() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        cairo_font_face_destroy(fontFace);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    void Draw() {
        for (const Job& job : jobs) {
            cairo_set_matrix(cr, &job.matrix);
            cairo_show_glyphs(cr, job.glyphs.data(), static_cast<int>(job.glyphs.size()));
        }
        cairo_surface_flush(surface);
    }
    const uint8_t* Pixels() const { return pixels.data(); }

private:
    struct Job {
        cairo_matrix_t matrix;
        std::vector<cairo_glyph_t> glyphs;
    };
    std::vector<uint8_t> pixels;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_font_face_t* fontFace = nullptr;
    std::vector<Job> jobs;
};

template <typename Renderer, const Scene& (*Make)()> void Bench(benchmark::State& state) {
    if (access(kFont, R_OK) != 0) {
        state.SkipWithError("font file missing (fonts-dejavu-core)");
        return;
    }
    auto renderer = std::make_unique<Renderer>(Make());
    for (auto _ : state) {
        renderer->Draw();
        benchmark::ClobberMemory();
    }
}

// Each engine's scene is timed against its own cairo run of the same glyphs.
template <typename Renderer, const Scene& (*Make)()> void Register(const char* scene) {
    std::string name = scene;
    benchmark::RegisterBenchmark((name + "/kestro").c_str(), Bench<Renderer, Make>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/cairo").c_str(), Bench<CairoRenderer, Make>)
        ->Unit(benchmark::kMillisecond);
}

// How far this engine's glyph pixels lie from cairo's after one tick: the mean difference of
// the blue channel where either drew (cairo blends premultiplied and hints its own way).
void CheckPixels() {
    if (access(kFont, R_OK) != 0) return;
    auto compare = [](const char* name, const uint8_t* a, const uint8_t* b) {
        long sum = 0, touched = 0;
        for (size_t i = 0; i < size_t(W) * H * 4; i += 4) {
            if (a[i] == 245 && b[i] == 245) continue;
            sum += std::abs(int(a[i]) - int(b[i]));
            ++touched;
        }
        std::printf("check %s: mean difference %.2f over %ld pixels\n", name,
                    touched ? double(sum) / touched : 0.0, touched);
    };
    CairoRenderer cairo(Upright());
    cairo.Draw();
    DirectRenderer direct(Upright());
    direct.Draw();
    compare("text_direct against cairo", direct.Pixels(), cairo.Pixels());
    BitmapRenderer bitmap(Upright());
    bitmap.Draw();
    compare("text_bitmap against cairo", bitmap.Pixels(), cairo.Pixels());
    std::fflush(stdout);
}

const bool registered = [] {
    Register<DirectRenderer, Upright>("text_direct");
    Register<BitmapRenderer, Upright>("text_bitmap");
    Register<DirectRenderer, Turned>("text_direct_30");
    Register<BitmapRenderer, Turned>("text_bitmap_30");
    return KestroRegisterCheck(CheckPixels);
}();

} // namespace
