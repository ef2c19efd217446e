// The canvas view without a window: start-up, the tick, pointer, wheel, guides and panning.
#include <cmath>

#include "editor/model/edit_host.h"
#include "core/app.h"
#include "core/library.h"
#include "base/profile.h"
#include "kestro/api.h"
#include "kestro/graphics_items.h"
#include "kestro/matrix.h"
#include "fake_services.h"
#include "ui_view_fixture.h"

namespace {

// Records the wheel turns that reach it.
class WheelProbe : public KESTRO_FRAME {
public:
    int turns = 0;
    int OnMouseWheel(unsigned, short, int, int, int) override {
        turns++;
        return 1;
    }
};

// Records the right-button presses that reach it.
class RightProbe : public KESTRO_BFRAME {
public:
    int presses = 0;
    int OnRButtonDown(int px, int py, int mode) override {
        presses++;
        return KESTRO_BFRAME::OnRButtonDown(px, py, mode);
    }
};

} // namespace

TEST_F(UiViewTest, StartUpBuildsTheCanvasInItsOrder) {
    QVX_Graphics* s = Surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(KESTRO_GetSurface(0), s);
    EXPECT_EQ(s->pixels, view->presenter.Pixels()); // the window's pixels are the surface
    EXPECT_EQ(s->width, 1400);
    EXPECT_EQ(s->height, 800);
    EXPECT_EQ(s->clearColor.r, 214);
    EXPECT_EQ(s->clearColor.g, 226);
    EXPECT_EQ(s->clearColor.b, 242);
    EXPECT_EQ(s->root, view->root);
    EXPECT_NE(KESTRO_FindRootRecord(view->root), nullptr);
    // Application 1 is the editor's, and both hold the surface as a full pointer.
    EXPECT_EQ(KESTRO_GetApp(1), view->editApp.get());
    EXPECT_EQ(view->editApp->appData, reinterpret_cast<intptr_t>(s));
    EXPECT_EQ(KESTRO_GetApp(0)->appData, reinterpret_cast<intptr_t>(s));
    EXPECT_EQ(KESTRO_HLG_GetHDC(s), reinterpret_cast<intptr_t>(&view->presenter.Painter()));
    int64_t ex = 0, ey = 0, ez = 0;
    KESTRO_Get3DLookat(&ex, &ey, &ez);
    EXPECT_EQ(ex, int64_t{860} << 16);
    EXPECT_EQ(ey, int64_t{437} << 16);
    EXPECT_EQ(ez, int64_t{-800} * 65536);
    ASSERT_NE(KESTRO_GetDefaultTextName(), nullptr);
    EXPECT_EQ(std::string(KESTRO_GetDefaultTextName()), UiTestFont());

    // The work area below the menu, so the menu is hit first.
    ASSERT_EQ(view->root->children.used, 2);
    EXPECT_EQ(view->root->GetChildByIndex(0), view->workArea);
    EXPECT_EQ(view->root->GetChildByIndex(1), Menu());
    EXPECT_STREQ(view->workArea->idName, "mainresource_edit");
    double x = 0, y = 0, z = 0;
    view->workArea->GetTrans(x, y, z);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 74);
    VX_RECT_INT r = view->workAreaRect;
    EXPECT_EQ(r.left, 320);
    EXPECT_EQ(r.top, 74);
    EXPECT_EQ(r.right, 1400);
    EXPECT_EQ(r.bottom, 800);
    ASSERT_NE(Current(), nullptr);
    EXPECT_STREQ(Current()->idName, "frameedit");

    // The menu loaded the button background and the nine skins, each with a size.
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->skinBase, 1);
    for (int i = -1; i < EDIT_SKIN_COUNT; i++) {
        void* skin = i < 0 ? Menu()->GetButtonBackground() : Menu()->GetSkin(i);
        int w = 0, h = 0;
        KESTRO_GetGItemWH(skin, &w, &h);
        EXPECT_GT(w, 0) << i;
        EXPECT_GT(h, 0) << i;
    }
    EXPECT_EQ(Menu()->GetGraphicsItem("nbutton"), Menu()->GetSkin(EDIT_SKIN_NBUTTON));

    EXPECT_EQ(host.timers[EDIT_CANVAS_TIMER], 15);
    EXPECT_EQ(Edit_Host(), view->Host());
    EXPECT_EQ(view->WorkArea(), view->workArea);
    EXPECT_EQ(view->Menu(), Menu());
}

TEST_F(UiViewTest, TeardownReleasesTreeSurfaceAndApplication) {
    KESTRO_EditHost* viewHost = view->Host();
    view.reset();
    EXPECT_EQ(KESTRO_GetSurface(0), nullptr);
    EXPECT_EQ(KESTRO_GetApp(1), nullptr);
    EXPECT_NE(Edit_Host(), viewHost);
    EXPECT_EQ(host.timers.count(EDIT_CANVAS_TIMER), 0u);
}

TEST_F(UiViewTest, ATickPresentsOnlyWhatItRedrew) {
    Ticks(1); // the first tick draws the whole canvas
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(host.presented[0].right, 1400);
    EXPECT_EQ(host.presented[0].bottom, 800);
    EXPECT_EQ(Pixel(700, 400), 0xD6E2F2u);

    Ticks(1); // the menu's frame panel lays out its rows after its first update
    host.presented.clear();
    Ticks(3);
    EXPECT_TRUE(host.presented.empty());
    int x = 1, y = 1, w = 1, h = 1;
    KESTRO_HL_GetDirtyRect(Surface(), &x, &y, &w, &h);
    EXPECT_EQ(w, 0); // an idle tick reports nothing
    EXPECT_EQ(h, 0);

    KESTRO_HL_SetDirtyRect(Surface(), 100, 200, 30, 40);
    Ticks(1);
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(host.presented[0].left, 100);
    EXPECT_EQ(host.presented[0].top, 200);
    EXPECT_EQ(host.presented[0].right, 130);
    EXPECT_EQ(host.presented[0].bottom, 240);
}

TEST_F(UiViewTest, AModalWindowOrAnotherActiveWindowStopsTheTick) {
    struct Case {
        const char* what;
        bool modal, active;
    };
    const Case cases[] = {
        {"a modal window open", true, false},
        {"a modal window reported alone", true, true},
        {"another window active", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ticks(1);
        int64_t before = view->tickCount;
        host.modal = c.modal;
        host.active = c.active;
        Ticks(5);
        EXPECT_EQ(view->tickCount, before);
        host.modal = false;
        host.active = true;
        Ticks(1);
        EXPECT_EQ(view->tickCount, before + 1);
    }
}

// A window that opens while another one holds the focus (no window manager, or one that keeps
// the focus where it was) still shows its first picture, then stands still.
TEST_F(UiViewTest, TheFirstPictureIsDrawnWhenTheWindowOpensInactive) {
    ASSERT_EQ(view->tickCount, 0);
    host.active = false;
    Ticks(4);
    EXPECT_EQ(view->tickCount, 1);
    ASSERT_FALSE(host.presented.empty());
    EXPECT_EQ(host.presented[0].right - host.presented[0].left, 1400);
}

TEST_F(UiViewTest, ShowDirtyRectsOutlinesWhatWasDirtyAndRedrawsAll) {
    Ticks(1);
    view->OnCommand(ID_SHOW_DIRTY_RECTS);
    EXPECT_TRUE(view->IsCommandChecked(ID_SHOW_DIRTY_RECTS));
    host.presented.clear();
    // Nothing dirty: the kept rectangle lies off the canvas, so no blue pixel appears.
    Ticks(1);
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(host.presented[0].right, 1400);
    // The menu's buttons, tabs and panel cover the top left; the outline would run along the
    // edges.
    for (int y : {0, 1, 798, 799})
        for (int x = y < 100 ? 760 : 0; x < 1400; x++)
            ASSERT_EQ(Pixel(x, y), 0xD6E2F2u) << x << "," << y;
    const int belowPanel = 78 + 480;
    for (int x : {0, 1, 1398, 1399})
        for (int y = x == 1 ? belowPanel : x < 760 ? 100 : 0; y < 800; y++)
            ASSERT_EQ(Pixel(x, y), 0xD6E2F2u) << x << "," << y;

    KESTRO_HL_SetDirtyRect(Surface(), 100, 100, 50, 50);
    Ticks(1);
    const uint32_t blue = 0x0000FF;
    EXPECT_EQ(Pixel(120, 101), blue); // top edge, one pixel in
    EXPECT_EQ(Pixel(101, 120), blue); // left edge
    EXPECT_EQ(Pixel(149, 120), blue); // right edge at right - 1
    EXPECT_EQ(Pixel(120, 149), blue); // bottom edge
    EXPECT_NE(Pixel(120, 100), blue);
    EXPECT_NE(Pixel(120, 120), blue);
    // The next tick redraws the whole canvas and outlines the full area it was told about.
    Ticks(1);
    EXPECT_NE(Pixel(120, 101), blue);
}

TEST_F(UiViewTest, AClickReachesTheEngineAtItsPoint) {
    auto* box = AddToRoot<CMaCheckBox>("probe", 400, 300, 120, 24);
    ASSERT_NE(box, nullptr);
    box->Build(Menu()->GetCheckBoxSkin(), Menu()->GetCheckSkin(), u"check");
    Ticks(2);
    Click(410, 310);
    Ticks(2);
    EXPECT_EQ(box->GetCheck(), 1); // once: the container's handler, not the check box's
    Click(200, 310);               // beside it
    Ticks(2);
    EXPECT_EQ(box->GetCheck(), 1);
    Click(410, 310);
    Ticks(2);
    EXPECT_EQ(box->GetCheck(), 0);
}

TEST_F(UiViewTest, WheelZoomStaysStrictlyInsideZeroToTwo) {
    struct Case {
        int delta;
        int turns;
        double zoom;
    };
    const Case cases[] = {
        {120, 4, 1.0 + 4 * double(0.2f)},  // the fifth step (about 2.0000000149) is refused
        {-120, 4, 1.0 - 4 * double(0.2f)}, // the fifth (slightly below 0) is refused
    };
    for (const Case& c : cases) {
        view->zoom = 1.0;
        for (int i = 0; i < c.turns + 3; i++) view->OnMouseWheel(0, c.delta, 700, 400);
        EXPECT_NEAR(view->zoom, c.zoom, 1e-12) << c.delta;
        EXPECT_GT(view->zoom, 0);
        EXPECT_LT(view->zoom, 2);
        float sx = 0, sy = 0, sz = 0;
        Current()->GetScale(sx, sy, sz);
        EXPECT_NEAR(sx, view->zoom, 1.0 / 65536); // a 16.16 scale
        EXPECT_NEAR(sy, view->zoom, 1.0 / 65536);
    }
}

TEST_F(UiViewTest, WheelOutsideTheWorkAreaOrInSkinModeScalesNothing) {
    auto* probe = new WheelProbe;
    ASSERT_NE(view->root->AddCustomFrame(0, "wheel", 0, 0, 10, 10, 100, probe, -1), nullptr);
    // Over the menu, and on the work area's edge: the rectangle is tested strictly.
    for (auto [x, y] : {std::pair{50, 50}, std::pair{320, 400}, std::pair{700, 74}}) {
        view->OnMouseWheel(0, 120, x, y);
        EXPECT_EQ(view->zoom, 1.0) << x << "," << y;
    }
    EXPECT_EQ(probe->turns, 3); // the root still hears every turn

    view->workArea->mode = 1;
    view->OnMouseWheel(0, 120, 700, 400);
    EXPECT_NEAR(view->zoom, 1.0 + double(0.2f), 1e-12);
    float sx = 0, sy = 0, sz = 0;
    Current()->GetScale(sx, sy, sz);
    EXPECT_EQ(sx, 1.0f);
}

TEST_F(UiViewTest, GuideDragStartsOnlyNearTheTop) {
    struct Case {
        bool guides;
        int y;
        int drag;
    };
    for (Case c : {Case{true, 99, 1}, Case{true, 100, 0}, Case{false, 10, 0}}) {
        view->guides = c.guides;
        view->OnLButtonDown(500, c.y);
        EXPECT_EQ(view->guideDrag, c.drag) << c.y;
        view->OnLButtonUp(500, c.y);
        EXPECT_EQ(view->guideDrag, 0);
    }

    view->guides = 1;
    view->OnLButtonDown(500, 50);
    view->OnMouseMove(507, 45);
    EXPECT_EQ(view->guideSpacingX, 27);
    EXPECT_EQ(view->guideSpacingY, 15);
    view->OnMouseMove(400, 0); // never below 1
    EXPECT_EQ(view->guideSpacingX, 1);
    EXPECT_EQ(view->guideSpacingY, 1);
    view->OnLButtonUp(400, 0);
    view->OnMouseMove(500, 50);
    EXPECT_EQ(view->guideSpacingX, 1);
}

TEST_F(UiViewTest, RightButtonOnlyPansTheWorkArea) {
    auto* probe = AddToRoot<RightProbe>("right", 600, 300, 200, 200);
    ASSERT_NE(probe, nullptr);
    Ticks(1);
    view->OnRButtonDown(650, 350);
    view->OnMouseMove(660, 370);
    view->OnRButtonUp(660, 370);
    view->OnMouseMove(700, 400); // after the release nothing moves
    EXPECT_EQ(probe->presses, 0);
    double x = 0, y = 0, z = 0;
    Current()->GetTrans(x, y, z);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    host.modal = true; // while a modal window is open the right button is ignored
    view->OnRButtonDown(650, 350);
    host.modal = false;
    view->OnMouseMove(700, 400);
    Current()->GetTrans(x, y, z);
    EXPECT_EQ(x, 10);
}

TEST_F(UiViewTest, CommandsToggleAndShowTheirChecks) {
    struct Case {
        int id;
        bool initially;
    };
    for (Case c : {Case{ID_SHOW_DIRTY_RECTS, false}, Case{ID_SHOW_BORDERS, true},
                   Case{ID_SHOW_GUIDES, false}, Case{ID_SNAP_TO_FRAMES, false}}) {
        EXPECT_EQ(view->IsCommandChecked(c.id), c.initially) << c.id;
        view->OnCommand(c.id);
        EXPECT_EQ(view->IsCommandChecked(c.id), !c.initially) << c.id;
        view->OnCommand(c.id);
    }
    view->OnCommand(ID_SHOW_BORDERS);
    EXPECT_EQ(view->showBorders, 0);
    view->OnCommand(ID_SNAP_TO_FRAMES);
    EXPECT_EQ(view->snap, 1);
    Ticks(1);
    host.presented.clear();
    view->OnCommand(ID_SHOW_GUIDES); // marks the whole canvas dirty
    Ticks(1);
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(host.presented[0].right - host.presented[0].left, 1400);
}

TEST_F(UiViewTest, StatusLineShowsPointerRateAndZoom) {
    host.cursorX = 12;
    host.cursorY = -3;
    view->frameRate = 66;
    view->OnMouseWheel(0, 120, 700, 400);
    std::string text;
    ASSERT_TRUE(view->StatusText(&text));
    EXPECT_EQ(text, "x:12 y:-3 fps:66 scale:1.199997"); // the 16.16 scale of 1.2
    double cx = 0, cy = 0;
    view->GetCursorInView(&cx, &cy);
    EXPECT_EQ(cx, 12);
    EXPECT_EQ(cy, -3);
}

TEST_F(UiViewTest, EngineMessagesReachTheHostsMessageBox) {
    FakeServices services; // the window system's message boxes, behind the view's host
    EXPECT_TRUE(KESTRO_IsEditorProfile());
    EXPECT_EQ(view->root->AddFrame(0, "mainmenu", 0, 0, 10, 10, 100), nullptr);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("mainmenu"), std::string::npos);
}

TEST_F(UiViewTest, APresenterRefusesATakenSlotOrNoSize) {
    // The engine would hand back the view's device over other pixels.
    CMFC_GRAPHICS second;
    EXPECT_FALSE(second.Create(200, 100, 0));
    EXPECT_EQ(second.Surface(), nullptr);
    EXPECT_FALSE(second.Create(0, 100, 1));
    ASSERT_TRUE(second.Create(200, 100, 1));
    EXPECT_EQ(KESTRO_GetSurface(1), second.Surface());
    EXPECT_EQ(second.Pitch(), 800);
    second.Release();
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr);
    second.OnLButtonDown(1, 1); // without a surface: nothing
}
