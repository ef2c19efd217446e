// The transform tool's origin handle: where a press takes the origin rather than a red handle or
// the frame itself, and that an animation object, whose origin is its frame's, moves as a whole
// when pressed there and leaves its frame as it was.
#include <gtest/gtest.h>

#include "base/fixed.h"
#include "tools_fixture.h"

namespace {

class OriginHandleTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        frame = AddBox("frame0", 20, 20, 64, 64);
        Tick();
    }
    // The frame w x h with its origin at (ox, oy) and its picture's corner 0 at (20, 20) of the
    // form, so at (30, 30) on the surface.
    void Shape(int w, int h, int ox, int oy) {
        frame->SetFrameSize(float(w), float(h));
        frame->SetOri(FX_Mul(ox, 65536), FX_Mul(oy, 65536), 0);
        frame->MoveTo_Fixed(FX_Mul(20 + ox, 65536), FX_Mul(20 + oy, 65536), 0);
        Tick();
    }
    KESTRO_FRAME_EDIT* frame = nullptr;
};

// The red handles are tested first, in their order, then the origin; a press on neither moves
// the frame. The origin is offered only where its box keeps clear of every red box, so that a
// press is never in two; a frame too small for that (under 20 pixels across, origin in the
// middle) moves when pressed in the middle, and an origin under a red handle is that handle's.
TEST_F(OriginHandleTest, APressTakesTheOriginOnlyClearOfTheRedHandles) {
    const struct {
        const char* what;
        int w, h, ox, oy; // the frame
        int dx, dy;       // the press, from the origin point
        int handle;
    } rows[] = {
        {"64 x 64, on the origin in the middle", 64, 64, 32, 32, 0, 0, ET_HANDLE_ORIGIN},
        {"64 x 64, 4 pixels off the origin", 64, 64, 32, 32, 4, -4, ET_HANDLE_ORIGIN},
        {"64 x 64, 5 pixels off the origin: the frame", 64, 64, 32, 32, 5, 0, ET_HANDLE_BODY},
        {"20 x 20, origin in the middle: still clear", 20, 20, 10, 10, 0, 0, ET_HANDLE_ORIGIN},
        {"16 x 16, origin in the middle: the frame", 16, 16, 8, 8, 0, 0, ET_HANDLE_BODY},
        {"16 x 16, beside the middle: the frame", 16, 16, 8, 8, -2, 3, ET_HANDLE_BODY},
        {"origin on corner 0: the corner", 64, 64, 0, 0, 0, 0, 0},
        {"origin on the middle of the top edge: that handle", 64, 64, 32, 0, 0, 0, 8},
        {"origin 6 pixels inside the left edge: neither", 64, 64, 6, 32, 0, 0, ET_HANDLE_BODY},
        {"origin beyond the right edge", 64, 64, 100, 32, 0, 0, ET_HANDLE_ORIGIN},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        tool.Reset();
        Shape(r.w, r.h, r.ox, r.oy);
        Select(frame);
        const VX_POINT_INT o = Handle(frame, ET_HANDLE_ORIGIN);
        tool.OnLButtonDown(o.x + r.dx, o.y + r.dy);
        tool.OnLButtonUp(o.x + r.dx, o.y + r.dy);
        EXPECT_EQ(tool.selected, frame);
        EXPECT_EQ(tool.activeHandle, r.handle);
    }
}

// An animation object stands on its frame's origin: it shares the frame's control, and the run
// moves the frame to the object's place about the frame's own origin. Dragged by the point
// where that origin lies, the object moves, and the frame keeps its place and origin.
TEST_F(OriginHandleTest, AnAnimationObjectPressedOnItsOriginMovesAndItsFrameStays) {
    Shape(64, 64, 32, 32);
    QVXUI_AFRAME_EDIT* object = Edit_CreateAnimationObject(frame);
    ASSERT_NE(object, nullptr);
    Tick();
    VX_POINT_INT p = Center(object);
    Drag(p.x, p.y, p.x + 50, p.y, 5);
    ASSERT_EQ(tool.selected, object);
    ASSERT_NEAR(Units(object->x), 102, 1e-4);

    p = Handle(object, ET_HANDLE_ORIGIN);
    tool.OnLButtonDown(p.x, p.y);
    EXPECT_EQ(tool.activeHandle, ET_HANDLE_BODY);
    tool.OnMouseMove(p.x + 10, p.y);
    tool.OnMouseMove(p.x + 30, p.y);
    tool.OnLButtonUp(p.x + 30, p.y);
    Tick();
    Tick();
    EXPECT_NEAR(Units(object->x), 132, 1e-4);
    EXPECT_NEAR(Units(object->oriX), 32, 1e-4);
    EXPECT_NEAR(Units(frame->x), 52, 1e-4);
    EXPECT_NEAR(Units(frame->y), 52, 1e-4);
    EXPECT_NEAR(Units(frame->oriX), 32, 1e-4);
    EXPECT_NEAR(Units(frame->oriY), 32, 1e-4);
    EXPECT_NEAR(Units(frame->control->oriX), 32, 1e-4);
    EXPECT_EQ(frame->corners[0].x >> 16, 30);
    EXPECT_EQ(frame->corners[0].y >> 16, 30);
}

} // namespace
