// The SWF drawing as a graphics item: its size, file and record, the scale-9 grid, and its
// drawing through the device, bitmap fills and the fixtures' probe pixels included.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/cursor.h"
#include "base/membuf.h"
#include "bitmap_fixture.h"
#include "kestro/graphics_items.h"
#include "swf/gitem_read.h"
#include "swf/gitem_swf.h"
#include "swf_builder.h"
#include "swf_probes.h"
#include "tree_fixture.h"

using namespace swfb;

namespace {

// What a bitmap-fill probe may differ by, beyond its own tolerance. Fills are filtered
// bilinearly whatever their smoothing flag says: a probe half a pixel from a texel's centre
// takes a few percent of each neighbour, and filtering straight colour takes in the black of
// transparent neighbours. A wrong bitmap, channel order or alpha is off by far more.
constexpr int kBitmapSampling = 24;

std::string Data(const std::string& name) {
    return std::string(KESTRO_TEST_DATA) + "/swf/" + name;
}

std::unique_ptr<QVX_Graphics_SwfItem> FromBytes(const Bytes& movie, int play = 0) {
    auto item = std::make_unique<QVX_Graphics_SwfItem>();
    item->param = play;
    item->bytes = movie;
    item->LoadBytes();
    return item;
}

std::unique_ptr<QVX_Graphics_SwfItem> FromFixture(const std::string& name, int play = 0) {
    return FromBytes(ReadFile(Data(name)), play);
}

// A movie of one frame: the shapes' tags, then one placement each at the given twips.
struct Placed {
    Bytes shape;
    int32_t x, y;
};
Bytes OneFrame(std::initializer_list<Placed> shapes, Header h = Header()) {
    Bytes tags;
    uint16_t depth = 1;
    for (const Placed& p : shapes) tags = Join({tags, p.shape});
    int id = 1;
    for (const Placed& p : shapes) {
        tags = Join({tags, PlaceObject2(At(depth++).Char(id++).Translate(p.x, p.y))});
    }
    return Movie(Join({tags, ShowFrame(), End()}), h);
}

QVX_MATRIX_FIXED Placement(int64_t x, int64_t y, int64_t sx = 65536, int64_t sy = 65536) {
    QVX_MATRIX_FIXED m;
    m.makeMatrix(x, y, sx, sy, 0);
    return m;
}

// An entry of the item placed by m, its whole size shown, queued on the canvas.
QVX_DRAWITEM* Entry(Canvas& c, QVX_Graphics_SwfItem* item, const QVX_MATRIX_FIXED& m) {
    QVX_DRAWITEM* e = c.g.NewDrawItem();
    e->Reset();
    e->item = item;
    e->matrix = m;
    e->cxform = FLASH_CXFORM();
    e->source.Set(0, 0, item->width, item->height);
    e->bound = m.is3d ? VX_RECT_INT(0, 0, c.w, c.h) : Canvas::Bounds(m, item->width, item->height);
    c.g.drawList.push_back(e);
    return e;
}

// Draws the canvas's list again from a cleared surface.
void Redraw(Canvas& c) {
    c.g.ClearRect(0, 0, 0, 0);
    c.Run();
}

// R, G, B, A of a canvas pixel.
std::array<int, 4> Rgba(Canvas& c, int x, int y) {
    const uint8_t* p = c.Px(x, y);
    return {p[2], p[1], p[0], p[3]};
}

// A 40 x 40 px red square with a 4 x 4 px blue square in its top-left corner.
Bytes CornerMovie() {
    return OneFrame({{DefineShape(1, SolidRect(1, 1, 800, 800, 255, 0, 0)), 0, 0},
                     {DefineShape(1, SolidRect(2, 1, 80, 80, 0, 0, 255)), 0, 0}},
                    Header().Size(800, 800));
}

// A red 40 x 40 px square in a three-frame sprite: the second frame moves it 50 px right, the
// third shows a blue square 50 px down instead. A one-frame sprite holds that sprite, and the
// movie places the holder: the inner sprite's frames follow the counters of the holder's list.
Bytes SpriteInASprite() {
    Bytes inner = DefineSprite(
        3, 3,
        Join({PlaceObject2(At(1).Char(1).Translate(0, 0)), ShowFrame(),
              PlaceObject2(At(1).Move().Translate(1000, 0)), ShowFrame(), RemoveObject2(1),
              PlaceObject2(At(2).Char(2).Translate(0, 1000)), ShowFrame(), End()}));
    Bytes holder =
        DefineSprite(4, 1, Join({PlaceObject2(At(1).Char(3).Translate(0, 0)), ShowFrame(), End()}));
    return Movie(Join({DefineShape(3, SolidRect(1, 3, 800, 800, 255, 0, 0)),
                       DefineShape(3, SolidRect(2, 3, 800, 800, 0, 0, 255)), inner, holder,
                       PlaceObject2(At(1).Char(4).Translate(0, 0)), ShowFrame(), End()}));
}

} // namespace

TEST(SwfItem, SizeAndCentreFromTheFirstFrame) {
    // -10.5 to 20 px across, 0 to 10 px down.
    Bytes spanning = OneFrame({{DefineShape(1, SolidRect(1, 1, 610, 200, 1, 2, 3)), -210, 0}},
                              Header().Size(600, 500));
    Bytes nothing = Movie(Join({ShowFrame(), End()}));
    struct Case {
        const char* what;
        Bytes movie;
        int play;
        int w, h;
        double cx, cy;
    } cases[] = {
        {"still: the drawn extent", spanning, 0, 31, 10, 4.75, 5},
        {"playing: the stage", spanning, 1, 30, 25, 15, 12.5},
        {"nothing drawn", nothing, 0, 0, 0, 0, 0},
        {"not a movie", Bytes{1, 2, 3}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = FromBytes(c.movie, c.play);
        EXPECT_EQ(item->GetWidth(), c.w);
        EXPECT_EQ(item->GetHeight(), c.h);
        // The twips factor is 3277 / 65536, a hair above 1/20.
        EXPECT_NEAR(item->centreX / 65536.0, c.cx, 0.01);
        EXPECT_NEAR(item->centreY / 65536.0, c.cy, 0.01);
        if (c.w == 0) {
            EXPECT_EQ(item->extentW, 0);
        }
    }
}

TEST(SwfItem, FilesAreKeptAtAnEvenCountPaddedWithZero) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestro_swf_item";
    std::filesystem::create_directories(dir);
    Bytes movie = OneFrame({{DefineShape(1, SolidRect(1, 1, 200, 200, 0, 0, 255)), 0, 0}});
    for (size_t size : {size_t{1001}, size_t{1000}}) {
        // An unknown tag fills the movie up to the size.
        Bytes padded = movie;
        padded.resize(padded.size() - 2); // before the End tag
        Bytes filler(size - padded.size() - 2 - 6, 0xAA);
        padded = Join({padded, Tag(777, filler, true), End()});
        ASSERT_EQ(padded.size(), size);
        std::string name = "m";
        name += std::to_string(size) + ".swf";
        std::string path = (dir / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(padded.data(), 1, padded.size(), f);
        std::fclose(f);

        QVX_Graphics_SwfItem item;
        ASSERT_EQ(item.LoadFromFile(path.c_str()), 1);
        EXPECT_EQ(item.GetDataSize(), 1000 + (size & 1) * 2) << size;
        EXPECT_EQ(item.bytes.back(), size & 1 ? 0 : padded.back()) << size;
        EXPECT_EQ(item.GetWidth(), 10) << size;
    }
    std::filesystem::remove_all(dir);

    QVX_Graphics_SwfItem missing;
    EXPECT_EQ(missing.LoadFromFile((dir / "none.swf").string().c_str()), 0);
    // The flat function returns the drawing, play flag set, whether or not the file loaded.
    void* made = KESTRO_CreateSwfItem((dir / "none.swf").string().c_str(), 1);
    ASSERT_NE(made, nullptr);
    auto* item = static_cast<QVX_Graphics_Item*>(made);
    EXPECT_EQ(item->type, QVX_GITEM_TYPE_SWF);
    EXPECT_EQ(item->param, 1);
    EXPECT_EQ(item->GetWidth(), 0);
    KESTRO_ReleaseHLGitem(made);
}

TEST(SwfItem, RecordsReadAndWrittenAlike) {
    Bytes movie = ReadFile(Data("shape1_solid.swf"));
    // Width and height as a record may hold them; the drawing measures itself when it loads.
    auto record = [&](int32_t w, int32_t h, bool grid, int32_t param) {
        KESTRO_MEMBUF buf;
        KESTRO_AppendI32(QVX_GITEM_TYPE_SWF, &buf);
        KESTRO_AppendI32(w, &buf);
        KESTRO_AppendI32(h, &buf);
        KESTRO_AppendI32(grid, &buf);
        if (grid)
            for (int32_t v : {5, 150, 6, 90}) KESTRO_AppendI32(v, &buf); // left, right, top, bottom
        char name[32] = "panel";
        KESTRO_AppendBytes(name, 32, &buf);
        KESTRO_AppendI32(param, &buf);
        KESTRO_AppendI32(static_cast<int32_t>(movie.size()), &buf);
        KESTRO_AppendBytes(movie.data(), movie.size(), &buf);
        return Bytes(buf.data, buf.data + buf.used);
    };
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "with grid" : "without grid");
        Bytes in = record(999, -4, grid, 1);
        KESTRO_CURSOR cur(in.data(), in.size());
        std::unique_ptr<QVX_Graphics_Item> read(KESTRO_ReadGItem(cur));
        auto* item = dynamic_cast<QVX_Graphics_SwfItem*>(read.get());
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(cur.Ok());
        EXPECT_EQ(cur.Left(), 0u);
        EXPECT_STREQ(item->name, "panel");
        EXPECT_EQ(item->param, 1);
        EXPECT_EQ(item->GetWidth(), 200); // playing: the stage
        EXPECT_EQ(item->GetHeight(), 150);
        EXPECT_EQ(item->hasScale9, grid ? 1 : 0);
        if (grid) {
            EXPECT_EQ(item->gridLeft, 5);
            EXPECT_EQ(item->gridTop, 6);
            EXPECT_EQ(item->gridRight, 150);
            EXPECT_EQ(item->gridBottom, 90);
        }
        KESTRO_MEMBUF out;
        item->WriteToStream(&out);
        EXPECT_EQ(Bytes(out.data, out.data + out.used), record(200, 150, grid, 1));
    }
    // A record whose movie runs past the data reads nothing and stops the reader.
    Bytes cut = record(0, 0, false, 0);
    cut.resize(cut.size() - 10);
    KESTRO_CURSOR cur(cut.data(), cut.size());
    EXPECT_EQ(KESTRO_ReadGItem(cur), nullptr);
    EXPECT_FALSE(cur.Ok());
}

TEST(SwfItem, Scale9GridIsKeptAndTheCallersRectangleScaled) {
    auto item = FromFixture("shape1_solid.swf");
    VX_RECT_INT grid(10, 10, 90, 30);
    KESTRO_GITEMCreateScale9(static_cast<QVX_Graphics_Item*>(item.get()), &grid);
    EXPECT_EQ(grid.left, 2560);
    EXPECT_EQ(grid.top, 2560);
    EXPECT_EQ(grid.right, 23040);
    EXPECT_EQ(grid.bottom, 7680);
    EXPECT_EQ(item->hasScale9, 1);
    EXPECT_EQ(item->gridLeft, 10);
    EXPECT_EQ(item->gridTop, 10);
    EXPECT_EQ(item->gridRight, 90);
    EXPECT_EQ(item->gridBottom, 30);

    // Other items are left alone.
    QVX_Graphics_BMPAItem bitmap;
    VX_RECT_INT other(10, 10, 90, 30);
    KESTRO_GITEMCreateScale9(static_cast<QVX_Graphics_Item*>(&bitmap), &other);
    EXPECT_EQ(other.right, 90);
}

TEST(SwfItemDraw, RejectedEntriesDrawNothingAndDoNotPlay) {
    struct Case {
        const char* what;
        int16_t alpha;
        int dx; // moves the entry's bound
    } cases[] = {
        {"alpha multiplier 0", 0, 0},
        {"bound left of the clip", 256, -300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = FromFixture("frames_remove.swf", 1);
        Canvas canvas(200, 150);
        QVX_DRAWITEM* e = Entry(canvas, item.get(), Placement(0, 0));
        e->cxform.multA = c.alpha;
        e->bound.left += c.dx;
        e->bound.right += c.dx;
        int shown = item->scene.parser.framesShown;
        canvas.Run();
        EXPECT_EQ(canvas.Pixels(), std::vector<uint8_t>(size_t(200) * 150 * 4, 0));
        EXPECT_EQ(item->scene.parser.framesShown, shown);
    }
}

TEST(SwfItemDraw, PlayingDrawingAdvancesOneFramePerDraw) {
    // Loading plays the first frame for the size; two draws in one tick show the third.
    auto item = FromFixture("frames_remove.swf", 1);
    Canvas canvas(200, 150);
    Entry(canvas, item.get(), Placement(0, 0));
    Entry(canvas, item.get(), Placement(0, 0));
    canvas.Run();
    EXPECT_EQ(Rgba(canvas, 160, 40), (std::array<int, 4>{0, 0, 255, 255})); // blue from frame 3
    EXPECT_EQ(Rgba(canvas, 40, 100), (std::array<int, 4>{255, 0, 0, 255}));

    // A still drawing shows its first frame however often it is drawn.
    auto still = FromFixture("frames_remove.swf", 0);
    Canvas again(200, 150);
    Entry(again, still.get(), Placement(20 << 16, 20 << 16));
    Entry(again, still.get(), Placement(20 << 16, 20 << 16));
    again.Run();
    EXPECT_EQ(Rgba(again, 40, 40), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Rgba(again, 40, 100), (std::array<int, 4>{0, 0, 0, 0}));
}

// A still drawing of sprites shows the movie as its load left it, plainly and as scale-9, however
// often it is drawn: loading plays the first frame, which moves the sprites' counters on to their
// next frame. A playing drawing shows the next movie frame on every draw.
TEST(SwfItemDraw, AStillSpriteShowsTheMovieAsLoadedOnEveryDraw) {
    using Rgba4 = std::array<int, 4>;
    const Rgba4 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, none{0, 0, 0, 0};
    struct Shown {
        int x, y;
        Rgba4 rgba;
    };
    struct Case {
        const char* what;
        Bytes movie;
        int play;
        int useScale9;
        // What draw k shows: a still drawing, at (10, 10), the first entry on each of six
        // draws; a playing one, at the origin, one entry per draw.
        std::vector<std::vector<Shown>> draws;
    };
    const std::vector<Shown> square = {{30, 30, red}, {12, 12, red}, {47, 47, red}};
    const Bytes timeline = ReadFile(Data("sprite_timeline.swf"));
    const Case cases[] = {
        {"a sprite", timeline, 0, 0, {square}},
        {"a sprite, scale-9", timeline, 0, 1, {square}},
        {"a sprite in a sprite", SpriteInASprite(), 0, 0, {square}},
        {"a sprite in a sprite, scale-9", SpriteInASprite(), 0, 1, {square}},
        {"a sprite, playing",
         timeline,
         1,
         0,
         {{{90, 40, red}, {40, 40, none}},
          {{120, 100, blue}, {90, 40, none}},
          {{120, 50, red}, {120, 100, none}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = FromBytes(c.movie, c.play);
        if (!c.play) {
            EXPECT_EQ(item->GetWidth(), 40);
            EXPECT_EQ(item->GetHeight(), 40);
        }
        VX_RECT_INT grid(8, 8, 32, 32);
        if (c.useScale9) item->CreateScale9(&grid);
        Canvas canvas(200, 150);
        int at = c.play ? 0 : 10 << 16;
        Entry(canvas, item.get(), Placement(at, at))->useScale9 = c.useScale9;
        std::vector<uint8_t> first;
        const size_t draws = c.play ? c.draws.size() : 6;
        for (size_t k = 0; k < draws; k++) {
            SCOPED_TRACE("draw " + std::to_string(k + 1));
            Redraw(canvas);
            for (const Shown& s : c.draws[c.play ? k : 0])
                EXPECT_EQ(Rgba(canvas, s.x, s.y), s.rgba) << s.x << "," << s.y;
            if (c.play) continue;
            if (first.empty()) first = canvas.Pixels();
            EXPECT_EQ(canvas.Pixels(), first);
        }
    }
}

TEST(SwfItemDraw, SquareOfTwentyPixelsHasExactEdgesOnAFrame) {
    // A 20 x 20 px square at (10, 10) of a 40 x 40 px stage, shown by a frame: still (measured
    // from the square, the frame at (10, 10)) and playing (the stage, the frame at the origin).
    Bytes movie = OneFrame({{DefineShape(1, SolidRect(1, 1, 400, 400, 0, 0, 255)), 200, 200}},
                           Header().Size(800, 800));
    for (int play : {0, 1}) {
        SCOPED_TRACE(play ? "playing" : "still");
        Tree t(40, 40);
        auto* item = FromBytes(movie, play).release();
        t.root.AddGraphicsItem(item); // the root owns it
        int at = play ? 0 : 10;
        KESTRO_FRAME* f = t.root.AddFrame(0, "movie", at, at, 40, 40, 100);
        f->AddFrameItem(item, nullptr, 0, 0, 0, 1, 1, 1);
        t.Tick();
        for (int y = 0; y < 40; y++)
            for (int x = 0; x < 40; x++) {
                const uint8_t* p = t.Px(x, y);
                bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
                if (x == 30 && y >= 10 && y < 30) {
                    // The rasteriser gives the pixel right of a right edge its minimum coverage.
                    EXPECT_LE(p[0], 4) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(p[0], inside ? 255 : 0) << x << "," << y;
                EXPECT_EQ(p[2], 0) << x << "," << y;
            }
    }
}

TEST(SwfItemDraw, Scale9AtScaleOneEqualsThePlainDraw) {
    for (const char* name : {"shape1_solid.swf", "shape4_lines_focal.swf", "g2d_drawing.swf"}) {
        SCOPED_TRACE(name);
        auto item = FromFixture(name);
        VX_RECT_INT grid(10, 10, item->width - 10, item->height - 10);
        item->CreateScale9(&grid);
        Canvas plain(240, 160), nine(240, 160);
        Entry(plain, item.get(), Placement(3 << 16, 5 << 16));
        Entry(nine, item.get(), Placement(3 << 16, 5 << 16))->useScale9 = 1;
        plain.Run();
        nine.Run();
        EXPECT_EQ(plain.Pixels(), nine.Pixels());
        EXPECT_NE(plain.Pixels(), std::vector<uint8_t>(size_t(240) * 160 * 4, 0));
    }
}

TEST(SwfItemDraw, Scale9KeepsCornersAndStretchesTheMiddle) {
    KESTRO_Set3DLookat(32, 32, -800);
    QVX_MATRIX_FIXED flat3d; // at the eye's depth, where projection changes nothing
    flat3d.makeMatrix_3d(0, 0, -800 << 16, 2 << 16, 2 << 16, 65536, 0, 0, 0);
    struct Case {
        const char* what;
        QVX_MATRIX_FIXED m;
        int useScale9;
        std::array<int, 4> at6; // (6, 6): blue only when the corner is scaled too
    } cases[] = {
        {"2D plain", Placement(0, 0, 2 << 16, 2 << 16), 0, {0, 0, 255, 255}},
        {"2D scale-9", Placement(0, 0, 2 << 16, 2 << 16), 1, {255, 0, 0, 255}},
        {"3D plain", flat3d, 0, {0, 0, 255, 255}},
        {"3D scale-9", flat3d, 1, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = FromBytes(CornerMovie());
        VX_RECT_INT grid(8, 8, 32, 32);
        item->CreateScale9(&grid);
        Canvas canvas(90, 90);
        Entry(canvas, item.get(), c.m)->useScale9 = c.useScale9;
        canvas.Run();
        EXPECT_EQ(Rgba(canvas, 2, 2), (std::array<int, 4>{0, 0, 255, 255}));
        EXPECT_EQ(Rgba(canvas, 6, 6), c.at6);
        EXPECT_EQ(Rgba(canvas, 40, 40), (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(Rgba(canvas, 78, 78), (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(Rgba(canvas, 82, 40), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(Rgba(canvas, 40, 82), (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST(SwfItemDraw, DegenerateAndEmptyDrawingsDrawNothing) {
    KESTRO_Set3DLookat(32, 32, -800);
    QVX_MATRIX_FIXED flattened; // no width at all
    flattened.makeMatrix_3d(0, 0, -800 << 16, 0, 65536, 65536, 0, 0, 0);
    QVX_MATRIX_FIXED behind; // beyond the eye
    behind.makeMatrix_3d(0, 0, 400 << 16, 65536, 65536, 65536, 0, 0, 0);
    struct Case {
        const char* what;
        Bytes movie;
        QVX_MATRIX_FIXED m;
    } cases[] = {
        {"2D with no width", CornerMovie(), Placement(0, 0, 0, 65536)},
        {"3D with no width", CornerMovie(), flattened},
        {"3D behind the eye", CornerMovie(), behind},
        {"empty movie, 2D", Movie(Join({ShowFrame(), End()})), Placement(0, 0)},
        {"empty movie, 3D", Movie(Join({ShowFrame(), End()})), flattened},
    };
    for (const Case& c : cases) {
        for (int useScale9 : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (useScale9 ? ", scale-9" : ""));
            auto item = FromBytes(c.movie);
            VX_RECT_INT grid(8, 8, 32, 32);
            item->CreateScale9(&grid);
            Canvas canvas(64, 64);
            Entry(canvas, item.get(), c.m)->useScale9 = useScale9;
            canvas.Run();
            EXPECT_EQ(canvas.Pixels(), std::vector<uint8_t>(size_t(64) * 64 * 4, 0));
        }
    }
}

TEST(SwfItemDraw, BitmapFillsFollowTheEntry) {
    // The 0x42 square of bitmap_fills at its red texel (30, 80), and the gap beside it.
    struct Case {
        const char* what;
        int16_t alpha;
        int16_t maskBuilding;
        int pixelAlpha;
        int maskAlpha;
    } cases[] = {
        {"plain", 256, 0, 255, 0},
        {"at half alpha", 128, 0, 128, 0},
        {"into the mask", 256, 1, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = FromFixture("bitmap_fills.swf", 1);
        Canvas canvas(item->width, item->height);
        QVX_DRAWITEM* e = Entry(canvas, item.get(), Placement(0, 0));
        e->cxform.multA = c.alpha;
        e->maskBuilding = c.maskBuilding;
        e->maskId = 3;
        canvas.Run();
        EXPECT_NEAR(canvas.Px(30, 80)[3], c.pixelAlpha, 1);
        EXPECT_EQ(canvas.Mask(30, 80).alpha, c.maskAlpha);
        EXPECT_EQ(canvas.Mask(30, 80).id, c.maskAlpha ? 3 : 0);
        EXPECT_EQ(canvas.Px(65, 65)[3], 0);
        EXPECT_EQ(canvas.Mask(65, 65).alpha, 0);
    }
}

TEST(SwfItemDraw, FixtureProbes) {
    // Every fixture drawn playing at scale 1 on a surface of its stage size. Loading plays
    // the first frame, so draw k shows frame k + 1.
    std::vector<FrameProbes> frames = ReadProbes();
    ASSERT_GT(frames.size(), 10u);
    for (const FrameProbes& f : frames) {
        auto item = FromFixture(f.file, 1);
        const CSwfParser& p = item->scene.parser;
        Canvas canvas(item->width, item->height);
        Entry(canvas, item.get(), Placement(0, 0));
        // The first frame comes round again after three passes of the movie, when the
        // three-frame sprite of sprite_timeline is back at its first frame too.
        int draws = f.frame > 1 ? f.frame - 1 : 3 * p.frameCount;
        for (int i = 0; i < draws; i++) Redraw(canvas);
        for (const Probe& probe : f.probes) {
            auto marked = [&](const char* mark) {
                return probe.marks.find(mark) != std::string::npos;
            };
            int want[4];
            std::copy(probe.rgba, probe.rgba + 4, want);
            int tolerance = probe.tolerance;
            // Focal gradients, lines drawn with a fill style and the repeats of a bitmap fill
            // are left out: transparent.
            if (marked("[f]") || marked("[h]") || marked("[t]")) {
                std::fill(want, want + 4, 0);
                tolerance = 0;
            } else if (marked("[s]")) {
                tolerance += kBitmapSampling;
            }
            // Colours blended onto transparent black: the probe's colour times its alpha.
            std::array<int, 4> got = Rgba(canvas, probe.x, probe.y);
            for (int c = 0; c < 4; c++) {
                int expected = c < 3 ? (want[c] * want[3] + 127) / 255 : want[3];
                EXPECT_NEAR(got[c], expected, tolerance + 1)
                    << f.file << " frame " << f.frame << " channel " << c << ": " << probe.line;
            }
        }
    }
}
