// The animation-layer panel: the page lists, selecting a page, adding pages with their
// refusals, deleting (never the INIT page) and mirroring the selected frame into a page.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/model/aframe_edit.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "platform/codepage.h"
#include "anim_panel_fixture.h"

namespace {

std::string Narrow(const char16_t* s) {
    return s ? CP_ToMultiByte(CP_ACP, s) : std::string();
}

class LayerPanelTest : public AnimPanelTest {
protected:
    CAniLayerProFrame* panel = nullptr;

    void SetUp() override {
        AnimPanelTest::SetUp();
        panel = new CAniLayerProFrame;
        panel->SetEnv(view.get());
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "anilayer", 1, 78, 300, 480, 100, panel, -1));
        panel->InitPanel();
    }
    KESTRO_ListBox* List() { return panel->LayerList(); }
    KESTRO_ComboBox* Combo(const char* name) { return panel->Combo(name); }
    KESTRO_FRAME* Child(const char* name) { return panel->GetChildFrame(name); }
    std::string ListText(int i) { return Narrow(List()->GetString(i)); }
    std::string ComboText(const char* name, int i) { return Narrow(Combo(name)->GetString(i)); }
    // Chooses the event, the source kind, the target and the parameter, then presses "增加".
    void AddPage(int eventIndex, int kind, int target, const char* param) {
        Combo("msgtypelist")->SetCursel(eventIndex);
        Combo("layertypelist")->SetCursel(kind);
        Combo("targetlist")->SetCursel(target);
        panel->ParamEdit()->SetText(param);
        Send(panel, Child("addanilayer"), KESTRO_MSG_LCLICK);
    }
    void SelectPage(int i) {
        List()->SetCursel(i);
        Send(panel, List(), KESTRO_MSG_LIST_SELCHANGE);
    }
};

// The panel as the 动画层 tab shows it, over a form whose frame "btn" has the pages LCLICK,
// RCLICK and ONMOUSEIN and a mirror in the last; the pages and frames change in the dialogs
// that a double-click opens while the panel stays on show.
class LayerTabTest : public AnimPanelTest {
protected:
    CAniLayerProFrame* panel = nullptr;
    KESTRO_FRAME_EDIT* btn = nullptr;

    void SetUp() override {
        AnimPanelTest::SetUp();
        ASSERT_TRUE(MakePages());
        Menu()->SelectTab(EDIT_TAB_ANILAYERS);
        panel = dynamic_cast<CAniLayerProFrame*>(Menu()->GetChildFrame("anilayer"));
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->form, form);
    }
    bool MakePages() {
        btn = AddBox("btn");
        for (int event : {8, 9, 3})
            Edit_AddMessageSubfun(form, event, EDIT_SOURCE_CHILD, "btn", "");
        return btn && Edit_MirrorInto(form, 3, btn);
    }
    // What the panel's list, or one of its combos, shows.
    std::vector<std::string> Shown(const char* combo = nullptr) {
        std::vector<std::string> entries;
        if (!combo) {
            for (int i = 0; i < panel->LayerList()->GetCount(); i++)
                entries.push_back(Narrow(panel->LayerList()->GetString(i)));
            return entries;
        }
        KESTRO_ComboBox* c = panel->Combo(combo);
        for (int i = 0; i < c->GetCount(); i++) entries.push_back(Narrow(c->GetString(i)));
        return entries;
    }
    // The pages dialog, through the form's hub, run with the script.
    void InPagesDialog(FakeServices::Script script) {
        services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
            ctx.Click(IDC_FORMHUB_PAGES);
            ctx.PressCancel();
        });
        services.OnDialog(136, std::move(script));
        Edit_RunFormDialog(form, &form->editSkin, &form->frozen);
    }
    void DeletePageInDialog(int page) {
        InPagesDialog([page](FakeDialogCtx& ctx) {
            ctx.Select(1017, page);
            ctx.Click(1022);
            ctx.PressCancel();
        });
    }
};

} // namespace

TEST_F(LayerTabTest, TheListsFollowPagesAndFramesChangedInTheDialogs) {
    const std::vector<std::string> before{"INIT%", "LCLICK%btn", "RCLICK%btn", "ONMOUSEIN%btn"};
    EXPECT_EQ(Shown(), before);
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> pages, targets;
    };
    const Case cases[] = {
        {"RCLICK deleted in the pages dialog",
         [&] { DeletePageInDialog(2); },
         {"INIT%", "LCLICK%btn", "ONMOUSEIN%btn"},
         {"btn"}},
        {"RCLICK added again in the pages dialog",
         [&] {
             InPagesDialog([](FakeDialogCtx& ctx) {
                 ctx.Select(1023, 9); // RCLICK
                 ctx.Select(1028, 0); // a child frame's message
                 ctx.Select(1024, 0); // btn
                 ctx.Click(1025);
                 ctx.PressCancel();
             });
         },
         {"INIT%", "LCLICK%btn", "ONMOUSEIN%btn", "RCLICK%btn"},
         {"btn"}},
        {"btn renamed okbtn in the frame dialog",
         [&] {
             services.OnDialog(EDIT_DLG_FRAMEHUB,
                               [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_INFO); });
             services.OnDialog(135, [](FakeDialogCtx& ctx) {
                 ctx.Type(1000, "okbtn");
                 ctx.PressOk();
             });
             Edit_RunFrameDialog(btn, &btn->editSkin, &btn->frozen);
         },
         {"INIT%", "LCLICK%okbtn", "ONMOUSEIN%okbtn", "RCLICK%okbtn"},
         {"okbtn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        Ticks(2);
        EXPECT_EQ(Shown(), c.pages);
        EXPECT_EQ(Shown("layerlist1"), c.pages);
        EXPECT_EQ(Shown("targetlist"), c.targets);
    }
}

// LCLICK deleted in the pages dialog, and before a tick the panel's entry 1, which still reads
// LCLICK, is chosen for an action: the action waits for the lists as they are now (RCLICK is
// entry 1 there), and nothing happens to RCLICK.
TEST_F(LayerTabTest, AnEntryOfListsThatFellBehindActsOnNoOtherPage) {
    struct Case {
        const char* action;
        const char* button; // null: the entry chosen in the list
    };
    const Case cases[] = {
        {"delete", "delanilayer"}, {"mirror", "addtoanilayer"}, {"show", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        form = AddForm(c.action, 10, 10, 400, 300);
        ASSERT_TRUE(MakePages());
        Select(btn);
        panel->ShowForm(form); // as the menu does for a new selection
        CBFRAME_EDIT_SUBFUN* rclick = form->GetSubfun(2);
        DeletePageInDialog(1);
        ASSERT_EQ(form->GetSubfun(1), rclick);
        panel->LayerList()->SetCursel(1);
        panel->Combo("layerlist1")->SetCursel(1);
        Send(panel, c.button ? panel->GetChildFrame(c.button) : panel->LayerList(),
             c.button ? KESTRO_MSG_LCLICK : KESTRO_MSG_LIST_SELCHANGE);
        EXPECT_EQ(form->GetSubfunCount(), 3);
        EXPECT_EQ(form->GetSubfun(1), rclick);
        if (form->GetSubfun(1) == rclick) {
            EXPECT_EQ(rclick->children.used, 0);
        }
        EXPECT_EQ(form->curPage, 0);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"INIT%", "RCLICK%btn", "ONMOUSEIN%btn"}));
    }
}

TEST_F(LayerPanelTest, EventEntriesMapToCodesBothWays) {
    KESTRO_ComboBox* events = Combo("msgtypelist");
    ASSERT_EQ(events->GetCount(), ANILAYER_EVENT_ENTRIES);
    EXPECT_EQ(ComboText("msgtypelist", 0), "INIT");
    EXPECT_EQ(ComboText("msgtypelist", 8), "LCLICK");
    EXPECT_EQ(ComboText("msgtypelist", 10), "LOSEFOCUS");
    EXPECT_EQ(ComboText("msgtypelist", 11), "GETFOCUS");
    for (int i = 0; i < 14; i++)
        EXPECT_EQ(CAniLayerProFrame::IndexFromEvent(CAniLayerProFrame::EventFromIndex(i)), i);
    EXPECT_EQ(CAniLayerProFrame::EventFromIndex(10), 14);
    EXPECT_EQ(CAniLayerProFrame::EventFromIndex(11), 15);
    EXPECT_EQ(Combo("layertypelist")->GetCount(), 4);
}

TEST_F(LayerPanelTest, ShowFormListsPagesByTheirSourceAndOwnFrames) {
    AddBox("btn");
    AddBox("pic");
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
    Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_SELF, "", "");
    Edit_AddMessageSubfun(form, 2, EDIT_SOURCE_PATH, "", "12`34");
    Edit_AddMessageSubfun(form, 9, EDIT_SOURCE_NAMED, "", "custom");
    Edit_MirrorInto(form, 1, form->GetSubfun(0)->FindFrame("btn")); // not its own
    form->SetCurSubfun(2);
    panel->ShowForm(form);

    const char* expected[] = {"INIT%", "LCLICK%btn", "ONLBUTTONDOWN", "ONLBUTTONUP%12`34",
                              "custom"};
    ASSERT_EQ(List()->GetCount(), 5);
    ASSERT_EQ(Combo("layerlist1")->GetCount(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(ListText(i), expected[i]);
        EXPECT_EQ(ComboText("layerlist1", i), expected[i]);
    }
    EXPECT_EQ(List()->GetCurSel(), 2);
    ASSERT_EQ(Combo("targetlist")->GetCount(), 2);
    EXPECT_EQ(ComboText("targetlist", 0), "btn");
    EXPECT_EQ(ComboText("targetlist", 1), "pic");
    EXPECT_EQ(Combo("targetlist")->GetCurSel(), 0);

    // The same form again only re-selects its page.
    Edit_AddMessageSubfun(form, 3, EDIT_SOURCE_SELF, "", "");
    form->SetCurSubfun(1);
    panel->ShowForm(form);
    EXPECT_EQ(List()->GetCount(), 5);
    EXPECT_EQ(List()->GetCurSel(), 1);
    panel->ShowForm(nullptr);
    EXPECT_EQ(List()->GetCount(), 5);
}

// The target list opens with every entry whole inside the panel: below its box while they fit
// there, else above it; a click on the last entry picks it.
TEST_F(LayerPanelTest, TheTargetListShowsEveryEntryWholeInThePanel) {
    auto span = [](KESTRO_FRAME* f) {
        return std::pair<int, int>(static_cast<int>(f->corners[0].y >> 16),
                                   static_cast<int>(f->corners[2].y >> 16));
    };
    const struct {
        int frames;
        bool above;
    } cases[] = {{6, false}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        form = AddForm(c.above ? "many" : "few", 10, 10, 400, 300);
        for (int i = 0; i < c.frames; i++) AddBox(("frame" + std::to_string(i)).c_str());
        panel->ShowForm(form);
        KESTRO_ComboBox* targets = Combo("targetlist");
        ASSERT_EQ(targets->GetCount(), c.frames);
        Ticks(1);
        const auto [boxTop, boxBottom] = span(targets);
        Click(static_cast<int>(targets->corners[1].x >> 16) - 12, boxTop + 12); // its button
        for (int i = 0; i < 100 && !targets->list->enabled; i++) Ticks(1);
        ASSERT_EQ(targets->GetListState(), 1);
        const auto [panelTop, panelBottom] = span(panel);
        const auto [listTop, listBottom] = span(targets->list);
        EXPECT_EQ(listTop < boxTop, c.above);
        EXPECT_TRUE(c.above ? listBottom <= boxTop : listTop >= boxBottom);
        for (int i = 0; i < c.frames; i++) {
            KESTRO_FRAME* entry = targets->GetItem(i);
            const auto [top, bottom] = span(entry);
            EXPECT_TRUE(entry->clipActive && top >= entry->clipBounds.top &&
                        bottom <= entry->clipBounds.bottom)
                << "entry " << i << " at " << top << ".." << bottom << " is cut";
            EXPECT_TRUE(top >= panelTop && bottom <= panelBottom) << "entry " << i;
        }
        const auto [lastTop, lastBottom] = span(targets->GetItem(c.frames - 1));
        Click(static_cast<int>(targets->corners[0].x >> 16) + 20, (lastTop + lastBottom) / 2);
        Ticks(40); // the list closes
        EXPECT_EQ(targets->GetCurSel(), c.frames - 1);
        EXPECT_EQ(targets->GetListState(), 0);
    }
}

TEST_F(LayerPanelTest, SelectingAPageShowsItsTriggerAndMakesItCurrent) {
    AddBox("btn");
    AddBox("pic");
    Edit_AddMessageSubfun(form, 15, EDIT_SOURCE_CHILD, "pic", "");
    Edit_AddMessageSubfun(form, 9, EDIT_SOURCE_NAMED, "", "sender");
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "gone", "");
    panel->ShowForm(form);

    struct Case {
        int page, event, kind, target;
        const char* param;
    };
    const Case cases[] = {
        {1, 11, 0, 1, ""},       // GETFOCUS is the twelfth entry
        {2, 9, 3, -1, "sender"}, // a named sender shows its name
        {3, 8, 0, -1, ""},       // a group name that is no frame selects no target
        {0, 0, 1, -1, ""},       // INIT shows as the form's own
    };
    for (const Case& c : cases) {
        tool->changed = 0;
        SelectPage(c.page);
        EXPECT_EQ(Combo("msgtypelist")->GetCurSel(), c.event) << c.page;
        EXPECT_EQ(Combo("layertypelist")->GetCurSel(), c.kind) << c.page;
        EXPECT_EQ(Combo("targetlist")->GetCurSel(), c.target) << c.page;
        EXPECT_EQ(Narrow(panel->ParamEdit()->GetText() ? panel->ParamEdit()->GetText() : u""),
                  c.param);
        EXPECT_EQ(form->curPage, c.page);
        EXPECT_EQ(tool->changed, 1);
    }
    // The list's own message reaches the panel at the next tick.
    List()->SetCursel(2);
    Ticks(2);
    EXPECT_EQ(form->curPage, 2);
    EXPECT_EQ(Combo("layertypelist")->GetCurSel(), 3);
}

TEST_F(LayerPanelTest, AddingPagesAndTheirRefusals) {
    AddBox("btn");
    panel->ShowForm(form);
    struct Case {
        int event, kind, target;
        const char* param;
        const char* message; // "" when none
        const char* entry;   // "" when nothing is added
        int pageKind;
    };
    const Case cases[] = {
        {8, 0, 0, "", "", "LCLICK%btn", 0},
        {8, 0, -1, "", "", "", 0},                 // no target
        {0, 0, 0, "", "子FRAME无INIT消息", "", 0}, // a child frame has no INIT
        {0, 1, 0, "", "", "INIT", 0},              // the form's own INIT: source kind 0
        {3, 2, 0, "12`34", "", "ONMOUSEIN%12`34", 2},
        {3, 2, 0, "", "", "ONMOUSEIN%", 2},     // an empty path passes
        {3, 2, 0, "1234", "格式不支持", "", 0}, // no back-quote
        {3, 2, 0, "`12`34", "格式不支持", "", 0},
        {3, 2, 0, "12`34`", "格式不支持", "", 0},
        {11, 3, 0, "named", "", "named", 3},
    };
    for (const Case& c : cases) {
        services.messages.clear();
        const int pages = form->GetSubfunCount();
        AddPage(c.event, c.kind, c.target, c.param);
        if (*c.message) {
            ASSERT_EQ(services.messages.size(), 1u) << c.param;
            EXPECT_EQ(services.messages[0], c.message);
        } else {
            EXPECT_TRUE(services.messages.empty()) << c.param;
        }
        if (!*c.entry) {
            EXPECT_EQ(form->GetSubfunCount(), pages) << c.event << " " << c.param;
            continue;
        }
        ASSERT_EQ(form->GetSubfunCount(), pages + 1) << c.event << " " << c.param;
        EXPECT_EQ(form->GetSubfun(pages)->sourceKind, c.pageKind);
        EXPECT_EQ(form->GetSubfun(pages)->eventCode, CAniLayerProFrame::EventFromIndex(c.event));
        EXPECT_EQ(ListText(pages), c.entry);
        EXPECT_EQ(ComboText("layerlist1", pages), c.entry);
    }
    // A custom page shows the same text once the form is shown again.
    panel->form = nullptr;
    panel->ShowForm(form);
    EXPECT_EQ(ListText(form->GetSubfunCount() - 1), "named");
    EXPECT_EQ(ComboText("layerlist1", form->GetSubfunCount() - 1), "named");

    // Without a selected form the page goes to the form the lists show; with none shown,
    // nothing is added.
    tool->Reset();
    int pages = form->GetSubfunCount();
    AddPage(8, 1, 0, "");
    EXPECT_EQ(form->GetSubfunCount(), pages + 1);
    panel->ShowNothing();
    pages = form->GetSubfunCount();
    AddPage(8, 1, 0, "");
    EXPECT_EQ(form->GetSubfunCount(), pages);
}

TEST_F(LayerPanelTest, DeleteKeepsTheInitPageAndResetsTheTool) {
    AddBox("btn");
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
    Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_SELF, "", "");
    panel->ShowForm(form);

    SelectPage(0);
    Send(panel, Child("delanilayer"), KESTRO_MSG_LCLICK);
    EXPECT_EQ(form->GetSubfunCount(), 3);
    EXPECT_EQ(tool->selected, nullptr); // the tool is reset in every case

    Select(form);
    SelectPage(1);
    Send(panel, Child("delanilayer"), KESTRO_MSG_LCLICK);
    ASSERT_EQ(form->GetSubfunCount(), 2);
    EXPECT_EQ(form->GetSubfun(1)->eventCode, 1);
    EXPECT_EQ(List()->GetCount(), 2);
    EXPECT_EQ(Combo("layerlist1")->GetCount(), 2);
    EXPECT_EQ(ListText(1), "ONLBUTTONDOWN");
    EXPECT_EQ(form->curPage, 0);
    EXPECT_EQ(List()->GetCurSel(), 0);
    EXPECT_EQ(Combo("layerlist1")->GetCurSel(), 0);
    EXPECT_EQ(tool->selected, nullptr);

    // A second delete needs no selection in the canvas.
    List()->SetCursel(1);
    Send(panel, Child("delanilayer"), KESTRO_MSG_LCLICK);
    EXPECT_EQ(form->GetSubfunCount(), 1);
}

TEST_F(LayerPanelTest, DeleteOnAFormRemovedElsewhereDoesNothing) {
    Edit_AddMessageSubfun(form, 1, EDIT_SOURCE_SELF, "", "");
    panel->ShowForm(form);
    List()->SetCursel(1);
    form->Die(); // the work area was cleared
    Ticks(2);    // and the form is gone
    Send(panel, Child("delanilayer"), KESTRO_MSG_LCLICK);
    EXPECT_EQ(List()->GetCount(), 2);
    // Showing a new form lists it even when it sits where the old one was.
    form = AddForm("again", 0, 0, 100, 100);
    panel->ShowForm(form);
    EXPECT_EQ(List()->GetCount(), 1);
}

TEST_F(LayerPanelTest, MirrorPutsTheSelectedFrameIntoTheChosenPage) {
    KESTRO_FRAME_EDIT* btn = AddBox("btn");
    Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "btn", "");
    panel->ShowForm(form);
    Select(btn);
    Combo("layerlist1")->SetCursel(1);
    Send(panel, Child("addtoanilayer"), KESTRO_MSG_LCLICK);
    KESTRO_FRAME_EDIT* mirror = form->GetSubfun(1)->FindFrame("btn");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->mirror, 1);
    EXPECT_NE(List()->GetAnimation("cor0"), nullptr);
    EXPECT_NE(List()->GetAnimation("cor1"), nullptr);

    // The page the frame is in (the current one) is refused by the model.
    services.messages.clear();
    Combo("layerlist1")->SetCursel(0);
    Send(panel, Child("addtoanilayer"), KESTRO_MSG_LCLICK);
    EXPECT_EQ(form->GetSubfun(0)->children.used, 1);

    // A form or an animation object is not mirrored; nor is a frame deleted elsewhere.
    Combo("layerlist1")->SetCursel(1);
    QVXUI_AFRAME_EDIT* object = btn->AddAnimationObject(1, "ai", 1, 1, 0, 1, 0, 0);
    KESTRO_FRAME_EDIT* pic = AddBox("pic");
    for (KESTRO_FRAME_EDIT* f :
         {static_cast<KESTRO_FRAME_EDIT*>(form), static_cast<KESTRO_FRAME_EDIT*>(object), pic}) {
        Select(f);
        if (f == pic) pic->Die();
        Send(panel, Child("addtoanilayer"), KESTRO_MSG_LCLICK);
    }
    EXPECT_EQ(form->GetSubfun(1)->children.used, 1);
    Ticks(2);
}
