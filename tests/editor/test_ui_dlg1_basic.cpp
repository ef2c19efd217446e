// The basic-properties dialog (name, place, size) and the dialog that picks a form to save.
#include <gtest/gtest.h>

#include "editor/model/edit_reach.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/dialogs/save_form_dlg.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"

namespace {

using model::ONE;

struct Typing {
    int id;
    const char* text;
};

TEST(UiDlg1Basic, EdgesFollowLeftAndTopAndOkGivesTheRightAndBottom) {
    struct Case {
        const char* what;
        std::vector<Typing> typed;
        bool closes;
        int left, top, right, bottom; // the members after OK
        const char* message = nullptr; // the refusal
    };
    const Case cases[] = {
        {"defaults", {}, true, 0, 0, 240, 320},
        {"left 10", {{IDC_BASIC_LEFT, "10"}}, true, 10, 0, 260, 320},
        {"top 5", {{IDC_BASIC_TOP, "5"}}, true, 0, 5, 240, 330},
        {"width typed after left",
         {{IDC_BASIC_LEFT, "10"}, {IDC_BASIC_WIDTH, "100"}},
         true,
         10,
         0,
         110,
         320},
        {"left typed after width",
         {{IDC_BASIC_WIDTH, "100"}, {IDC_BASIC_LEFT, "10"}},
         true,
         10,
         0,
         260,
         320},
        {"a minus sign on its way",
         {{IDC_BASIC_LEFT, "-"}},
         false,
         0,
         0,
         0,
         0,
         "LEFT: 请输入一个整数。"},
        {"a minus sign completed",
         {{IDC_BASIC_LEFT, "-"}, {IDC_BASIC_LEFT, "-20"}},
         true,
         -20,
         0,
         200,
         320},
        {"height not a number",
         {{IDC_BASIC_HEIGHT, "3x"}},
         false,
         0,
         0,
         0,
         0,
         "height: 请输入一个整数。"},
        {"a number past 32 bits",
         {{IDC_BASIC_TOP, "2147483648"}},
         false,
         0,
         0,
         0,
         0,
         "TOP: 请输入一个整数。"},
        // LEFT fills in a width of LEFT + 240: the right edge passes 32 bits, and the reach.
        {"an edge past 32 bits", {{IDC_BASIC_LEFT, "2147483000"}}, false, 0, 0, 0, 0, kOutOfReach},
        // A new form lies in the edit container: its corners within 2^29 of the container's
        // origin, 2^30 at the largest zoom.
        {"a place at the reach",
         {{IDC_BASIC_LEFT, "536870672"}, {IDC_BASIC_WIDTH, "240"}},
         true,
         536870672,
         0,
         536870912,
         320},
        {"a place past it",
         {{IDC_BASIC_LEFT, "536870673"}, {IDC_BASIC_WIDTH, "240"}},
         false,
         0,
         0,
         0,
         0,
         kOutOfReach},
    };
    for (const Case& c : cases) {
        FakeServices services;
        CBFRAME_BASICINFO_DLG dlg;
        dlg.name = "bframe1";
        bool closed = false;
        services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
            EXPECT_EQ(ctx.Text(IDC_BASIC_NAME), "bframe1");
            for (const Typing& t : c.typed) ctx.Type(t.id, t.text);
            closed = ctx.PressOk();
        });
        int answer = dlg.DoModal();
        EXPECT_EQ(closed, c.closes) << c.what;
        // Typing never shows a message; only a refused OK does.
        EXPECT_EQ(services.messages.size(), c.closes ? 0u : 1u) << c.what;
        if (!c.closes) {
            EXPECT_EQ(services.messages, std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(answer, EDIT_DLG_CANCEL) << c.what;
            continue;
        }
        EXPECT_EQ(answer, EDIT_DLG_OK) << c.what;
        EXPECT_EQ(dlg.left, c.left) << c.what;
        EXPECT_EQ(dlg.top, c.top) << c.what;
        EXPECT_EQ(dlg.width, c.right) << c.what;
        EXPECT_EQ(dlg.height, c.bottom) << c.what;
        EXPECT_EQ(dlg.ResultWidth(), c.right - c.left) << c.what;
    }
}

// While a field is typed, the others show what they hold and the typed text is left alone.
TEST(UiDlg1Basic, TypingKeepsTheFieldAsTyped) {
    CBFRAME_BASICINFO_DLG dlg;
    FakeDialogCtx ctx(dlg);
    dlg.OnInit(ctx);
    ctx.Type(IDC_BASIC_LEFT, " 7");
    EXPECT_EQ(ctx.Text(IDC_BASIC_LEFT), " 7");
    EXPECT_EQ(ctx.Text(IDC_BASIC_WIDTH), "247");
    ctx.Type(IDC_BASIC_HEIGHT, "");
    ctx.Type(IDC_BASIC_TOP, "1");
    EXPECT_EQ(ctx.Text(IDC_BASIC_HEIGHT), "321");
    ctx.Type(IDC_BASIC_WIDTH, "-");
    ctx.Type(IDC_BASIC_TOP, "2");
    EXPECT_EQ(ctx.Text(IDC_BASIC_WIDTH), "-");
    EXPECT_EQ(ctx.Text(IDC_BASIC_HEIGHT), "322");
}

struct UiDlg1BasicModel : model::ModelForm {
    FakeServices services;
};

TEST_F(UiDlg1BasicModel, OkWithoutChangesLeavesAFrameAsItWas) {
    KESTRO_FRAME_EDIT* frame = frames[1];
    frame->MoveTo_Fixed(12 * ONE + ONE / 2, 34 * ONE, 0);
    services.OnDialog(EDIT_DLG_BASICINFO, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(IDC_BASIC_LEFT), "13"); // 12.5 to the nearest
        EXPECT_EQ(ctx.Text(IDC_BASIC_WIDTH), "25");
        EXPECT_EQ(ctx.Text(IDC_BASIC_HEIGHT), "15");
        ctx.PressOk();
    });
    EXPECT_EQ(Edit_EditBasicInfo(frame), EDIT_DLG_OK);
    EXPECT_EQ(frame->x, 12 * ONE + ONE / 2);
    EXPECT_EQ(frame->y, 34 * ONE);
    EXPECT_EQ(frame->frameRect.right, 25 * ONE);
    EXPECT_EQ(frame->frameRect.bottom, 15 * ONE);
}

TEST_F(UiDlg1BasicModel, AFormTakesTheNewNameAndAFrameKeepsItsOwn) {
    KESTRO_BFRAME_EDIT* child = init->AddChildForm(0, "child", 5, 6, 50, 40, 100);
    ASSERT_NE(child, nullptr);
    struct Case {
        KESTRO_FRAME_EDIT* object;
        const char* typed;
        const char* name; // after OK
    };
    const Case cases[] = {
        {form, "renamed", "renamed"}, {child, "inner", "inner"}, {frames[3], "other", "slider"}};
    for (const Case& c : cases) {
        services.OnDialog(EDIT_DLG_BASICINFO, [&c](FakeDialogCtx& ctx) {
            ctx.Type(IDC_BASIC_NAME, c.typed);
            ctx.Type(IDC_BASIC_LEFT, "10");
            ctx.PressOk();
        });
        EXPECT_EQ(Edit_EditBasicInfo(c.object), EDIT_DLG_OK);
        EXPECT_STREQ(c.object->idName, c.name);
        // LEFT 10 makes the width 250: the size follows the right edge.
        EXPECT_EQ(c.object->x, 10 * ONE) << c.name;
        EXPECT_EQ(c.object->frameRect.right, 250 * ONE) << c.name;
    }
}

// A child form is renamed as the frame panel's 标识 row renames it: the pages of its messages
// take the new name along. A name another frame of its outer form holds, on any page, is refused
// with the request for another name, and the dialog stays open.
TEST_F(UiDlg1BasicModel, AChildFormTakesAFreeNameWithThePagesOfItsMessages) {
    KESTRO_BFRAME_EDIT* child = init->AddChildForm(0, "child", 5, 6, 50, 40, 100);
    ASSERT_NE(child, nullptr);
    CBFRAME_EDIT_SUBFUN* childPage = Edit_AddMessageSubfun(form, 8, EDIT_SOURCE_CHILD, "child", "");
    ASSERT_NE(childPage, nullptr);
    std::vector<bool> closed;
    services.OnDialog(EDIT_DLG_BASICINFO, [&closed](FakeDialogCtx& ctx) {
        for (const char* name : {"button", "late", "okpanel"}) {
            ctx.Type(IDC_BASIC_NAME, name);
            closed.push_back(ctx.PressOk());
            if (closed.back()) return;
            EXPECT_EQ(ctx.Text(IDC_BASIC_NAME), name) << "the name stays to be changed";
        }
    });
    EXPECT_EQ(Edit_EditBasicInfo(child), EDIT_DLG_OK);
    EXPECT_EQ(closed, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(services.messages, std::vector<std::string>(2, kNameTaken));
    EXPECT_STREQ(child->idName, "okpanel");
    EXPECT_EQ(init->FindFrame("okpanel"), child);
    EXPECT_STREQ(childPage->sourceName, "okpanel");
    EXPECT_STREQ(frames[2]->idName, "button") << "the frame of the taken name keeps it";
    EXPECT_STREQ(clickPage->sourceName, "button");
}

// A place or size whose corners the canvas cannot hold at the largest zoom, or whose edge passes
// 32 bits, is refused for its reach: the message says so, the dialog stays open, its fields show
// what the frame keeps, and the frame is as it was.
TEST_F(UiDlg1BasicModel, APlaceOrSizePastTheReachIsRefused) {
    KESTRO_FRAME_EDIT* frame = frames[1]; // 25 x 15 at (40, 20) of a form at the origin
    const int64_t reach = EDIT_REACH / EDIT_ZOOM_LIMIT;
    struct Field {
        int id;
        int64_t value;
    };
    struct Case {
        const char* what;
        std::vector<Field> typed;
        bool closes;
        int64_t x, w, h; // the frame after the dialog
    };
    const Case cases[] = {
        {"left at the reach",
         {{IDC_BASIC_LEFT, reach - 25}, {IDC_BASIC_WIDTH, 25}},
         true,
         reach - 25,
         25,
         15},
        {"left past it", {{IDC_BASIC_LEFT, reach - 24}, {IDC_BASIC_WIDTH, 25}}, false, 40, 25, 15},
        {"left past it to the left",
         {{IDC_BASIC_LEFT, -reach - 1}, {IDC_BASIC_WIDTH, 25}},
         false,
         40,
         25,
         15},
        {"width past it", {{IDC_BASIC_WIDTH, reach - 39}}, false, 40, 25, 15},
        // Sizes go to the frame as floats: 536870880 is one (a bottom of 536870900), and the
        // next one up is the reach itself.
        {"height at the reach", {{IDC_BASIC_HEIGHT, reach - 32}}, true, 40, 25, reach - 32},
        {"height past it", {{IDC_BASIC_HEIGHT, reach - 12}}, false, 40, 25, 15},
        {"an ordinary left, its width filled in", {{IDC_BASIC_LEFT, 100}}, true, 100, 340, 15},
        // A LEFT or TOP near the end of the 32 bits fills in a size that takes the edge past
        // them.
        {"left far, its width filled in", {{IDC_BASIC_LEFT, 2147483227}}, false, 40, 25, 15},
        {"top far, its height filled in", {{IDC_BASIC_TOP, 2147483227}}, false, 40, 25, 15},
        {"left far to the left, its width filled in",
         {{IDC_BASIC_LEFT, INT32_MIN}},
         false,
         40,
         25,
         15},
        {"left too far to fill in a width", {{IDC_BASIC_LEFT, INT32_MAX}}, false, 40, 25, 15},
        {"width to the end of the range", {{IDC_BASIC_WIDTH, INT32_MAX}}, false, 40, 25, 15},
    };
    for (const Case& c : cases) {
        frame->MoveTo_Fixed(40 * ONE, 20 * ONE, 0);
        frame->SetFrameSize(25, 15);
        services.messages.clear();
        bool closed = false;
        services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
            for (const Field& f : c.typed) ctx.Type(f.id, std::to_string(f.value));
            closed = ctx.PressOk();
            if (closed) return;
            EXPECT_EQ(ctx.Text(IDC_BASIC_LEFT), "40") << c.what;
            EXPECT_EQ(ctx.Text(IDC_BASIC_TOP), "20") << c.what;
            EXPECT_EQ(ctx.Text(IDC_BASIC_WIDTH), "25") << c.what;
            EXPECT_EQ(ctx.Text(IDC_BASIC_HEIGHT), "15") << c.what;
        });
        Edit_EditBasicInfo(frame);
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_EQ(services.messages,
                  c.closes ? std::vector<std::string>{} : std::vector<std::string>{kOutOfReach})
            << c.what;
        EXPECT_EQ(frame->x, c.x * ONE) << c.what;
        EXPECT_EQ(frame->y, 20 * ONE) << c.what; // no case moves the top
        EXPECT_EQ(frame->frameRect.right, c.w * ONE) << c.what;
        EXPECT_EQ(frame->frameRect.bottom, c.h * ONE) << c.what;
    }
}

TEST_F(UiDlg1BasicModel, CancelChangesNothing) {
    services.OnDialog(EDIT_DLG_BASICINFO, [](FakeDialogCtx& ctx) {
        ctx.Type(IDC_BASIC_LEFT, "99");
        ctx.PressCancel();
    });
    int64_t x = frames[0]->x, w = frames[0]->frameRect.right;
    EXPECT_EQ(Edit_EditBasicInfo(frames[0]), EDIT_DLG_CANCEL);
    EXPECT_EQ(frames[0]->x, x);
    EXPECT_EQ(frames[0]->frameRect.right, w);
}

TEST_F(UiDlg1BasicModel, SaveDialogListsTheFormsInChildOrder) {
    KESTRO_BFRAME container;
    container.InitBFrame(&container, nullptr, &surface, 0);
    for (const char* name : {"zeta", "alpha"}) {
        auto* f = new KESTRO_BFRAME_EDIT;
        f->resourceOwner = f;
        ASSERT_TRUE(container.AddCustomFrame(0, name, 0, 0, 100, 100, 100, f, -1));
    }
    container.AddFrame(0, "not a form", 0, 0, 10, 10, 100);
    auto* last = new KESTRO_BFRAME_EDIT;
    last->resourceOwner = last;
    container.AddCustomFrame(0, "mid", 0, 0, 100, 100, 100, last, -1);

    CSaveBFrameEditDlg dlg;
    dlg.container = &container;
    services.OnDialog(EDIT_DLG_SAVEFORM, [](FakeDialogCtx& ctx) {
        FakeDialogCtx::Control& list = ctx.At(IDC_SAVEFORM_LIST);
        EXPECT_EQ(list.items, (std::vector<std::string>{"zeta", "alpha", "mid"}));
        EXPECT_EQ(list.sel, 0);
        ctx.Select(IDC_SAVEFORM_LIST, 2);
        ctx.PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dlg.name, "mid");

    KESTRO_BFRAME empty;
    empty.InitBFrame(&empty, nullptr, &surface, 0);
    CSaveBFrameEditDlg none;
    none.container = &empty;
    services.OnDialog(EDIT_DLG_SAVEFORM, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
    EXPECT_EQ(none.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(none.name, "");
}

} // namespace
