// The pages dialog: page labels, the path parameter check, adding and deleting pages and the
// transitions they start, and OK making the chosen page current.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/ui/dialogs/subfun_info_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"

namespace {

// Control ids that the tests read and drive through the fake context; each one names a control of
// the pages dialog.
enum : int {
    ID_PAGES = 1017,
    ID_TRANSITIES = 1019,
    ID_DELETE_PAGE = 1022,
    ID_EVENT = 1023,
    ID_FRAME = 1024,
    ID_ADD_PAGE = 1025,
    ID_ADD_TRANSITY = 1026,
    ID_DELETE_TRANSITY = 1027,
    ID_SOURCE_KIND = 1028,
    ID_HAS_FROM = 1050,
    ID_PARAMETER = 1065,
};

// The empty parameter passes. A non-empty one needs two or more ids joined by single back quotes,
// with none at either end. So "12" alone fails, as do "`12", "12`" and a lone "`", while "1`2`3"
// passes.
TEST(UiDlg2Subfun, PathParameterNeedsIdsJoinedByBackQuotes) {
    struct Case {
        const char* parameter;
        bool valid;
    };
    const Case cases[] = {
        {"", true},     {"12`34", true}, {"1`2`3", true}, {"12", false},
        {"`12", false}, {"12`", false},  {"`", false},    {"`12`34`", false},
    };
    // The parameter is streamed so that a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(Edit_IsValidIdPath(c.parameter), c.valid) << c.parameter;
}

// The label comes from the source kind. Kind 0 gives the event name, "%" and the frame name; kind
// 1 gives the event name alone; kind 2 gives the event name, "%" and the path; kind 3 gives the
// parameter alone. For example, event 8 with kind 0 and frame "btn" gives "LCLICK%btn".
TEST(UiDlg2Subfun, NewPageLabelsFollowTheSourceKind) {
    struct Case {
        int event, kind;
        const char* label;
    };
    const Case cases[] = {
        {8, 0, "LCLICK%btn"},        {1, 1, "ONLBUTTONDOWN"}, {0, 1, "INIT"},
        {2, 2, "ONLBUTTONUP%12`34"}, {9, 3, "12`34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edit_NewPageLabel(c.event, c.kind, "btn", "12`34"), c.label) << c.label;
}

// The pages the tests name come from the base fixture. The dialog gets its form only after the
// base SetUp has built it.
struct UiDlg2SubfunModel : model::ModelForm {
    FakeServices services;
    CSubFunInfoDlg dialog;
    std::vector<std::pair<std::string, std::string>> picks; // what the picker was offered

    void SetUp() override {
        model::ModelForm::SetUp();
        dialog.form = form;
    }
    // The next runs of the transitions dialog as a picker: each records what it was offered and
    // answers its pair; with no pair left it is cancelled.
    void Answer(std::vector<std::pair<std::string, std::string>> answers) {
        for (const auto& answer : answers)
            services.OnDialog(141, [this, answer](FakeDialogCtx& ctx) {
                // The cast checks that the dialog opened is the transitions picker. A failed
                // ASSERT only leaves this lambda, not the test.
                auto* picker = dynamic_cast<CTransityEditDlg*>(ctx.dialog);
                ASSERT_NE(picker, nullptr);
                EXPECT_EQ(picker->form, form);
                picks.emplace_back(picker->preName, picker->preState);
                // Setting chosen to 1 and ending with OK is what makes the pages dialog take the
                // answer as a pick.
                picker->resultName = answer.first;
                picker->resultState = answer.second;
                picker->chosen = 1;
                ctx.End(EDIT_DLG_OK);
            });
    }
    void Cancel() {
        // A cancelled run still records its preselection, so a test can check what was offered
        // without anything being added.
        services.OnDialog(141, [this](FakeDialogCtx& ctx) {
            auto* picker = dynamic_cast<CTransityEditDlg*>(ctx.dialog);
            ASSERT_NE(picker, nullptr);
            picks.emplace_back(picker->preName, picker->preState);
            ctx.PressCancel();
        });
    }

    // The entries of a list control, by id.
    static std::vector<std::string> Items(FakeDialogCtx& ctx, int id) { return ctx.At(id).items; }
};

TEST_F(UiDlg2SubfunModel, PagesAreLabelledBySourceKindAndTheCurrentOneIsShown) {
    EXPECT_EQ(Edit_PageLabel(clickPage), "LCLICK%button");
    EXPECT_EQ(Edit_PageLabel(ownPage), "ONLBUTTONDOWN");
    EXPECT_EQ(Edit_PageLabel(pathPage), "ONLBUTTONUP%12`34`56");
    EXPECT_EQ(Edit_PageLabel(namedPage), "sender");
    // No page gives an empty label.
    EXPECT_EQ(Edit_PageLabel(nullptr), "");

    ANIM_TRANSITYINFO t;
    std::strcpy(t.name, "slide");
    std::strcpy(t.fromState, "a");
    std::strcpy(t.toState, "b");
    pathPage->transitions.push_back(t);
    // Page 3 is made current so that OnInit selects it and lists its one transition.
    form->SetCurSubfun(3);
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    EXPECT_EQ(Items(ctx, ID_PAGES),
              (std::vector<std::string>{"INIT%", "LCLICK%button", "ONLBUTTONDOWN",
                                        "ONLBUTTONUP%12`34`56", "sender"}));
    EXPECT_EQ(ctx.Sel(ID_PAGES), 3);
    // A transition's label is its name, a colon, the from state, "to" and the to state.
    EXPECT_EQ(Items(ctx, ID_TRANSITIES), std::vector<std::string>{"slide:a to b"});
    // Changing the page refills the transitions list; clickPage has none.
    ctx.Select(ID_PAGES, 1);
    EXPECT_TRUE(Items(ctx, ID_TRANSITIES).empty());

    // Frames of their own only, page by page: the mirrors in page 1 are left out.
    std::vector<std::string> frames(model::kKindNames, model::kKindNames + 10);
    frames.insert(frames.end(), {"laid", "embed", "late"});
    EXPECT_EQ(Items(ctx, ID_FRAME), frames);
    EXPECT_EQ(ctx.Sel(ID_FRAME), 0);
    EXPECT_EQ(ctx.Text(ID_EVENT), "INIT");
    // The event list holds ten entries and starts on INIT.
    EXPECT_EQ(ctx.At(ID_EVENT).items.size(), 10u);
    EXPECT_EQ(ctx.Text(ID_SOURCE_KIND), "子FRAME消息");
    // The has-from box starts disabled.
    EXPECT_FALSE(ctx.IsEnabled(ID_HAS_FROM));
}

TEST_F(UiDlg2SubfunModel, AddingAPageChecksInitAndThePath) {
    struct Case {
        int event, kind;
        const char* parameter;
        const char* message; // null: added
        const char* label;
    };
    // Event 0 with kind 0 is refused with a message. Kind 2 applies the path rule to the
    // parameter. Refused cases leave the page count as it was.
    const Case cases[] = {
        {0, 0, "", "子FRAME无INIT消息", nullptr},
        {3, 2, "12", "格式不支持", nullptr},
        {3, 2, "`12`34", "格式不支持", nullptr},
        {3, 2, "12`34`", "格式不支持", nullptr},
        {3, 2, "12`34", nullptr, "ONMOUSEIN%12`34"},
        {4, 2, "", nullptr, "ONMOUSEOUT%"},
        {0, 1, "", nullptr, "INIT"},
        {8, 0, "x", nullptr, "LCLICK%edit"},
        {9, 3, "sender2", nullptr, "sender2"},
    };
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    // The frame stays selected for every case; only the event, kind and parameter change between
    // cases.
    ctx.Select(ID_FRAME, 4); // "edit"
    for (const Case& c : cases) {
        services.messages.clear();
        int pages = form->GetSubfunCount();
        ctx.Select(ID_EVENT, c.event);
        ctx.Select(ID_SOURCE_KIND, c.kind);
        ctx.Type(ID_PARAMETER, c.parameter);
        ctx.Click(ID_ADD_PAGE);
        if (c.message) {
            EXPECT_EQ(services.messages, std::vector<std::string>{c.message}) << c.parameter;
            EXPECT_EQ(form->GetSubfunCount(), pages);
            continue;
        }
        EXPECT_TRUE(services.messages.empty()) << c.label;
        ASSERT_EQ(form->GetSubfunCount(), pages + 1) << c.label;
        EXPECT_EQ(Items(ctx, ID_PAGES).back(), c.label);
        // Each added page is appended at the end, at the old count, and keeps the chosen event
        // code.
        EXPECT_EQ(form->GetSubfun(pages)->eventCode, c.event);
    }
    // The form's own INIT is stored as a child-frame page.
    EXPECT_EQ(form->GetSubfun(form->GetSubfunCount() - 3)->sourceKind, EDIT_SOURCE_CHILD);
    // The form starts with five pages, so index 5 is the first one added, ONMOUSEIN. Its parameter
    // "12`34" is stored split at the back quote as the ids 12 and 34.
    EXPECT_EQ(form->GetSubfun(5)->path, (std::vector<int32_t>{12, 34}));

    // Without a frame chosen nothing happens.
    int pages = form->GetSubfunCount();
    // Selection -1 clears the frame list.
    ctx.Select(ID_FRAME, -1);
    ctx.Click(ID_ADD_PAGE);
    EXPECT_EQ(form->GetSubfunCount(), pages);
}

// Deleting page 0 is refused without a message, so the count stays at 5.
TEST_F(UiDlg2SubfunModel, PageZeroIsKeptAndOtherPagesGo) {
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    ctx.Select(ID_PAGES, 0);
    ctx.Click(ID_DELETE_PAGE);
    EXPECT_EQ(form->GetSubfunCount(), 5);
    EXPECT_EQ(Items(ctx, ID_PAGES).size(), 5u);
    // Deleting index 3, the path page, moves namedPage down from 4 to 3.
    ctx.Select(ID_PAGES, 3);
    ctx.Click(ID_DELETE_PAGE);
    EXPECT_EQ(form->GetSubfunCount(), 4);
    EXPECT_EQ(Items(ctx, ID_PAGES),
              (std::vector<std::string>{"INIT%", "LCLICK%button", "ONLBUTTONDOWN", "sender"}));
    EXPECT_EQ(form->GetSubfun(3), namedPage);
}

TEST_F(UiDlg2SubfunModel, TransitionsAreAddedOncePerNameAndDeleted) {
    FakeDialogCtx ctx(dialog);
    dialog.OnInit(ctx);
    ctx.Select(ID_PAGES, 1);
    // One answer is queued per click. Of the four picks only two are added, and one message is
    // given for the repeated name "move".
    Answer({{"move", "open"}, {"move", "shut"}, {"fade", ""}, {"fade", "half"}});
    for (int i = 0; i < 4; i++) ctx.Click(ID_ADD_TRANSITY);
    ASSERT_EQ(clickPage->transitions.size(), 2u);
    EXPECT_STREQ(clickPage->transitions[0].name, "move");
    EXPECT_STREQ(clickPage->transitions[0].toState, "open");
    // A new transition starts with no from state and a zero duration.
    EXPECT_EQ(clickPage->transitions[0].hasFrom, 0);
    EXPECT_EQ(clickPage->transitions[0].duration, 0);
    EXPECT_EQ(Items(ctx, ID_TRANSITIES),
              (std::vector<std::string>{"move: to open", "fade: to half"}));
    EXPECT_EQ(services.messages, std::vector<std::string>{"已经有相同TRANSITY,不能添加"});

    // The selected transition preselects the picker; a cancelled pick adds nothing.
    ctx.Select(ID_TRANSITIES, 1);
    // Earlier runs are dropped so that only the cancelled run's preselection is compared.
    picks.clear();
    Cancel();
    ctx.Click(ID_ADD_TRANSITY);
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, std::string>>{{"fade", "half"}}));
    EXPECT_EQ(clickPage->transitions.size(), 2u);

    ctx.Select(ID_TRANSITIES, 0);
    ctx.Click(ID_DELETE_TRANSITY);
    ASSERT_EQ(clickPage->transitions.size(), 1u);
    EXPECT_STREQ(clickPage->transitions[0].name, "fade");
    EXPECT_EQ(Items(ctx, ID_TRANSITIES), std::vector<std::string>{"fade: to half"});

    // No page selected: nothing to add to.
    ctx.Select(ID_PAGES, -1);
    Answer({{"spin", "on"}});
    ctx.Click(ID_ADD_TRANSITY);
    EXPECT_EQ(services.scripts[141].size(), 1u);
}

TEST_F(UiDlg2SubfunModel, OkMakesTheSelectedPageCurrentAndNeedsOne) {
    // The script runs inside the modal run of dialog 136. With no page selected, OK is refused and
    // the dialog stays open; with page 4 selected it closes.
    services.OnDialog(136, [](FakeDialogCtx& ctx) {
        ctx.Select(ID_PAGES, -1);
        EXPECT_FALSE(ctx.PressOk());
        ctx.Select(ID_PAGES, 4);
        EXPECT_TRUE(ctx.PressOk());
    });
    EXPECT_EQ(Edit_EditSubfuns(form), EDIT_DLG_OK);
    // OK writes the selected page into the form as its current page.
    EXPECT_EQ(form->curPage, 4);
}

} // namespace
