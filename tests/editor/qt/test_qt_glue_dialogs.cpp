// Every dialog of the editor opened once through the Qt renderer on a small form, on the
// offscreen platform: each control of its table is built under its id, and the dialog closes
// from a timer as a user's close would end it. The skin and layout dialogs show their own canvas
// at the canvas area's corner, ticking while open and stopped once closed.
// Engine headers first: Qt's keyword macros would rename their members.
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../fake_services.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/dialog_canvas_widget.h"
#include "editor/qt/dialog_renderer.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/qt_services.h"
#include "started_frame.h"
#include "editor/ui/widgets/canvas_dialog.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/frame_info_dlg.h"
#include "editor/ui/dialogs/frame_item_info_dlg.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/dialogs/ltrb_dlg.h"
#include "editor/ui/dialogs/save_form_dlg.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/subfun_info_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "editor/ui/widgets/edit_context.h"

namespace {

// Builds a 200 by 100 form named main on the presenter's surface, with one frame named button in
// its first subfun, for the dialogs that need a form or a frame to edit.
class QtGlueDialogs : public QtStartedFrame {
protected:
    // Its messages must still be empty at the end of the first test, so no dialog may report
    // anything while it is opened and cancelled.
    FakeServices services;
    KESTRO_BFRAME_EDIT* form = nullptr;
    // Points into form, so TearDown deletes only form.
    KESTRO_FRAME_EDIT* button = nullptr;

    void SetUp() override {
        QtStartedFrame::SetUp();
        // A fatal failure in the base set-up stops here, before anything is built on the view's
        // surface; TearDown still runs, and deleting the null form does nothing.
        if (HasFatalFailure()) return;
        form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, View().presenter.Surface(), 0);
        form->SetIdname("main");
        form->SetFrameSize(200, 100);
        button = form->AddInitSubfun()->AddFrame(2, 0, "button", 10, 5, 40, 20, 100, nullptr, 0);
        // A null frame ends SetUp with a fatal failure, so the test body does not run.
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        // Deleted before the base fixture's TearDown, the reverse of SetUp's order.
        delete form;
        QtStartedFrame::TearDown();
    }
};

// Builds the dialog and lets the optional setUp fill its fields before it is used as a plain
// CEditDialog, so the loop treats every dialog type alike; D must derive from CEditDialog.
template <class D> std::unique_ptr<CEditDialog> Make(std::function<void(D&)> setUp = nullptr) {
    auto dialog = std::make_unique<D>();
    if (setUp) setUp(*dialog);
    return dialog;
}

} // namespace

TEST_F(QtGlueDialogs, EveryDialogOpensWithItsControlsAndCloses) {
    struct Case {
        int templateId;
        std::function<std::unique_ptr<CEditDialog>()> make;
    };
    // Each factory makes a fresh dialog, and the ones that need it read form and button by
    // reference.
    const Case cases[] = {
        {130, [] { return Make<CBFRAME_BASICINFO_DLG>(); }},
        {132,
         [&] {
             // The sprite manager lists the children of the form's first subfun, in frames mode.
             return Make<CSpriteMgrDlg>([&](CSpriteMgrDlg& d) {
                 d.list = &form->GetSubfun(0)->children;
                 d.owner = form;
                 d.form = form;
                 d.mode = SPRITEMGR_FRAMES;
             });
         }},
        {133, [&] { return Make<CAddGItemDlg>([&](CAddGItemDlg& d) { d.owner = form; }); }},
        {134,
         [&] {
             return Make<CFrameItemInfo>(
                 [&](CFrameItemInfo& d) { d.graphics = &form->graphicsItems; });
         }},
        {135, [&] { return Make<CFrameInfoDlg>([&](CFrameInfoDlg& d) { d.form = form; }); }},
        {136, [&] { return Make<CSubFunInfoDlg>([&](CSubFunInfoDlg& d) { d.form = form; }); }},
        {137, [&] { return Make<CBFRAMEEDITDLG>([&](CBFRAMEEDITDLG& d) { d.form = form; }); }},
        {138, [&] { return Make<CFrameEditDlg>([&](CFrameEditDlg& d) { d.frame = button; }); }},
        {139,
         [&] {
             return Make<CAnimationEditDlg>([&](CAnimationEditDlg& d) {
                 d.form = form;
                 // Names the frame that SetUp added.
                 d.frameName = "button";
             });
         }},
        {140,
         [&] {
             return Make<CSaveBFrameEditDlg>([&](CSaveBFrameEditDlg& d) { d.container = form; });
         }},
        {141, [&] { return Make<CTransityEditDlg>([&](CTransityEditDlg& d) { d.form = form; }); }},
        {142,
         [&] { return Make<CAddTransityState>([&](CAddTransityState& d) { d.form = form; }); }},
        {144, [] { return Make<CLTRBDlg>(); }},
        {145, [&] { return std::make_unique<CSkinEditDlg>(&App()->skinManager); }},
        {146, [&] { return std::make_unique<CLayoutDlg>(App()); }},
        {147, [] { return Make<CCopyDlg>(); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CEditDialog> logic = c.make();
        // The spec is copied once, so the timer's checks and the expected id use the same table.
        const EditDialogSpec spec = logic->Spec();
        EXPECT_EQ(spec.templateId, c.templateId);
        // Declared after logic, so the Qt dialog is destroyed first and never outlives the logic
        // it wraps.
        QtEditDialog dialog(*logic, frame.get());
        bool checked = false;
        // A zero timer fires once Run's event loop is going, so the checks see the dialog while it
        // is shown. With the dialog as context, the timer is dropped if the dialog goes first.
        QTimer::singleShot(0, &dialog, [&] {
            checked = true;
            EXPECT_TRUE(dialog.isVisible()) << c.templateId;
            for (const EditControlSpec& control : spec.controls) {
                // A control with id -1 has no widget to look up.
                if (control.id == -1) continue;
                EXPECT_NE(dialog.Control(control.id), nullptr)
                    << c.templateId << " control " << control.id;
                // Only a canvas area gets the position, size and ticking checks below.
                if (control.kind != EditCtl::CanvasArea) continue;
                auto* canvas = dynamic_cast<QtDialogCanvas*>(dialog.Control(control.id));
                EXPECT_NE(canvas, nullptr) << c.templateId;
                if (!canvas) continue;
                // The canvas shows its pixels from the area's corner and, in the maximised
                // window, reaches the window's edges.
                EXPECT_TRUE(spec.maximized) << c.templateId;
                // The area's x and y are in dialog units, so they are converted to pixels before
                // they are compared.
                EXPECT_EQ(canvas->pos(),
                          QPoint(dialog.PixelsX(control.x), dialog.PixelsY(control.y)));
                EXPECT_EQ(canvas->geometry().bottomRight(), dialog.rect().bottomRight());
                EXPECT_EQ(canvas->sizeHint(), QSize(EDIT_DLG_CANVAS_W, EDIT_DLG_CANVAS_H));
                EXPECT_TRUE(canvas->IsTicking()) << c.templateId;
                EXPECT_TRUE(dialog.rect().contains(canvas->geometry())) << c.templateId;
            }
            // Ends Run with EDIT_DLG_CANCEL, as a user's close would.
            dialog.PressCancel();
        });
        EXPECT_EQ(dialog.Run(), EDIT_DLG_CANCEL) << c.templateId;
        // Proves the checks ran inside Run, not after it returned.
        EXPECT_TRUE(checked) << c.templateId;
        // Once Run has returned, every canvas left among the children must have stopped ticking.
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            auto* canvas = dynamic_cast<QtDialogCanvas*>(child);
            if (canvas) {
                EXPECT_FALSE(canvas->IsTicking()) << c.templateId;
            }
        }
    }
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr) << "the canvas dialogs gave slot 1 back";
}

// The view's commands run the skin and layout dialogs through the Qt services, with their canvas.
TEST_F(QtGlueDialogs, TheViewsCommandsOpenTheCanvasDialogs) {
    QtEditServices qtServices(frame.get());
    View().modelHost.SetOuter(&qtServices);
    for (int command : {ID_EDIT_SKINS, ID_EDIT_LAYOUTS}) {
        bool seen = false;
        // The dialog does not exist yet, so the frame is the timer's context; the check runs from
        // inside the modal loop that the command starts.
        QTimer::singleShot(0, frame.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = dynamic_cast<QtEditDialog*>(modal);
            EXPECT_NE(dialog, nullptr) << command;
            if (!dialog) {
                // Closing any other modal window still lets the command return instead of blocking
                // the test.
                if (modal) modal->close();
                return;
            }
            seen = true;
            QtDialogCanvas* canvas = nullptr;
            for (QWidget* child : dialog->findChildren<QWidget*>())
                if (!canvas) canvas = dynamic_cast<QtDialogCanvas*>(child);
            EXPECT_NE(canvas, nullptr) << command;
            EXPECT_TRUE(canvas && canvas->IsTicking()) << command;
            // Surface slot 1 is taken while the canvas dialog is open and must be free again once
            // it closes.
            EXPECT_NE(KESTRO_GetSurface(1), nullptr) << command;
            dialog->PressCancel();
        });
        View().OnCommand(command);
        EXPECT_TRUE(seen) << command;
        EXPECT_EQ(KESTRO_GetSurface(1), nullptr) << command;
    }
    View().modelHost.SetOuter(&services);
}
