// The menu's tabs and panels: which panel shows, the slide-out of the one that goes, the kept
// layout panel, the form of a selection, and the edit buttons.
#include <gtest/gtest.h>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "kestro/frame_item.h"
#include "kestro/listbox.h"
#include "render/gitem_bitmap.h"
#include "ui_view_fixture.h"

namespace {

// Before each test the fixture adds a form "form" at (20, 20), 300 by 200, with one frame "box" at
// (10, 10), 60 by 40, on its first page, then runs two ticks.
class MenuTabs : public UiViewTest {
protected:
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_FRAME_EDIT* frame = nullptr;

    void SetUp() override {
        UiViewTest::SetUp();
        form = view->workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
        frame = form->GetSubfun(0)->AddFrame(1, 0, "box", 10, 10, 60, 40, 100, nullptr, 0);
        Ticks(2);
    }
    CTransformFrame_ET* Tool() { return view->TransformTool(); }
    const char* PanelName() {
        KESTRO_BFRAME* panel = Menu()->CurrentPanel();
        // With no current panel this gives "" instead of a null pointer, so EXPECT_STREQ compares
        // against an empty name.
        return panel ? panel->idName : "";
    }
    int Named(const char* name) {
        int n = 0;
        for (int i = 0; i < Menu()->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(Menu()->children.GetSprite(i));
            // Only sprites with life above zero count, so a panel already marked dead but not yet
            // removed is left out.
            if (sp && sp->life > 0 && Edit_FrameNameIs(sp->frame, name)) n++;
        }
        return n;
    }
    // Longer than the one-second slide at 40 ms per frame.
    void SlideOut() { Ticks(30); }
    // A click on a menu button, where the canvas shows it.
    void Press(const char* name) {
        KESTRO_FRAME* b = Menu()->GetChildFrame(name);
        ASSERT_NE(b, nullptr);
        double x = 0, y = 0, z = 0;
        b->GetTrans(x, y, z);
        // The click is aimed 30 px right of and 12 px below the button's translation. One tick
        // lets the menu handle it.
        Click(static_cast<int>(x) + 30, static_cast<int>(y) + 12);
        Ticks(1);
    }
    // An 8 x 8 picture added to the holder's items at (x, y) in the holder, whose items the tool
    // then selects.
    KESTRO_FRAME_ITEM* AddPicture(KESTRO_FRAME_EDIT* holder, KESTRO_BFRAME_EDIT* owner, int x,
                                  int y) {
        auto* picture = new QVX_Graphics_BMPAItem;
        picture->CreatePixels(8, 8);
        owner->AddGraphicsItem(picture);
        holder->editSkin = 1;
        holder->SetIsTransform(1);
        // A form holds its items itself, a frame on its control.
        if (holder == owner)
            return holder->KESTRO_FRAME::AddFrameItem(picture, nullptr, x, y, 0, 1, 1, 1);
        return holder->AddFrameItem(picture, nullptr, x, y, 0, 1, 1, 1);
    }
    void ClickItem(KESTRO_FRAME_ITEM* item) {
        Ticks(2);
        // The click goes to the centre of the item's bounds: bounds 10..18 by 4..12 give (14, 8).
        // The two ticks before it let the canvas settle first.
        Click((item->bounds.left + item->bounds.right) / 2,
              (item->bounds.top + item->bounds.bottom) / 2);
        Ticks(1);
    }
};

TEST_F(MenuTabs, EachTabShowsItsPanelAndTheOutgoingOneSlidesAwayAndGoes) {
    // The fixture starts on the properties tab with the frame panel showing.
    EXPECT_STREQ(PanelName(), EDIT_PANEL_FRAME);
    KESTRO_BFRAME* first = Menu()->CurrentPanel();
    Menu()->SelectTab(EDIT_TAB_PROPERTIES); // already selected: not even a refresh
    EXPECT_EQ(Menu()->CurrentPanel(), first);

    struct Case {
        int tab;
        const char* panel;
    } cases[] = {{EDIT_TAB_CONTROLS, EDIT_PANEL_CONTROLS},
                 {EDIT_TAB_ANILAYERS, EDIT_PANEL_ANILAYER},
                 {EDIT_TAB_SKINS, EDIT_PANEL_SKINS},
                 {EDIT_TAB_PROPERTIES, EDIT_PANEL_FRAME}};
    for (const Case& c : cases) {
        KESTRO_BFRAME* before = Menu()->CurrentPanel();
        Menu()->SelectTab(c.tab);
        EXPECT_EQ(Menu()->currentTab, c.tab);
        EXPECT_STREQ(PanelName(), c.panel) << c.tab;
        ASSERT_NE(before, nullptr);
        // The outgoing panel is renamed "delframe", disabled, given the "delmv" and "delaa"
        // animations, and raised to the last child so it is drawn over the new one.
        EXPECT_STREQ(before->idName, "delframe");
        EXPECT_FALSE(before->IsEnable());
        EXPECT_NE(before->GetAnimation("delmv"), nullptr);
        EXPECT_NE(before->GetAnimation("delaa"), nullptr);
        // It goes over the new panel.
        EXPECT_EQ(Menu()->GetChildByIndex(Menu()->children.used - 1), before);
        char tab[8];
        // Tab buttons are named "prof" plus the tab number. The 8-byte buffer fits "prof", up to
        // three digits and the terminator.
        std::snprintf(tab, sizeof(tab), "prof%d", c.tab);
        EXPECT_TRUE(static_cast<CMLabelButton*>(Menu()->GetChildFrame(tab))->GetCheck());
        SlideOut();
        EXPECT_EQ(Named("delframe"), 0) << "deleted when its move ended";
    }
    // None of these tabs moves the work area out of forms mode.
    EXPECT_EQ(view->workArea->GetMode(), EDIT_MODE_FORMS);
}

TEST_F(MenuTabs, TheLayoutPanelIsKeptHiddenAndComesBack) {
    Menu()->SelectTab(EDIT_TAB_LAYOUTS);
    EXPECT_EQ(view->workArea->GetMode(), EDIT_MODE_LAYOUTS);
    KESTRO_BFRAME* layout = Menu()->CurrentPanel();
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(layout->idName, EDIT_PANEL_LAYOUTS);

    Menu()->SelectTab(EDIT_TAB_PROPERTIES);
    SlideOut();
    // Unlike the other panels, the layouts panel is not deleted. It stays enabled under its own
    // name, parked at x = -300.
    EXPECT_EQ(Menu()->GetChildFrame(EDIT_PANEL_LAYOUTS), layout) << "kept under its name";
    EXPECT_TRUE(layout->IsEnable());
    double x = 0, y = 0, z = 0;
    layout->GetTrans(x, y, z);
    EXPECT_EQ(x, -300);

    Menu()->SelectTab(EDIT_TAB_LAYOUTS);
    EXPECT_EQ(Menu()->CurrentPanel(), layout);
    layout->GetTrans(x, y, z);
    // Selecting the tab again brings back the same object, placed at (1, 78).
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 78);
    // 65536 is 1.0 in 16.16 fixed point, so the alpha multiplier is at full.
    EXPECT_EQ(layout->cxform[0], int64_t{65536}) << "at full opacity";
    Ticks(5);
    layout->GetTrans(x, y, z);
    // Five more ticks leave x at 1, so the slide that parked the panel does not resume.
    EXPECT_EQ(x, 1) << "its exit does not go on";
    EXPECT_EQ(Named(EDIT_PANEL_LAYOUTS), 1);
}

TEST_F(MenuTabs, SelectionsPickTheirPanelAndForm) {
    // An animation object of the frame.
    auto* object = new QVXUI_AFRAME_EDIT;
    ASSERT_NE(frame->AddCustomFrame(0, "boxai", 0, 0, 60, 40, 100, object, -1), nullptr);

    // A flag of 0 picks the panel by the object's kind. With 1, the frame panel is expected, and a
    // form afterwards reuses that same panel.
    Menu()->ShowProperties(object, 0);
    EXPECT_STREQ(PanelName(), EDIT_PANEL_AFRAME);
    Menu()->ShowProperties(frame, 1);
    EXPECT_STREQ(PanelName(), EDIT_PANEL_FRAME);
    KESTRO_BFRAME* framePanel = Menu()->CurrentPanel();
    Menu()->ShowProperties(form, 0);
    EXPECT_EQ(Menu()->CurrentPanel(), framePanel) << "the frame panel serves forms too";
    Menu()->ShowFrameItemProperties(nullptr);
    EXPECT_STREQ(PanelName(), EDIT_PANEL_FRAMEITEM);

    CTransformFrame_ET* tool = Tool();
    ASSERT_NE(tool, nullptr);
    // With nothing selected there is no form. A selected form, its frame and the frame's animation
    // object all resolve to the same form, both through the menu and through Edit_FormHolding.
    EXPECT_EQ(Menu()->GetSelectedForm(), nullptr);
    struct Case {
        KESTRO_FRAME_EDIT* selected;
        KESTRO_BFRAME_EDIT* form;
    } cases[] = {{form, form}, {frame, form}, {object, form}};
    for (const Case& c : cases) {
        tool->selected = c.selected;
        EXPECT_EQ(Menu()->GetSelectedForm(), c.form) << c.selected->idName;
        EXPECT_EQ(Edit_FormHolding(c.selected), c.form);
    }
    tool->Reset();

    // The animation-layer tab shows the form that holds the selection.
    tool->selected = frame;
    Menu()->SelectTab(EDIT_TAB_ANILAYERS);
    EXPECT_STREQ(PanelName(), EDIT_PANEL_ANILAYER);
    // While the layer tab is current, ShowProperties keeps the layer panel instead of switching to
    // the frame panel.
    Menu()->ShowProperties(frame, 0); // shown in the layer panel, no panel change
    EXPECT_STREQ(PanelName(), EDIT_PANEL_ANILAYER);
    tool->Reset();
    Menu()->SelectTab(EDIT_TAB_PROPERTIES);
    EXPECT_STREQ(PanelName(), EDIT_PANEL_FRAME) << "nothing selected: an empty frame panel";
}

TEST_F(MenuTabs, EditButtonsActOnTheSelection) {
    // An ASSERT inside a lambda returns only from the lambda, so a missing button skips that press
    // and the test carries on.
    auto press = [&](const char* name) {
        KESTRO_FRAME* b = Menu()->GetChildFrame(name);
        ASSERT_NE(b, nullptr);
        double x = 0, y = 0, z = 0;
        b->GetTrans(x, y, z);
        Click(static_cast<int>(x) + 30, static_cast<int>(y) + 12);
        Ticks(1);
    };
    CTransformFrame_ET* tool = Tool();
    ASSERT_NE(tool, nullptr);
    CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(0);
    // "top" is added after "box", so "box" no longer sits in the last child slot until
    // "settofront" moves it there.
    KESTRO_FRAME_EDIT* top = page->AddFrame(1, 0, "top", 0, 0, 20, 20, 100, nullptr, 0);
    ASSERT_NE(top, nullptr);

    tool->selected = frame;
    press("settofront");
    EXPECT_EQ(page->GetChildByIndex(page->children.used - 1), frame);
    tool->selected = form; // a form is not a frame of a page
    press("settofront");
    // With the form selected the press leaves the page's order as it was.
    EXPECT_EQ(page->GetChildByIndex(page->children.used - 1), frame);

    form->SetFreeze(1);
    tool->selected = frame;
    // nofreeze with a frame selected clears the freeze of the form that holds that frame.
    press("nofreeze");
    EXPECT_EQ(form->frozen, 0u);

    frame->editSkin = 1;
    KESTRO_BFRAME* control = frame->control;
    ASSERT_NE(control, nullptr);
    KESTRO_FRAME_ITEM* item =
        control->AddFrameItem(Menu()->GetSkin(EDIT_SKIN_EDITBOX), nullptr, 0, 0, 0, 1, 1, 1);
    ASSERT_NE(item, nullptr);
    tool->selected = nullptr;
    tool->selectedItem = item;
    // With only a frame item selected, the selected form still resolves to the form holding the
    // item's frame. noeditframeitem then clears that frame's editSkin.
    EXPECT_EQ(Menu()->GetSelectedForm(), form);
    press("noeditframeitem");
    EXPECT_EQ(frame->editSkin, 0u);
    tool->Reset();
    // With nothing selected the buttons do nothing.
    press("settofront");
    press("nofreeze");
    press("noeditframeitem");
}

TEST_F(MenuTabs, TheLayerTabShowsTheFormOfASelectedFrameItem) {
    // A second form, its frame with a picture of its own.
    KESTRO_BFRAME_EDIT* other = view->workArea->AddForm(0, "other", 350, 20, 200, 200, 100);
    ASSERT_NE(other, nullptr);
    KESTRO_FRAME_EDIT* otherFrame =
        other->GetSubfun(0)->AddFrame(1, 0, "box", 10, 10, 60, 40, 100, nullptr, 0);
    ASSERT_NE(otherFrame, nullptr);
    KESTRO_FRAME_ITEM* item = AddPicture(frame, form, 2, 2);
    KESTRO_FRAME_ITEM* otherItem = AddPicture(otherFrame, other, 2, 2);
    // At (200, 100) in the form, this item lies clear of "box", which spans 10..70 by 10..50, so a
    // click on it hits the form's own list.
    KESTRO_FRAME_ITEM* formItem = AddPicture(form, form, 200, 100); // the form's own list
    ASSERT_TRUE(item && otherItem && formItem);
    // dynamic_cast gives null whenever the current panel is not the layer panel, and the ASSERTs
    // below catch that.
    auto layers = [this] { return dynamic_cast<CAniLayerProFrame*>(Menu()->CurrentPanel()); };

    // The item selected first, then the tab.
    ClickItem(item);
    ASSERT_EQ(Tool()->selectedItem, item);
    // prof2 is the layer tab. Opened after the item click, it shows the form holding the item,
    // with one list entry per page of that form.
    Press("prof2");
    ASSERT_NE(layers(), nullptr);
    EXPECT_EQ(layers()->form, form);
    EXPECT_EQ(layers()->LayerList()->GetCount(), form->GetSubfunCount());

    // On the tab, a click on another form's item shows that form; one on a form's own item
    // shows that form.
    struct Case {
        KESTRO_FRAME_ITEM* clicked;
        KESTRO_BFRAME_EDIT* shown;
    } cases[] = {{otherItem, other}, {formItem, form}};
    // While the layer tab stays open, each item click switches the layer panel to the form holding
    // the clicked item, and GetSelectedForm agrees with it.
    for (const Case& c : cases) {
        ClickItem(c.clicked);
        ASSERT_EQ(Tool()->selectedItem, c.clicked);
        ASSERT_NE(layers(), nullptr);
        EXPECT_EQ(layers()->form, c.shown) << c.shown->idName;
        EXPECT_EQ(Menu()->GetSelectedForm(), c.shown);
    }
}

} // namespace
