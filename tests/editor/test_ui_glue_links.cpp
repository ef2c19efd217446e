// The dialogs reach each other for real: a hub's button runs the next dialog, which changes the
// model; the model's dialog requests reach the hubs and the add-graphic dialog through the
// dialogs' host.
#include <gtest/gtest.h>

#include "core/sprite_wrappers.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/dialog_edit_host.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "render/gitem.h"
#include "tests/editor/fake_services.h"
#include "tests/editor/model_fixture.h"

namespace {

using model::ONE;

// Controls of the dialogs the chains pass through.
enum : int {
    INFO_NAME = 1000,
    INFO_LEFT = 1001,
    PAGES_LIST = 1017,
    PAGES_TRANSITIES = 1019,
    PAGES_ADD_TRANSITY = 1026,
};

struct UiGlueLinks : model::ModelForm {
    FakeServices services;

    int FormHub(FakeServices::Script script) {
        services.OnDialog(EDIT_DLG_FORMHUB, std::move(script));
        return Edit_RunFormDialog(form, &form->editSkin, &form->frozen);
    }
    int FrameHub(KESTRO_FRAME_EDIT* f, FakeServices::Script script) {
        services.OnDialog(EDIT_DLG_FRAMEHUB, std::move(script));
        return Edit_RunFrameDialog(f, &f->editSkin, &f->frozen);
    }
};

TEST_F(UiGlueLinks, FrameHubsInfoButtonRunsTheFrameDialogAndAppliesIt) {
    KESTRO_FRAME_EDIT* f = frames[1];
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        EXPECT_EQ(ctx.Text(INFO_NAME), "box");
        ctx.Type(INFO_LEFT, "77");
        ctx.PressOk();
    });
    FrameHub(f, [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_INFO); });
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{138, 135}));
    EXPECT_EQ(f->x, 77 * ONE);
}

TEST_F(UiGlueLinks, FormHubsPagesButtonRunsThePagesDialog) {
    services.OnDialog(136, [](FakeDialogCtx& ctx) {
        ctx.Select(PAGES_LIST, 3);
        ctx.PressOk();
    });
    FormHub([](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_PAGES); });
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{137, 136}));
    EXPECT_EQ(form->curPage, 3);
}

// 137 -> 132 in frame mode -> ADD -> 135 with the form given: the new frame is made in the
// current page and listed.
TEST_F(UiGlueLinks, ListManagersAddRunsTheFrameDialogAndAddsTheFrame) {
    services.OnDialog(132, [](FakeDialogCtx& ctx) {
        int before = ctx.ItemCount(SPRITEMGR_ID_LIST);
        ctx.Click(SPRITEMGR_ID_ADD);
        ASSERT_EQ(ctx.ItemCount(SPRITEMGR_ID_LIST), before + 1);
        EXPECT_EQ(ctx.ItemText(SPRITEMGR_ID_LIST, before).rfind("fresh", 0), 0u);
    });
    services.OnDialog(135, [](FakeDialogCtx& ctx) {
        ctx.Type(INFO_NAME, "fresh");
        ctx.Type(INFO_LEFT, "40");
        ctx.PressOk();
    });
    FormHub([](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_FRAMES); });
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{137, 132, 135}));
    KESTRO_FRAME_EDIT* made = init->FindFrame("fresh");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 40 * ONE);
}

// 137 -> 136 -> "增加组合变换" -> 141 as a picker, where a transition and a state are made and
// chosen: the page then starts that transition.
TEST_F(UiGlueLinks, PagesDialogPicksATransitionFromTheTransitionsDialog) {
    services.OnDialog(136, [](FakeDialogCtx& ctx) {
        ctx.Select(PAGES_LIST, 1);
        ctx.Click(PAGES_ADD_TRANSITY);
        EXPECT_EQ(ctx.At(PAGES_TRANSITIES).items, (std::vector<std::string>{"move: to open"}));
        ctx.PressCancel();
    });
    services.OnDialog(141, [](FakeDialogCtx& ctx) {
        ctx.Type(TRANSITY_ID_NEWNAME, "move");
        ctx.Click(TRANSITY_ID_ADD);
        ctx.Type(TRANSITY_ID_NEWSTATE, "open");
        ctx.Click(TRANSITY_ID_ADDSTATE);
        ctx.Select(TRANSITY_ID_STATES, 0);
        ctx.PressOk();
    });
    FormHub([](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_PAGES); });
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{137, 136, 141}));
    ASSERT_EQ(clickPage->transitions.size(), 1u);
    EXPECT_STREQ(clickPage->transitions[0].name, "move");
    EXPECT_STREQ(clickPage->transitions[0].toState, "open");
}

// The model's requests through the dialogs' host: a double-click opens the hubs, the animation
// object's dialog answers, and the list manager's graphics ADD runs the add-graphic dialog.
TEST_F(UiGlueLinks, TheDialogHostAnswersTheModel) {
    CDialogEditHost dialogs;
    dialogs.SetOuter(Edit_Host());
    Edit_SetHost(&dialogs);
    PrepareAndDraw();
    services.OnDialog(EDIT_DLG_FRAMEHUB,
                      [](FakeDialogCtx& ctx) { EXPECT_EQ(ctx.title, "编辑slider"); });
    EXPECT_EQ(form->OnEdit(102, 22), 1);
    EXPECT_EQ(form->OnEdit(395, 295), 1);
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{138, 137}));

    services.OnDialog(139, [](FakeDialogCtx& ctx) { ctx.PressOk(); });
    EXPECT_EQ(Edit_Host()->EditAnimationObjectDialog(plainObject), EDIT_IDOK);
    EXPECT_EQ(Edit_Host()->EditAnimationObjectDialog(plainObject), EDIT_IDCANCEL);

    services.dialogsRun.clear();
    services.OnDialog(132, [](FakeDialogCtx& ctx) {
        ctx.Click(SPRITEMGR_ID_ADD);
        EXPECT_EQ(ctx.At(SPRITEMGR_ID_LIST).items, (std::vector<std::string>{"drawn"}));
    });
    services.OnDialog(133, [](FakeDialogCtx& ctx) {
        ctx.Type(ADDGITEM_ID_PATH, std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf");
        ctx.Type(ADDGITEM_ID_NAME, "drawn");
        ctx.PressOk();
    });
    FormHub([](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_GRAPHICS); });
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{137, 132, 133}));
    EXPECT_EQ(form->graphicsItems.used, 1);
    Edit_SetHost(&host);
}

} // namespace
