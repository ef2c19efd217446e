// The rectangle tool of the skin editors: which handle or body a press takes, how corners and
// bodies move inside the picture, and where the overlay is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "editor/model/edit_overlay.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/editors/skin_rect_tool.h"
#include "files_form.h"
#include "render/graphics.h"

namespace {

// A 100 x 80 picture with three rectangles and a second picture with one of its own. The
// wrapper's picture lies at (5, 7) in its container, which lies at (100, 50) on the canvas.
struct RectTool : ::testing::Test {
    // The manager holds the skins; skin points to the one SetUp adds.
    QVXUI_SKINMGR_EDIT skins;
    SKINEDIT* skin = nullptr;
    SKINRECT_ET_WRAPPER wrapper;
    QVX_Graphics surface;
    // Declared after surface, so the surface already exists when the tool is built with its
    // address.
    CET_EDITRECT tool{&surface};

    // The tool sits at (100, 50) on the canvas and the picture at (5, 7) inside it, so picture
    // point (px, py) is canvas point (105 + px, 57 + py).
    static constexpr int kToolX = 100, kToolY = 50, kPicX = 5, kPicY = 7;

    void SetUp() override {
        // 300 x 200 pixels at 4 bytes each, with rows 1200 bytes apart.
        surface.CreateSurface(nullptr, 300, 200, 4, 300 * 4);
        skin = skins.AddSkin("ui");
        skin->AddGraphic(edfiles::PngGraphic("other", 10, 10));
        skin->AddGraphic(edfiles::PngGraphic("sheet", 100, 80));
        // hidden is skin rectangle 0, so r0, r1 and r2 are skin rectangles 1, 2 and 3, which the
        // wrapper numbers 0 to 2.
        skin->AddRect("hidden", 0, 5, 0, 5, 0); // on the other picture
        skin->AddRect("r0", 10, 30, 10, 40, 1); // top, bottom, left, right
        skin->AddRect("r1", 28, 60, 38, 70, 1); // overlaps r0's bottom-right corner
        skin->AddRect("r2", 40, 75, 50, 95, 1); // its top-left corner lies inside r1
        // Shows graphic 1, sheet, so only rectangles with graphic 1 are seen.
        wrapper.SetSkin(skin, 1);
        wrapper.SetOrigin(kPicX, kPicY);
        tool.SetList(&wrapper);
        tool.SetOrigin(kToolX, kToolY);
    }

    // Canvas coordinates of a point of the picture.
    static int X(int px) { return kToolX + kPicX + px; }
    static int Y(int py) { return kToolY + kPicY + py; }

    // Maps the wrapper's number to the skin's: Rect(0) is skin->rects[1].
    SKINRECT& Rect(int n) { return skin->rects[static_cast<size_t>(wrapper.GetRectIndex(n))]; }
};

// Lets a whole rectangle be compared in a single expectation.
struct Box {
    int top, bottom, left, right;
    bool operator==(const Box& o) const {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
};

Box BoxOf(const SKINRECT& r) {
    return Box{r.top, r.bottom, r.left, r.right};
}

// Prints a Box in gtest failure messages.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "top " << b.top << " bottom " << b.bottom << " left " << b.left << " right "
              << b.right;
}

} // namespace

TEST_F(RectTool, WrapperSeesOnlyTheShownPicturesRectangles) {
    EXPECT_EQ(wrapper.GetRectCount(), 3);
    EXPECT_STREQ(wrapper.GetRectName(0), "r0");
    // The wrapper's rectangle 2 is skin rectangle 3. Past the last rectangle the answer is -1.
    EXPECT_EQ(wrapper.GetRectIndex(2), 3);
    EXPECT_EQ(wrapper.GetRectIndex(3), -1);
    EXPECT_EQ(wrapper.GetRectName(-1), nullptr);
    int x = -1, y = -1;
    // The point comes before the rectangle. Point 2 of r0 is its right-bottom corner (40, 30),
    // returned with the picture's origin added: (45, 37).
    wrapper.GetPoint(&x, &y, 2, 0);
    EXPECT_EQ(x, 40 + kPicX);
    EXPECT_EQ(y, 30 + kPicY);

    // Nothing to see without a skin or past the graphics list.
    SKINRECT_ET_WRAPPER none;
    EXPECT_EQ(none.GetRectCount(), 0);
    // Without a skin, a hit gives 0 and a move changes nothing. A graphic index of 7, past the
    // skin's two pictures, shows no rectangles.
    EXPECT_EQ(none.HitRect(10, 10, 0), 0);
    none.MoveRect(1, 1, 0);
    none.SetSkin(skin, 7);
    EXPECT_EQ(none.GetRectCount(), 0);
}

TEST_F(RectTool, PressTakesAHandleBeforeABodyAndTheLowerRectangleFirst) {
    // Each case gives a picture point, and the point and rectangle the press should take, with -1
    // for none.
    struct Case {
        const char* what;
        int px, py;
        int point, rect;
    };
    // A handle is the square from 5 before its corner up to, but not including, 5 after it: for
    // r0's corner (10, 10), x and y run from 5 to 14. (39, 29) lies in both r0's right-bottom
    // handle and r1's left-top handle, and r0 comes first.
    const Case cases[] = {
        {"corner 0 of r0", 10, 10, 0, 0},
        {"left and top handle edges are inside", 10 - 5, 10 - 5, 0, 0},
        {"just inside the right and bottom handle edges", 10 + 4, 10 + 4, 0, 0},
        {"the right handle edge is outside (and the top edge is no body)", 10 + 5, 10, -1, -1},
        {"overlapping handles: the lower rectangle wins", 39, 29, 2, 0},
        {"a handle beats another rectangle's body", 50, 40, 0, 2},
        {"body of r0", 20, 20, -1, 0},
        {"two bodies: the lower rectangle wins", 60, 50, -1, 1},
        {"a body edge is not inside", 38, 45, -1, -1},
        {"outside everything", -50, -50, -1, -1},
    };
    // Handles are tried before bodies: (50, 40) is r2's left-top corner inside r1's body, so point
    // 0 of rect 2 wins. Bodies exclude their edges, so x 38, r1's left edge, hits nothing.
    for (const Case& c : cases) {
        tool.OnLButtonDown(X(c.px), Y(c.py));
        EXPECT_EQ(tool.point, c.point) << c.what;
        EXPECT_EQ(tool.rect, c.rect) << c.what;
        // Only a press that takes a rectangle starts a drag, and the release ends it before the
        // next case.
        EXPECT_EQ(tool.dragging, c.rect >= 0 ? 1 : 0) << c.what;
        tool.OnLButtonUp(X(c.px), Y(c.py));
        EXPECT_EQ(tool.dragging, 0);
    }
}

// Points are numbered 0 left-top, 1 right-top, 2 right-bottom and 3 left-bottom. A moved edge is
// held to 0 to 100 across and 0 to 80 down, so left 10 - 20 = -10 becomes 0.
TEST_F(RectTool, MovePointHoldsEachEdgeToThePicture) {
    struct Case {
        const char* what;
        int point, dx, dy;
        Box want;
    };
    const Case cases[] = {
        {"left-top past the left edge", 0, -20, -5, {5, 30, 0, 40}},
        {"right-bottom past the far edges", 2, 100, 100, {10, 80, 10, 100}},
        {"right-top past the top edge", 1, -5, -20, {0, 30, 10, 35}},
        {"left-bottom inside", 3, 3, 4, {10, 34, 13, 40}},
    };
    for (const Case& c : cases) {
        // Each case starts again from r0's own box: top 10, bottom 30, left 10, right 40.
        Rect(0).top = 10, Rect(0).bottom = 30, Rect(0).left = 10, Rect(0).right = 40;
        wrapper.MovePoint(c.dx, c.dy, c.point, 0);
        EXPECT_EQ(BoxOf(Rect(0)), c.want) << c.what;
    }
}

// Each axis is checked against the 100 x 80 picture, and an axis that would leave it keeps its
// place while the other moves. At dx 60, right reaches 100 exactly and the move is kept, while top
// 10 - 11 = -1 keeps the rows where they were.
TEST_F(RectTool, MoveRectMovesEachAxisOnlyWhenItStaysInside) {
    struct Case {
        const char* what;
        int dx, dy;
        Box want;
    };
    const Case cases[] = {
        {"both axes", 5, 5, {15, 35, 15, 45}},
        {"left would leave: only y moves", -15, 5, {15, 35, 10, 40}},
        {"right reaches the edge, top would leave", 60, -11, {10, 30, 70, 100}},
        {"right would leave: only y moves", 61, 50, {60, 80, 10, 40}},
        {"a huge move wraps nothing", 0x7fffffff, -0x7fffffff, {10, 30, 10, 40}},
    };
    for (const Case& c : cases) {
        Rect(0).top = 10, Rect(0).bottom = 30, Rect(0).left = 10, Rect(0).right = 40;
        wrapper.MoveRect(c.dx, c.dy, 0);
        EXPECT_EQ(BoxOf(Rect(0)), c.want) << c.what;
    }
}

// The press is on r0's body. Each move goes by the distance from the previous pointer, (5, 2) then
// (2, 0), so r0 moves (7, 2) in all.
TEST_F(RectTool, DraggingMovesABodyOrACornerAndMarksTheSurface) {
    tool.OnLButtonDown(X(20), Y(20));
    // Cleared first, so the dirty flag checked below comes from the moves.
    surface.SetDirty(0);
    tool.OnMouseMove(X(25), Y(22));
    tool.OnMouseMove(X(27), Y(22));
    EXPECT_EQ(BoxOf(Rect(0)), (Box{12, 32, 17, 47}));
    EXPECT_TRUE(surface.dirty);
    tool.OnLButtonUp(X(27), Y(22));
    tool.OnMouseMove(X(60), Y(60));
    EXPECT_EQ(BoxOf(Rect(0)), (Box{12, 32, 17, 47})) << "moves after the release";

    // A corner dragged past the picture's left edge stops at 0.
    tool.OnLButtonDown(X(17), Y(12));
    ASSERT_EQ(tool.point, 0);
    tool.OnMouseMove(X(-30), Y(12));
    EXPECT_EQ(Rect(0).left, 0);
    // Reset drops the rectangle, the point and the drag.
    tool.Reset();
    EXPECT_EQ(tool.rect, -1);
    EXPECT_EQ(tool.point, -1);
    EXPECT_EQ(tool.dragging, 0);
}

// Whoever shows the skins elsewhere is told of a drag once, at its release, and only when the
// drag moved a rectangle or a corner.
TEST_F(RectTool, ADragTellsItsWatcherOnceWhenItEndsHavingMovedSomething) {
    struct Watcher : CSkinRectsWatcher {
        int told = 0;
        // Counts each call, so a test can check how often it was told.
        void RectsChanged() override { told++; }
    } watcher;
    // The second argument is the watcher that is told of finished drags.
    tool.SetList(&wrapper, &watcher);
    struct Case {
        const char* what;
        Box r0; // where r0 starts
        int px, py;
        std::vector<std::pair<int, int>> moves;
        int told;
    };
    // In the edge case r0 already has left 0, so the body's move of -10 across is refused and
    // nothing moves. The press on nothing takes no rectangle.
    const Case cases[] = {
        {"a body over several moves", {10, 30, 10, 40}, 20, 20, {{25, 22}, {27, 22}, {30, 25}}, 1},
        {"a corner", {10, 30, 10, 40}, 10, 10, {{6, 8}}, 1},
        {"a press without a move", {10, 30, 10, 40}, 20, 20, {}, 0},
        {"a body held at the picture's left edge", {10, 30, 0, 30}, 20, 20, {{10, 20}}, 0},
        {"a press on nothing", {10, 30, 10, 40}, -50, -50, {{-40, -40}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect(0).top = c.r0.top, Rect(0).bottom = c.r0.bottom, Rect(0).left = c.r0.left,
        Rect(0).right = c.r0.right;
        watcher.told = 0;
        tool.OnLButtonDown(X(c.px), Y(c.py));
        for (const auto& [x, y] : c.moves) tool.OnMouseMove(X(x), Y(y));
        EXPECT_EQ(watcher.told, 0) << "nothing is told before the release";
        // The release is at the press point, not where the moves ended. What is told depends on
        // what moved, not on where the button rises.
        tool.OnLButtonUp(X(c.px), Y(c.py));
        EXPECT_EQ(watcher.told, c.told);
        tool.OnLButtonUp(X(c.px), Y(c.py));
        EXPECT_EQ(watcher.told, c.told) << "a second release tells nothing";
    }
}

TEST_F(RectTool, WithoutAListTheToolIgnoresThePointer) {
    // A tool whose SetList was never called takes no rectangle and starts no drag from a press, a
    // move or an overlay draw.
    CET_EDITRECT idle(&surface);
    idle.OnLButtonDown(X(20), Y(20));
    idle.OnMouseMove(X(30), Y(30));
    idle.DrawOverlay();
    EXPECT_EQ(idle.rect, -1);
    EXPECT_EQ(idle.dragging, 0);
}

TEST_F(RectTool, OverlayOutlinesTheRectanglesAtTheirCanvasPlace) {
    // The overlay reads skins from this manager. With an empty manager nothing is drawn, even
    // though the wrapper still holds skin.
    tool.skinManager = &skins;
    // Cleared to zero, so any drawn pixel differs from 0.
    std::fill(surface.pixels, surface.pixels + 300 * 200 * 4, 0);
    tool.DrawOverlay();
    auto pixel = [&](int x, int y) {
        // Packs bytes 2, 1 and 0 into 0xRRGGBB form, so colours compare as written below.
        const uint8_t* p = surface.pixels + y * surface.pitch + x * 4;
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    };
    // r0's top edge, away from the handles: red.
    EXPECT_EQ(pixel(X(25), Y(10)), 0xFF0000u);
    // r0's top-left handle square reaches half-size beyond the corner: blue.
    EXPECT_EQ(pixel(X(10) - 5, Y(10) + 2), 0x0000FFu);
    EXPECT_EQ(pixel(X(25), Y(20)), 0u) << "inside a rectangle nothing is drawn";

    // With no skins in the manager the tool draws nothing.
    QVXUI_SKINMGR_EDIT empty;
    tool.skinManager = &empty;
    std::fill(surface.pixels, surface.pixels + 300 * 200 * 4, 0);
    tool.DrawOverlay();
    EXPECT_EQ(pixel(X(25), Y(10)), 0u);
}
