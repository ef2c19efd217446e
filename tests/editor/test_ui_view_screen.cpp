// What the window shows. The view hands the window only the areas its ticks redrew, so a host
// that copies just those areas into a screen of its own must hold the canvas bitmap after every
// tick, whatever the edit tool draws and wherever it moves; and the bitmap itself must equal a
// redraw of the whole canvas, with no overlay left behind where it was.
#include <cmath>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

#include "editor/model/add_transity_et.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/widgets/property_frame.h"
#include "kestro/listbox.h"
#include "kestro/transity.h"
#include "ui_view_fixture.h"

namespace {

class CanvasScreenTest : public UiViewFormTest {
public: // the steps' lambdas act through the fixture
    using UiViewFormTest::box;
    using UiViewFormTest::form;
    using UiViewTest::Click;
    using UiViewTest::view;

    std::vector<uint8_t> screen;
    size_t copied = 0; // presents already copied to the screen

    // The screen matching the canvas from the start.
    void SetUp() override {
        UiViewFormTest::SetUp();
        if (HasFatalFailure()) return;
        screen.assign(static_cast<size_t>(view->presenter.Pitch()) * view->presenter.Height(), 0);
        Settle();
        ASSERT_EQ(ScreenDiff(), 0);
    }

    void TickAndShow() {
        Ticks(1);
        const CMFC_GRAPHICS& p = view->presenter;
        for (; copied < host.presented.size(); copied++) {
            const VX_RECT_INT& r = host.presented[copied];
            for (int y = r.top; y < r.bottom; y++) {
                size_t at = static_cast<size_t>(y) * p.Pitch() + static_cast<size_t>(r.left) * 4;
                std::memcpy(&screen[at], p.Pixels() + at,
                            static_cast<size_t>(r.right - r.left) * 4);
            }
        }
    }
    // Pixels whose colour on the screen is not the canvas's.
    int ScreenDiff() const { return Differing(screen.data(), view->presenter.Pixels()); }
    // Pixels that a redraw of the whole canvas changes.
    int LeftBehind() {
        const CMFC_GRAPHICS& p = view->presenter;
        std::vector<uint8_t> before(p.Pixels(), p.Pixels() + screen.size());
        Surface()->SetAllDirty();
        TickAndShow();
        return Differing(before.data(), p.Pixels());
    }
    // Ticks until the panels' animations are over; the screen is checked after each.
    void Settle(const char* step = "start") {
        for (int i = 0; i < 80; i++) {
            TickAndShow();
            ASSERT_EQ(ScreenDiff(), 0) << step << ", tick " << i;
        }
    }

    VX_POINT_INT Handle(KESTRO_FRAME_EDIT* f, int i) {
        VX_POINT_FIXED p[10];
        ET_FrameHandlePoints(f->worldMatrix, f->frameRect.right, f->frameRect.bottom, f->oriX,
                             f->oriY, p);
        return {static_cast<int32_t>(p[i].x >> 16), static_cast<int32_t>(p[i].y >> 16)};
    }
    VX_POINT_INT Centre(KESTRO_FRAME_EDIT* f) {
        return {static_cast<int32_t>((f->corners[0].x + f->corners[2].x) >> 17),
                static_cast<int32_t>((f->corners[0].y + f->corners[2].y) >> 17)};
    }
    void Drag(VX_POINT_INT from, int dx, int dy) {
        view->OnLButtonDown(from.x, from.y);
        view->OnMouseMove(from.x + 1, from.y);
        view->OnMouseMove(from.x + dx, from.y + dy);
        view->OnLButtonUp(from.x + dx, from.y + dy);
    }
    QVXUI_AFRAME_EDIT* AnimationObject() { return box->AnimationObjectAt(0); }

private:
    int Differing(const uint8_t* a, const uint8_t* b) const {
        const CMFC_GRAPHICS& p = view->presenter;
        int n = 0;
        for (int y = 0; y < p.Height(); y++) {
            const size_t row = static_cast<size_t>(y) * p.Pitch();
            if (std::memcmp(a + row, b + row, static_cast<size_t>(p.Width()) * 4) == 0) continue;
            for (int x = 0; x < p.Width(); x++)
                n += std::memcmp(a + row + x * 4, b + row + x * 4, 3) != 0;
        }
        return n;
    }
};

TEST_F(CanvasScreenTest, TheScreenHoldsWhatEveryTickDrew) {
    using T = CanvasScreenTest;
    struct Step {
        const char* what;
        std::function<void(T&)> act;
    };
    const Step steps[] = {
        {"select", [](T& t) { t.Click(500, 244); }},
        {"drag 30 px",
         [](T& t) {
             t.Drag({500, 244}, 30, 0);
         }},
        {"resize by corner 2", [](T& t) { t.Drag(t.Handle(t.box, 2), 20, 10); }},
        {"rotate by handle 4", [](T& t) { t.Drag(t.Handle(t.box, ET_HANDLE_ROTATE), 30, 0); }},
        {"shift-drag an animation object",
         [](T& t) {
             t.view->OnKeyDown(16, 1, 0);
             t.Drag(t.Centre(t.box), 200, 150);
             t.view->OnKeyUp(16, 1, 0);
         }},
        // Its link to the frame's origin, and its outline held below the work area's top.
        {"move the animation object above the work area",
         [](T& t) {
             ASSERT_TRUE(t.AnimationObject());
             t.Drag(t.Centre(t.AnimationObject()), 300, -400);
         }},
        {"deselect", [](T& t) { t.Click(1300, 700); }},
        {"zoom in", [](T& t) { t.view->OnMouseWheel(0, 120, 700, 400); }},
        {"pan",
         [](T& t) {
             t.view->OnRButtonDown(700, 400);
             t.view->OnMouseMove(640, 380);
             t.view->OnRButtonUp(640, 380);
         }},
        {"skin mode", [](T& t) { t.Click(470, 48); }},
        {"form mode", [](T& t) { t.Click(370, 48); }},
        {"select and delete",
         [](T& t) {
             t.Click(t.Centre(t.box).x, t.Centre(t.box).y);
             t.view->OnKeyDown(46, 1, 0);
             t.view->OnKeyUp(46, 1, 0);
         }},
    };
    for (const Step& s : steps) {
        s.act(*this);
        Settle(s.what);
        EXPECT_EQ(LeftBehind(), 0) << s.what;
        EXPECT_EQ(ScreenDiff(), 0) << s.what;
    }
    EXPECT_EQ(form->GetSubfun(0)->FindFrame("box"), nullptr);
}

TEST_F(CanvasScreenTest, TransitionOutlinesComeAndGoOnTheScreen) {
    auto* transition = new KESTRO_TRANSITY_ANIM(form);
    form->AddAnimation(transition);
    CMgrSprite* state = transition->BeginState("open");
    auto* part = new KESTRO_TRANSITY_PART;
    part->left = 20;
    part->top = 30;
    part->right = 380;
    part->bottom = 260;
    part->SetName("box");
    state->list.AddSprite(100, part);
    transition->CommitState();
    view->workArea->SetTool(new CAddTransityET(Surface(), 500, form, state));
    Settle("armed");
    EXPECT_EQ(LeftBehind(), 0) << "armed";

    part->right = 200; // as a recorded part changes
    Settle("part changed");
    EXPECT_EQ(LeftBehind(), 0) << "part changed";

    auto* transform = new CTransformFrame_ET(Surface());
    transform->Attach(Current());
    view->workArea->SetTool(transform);
    Settle("disarmed");
    EXPECT_EQ(LeftBehind(), 0) << "disarmed";
}

// A frame turned 30 degrees is given a huge width through the frame panel, typed with the
// keyboard: its outline keeps running up at 30 degrees from corner 0 across the work area (the
// long edges once lay flat, and a width of 2147483647 froze the canvas while the overlay stepped
// two billion pixels), and a width whose corners the canvas cannot hold at the largest zoom is
// refused.
TEST_F(CanvasScreenTest, AHugeWidthOnATurnedFrameKeepsItsOutline) {
    Click(500, 244);
    Settle("select");
    auto* panel = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->GetChildFrame("framepro"));
    ASSERT_NE(panel, nullptr);
    auto clickRow = [&](int key) {
        KESTRO_FRAME* value = panel->FindRow(key)->Value();
        Click(static_cast<int>((value->corners[0].x + value->corners[2].x) >> 17),
              static_cast<int>((value->corners[0].y + value->corners[2].y) >> 17));
    };
    auto press = [&](int key, int times) {
        for (int i = 0; i < times; i++) {
            view->OnKeyDown(key, 1, 0);
            view->OnKeyUp(key, 1, 0);
        }
    };
    // Typed over the row's text, then left for another row, which commits it.
    auto type = [&](int key, const char* text) {
        clickRow(key);
        press(39, 20);
        press(8, 20);
        for (const char* c = text; *c; c++) {
            EDIT_INPUT_MSG msg;
            msg.kind = EDIT_INPUT_MSG::CHAR;
            msg.ch = static_cast<char16_t>(*c);
            view->PreTranslateMessage(msg);
        }
        clickRow(FP_Z);
        Settle(text);
    };
    // Red pixels on the top edge, which leaves corner 0 (470, 224) for the work area's top.
    auto edgeOnScreen = [&]() {
        int missing = 0;
        for (int x = 540; x < 720; x += 10) { // right of the label
            const double y = 224 - (x - 470) * std::tan(30 * 3.14159265358979 / 180);
            bool red = false;
            for (int dy = -1; dy <= 1; dy++)
                red = red || Pixel(x, static_cast<int>(y) + dy) == 0xFF0000;
            missing += !red;
        }
        return missing;
    };

    type(FP_ROTATE_Z, "30");
    type(FP_WIDTH, "99999999");
    EXPECT_EQ(box->frameRect.right, int64_t{100000000} << 16); // as a float keeps it
    EXPECT_EQ(edgeOnScreen(), 0);

    // About the widest the canvas holds: corner 1 lies 150 + 600000000 cos 30 into the container.
    type(FP_WIDTH, "600000000");
    EXPECT_EQ(box->frameRect.right, int64_t{600000000} << 16);
    EXPECT_EQ(edgeOnScreen(), 0);
    EXPECT_EQ(LeftBehind(), 0);

    for (const char* past : {"2147483647", "99999999999999"}) {
        type(FP_WIDTH, past);
        EXPECT_EQ(box->frameRect.right, int64_t{600000000} << 16) << past;
        EXPECT_EQ(std::string(panel->FindRow(FP_WIDTH)->GetText()), "600000000.000000") << past;
    }
    EXPECT_EQ(edgeOnScreen(), 0);
    EXPECT_EQ(ScreenDiff(), 0);
}

// A frame selected with a click, then another page chosen with a click in the animation-layer
// list: no handle of the frame stays on the canvas, the form stays selected for the panels, and
// a drag where a handle was changes no frame of the page left behind, neither the mirror of
// page 1 nor the INIT frame whose control it shares.
TEST_F(CanvasScreenTest, HandlesGoWithThePageTheyBelongTo) {
    ASSERT_NE(Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_CHILD, "box", ""), nullptr);
    KESTRO_FRAME_EDIT* mirror = Edit_MirrorInto(form, 1, box);
    ASSERT_NE(mirror, nullptr);
    mirror->MoveTo(150, 50, 0); // its handles lie clear of the box's
    Click(Centre(box).x, Centre(box).y);
    KESTRO_FRAME* tab = Menu()->GetChildFrame("prof2");
    ASSERT_NE(tab, nullptr);
    Click(static_cast<int>(tab->corners[0].x >> 16) + 30,
          static_cast<int>(tab->corners[0].y >> 16) + 12);
    Settle("layer tab");
    auto* layers = dynamic_cast<CAniLayerProFrame*>(Menu()->CurrentPanel());
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->LayerList()->GetCount(), 2);
    auto showPage = [&](int i) {
        KESTRO_FRAME* row = layers->LayerList()->GetItem(i);
        Click(static_cast<int>((row->corners[0].x + row->corners[2].x) >> 17),
              static_cast<int>((row->corners[0].y + row->corners[2].y) >> 17));
        Settle("page shown");
    };
    auto redIn = [&](const VX_RECT_INT& r) {
        int n = 0;
        for (int y = r.top; y <= r.bottom; y++)
            for (int x = r.left; x <= r.right; x++) n += Pixel(x, y) == 0xFF0000;
        return n;
    };
    auto sizeIs = [](KESTRO_FRAME_EDIT* f, int w, int h) {
        return f->frameRect.right == int64_t{w} << 16 && f->frameRect.bottom == int64_t{h} << 16;
    };

    const struct {
        int from, to;
        KESTRO_FRAME_EDIT* selected;
    } cases[] = {{0, 1, box}, {1, 0, mirror}};
    for (const auto& c : cases) {
        showPage(c.from);
        ASSERT_EQ(form->curPage, c.from);
        Click(Centre(c.selected).x, Centre(c.selected).y);
        Settle("select");
        ASSERT_EQ(view->TransformTool()->selected, c.selected);
        // The handles are drawn first (the origin lies under corner 0 and is not marked).
        VX_RECT_INT boxes[10];
        for (int i = 0; i < 10; i++) {
            const VX_POINT_INT p = Handle(c.selected, i);
            boxes[i] = ET_HandleBox({int64_t{p.x} << 16, int64_t{p.y} << 16});
            if (i == ET_HANDLE_ORIGIN) continue;
            ASSERT_GT(redIn(boxes[i]), 0) << c.from << ": handle " << i;
        }
        const VX_POINT_INT corner = Handle(c.selected, 2);

        showPage(c.to);
        ASSERT_EQ(form->curPage, c.to);
        for (int i = 0; i < 10; i++) {
            if (i == ET_HANDLE_ORIGIN) continue;
            EXPECT_EQ(redIn(boxes[i]), 0) << c.from << ": handle " << i;
        }
        EXPECT_EQ(LeftBehind(), 0) << c.from;
        EXPECT_EQ(view->TransformTool()->selected, form) << c.from;
        EXPECT_EQ(Menu()->GetSelectedForm(), form) << c.from;

        Drag(corner, 20, 10);
        Settle("drag");
        EXPECT_TRUE(sizeIs(box, 60, 40)) << c.from;
        EXPECT_TRUE(sizeIs(mirror, 60, 40)) << c.from;
        EXPECT_EQ(box->x, int64_t{50} << 16) << c.from;
        EXPECT_EQ(mirror->x, int64_t{150} << 16) << c.from;
    }
}

// A frame with its origin in its middle, selected with a click: the origin is marked there in
// blue, not in the red of the size handles. A press on the mark moves the origin and leaves the
// picture, the mark going along with nothing left where it was; a press beside it moves the
// frame.
TEST_F(CanvasScreenTest, TheOriginMarkShowsWhereAPressMovesTheOrigin) {
    box->SetOri(30 << 16, 20 << 16, 0);
    Settle("origin in the middle");
    Click(Centre(box).x, Centre(box).y);
    Settle("select");
    ASSERT_EQ(view->TransformTool()->selected, box);
    auto marked = [&](VX_POINT_INT o) {
        int blue = 0, red = 0;
        for (int y = o.y - 4; y <= o.y + 4; y++)
            for (int x = o.x - 4; x <= o.x + 4; x++) {
                blue += Pixel(x, y) == 0x0000FF;
                red += Pixel(x, y) == 0xFF0000;
            }
        return blue > 0 && red == 0 && Pixel(o.x, o.y) == 0x0000FF &&
               Pixel(o.x - 4, o.y) == 0x0000FF && Pixel(o.x, o.y + 4) == 0x0000FF;
    };
    const VX_POINT_INT o = Handle(box, ET_HANDLE_ORIGIN);
    ASSERT_EQ(o.x, 500);
    ASSERT_EQ(o.y, 244);
    EXPECT_TRUE(marked(o));
    const VX_POINT_FIXED corner = box->corners[0];

    Drag(o, 12, -8);
    Settle("origin dragged");
    EXPECT_EQ(box->oriX, 42 << 16);
    EXPECT_EQ(box->oriY, 12 << 16);
    EXPECT_EQ(box->corners[0].x, corner.x);
    EXPECT_EQ(box->corners[0].y, corner.y);
    EXPECT_TRUE(marked({o.x + 12, o.y - 8}));
    EXPECT_FALSE(marked(o));
    EXPECT_EQ(LeftBehind(), 0);

    Drag({o.x - 10, o.y + 6}, 20, 10);
    Settle("frame dragged");
    EXPECT_EQ(box->oriX, 42 << 16);
    EXPECT_EQ(box->corners[0].x, corner.x + (20 << 16));
    EXPECT_EQ(box->corners[0].y, corner.y + (10 << 16));
    EXPECT_TRUE(marked({o.x + 32, o.y + 2}));
    EXPECT_EQ(LeftBehind(), 0);
    EXPECT_EQ(ScreenDiff(), 0);
}

// An origin outside its frame, beyond the red handles, is marked there; the mark goes when the
// origin is dragged further away and when a click beside the forms ends the selection.
TEST_F(CanvasScreenTest, AnOriginMarkOutsideTheFrameLeavesNothingBehind) {
    auto blueNear = [&](VX_POINT_INT o) {
        int n = 0;
        for (int y = o.y - 4; y <= o.y + 4; y++)
            for (int x = o.x - 4; x <= o.x + 4; x++) n += Pixel(x, y) == 0x0000FF;
        return n;
    };
    const struct {
        const char* where;
        int x, y; // the origin, in the 60 x 40 frame's own pixels
    } cases[] = {{"right", 90, 20}, {"below", 30, 70}, {"right and below", 90, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        box->SetOri(int64_t{c.x} << 16, int64_t{c.y} << 16, 0);
        Settle("origin set");
        Click(Centre(box).x, Centre(box).y);
        Settle("select");
        ASSERT_EQ(view->TransformTool()->selected, box);
        const VX_POINT_INT o = Handle(box, ET_HANDLE_ORIGIN);
        EXPECT_GT(blueNear(o), 0);

        Drag(o, 20, 15);
        Settle("origin dragged");
        ASSERT_EQ(box->oriX, int64_t{c.x + 20} << 16);
        EXPECT_GT(blueNear({o.x + 20, o.y + 15}), 0);
        EXPECT_EQ(blueNear(o), 0);
        EXPECT_EQ(LeftBehind(), 0);

        Click(1300, 700);
        Settle("deselect");
        ASSERT_EQ(view->TransformTool()->selected, nullptr);
        EXPECT_EQ(blueNear({o.x + 20, o.y + 15}), 0);
        EXPECT_EQ(LeftBehind(), 0);
        EXPECT_EQ(ScreenDiff(), 0);
    }
}

// The Delete key leaves nothing selected while the animation-layer list still shows the form's
// pages: a page clicked in the list is then the page the canvas shows, and "增加" adds to that
// form, rather than the list marking a page the canvas does not show and the button doing
// nothing.
TEST_F(CanvasScreenTest, AfterADeleteThePageListActsOnTheFormItShows) {
    ASSERT_NE(Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "box", ""), nullptr);
    auto clickOn = [&](KESTRO_FRAME* f) {
        Click(static_cast<int>((f->corners[0].x + f->corners[2].x) >> 17),
              static_cast<int>((f->corners[0].y + f->corners[2].y) >> 17));
    };
    KESTRO_FRAME* tab = Menu()->GetChildFrame("prof2");
    ASSERT_NE(tab, nullptr);
    clickOn(tab);
    Settle("layer tab");
    auto* layers = dynamic_cast<CAniLayerProFrame*>(Menu()->CurrentPanel());
    ASSERT_NE(layers, nullptr);
    Click(Centre(box).x, Centre(box).y);
    Settle("select");
    ASSERT_EQ(Menu()->GetSelectedForm(), form);
    ASSERT_EQ(layers->LayerList()->GetCount(), 2);

    view->OnKeyDown(EDIT_VK_DELETE, 1, 0);
    view->OnKeyUp(EDIT_VK_DELETE, 1, 0);
    Settle("deleted");
    ASSERT_EQ(form->GetSubfun(0)->FindFrame("box"), nullptr);
    ASSERT_EQ(Menu()->GetSelectedForm(), nullptr);
    ASSERT_EQ(layers->LayerList()->GetCount(), 2);

    clickOn(layers->LayerList()->GetItem(1));
    Settle("page chosen");
    EXPECT_EQ(layers->LayerList()->GetCurSel(), 1);
    EXPECT_EQ(form->curPage, 1);

    layers->Combo("msgtypelist")->SetCursel(1);
    layers->Combo("layertypelist")->SetCursel(EDIT_SOURCE_SELF);
    clickOn(layers->GetChildFrame("addanilayer"));
    Settle("page added");
    EXPECT_EQ(form->GetSubfunCount(), 3);
    EXPECT_EQ(layers->LayerList()->GetCount(), 3);
}

} // namespace
