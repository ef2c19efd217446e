// The view answers the model's host: messages through the services, the panels through the
// menu, the tool reset through the work area, the settings from the view.
#include <gtest/gtest.h>

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/menu/menu_panels.h"
#include "fake_services.h"
#include "ui_view_fixture.h"

namespace {

TEST_F(UiViewTest, TheModelsHostIsTheViewWhileTheCanvasRuns) {
    FakeServices services;
    KESTRO_EditHost* host = Edit_Host();
    // The fixture's view is expected to have installed its own modelHost as the model's host, so
    // every Edit_ call below lands in the view.
    ASSERT_EQ(host, &view->modelHost);

    Edit_ShowMessage("%s %d", "count", 3);
    // The fake answers the next question with 2, which Edit_AskOkCancel reports as false. The
    // second question has nothing queued for it and is expected to come back true.
    services.messageAnswers.push_back(2);
    EXPECT_FALSE(Edit_AskOkCancel("sure?"));
    EXPECT_TRUE(Edit_AskOkCancel("again?"));
    // The format "%s %d" with "count" and 3 arrives as "count 3". Both questions follow it in the
    // order they were asked.
    EXPECT_EQ(services.messages, (std::vector<std::string>{"count 3", "sure?", "again?"}));

    // On the fixture's surface the work area spans x 320..1400 and y 74..800, so 1080 by 726
    // pixels.
    VX_RECT_INT r = host->WorkAreaRect(Surface());
    EXPECT_EQ(r.left, 320);
    EXPECT_EQ(r.top, 74);
    EXPECT_EQ(r.right, 1400);
    EXPECT_EQ(r.bottom, 800);
    EXPECT_TRUE(host->ShowBorders());
    // Each command flips its host flag: borders start on and go off, snapping starts off and goes
    // on.
    view->OnCommand(ID_SHOW_BORDERS);
    EXPECT_FALSE(host->ShowBorders());
    EXPECT_FALSE(host->SnapEnabled());
    view->OnCommand(ID_SNAP_TO_FRAMES);
    EXPECT_TRUE(host->SnapEnabled());

    KESTRO_BFRAME_EDIT* form = view->workArea->AddForm(0, "form", 0, 0, 100, 100, 100);
    KESTRO_FRAME_EDIT* frame =
        form->GetSubfun(0)->AddFrame(1, 0, "box", 0, 0, 20, 20, 100, nullptr, 0);
    auto* object = new QVXUI_AFRAME_EDIT;
    ASSERT_NE(frame->AddCustomFrame(0, "boxai", 0, 0, 20, 20, 100, object, -1), nullptr);
    // An animation object brings up the EDIT_PANEL_AFRAME panel. A null frame item still brings up
    // the frame-item panel.
    host->ShowProperties(object, 0);
    EXPECT_STREQ(Menu()->CurrentPanel()->idName, EDIT_PANEL_AFRAME);
    host->ShowFrameItemProperties(nullptr);
    EXPECT_STREQ(Menu()->CurrentPanel()->idName, EDIT_PANEL_FRAMEITEM);

    CTransformFrame_ET* tool = view->TransformTool();
    tool->selected = frame;
    host->ResetEditTool();
    EXPECT_EQ(tool->selected, nullptr);

    // The double-click dialogs: the form and frame hubs (cancelled by the fake).
    uint32_t editSkin = 0, frozen = 0;
    // The form and the frame each take their own dialog, and the fake cancels both.
    EXPECT_EQ(host->EditFormDialog(form, &editSkin, &frozen), EDIT_IDCANCEL);
    EXPECT_EQ(host->EditFrameDialog(frame, &editSkin, &frozen), EDIT_IDCANCEL);
    // The fake records the dialog IDs in the order run: the form's first, then the frame's.
    EXPECT_EQ(services.dialogsRun, (std::vector<int>{137, 138}));

    // Destroying the view has to take its host out of use, or Edit_Host would keep returning a
    // pointer into the freed view.
    view.reset();
    EXPECT_NE(Edit_Host(), host) << "the quiet default once the view is gone";
}

} // namespace
