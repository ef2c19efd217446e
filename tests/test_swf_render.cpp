// SWF shapes through the rasteriser: the probe pixels the fixtures' README lists, and exact
// edges of a simple square.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "raster_fixture.h"
#include "render/raster.h"
#include "swf/swf_parser.h"
#include "swf_builder.h"
#include "swf_probes.h"

using namespace swfb;

namespace {

std::string Data(const std::string& name) {
    return std::string(KESTRO_TEST_DATA) + "/swf/" + name;
}

// The raster test surface at a movie's stage size, playing its frames.
struct Stage : TestSurface {
    using TestSurface::TestSurface;

    // Clears the surface and plays one movie frame at scale 1: the raster's twips matrix, or
    // the given scale in 16.16.
    void PlayFrame(CSwfParser& p, int64_t scale = 0) {
        std::fill(pixels.begin(), pixels.end(), 0);
        FLASH_MATRIX m;
        QVX_Raster::SetTwipsMatrix(0, 0, m);
        if (scale) m.a = m.d = scale;
        FLASH_CXFORM cx;
        raster.globalAlpha = 256;
        p.PlayFrame(&raster, &m, &cx);
    }

    // R, G, B, A of a pixel (the surface holds B, G, R, A).
    std::array<int, 4> At(int x, int y) const {
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }
};

} // namespace

TEST(SwfRender, FixtureProbes) {
    std::vector<FrameProbes> frames = ReadProbes();
    ASSERT_GT(frames.size(), 10u);
    for (const FrameProbes& f : frames) {
        Bytes movie = ReadFile(Data(f.file));
        CFlashScene scene;
        scene.Load(movie.data(), movie.size(), 0);
        CSwfParser& p = scene.parser;
        Stage stage((p.frameXMax - p.frameXMin) / 20, (p.frameYMax - p.frameYMin) / 20);
        for (int i = 0; i < f.frame; i++) stage.PlayFrame(p);
        for (const Probe& probe : f.probes) {
            // Bitmap fills are drawn by the bitmap drawing of the device, not here.
            if (probe.marks.find("[s]") != std::string::npos) continue;
            int want[4];
            std::copy(probe.rgba, probe.rgba + 4, want);
            int tolerance = probe.tolerance;
            // Focal gradients and lines drawn with a fill style are left out: transparent.
            if (probe.marks.find("[f]") != std::string::npos ||
                probe.marks.find("[h]") != std::string::npos) {
                std::fill(want, want + 4, 0);
                tolerance = 0;
            }
            // The surface holds colours blended onto transparent black: compare them with the
            // probe's colour times its alpha.
            std::array<int, 4> got = stage.At(probe.x, probe.y);
            for (int c = 0; c < 4; c++) {
                int expected = c < 3 ? (want[c] * want[3] + 127) / 255 : want[3];
                EXPECT_NEAR(got[c], expected, tolerance + 1)
                    << f.file << " frame " << f.frame << " channel " << c << ": " << probe.line;
            }
        }
    }
}

TEST(SwfRender, SquareOfTwentyPixelsHasExactEdges) {
    // 20 x 20 px at (10, 10), stored plainly and compressed, drawn with 1/20 to the nearest
    // 16.16 step (3277), which puts whole-pixel twips on whole pixels.
    for (bool compressed : {false, true}) {
        Header h;
        h.width = h.height = 40 * 20;
        if (compressed) h.Compressed();
        Bytes movie =
            Movie(Join({DefineShape(1, SolidRect(1, 1, 400, 400, 0, 0, 255)),
                        PlaceObject2(At(1).Char(1).Translate(200, 200)), ShowFrame(), End()}),
                  h);
        CFlashScene scene;
        scene.Load(movie.data(), movie.size(), 0);
        Stage stage(40, 40);
        stage.PlayFrame(scene.parser, 3277);
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) {
                bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
                std::array<int, 4> px = stage.At(x, y);
                if (x == 30 && y >= 10 && y < 30) {
                    // The rasteriser gives the pixel right of a right edge its minimum coverage
                    // (one per step).
                    EXPECT_LE(px[3], 4) << x << "," << y;
                    continue;
                }
                std::array<int, 4> want = {0, 0, 0, 0};
                if (inside) want = {0, 0, 255, 255};
                EXPECT_EQ(px, want) << x << "," << y;
            }
    }
}

TEST(SwfRender, CompressedAndPlainMoviesGiveTheSamePixels) {
    for (const char* name : {"shape2_gradients.swf", "shape4_lines_focal.swf", "frames_remove.swf",
                             "g2d_drawing.swf"}) {
        Bytes cws = ReadFile(Data(name));
        uLongf n = 1 << 20;
        Bytes body(n);
        ASSERT_EQ(uncompress(body.data(), &n, cws.data() + 8, cws.size() - 8), Z_OK) << name;
        Bytes fws(cws.begin(), cws.begin() + 8);
        fws[0] = 'F';
        fws.insert(fws.end(), body.begin(), body.begin() + static_cast<long>(n));
        CFlashScene a, b;
        a.Load(cws.data(), cws.size(), 0);
        b.Load(fws.data(), fws.size(), 0);
        int w = a.parser.frameXMax / 20, h = a.parser.frameYMax / 20;
        Stage sa(w, h), sb(w, h);
        for (int frame = 0; frame < 4; frame++) {
            sa.PlayFrame(a.parser);
            sb.PlayFrame(b.parser);
            EXPECT_EQ(sa.pixels, sb.pixels) << name << " frame " << frame + 1;
        }
    }
}

// Plays a 4 x 4 px movie of these tags (an End is added) frame by frame, each frame on a cleared
// stage, and gives the pixel (1, 1) of every frame as R, G, B, A.
std::vector<std::array<int, 4>> PixelEachFrame(Bytes tags, size_t frames) {
    const Bytes end = End();
    tags.insert(tags.end(), end.begin(), end.end());
    Header h;
    h.width = h.height = 80;
    Bytes movie = Movie(tags, h);
    CFlashScene scene;
    scene.Load(movie.data(), movie.size(), 0);
    Stage stage(4, 4);
    FLASH_MATRIX m;
    m.a = m.d = 3277;
    std::vector<std::array<int, 4>> pixels;
    for (size_t i = 0; i < frames; i++) {
        std::fill(stage.pixels.begin(), stage.pixels.end(), 0);
        FLASH_CXFORM none;
        stage.raster.globalAlpha = 256;
        scene.parser.PlayFrame(&stage.raster, &m, &none);
        pixels.push_back(stage.At(1, 1));
    }
    return pixels;
}

// A gradient drawn frame after frame takes each frame's colour transform: its ramp is prepared
// again whenever the transform, and with it the working copy, changes, and kept otherwise.
TEST(SwfRender, GradientRampsFollowTheTransformFromDrawToDraw) {
    // A blue linear gradient square, moved with a changing colour transform on each frame.
    Bits g;
    g.U8(1).U8(0x10);
    Mat gm;
    Matrix(g, gm);
    g.U8(2);
    for (int i = 0; i < 2; i++) g.U8(i ? 255 : 0).U8(0).U8(0).U8(255).U8(255);
    g.U8(0).U8(0x10);
    Records r(1, 0);
    r.Change(-1, 1, -1, true, 0, 0).Line(80, 0).Line(0, 80).Line(-80, 0).Line(0, -80);
    Bytes shape = DefineShape(3, ShapeBody(1, 3, g.b, r.Done(), 80, 80));
    const struct {
        int16_t multB, addR;
        std::array<int, 4> want;
    } frames[] = {
        {256, 0, {0, 0, 255, 255}},     {128, 0, {0, 0, 127, 255}}, {128, 0, {0, 0, 127, 255}},
        {256, 255, {255, 0, 255, 255}}, {256, 0, {0, 0, 255, 255}},
    };
    Bytes tags = shape;
    auto add = [&tags](const Bytes& tag) { tags.insert(tags.end(), tag.begin(), tag.end()); };
    for (size_t i = 0; i < std::size(frames); i++) {
        Place place = At(1).Cx(256, 256, frames[i].multB, 256, frames[i].addR);
        if (i == 0)
            place.Char(1).Translate(0, 0);
        else
            place.Move();
        add(PlaceObject2(place));
        add(ShowFrame());
    }
    const std::vector<std::array<int, 4>> got = PixelEachFrame(tags, std::size(frames));
    for (size_t i = 0; i < std::size(frames); i++)
        EXPECT_EQ(got[i], frames[i].want) << "frame " << i + 1;
}

// A solid fill drawn frame after frame takes each frame's colour transform, or none, whether it
// changes from the frame before or not.
TEST(SwfRender, SolidColoursFollowTheTransformFromDrawToDraw) {
    Bits f;
    f.U8(1).U8(0x00).U8(0).U8(0).U8(255).U8(255);
    f.U8(0).U8(0x10);
    Records r(1, 0);
    r.Change(-1, 1, -1, true, 0, 0).Line(80, 0).Line(0, 80).Line(-80, 0).Line(0, -80);
    Bytes shape = DefineShape(3, ShapeBody(1, 3, f.b, r.Done(), 80, 80));
    // multB 0 and addR 0: the placement has no colour transform of its own.
    const struct {
        int16_t multB, addR;
        std::array<int, 4> want;
    } frames[] = {
        {0, 0, {0, 0, 255, 255}},       {128, 0, {0, 0, 127, 255}}, {128, 0, {0, 0, 127, 255}},
        {256, 255, {255, 0, 255, 255}}, {0, 0, {0, 0, 255, 255}},   {256, 0, {0, 0, 255, 255}},
        {0, 0, {0, 0, 255, 255}},
    };
    Bytes tags = shape;
    auto add = [&tags](const Bytes& tag) { tags.insert(tags.end(), tag.begin(), tag.end()); };
    for (const auto& frame : frames) {
        // A placement after a removal has no transform; a move keeps the one before unless it
        // brings its own.
        Place place = At(1);
        if (frame.multB == 0) {
            if (tags.size() > shape.size()) add(RemoveObject2(1));
            place.Char(1).Translate(0, 0);
        } else {
            place.Move().Cx(256, 256, frame.multB, 256, frame.addR);
        }
        add(PlaceObject2(place));
        add(ShowFrame());
    }
    const std::vector<std::array<int, 4>> got = PixelEachFrame(tags, std::size(frames));
    for (size_t i = 0; i < std::size(frames); i++)
        EXPECT_EQ(got[i], frames[i].want) << "frame " << i + 1;
}

TEST(SwfRender, FillAlphaAndGradientsThatDrawNothing) {
    // A 4 x 4 px square filling a 4 x 4 stage; the pixel (1, 1) as R, G, B, A.
    auto render = [](const Bytes& shapeTag, const Place& place, int globalCx = 256) {
        Header h;
        h.width = h.height = 80;
        Bytes movie = Movie(Join({shapeTag, PlaceObject2(place), ShowFrame(), End()}), h);
        CFlashScene scene;
        scene.Load(movie.data(), movie.size(), 0);
        Stage stage(4, 4);
        stage.raster.cxform.multA = static_cast<int16_t>(globalCx);
        std::fill(stage.pixels.begin(), stage.pixels.end(), 0);
        FLASH_MATRIX m;
        m.a = m.d = 3277;
        FLASH_CXFORM none;
        none.multA = static_cast<int16_t>(globalCx);
        stage.raster.globalAlpha = 256;
        scene.parser.PlayFrame(&stage.raster, &m, &none);
        return stage.At(1, 1);
    };
    auto solid = [](int alpha) {
        return DefineShape(3, SolidRect(1, 3, 80, 80, 0, 0, 255, static_cast<uint8_t>(alpha)));
    };
    // A linear gradient from blue to blue with the given spread and records.
    auto gradient = [](int spread, int records) {
        Bits g;
        g.U8(1).U8(0x10);
        Mat gm;
        Matrix(g, gm);
        g.U8(static_cast<uint32_t>(spread << 6 | records));
        for (int i = 0; i < records; i++) g.U8(i ? 255 : 0).U8(0).U8(0).U8(255).U8(255);
        g.U8(0).U8(0x10);
        Records r(1, 0);
        r.Change(-1, 1, -1, true, 0, 0).Line(80, 0).Line(0, 80).Line(-80, 0).Line(0, -80);
        return DefineShape(3, ShapeBody(1, 3, g.b, r.Done(), 80, 80));
    };
    Place plain = At(1).Char(1).Translate(0, 0);
    struct Case {
        const char* what;
        Bytes tag;
        Place place;
        int globalCx;
        std::array<int, 4> want;
    } cases[] = {
        {"opaque", solid(255), plain, 256, {0, 0, 255, 255}},
        // 250 and up take the opaque routine, which writes the colour and its alpha as they are.
        {"alpha 250", solid(250), plain, 256, {0, 0, 255, 250}},
        {"alpha 249", solid(249), plain, 256, {0, 0, 248, 249}},
        {"alpha 3", solid(3), plain, 256, {0, 0, 2, 3}},
        {"alpha 2 is not drawn", solid(2), plain, 256, {0, 0, 0, 0}},
        {"placement halves alpha",
         solid(255),
         At(1).Char(1).Translate(0, 0).Cx(256, 256, 256, 128),
         256,
         {0, 0, 126, 127}},
        {"the item's alpha without a colour change", solid(255), plain, 128, {0, 0, 126, 127}},
        {"pad gradient", gradient(0, 2), plain, 256, {0, 0, 255, 255}},
        {"spread 3 selects no routine", gradient(3, 2), plain, 256, {0, 0, 0, 0}},
        {"no records", gradient(0, 0), plain, 256, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(render(c.tag, c.place, c.globalCx), c.want) << c.what;
}
