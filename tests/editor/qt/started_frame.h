// The editor's main window shown on the offscreen platform with its canvas started: the base of
// the Qt tests that need the running editor. Include it after the engine's headers: Qt's
// keyword macros would rename their members.
#pragma once

#include "editor/model/app_edit.h"

#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/ui/widgets/edit_context.h"
#include "editor/ui/view/view.h"

class QtStartedFrame : public ::testing::Test {
protected:
    std::unique_ptr<CMainFrame> frame;

    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        frame = std::make_unique<CMainFrame>();
        View().SetExeFolder(KESTRO_EDITOR_RESOURCES "/");
        frame->resize(frame->sizeHint());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(frame->Canvas()->Start(Edit_DefaultFontPath()));
    }
    void TearDown() override { frame.reset(); }

    QtCanvasWidget* Canvas() { return frame->Canvas(); }
    CKESTROEDITView& View() { return Canvas()->View(); }
    QVXUI_APP_EDIT* App() { return dynamic_cast<QVXUI_APP_EDIT*>(View().editApp.get()); }
};
