// What the tools draw on the canvas: lines cut at the work area, the handle boxes and the label of
// a selection, the redraw of the area they covered, and the add-transition tool's outlines.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/fixed.h"
#include "editor/model/edit_draw.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_overlay.h"
#include "tools_fixture.h"

namespace {

bool Red(const uint8_t* px) {
    return px[2] == 255 && px[1] == 0 && px[0] == 0;
}

bool Blue(const uint8_t* px) {
    return px[2] == 0 && px[1] == 0 && px[0] == 255;
}

// A white canvas with the overlay over it.
struct Canvas {
    int w, h;
    std::vector<uint8_t> pixels;
    KESTRO_EditOverlay dc;
    Canvas(int width, int height)
        : w(width), h(height), pixels(size_t(width) * height * 4, 255),
          dc(pixels.data(), width, height, width * 4) {}
    const uint8_t* Px(int x, int y) const { return &pixels[(size_t(y) * w + x) * 4]; }
    int RedCount() const {
        int n = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) n += Red(Px(x, y));
        return n;
    }
};

TEST(EditDrawTest, PolylinesKeepRightOfAndBelowTheWorkAreaAndInsideTheBuffer) {
    FakeEditHost host;
    host.workArea = VX_RECT_INT(10, 20, 30, 40); // left 10, top 20, right 30, bottom 40
    struct Row {
        const char* what;
        VX_POINT_INT a, b;
        std::vector<VX_POINT_INT> red, white;
    };
    const Row rows[] = {
        {"above the top edge: starts at top + 1",
         {15, 5},
         {15, 30},
         {{15, 21}, {15, 29}},
         {{15, 20}, {15, 30}, {15, 5}}},
        {"wholly left of the left edge: nothing", {0, 25}, {0, 35}, {}, {{11, 25}, {11, 34}}},
        {"collapses to a point: nothing", {2, 2}, {5, 8}, {}, {{11, 21}}},
        {"right and bottom are not clamped", {25, 38}, {45, 38}, {{25, 38}, {44, 38}}, {{45, 38}}},
        {"past the buffer's right and bottom: cut off",
         {40, 45},
         {60, 65},
         {{40, 45}, {49, 54}},
         {}},
    };
    for (const Row& r : rows) {
        Canvas c(50, 55);
        VX_POINT_INT points[2] = {r.a, r.b};
        Edit_DrawPolyline(points, 2, &c.dc, EDIT_RED);
        for (const VX_POINT_INT& p : r.red) EXPECT_TRUE(Red(c.Px(p.x, p.y))) << r.what;
        for (const VX_POINT_INT& p : r.white) EXPECT_FALSE(Red(c.Px(p.x, p.y))) << r.what;
        if (r.red.empty()) {
            EXPECT_EQ(c.RedCount(), 0) << r.what;
        }
    }

    // A rectangle is the closed polyline: every pixel of its outline, corners included.
    Canvas c(50, 55);
    Edit_DrawRect(25, 35, 12, 20, &c.dc, EDIT_RED);
    EXPECT_EQ(c.RedCount(), 2 * (8 + 10));
    EXPECT_TRUE(Red(c.Px(12, 25)) && Red(c.Px(20, 25)) && Red(c.Px(20, 35)) && Red(c.Px(12, 35)));
}

// A rectangle across the work area's left or top edge is outlined where the edge cuts it, one
// pixel inside, as its sides moved onto the edge lie; one wholly beyond an edge draws nothing
// (its sides beyond the edge once ran along it).
TEST(EditDrawTest, RectanglesAreOutlinedWhereTheWorkAreaCutsThem) {
    FakeEditHost host;
    host.workArea = VX_RECT_INT(10, 20, 50, 55);
    struct Row {
        const char* what;
        int top, bottom, left, right;
        VX_RECT_INT shown; // left, top, right, bottom of the outline, corners included
    };
    const Row rows[] = {
        {"inside", 25, 35, 12, 20, VX_RECT_INT(12, 25, 20, 35)},
        {"on the edges", 20, 35, 10, 20, VX_RECT_INT(10, 20, 20, 35)},
        {"across the left edge", 25, 35, 5, 20, VX_RECT_INT(11, 25, 20, 35)},
        {"across the top edge", 10, 35, 15, 30, VX_RECT_INT(15, 21, 30, 35)},
        {"across both", 10, 35, 5, 30, VX_RECT_INT(11, 21, 30, 35)},
        {"wholly left of the left edge", 25, 35, 2, 8, VX_RECT_INT()},
        {"wholly above the top edge", 5, 15, 15, 30, VX_RECT_INT()},
    };
    for (const Row& r : rows) {
        Canvas got(50, 55), want(50, 55);
        Edit_DrawRect(r.top, r.bottom, r.left, r.right, &got.dc, EDIT_RED);
        want.dc.SetPen(EDIT_RED, 1);
        const VX_RECT_INT& s = r.shown;
        if (s.right > s.left) want.dc.Rect(s.left, s.top, s.right + 1, s.bottom + 1);
        EXPECT_EQ(got.pixels, want.pixels) << r.what;
        EXPECT_EQ(got.RedCount(), s.right > s.left ? 2 * (s.right - s.left + s.bottom - s.top) : 0)
            << r.what;
    }
}

// Lines across the work area's left and top edges, or wholly beyond them, against the plain line:
// a line with an end beyond an edge has the plain line's very pixels from one pixel inside that
// edge on, and nothing elsewhere; one with no end beyond is the plain line. An end moved onto an
// edge once turned a line (the long edges of a frame turned 30 degrees and reaching far above
// the canvas ran flat), and the part beyond an edge then ran along it.
TEST(EditDrawTest, LinesAcrossTheLeftAndTopEdgesAreCutWhereTheyCross) {
    FakeEditHost host;
    host.workArea = VX_RECT_INT(10, 20, 50, 55);
    struct Row {
        const char* what;
        int64_t x0, y0, x1, y1;
        bool shows;
    };
    const int64_t far = int64_t{1} << 40;
    const Row rows[] = {
        {"across the top edge", 12, 50, 42, -10, true},
        {"across the left edge", 0, 25, 20, 35, true},
        {"across both", 5, 15, 45, 50, true},
        {"from 2^40 pixels above", 30, -far, 31, 50, true},
        {"from 2^40 pixels left, to the right", -far, 30, far, 31, true},
        {"wholly above the top edge", 12, 5, 45, 15, false},
        {"wholly left of the left edge", 0, 25, 8, 50, false},
        {"along the left edge", 10, 25, 10, 40, true},
        {"from the top edge", 15, 20, 40, 30, true},
    };
    for (const Row& r : rows) {
        Canvas got(50, 55), line(50, 55);
        got.dc.SetPen(EDIT_RED, 1);
        Edit_DrawWorkAreaLine(&got.dc, host.workArea, r.x0, r.y0, r.x1, r.y1);
        line.dc.SetPen(EDIT_RED, 1);
        line.dc.Line(r.x0, r.y0, r.x1, r.y1);
        const int left = std::min(r.x0, r.x1) < 10 ? 11 : 0,
                  top = std::min(r.y0, r.y1) < 20 ? 21 : 0;
        int differing = 0;
        for (int y = 0; y < 55; y++)
            for (int x = 0; x < 50; x++)
                differing += Red(got.Px(x, y)) != (x >= left && y >= top && Red(line.Px(x, y)));
        EXPECT_EQ(differing, 0) << r.what;
        EXPECT_EQ(got.RedCount() > 0, r.shows) << r.what;
    }
}

// The surface against tests/data/<name>.png; a difference writes the drawn surface to the
// build's test output folder (KESTRO_UPDATE_GOLDENS makes it the new golden instead).
::testing::AssertionResult MatchesGolden(const QVX_Graphics& s, const std::string& name) {
    std::string golden = std::string(KESTRO_TEST_DATA) + "/" + name + ".png";
    std::vector<uint8_t> got(s.pixels, s.pixels + size_t(s.width) * s.height * 4);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(s.width);
    image.height = png_uint_32(s.height);
    image.format = PNG_FORMAT_BGRA;
    if (std::getenv("KESTRO_UPDATE_GOLDENS")) {
        png_image_write_to_file(&image, golden.c_str(), 0, got.data(), s.width * 4, nullptr);
        return ::testing::AssertionSuccess();
    }
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> want;
    if (png_image_begin_read_from_file(&read, golden.c_str())) {
        read.format = PNG_FORMAT_BGRA;
        want.resize(PNG_IMAGE_SIZE(read));
        if (!png_image_finish_read(&read, nullptr, want.data(), 0, nullptr)) want.clear();
    }
    if (int(read.width) == s.width && int(read.height) == s.height && want == got)
        return ::testing::AssertionSuccess();
    std::filesystem::create_directories(KESTRO_TEST_OUT);
    std::string out = std::string(KESTRO_TEST_OUT) + "/" + name + ".png";
    png_image_write_to_file(&image, out.c_str(), 0, got.data(), s.width * 4, nullptr);
    return ::testing::AssertionFailure()
           << name << " differs (or has no golden); drawn surface written to " << out;
}

class OverlayTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        if (access(kToolFont, R_OK) != 0) GTEST_SKIP() << "font missing: " << kToolFont;
        host.borders = false; // only the tool draws
        box = AddBox("box", 0, 0, 40, 20);
        box->SetOri(FX_Mul(10, 65536), FX_Mul(5, 65536), 0);
        box->MoveTo_Fixed(FX_Mul(90, 65536), FX_Mul(70, 65536), 0);
        box->RotateTo_Fixed(0, 0, FX_Mul(20, 65536));
        box->ScaleTo_Fixed(98304, 65536, 65536);
        Tick();
    }
    const uint8_t* Px(int x, int y) const { return surface.pixels + (size_t(y) * W + x) * 4; }
    int RedIn(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, H); y++)
            for (int x = std::max(left, 0); x < std::min(right, W); x++)
                n += Red(surface.pixels + (size_t(y) * W + x) * 4);
        return n;
    }
    KESTRO_FRAME_EDIT* box = nullptr;
};

TEST_F(OverlayTest, HandleBoxesAndLabelLandOnTheirPixels) {
    Select(box);
    Tick();
    EXPECT_TRUE(MatchesGolden(surface, "tools_overlay"));
    // Each drawn box is the handle point +- 5 pixels; the origin has a mark of its own (below).
    for (int i = 0; i < 10; i++) {
        VX_POINT_INT p = Handle(box, i);
        const uint8_t* corner = surface.pixels + (size_t(p.y - 5) * W + p.x - 5) * 4;
        if (i != ET_HANDLE_ORIGIN) {
            EXPECT_TRUE(Red(corner)) << "handle " << i;
        }
    }
}

// The origin, where a press takes it, is marked blue: a ring with a cross through the origin
// point, inside the handle box of that point and with no red in it. A frame whose origin lies
// under a red handle, and an animation object, whose origin is its frame's, show no mark.
TEST_F(OverlayTest, TheOriginIsMarkedWhereAPressTakesIt) {
    auto blueIn = [this](const VX_POINT_INT& p, int reach) {
        int n = 0;
        for (int y = p.y - reach; y <= p.y + reach; y++)
            for (int x = p.x - reach; x <= p.x + reach; x++) n += Blue(Px(x, y));
        return n;
    };
    Select(box);
    Tick();
    VX_POINT_INT o = Handle(box, ET_HANDLE_ORIGIN);
    for (int d = -4; d <= 4; d++) {
        EXPECT_TRUE(Blue(Px(o.x + d, o.y))) << d;
        EXPECT_TRUE(Blue(Px(o.x, o.y + d))) << d;
    }
    for (const VX_POINT_INT& ring :
         {VX_POINT_INT{o.x - 4, o.y - 2}, VX_POINT_INT{o.x + 2, o.y - 4},
          VX_POINT_INT{o.x + 4, o.y + 2}, VX_POINT_INT{o.x - 2, o.y + 4}})
        EXPECT_TRUE(Blue(Px(ring.x, ring.y))) << ring.x - o.x << "," << ring.y - o.y;
    EXPECT_EQ(blueIn(o, 4), blueIn(o, 8)) << "drawn inside the handle box";
    EXPECT_EQ(RedIn(o.x - 4, o.y - 4, o.x + 5, o.y + 5), 0);
    EXPECT_FALSE(Blue(Px(o.x - 4, o.y - 4)));
    EXPECT_FALSE(Blue(Px(o.x + 1, o.y + 1)));

    box->SetOri(0, 0, 0); // under corner 0's red box, committed as the frame panel commits
    Edit_Done(&tool, box);
    Tick();
    EXPECT_EQ(blueIn(o, 8), 0);
    EXPECT_EQ(blueIn(Handle(box, 0), 8), 0);

    QVXUI_AFRAME_EDIT* object = Edit_CreateAnimationObject(box);
    ASSERT_NE(object, nullptr);
    box->SetOri(FX_Mul(20, 65536), FX_Mul(10, 65536), 0); // the object's middle
    Tick();
    tool.Reset();
    Select(object);
    Tick();
    EXPECT_EQ(blueIn(Handle(object, ET_HANDLE_ORIGIN), 8), 0);
}

TEST_F(OverlayTest, TheAreaTheOverlayCoveredIsRedrawnAtTheNextChange) {
    Select(box);
    Tick();
    VX_POINT_INT before = Handle(box, 2);
    ASSERT_GT(RedIn(before.x - 5, before.y - 5, before.x + 6, before.y + 6), 0);
    VX_POINT_INT p = Center(box);
    Drag(p.x, p.y, p.x - 60, p.y - 40);
    Tick();
    EXPECT_EQ(RedIn(before.x - 5, before.y - 5, before.x + 6, before.y + 6), 0);
    VX_POINT_INT after = Handle(box, 2);
    EXPECT_GT(RedIn(after.x - 5, after.y - 5, after.x + 6, after.y + 6), 0);
}

TEST_F(OverlayTest, ASelectionDeletedElsewhereLeavesNoBoxesBehind) {
    Select(box);
    Tick();
    ASSERT_GT(RedIn(0, 0, W, H), 0);
    box->Die(); // as a dialog or a page deletion would
    Tick();
    EXPECT_EQ(tool.selected, nullptr);
    EXPECT_EQ(RedIn(0, 0, W, H), 0);
}

TEST_F(OverlayTest, BoxesStayInsideTheWorkAreaAndTheBuffer) {
    // Corners (177, 135), (237, 135), (237, 155), (177, 155): the boxes of the right and bottom
    // handles hang over the surface's edges, those of the left ones over the work area's left
    // edge at 180.
    box->MoveTo_Fixed(FX_Mul(182, 65536), FX_Mul(130, 65536), 0);
    box->RotateTo_Fixed(0, 0, 0);
    host.workArea = VX_RECT_INT(180, 0, W, H);
    Tick();
    tool.OnLButtonDown(207, 145);
    tool.OnLButtonUp(207, 145);
    ASSERT_EQ(tool.selected, box);
    Tick();
    EXPECT_EQ(RedIn(0, 0, 181, H), 0); // nothing left of the work area's left edge + 1
    EXPECT_GT(RedIn(181, 0, 182, H), 0);
    EXPECT_GT(RedIn(W - 1, 0, W, H), 0); // cut at the buffer's edges, not dropped
    EXPECT_GT(RedIn(0, H - 1, W, H), 0);
}

} // namespace
