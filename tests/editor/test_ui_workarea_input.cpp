// The work area: its containers and tool, the order in which input reaches them, panning and
// the modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/bframe_edit.h"
#include "editor/model/et_uiedit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/widgets/property_frame.h"
#include "ui_view_fixture.h"

namespace {

// A tool that writes down what reaches it.
class RecordingTool : public CET_UIEDIT {
public:
    // Points at the fixture's toolLog, which must outlive the tool. Key entries end in 1 for a
    // press and 0 for a release.
    std::vector<std::string>* log;
    explicit RecordingTool(std::vector<std::string>* out) : log(out) {}
    void OnLButtonDown(int x, int y) override { Add("down", x, y); }
    void OnLButtonUp(int x, int y) override { Add("up", x, y); }
    void OnKeyDown(int key) override { Add("key", key, 1); }
    void OnKeyUp(int key) override { Add("key", key, 0); }

private:
    void Add(const char* what, int a, int b) {
        log->push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

// A frame covering a whole container that counts the presses it is offered.
class Probe : public KESTRO_BFRAME {
public:
    int presses = 0;
    // Counts each offer and then defers to the base class, so normal press handling still runs.
    int OnLButtonDown(int px, int py, int mode) override {
        presses++;
        return KESTRO_BFRAME::OnLButtonDown(px, py, mode);
    }
};

class WorkAreaTest : public UiViewTest {
protected:
    std::vector<std::string> toolLog;
    // One probe for each container, indexed as GetChildByIndex 0 to 2.
    Probe* probes[3] = {};

    CMainResouce_Edit* Area() { return view->workArea; }
    void InstallProbes() {
        for (int i = 0; i < 3; i++) {
            probes[i] = new Probe;
            auto* container = dynamic_cast<KESTRO_BFRAME*>(Area()->GetChildByIndex(i));
            // The probe is 1080 by 800, the size of a container, so a press anywhere in the
            // container lands on it.
            ASSERT_TRUE(container->AddCustomFrame(0, "probe", 0, 0, 1080, 800, 100, probes[i], -1));
        }
    }
    double X(KESTRO_FRAME* f) {
        double x = 0, y = 0, z = 0;
        f->GetTrans(x, y, z);
        return x;
    }
    double Y(KESTRO_FRAME* f) {
        double x = 0, y = 0, z = 0;
        f->GetTrans(x, y, z);
        return y;
    }
    // False when the tab is missing or is not a CMLabelButton.
    bool TabChecked(const char* name) {
        auto* tab = dynamic_cast<CMLabelButton*>(Menu()->GetChildFrame(name));
        return tab && tab->GetCheck();
    }
};

TEST_F(WorkAreaTest, StartsWithThreeContainersAndATransformToolOnTheForms) {
    const char* names[] = {"frameedit", "skinedit", "layoutedit"};
    for (int i = 0; i < 3; i++) {
        // Indexes 0, 1 and 2 are forms, skins and layouts, and each is 1080 by 800.
        KESTRO_FRAME* c = Area()->GetChildByIndex(i);
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->idName, names[i]);
        float w = 0, h = 0;
        c->GetFrameSize(w, h);
        EXPECT_EQ(w, 1080);
        EXPECT_EQ(h, 800);
    }
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_FORMS);
    EXPECT_EQ(Current(), Area()->GetFormContainer());
    auto* tool = dynamic_cast<CTransformFrame_ET*>(Area()->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->container, Area()->GetFormContainer());
    EXPECT_EQ(view->TransformTool(), tool);
}

TEST_F(WorkAreaTest, PressesReachTheToolInsideTheRectangleEdgesIncludedThenTheCurrentContainer) {
    InstallProbes();
    Area()->SetTool(new RecordingTool(&toolLog));
    struct Case {
        int x, y;
        bool tool;
    } cases[] = {
        {319, 400, false}, {320, 400, true}, {1400, 400, true}, {1401, 400, false},
        {700, 73, false},  {700, 74, true},  {700, 800, true},  {700, 801, false},
        {1400, 800, true}, {319, 73, false},
    };
    for (const Case& c : cases) {
        toolLog.clear();
        int before = probes[0]->presses;
        Area()->OnLButtonDown(c.x, c.y, 1);
        EXPECT_EQ(!toolLog.empty(), c.tool) << c.x << "," << c.y;
        EXPECT_EQ(probes[0]->presses, before + 1) << "the container gets every press";
        // Each press is released before the next case begins.
        Area()->OnLButtonUP(c.x, c.y, 1);
    }
    EXPECT_EQ(probes[1]->presses, 0);
    EXPECT_EQ(probes[2]->presses, 0);

    // In skin mode only "skinedit" is offered the press.
    Area()->SetMode(EDIT_MODE_SKINS);
    // A mode switch changes the tool, so a recording tool is installed again for skin mode.
    Area()->SetTool(new RecordingTool(&toolLog));
    int forms = probes[0]->presses;
    Area()->OnLButtonDown(700, 400, 1);
    EXPECT_EQ(probes[0]->presses, forms);
    EXPECT_EQ(probes[1]->presses, 1);
    EXPECT_EQ(probes[2]->presses, 0);
}

TEST_F(WorkAreaTest, AClickOnTheCanvasGoesToolFirstAndKeysReachTheTool) {
    Area()->SetTool(new RecordingTool(&toolLog));
    Ticks(2); // the canvas is drawn, and its frames placed, before anyone clicks
    Click(600, 300);
    // The canvas click reaches the tool as a down followed by an up at the same point.
    ASSERT_EQ(toolLog.size(), 2u);
    EXPECT_EQ(toolLog[0], "down 600 300");
    EXPECT_EQ(toolLog[1], "up 600 300");
    toolLog.clear();
    view->OnKeyDown(46, 1, 0);
    view->OnKeyUp(46, 1, 0);
    ASSERT_EQ(toolLog.size(), 2u);
    EXPECT_EQ(toolLog[0], "key 46 1");
    EXPECT_EQ(toolLog[1], "key 46 0");

    // A click on a menu button reaches the menu, not the tool; the keys that follow are the
    // menu's, but a release still reaches the tool.
    toolLog.clear();
    Click(30, 12);
    // The tool must not see the menu's press. Whether the release reaches it is not checked.
    EXPECT_TRUE(toolLog.empty() || toolLog[0] != "down 30 12");
    toolLog.clear();
    view->OnKeyDown(46, 1, 0);
    view->OnKeyUp(46, 1, 0);
    // After a menu click, the key press goes to the menu, and only the release reaches the tool.
    ASSERT_EQ(toolLog.size(), 1u);
    EXPECT_EQ(toolLog[0], "key 46 0");
}

// With a frame selected, the keys typed into a value box of the frame panel edit its text:
// Delete, Backspace and the arrows never reach the tool, and the frame stays. Once the canvas
// has the focus again, Delete deletes the frame.
TEST_F(WorkAreaTest, KeysTypedIntoAPanelBoxEditItsTextAndDeleteNoFrame) {
    KESTRO_BFRAME_EDIT* form = Area()->AddForm(0, "f", 100, 100, 300, 200, 100);
    ASSERT_NE(form, nullptr);
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    ASSERT_NE(page->AddFrame(1, 0, "box", 50, 50, 60, 40, 100, nullptr, 0), nullptr);
    Ticks(2);
    Click(500, 244); // canvas (470, 224) - (530, 264)
    Ticks(2);
    CTransformFrame_ET* tool = view->TransformTool();
    ASSERT_TRUE(tool && tool->selected == page->FindFrame("box"));

    auto* panel = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->GetChildFrame("framepro"));
    ASSERT_NE(panel, nullptr);
    KESTRO_PropertyItem* row = panel->FindRow(FP_WIDTH);
    ASSERT_NE(row, nullptr);
    // The width is shown with six decimals, nine characters in all.
    ASSERT_EQ(std::string(row->GetText()), "60.000000");
    KESTRO_FRAME* value = row->Value();
    // Corners are fixed point with 16 fractional bits. Summing corners 0 and 2 and shifting right
    // by 17 halves the sum and drops the fraction, giving the centre in pixels: corners 100<<16
    // and 140<<16 give 120.
    const int x = static_cast<int>((value->corners[0].x + value->corners[2].x) >> 17);
    const int y = static_cast<int>((value->corners[0].y + value->corners[2].y) >> 17);
    Click(x, y);
    Ticks(1);

    auto press = [this](int key, int times) {
        for (int i = 0; i < times; i++) {
            view->OnKeyDown(key, 1, 0);
            view->OnKeyUp(key, 1, 0);
        }
    };
    // Twelve presses of the right arrow pass all nine characters, and Backspace then removes the
    // last zero.
    press(39, 12); // right, to the end
    press(8, 1);   // backspace
    EXPECT_EQ(std::string(row->GetText()), "60.00000");
    // In the eight remaining characters, five presses of the left arrow leave the caret after
    // index 3, just behind "60.", and two presses of Delete remove two zeros.
    press(37, 5); // left, to after "60."
    press(46, 2); // delete
    EXPECT_EQ(std::string(row->GetText()), "60.000");
    Ticks(2);
    // The box survives the Delete presses typed into the panel and stays selected.
    EXPECT_NE(page->FindFrame("box"), nullptr);
    EXPECT_EQ(tool->selected, page->FindFrame("box"));

    // Clicking the box on the canvas gives the canvas the focus again, so Delete now removes the
    // frame.
    Click(500, 244);
    press(46, 1);
    Ticks(2);
    EXPECT_EQ(page->FindFrame("box"), nullptr);
}

TEST_F(WorkAreaTest, RightDragPansOnlyTheCurrentContainer) {
    // The pan follows each move: +15 and -5, then +15 and -5 again, giving (30, -10). The move
    // after the release changes nothing.
    view->OnRButtonDown(500, 300);
    view->OnMouseMove(515, 295);
    view->OnMouseMove(530, 290);
    view->OnRButtonUp(530, 290);
    view->OnMouseMove(600, 400); // no longer panning
    EXPECT_EQ(X(Area()->GetFormContainer()), 30);
    EXPECT_EQ(Y(Area()->GetFormContainer()), -10);
    for (KESTRO_FRAME* other : {Area()->GetSkinContainer(), Area()->GetLayoutContainer()}) {
        EXPECT_EQ(X(other), 0);
        EXPECT_EQ(Y(other), 0);
    }
    EXPECT_EQ(X(Area()), 320) << "the work area itself stays";

    Area()->SetMode(EDIT_MODE_LAYOUTS);
    // In layout mode, the drag from (100, 100) to (90, 140) moves only the layout container, by
    // (-10, +40).
    view->OnRButtonDown(100, 100);
    view->OnMouseMove(90, 140);
    view->OnRButtonUp(90, 140);
    EXPECT_EQ(X(Area()->GetLayoutContainer()), -10);
    EXPECT_EQ(Y(Area()->GetLayoutContainer()), 40);
    EXPECT_EQ(X(Area()->GetFormContainer()), 30);
}

TEST_F(WorkAreaTest, ModesSwapTheToolTheTabsAndWhatIsDrawn) {
    KESTRO_BFRAME_EDIT* form = Area()->AddForm(0, "f", 100, 100, 200, 150, 100);
    ASSERT_NE(form, nullptr);
    Ticks(3);
    // The form's left border lies at canvas x 320 + 100 and is drawn in red.
    const uint32_t red = 0xFF0000;
    // The form sits at x 100 inside a container that starts at canvas x 320, so its left border is
    // at canvas x 420.
    EXPECT_EQ(Pixel(420, 250), red);

    Area()->SetMode(EDIT_MODE_SKINS);
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_SKINS);
    EXPECT_EQ(Current(), Area()->GetSkinContainer());
    EXPECT_TRUE(TabChecked("editf1"));
    EXPECT_FALSE(TabChecked("editf0"));
    EXPECT_EQ(Menu()->currentTab, EDIT_TAB_SKINS);
    EXPECT_TRUE(TabChecked("prof3"));
    // Skin mode has no transform tool.
    EXPECT_EQ(view->TransformTool(), nullptr);
    Ticks(3);
    EXPECT_NE(Pixel(420, 250), red) << "forms are not drawn in skin mode";

    Area()->SetMode(EDIT_MODE_FORMS);
    EXPECT_TRUE(TabChecked("editf0"));
    EXPECT_EQ(Menu()->currentTab, EDIT_TAB_PROPERTIES);
    ASSERT_NE(view->TransformTool(), nullptr);
    EXPECT_EQ(view->TransformTool()->container, Area()->GetFormContainer());
    Ticks(3);
    EXPECT_EQ(Pixel(420, 250), red) << "and come back as they were";
    // The same form object is still found under its name after the mode round trip.
    EXPECT_EQ(Area()->FindForm("f"), form);

    Area()->SetMode(EDIT_MODE_LAYOUTS);
    EXPECT_TRUE(TabChecked("editf2"));
    EXPECT_EQ(Menu()->currentTab, EDIT_TAB_LAYOUTS);
    ASSERT_NE(view->TransformTool(), nullptr);
    EXPECT_EQ(view->TransformTool()->container, Area()->GetLayoutContainer());
    Area()->SetMode(EDIT_MODE_LAYOUTS); // the same mode again changes nothing
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_LAYOUTS);
}

TEST_F(WorkAreaTest, ClickingTheModeTabsSwitchesModes) {
    auto centre = [&](const char* name) {
        KESTRO_FRAME* tab = Menu()->GetChildFrame(name);
        double x = 0, y = 0, z = 0;
        tab->GetTrans(x, y, z);
        float w = 0, h = 0;
        tab->GetFrameSize(w, h);
        // Centre of the tab: its translation plus half its size, truncated to whole pixels.
        return std::pair<int, int>(static_cast<int>(x + w / 2), static_cast<int>(y + h / 2));
    };
    Ticks(2);
    auto [x1, y1] = centre("editf1");
    // Ticks follow each click before the mode is checked.
    Click(x1, y1);
    Ticks(2);
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_SKINS);
    auto [x2, y2] = centre("editf2");
    Click(x2, y2);
    Ticks(2);
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_LAYOUTS);
    EXPECT_EQ(Menu()->currentTab, EDIT_TAB_LAYOUTS);
    auto [x0, y0] = centre("editf0");
    Click(x0, y0);
    Ticks(2);
    EXPECT_EQ(Area()->GetMode(), EDIT_MODE_FORMS);
    EXPECT_EQ(Menu()->currentTab, EDIT_TAB_PROPERTIES);
}

} // namespace
