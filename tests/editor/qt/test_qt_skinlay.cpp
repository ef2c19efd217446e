// The skin and layout dialogs' canvases in Qt on the offscreen platform, beside the editor's own
// canvas: each opens on surface slot 1, ticks while shown, draws what the dialog shows, takes
// the pointer through real window events and gives slot 1 back when it closes. Run as dialogs,
// both open maximised in windows that can be resized, and their canvas follows the window.
// Engine headers first: Qt's keyword macros would rename their members.
#include "../files_form.h"

#include <QApplication>
#include <QDialog>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "../fake_services.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/work_file.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/dialog_canvas_widget.h"
#include "editor/qt/dialog_renderer.h"
#include "editor/qt/main_frame.h"
#include "started_frame.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/widgets/edit_context.h"

namespace {

class QtSkinLay : public QtStartedFrame {
protected:
    FakeServices services;

    // The canvas widget in a window of its own, shown; the dialog's canvas must be open.
    static QtDialogCanvas* Host(QDialog& window, CEditDialog& dialog) {
        // Edit_QtCanvasArea gives no widget to a dialog whose spec asks for no canvas of its own,
        // so a null result fails here and the caller stops on its ASSERT.
        auto* canvas = dynamic_cast<QtDialogCanvas*>(Edit_QtCanvasArea(dialog, &window));
        EXPECT_NE(canvas, nullptr);
        if (!canvas) return nullptr;
        // Sizing the window to the canvas's size hint keeps the whole canvas inside it, so
        // snapshots and mouse points map to canvas pixels; waiting for exposure makes sure the
        // offscreen window is really shown before events reach it.
        window.resize(canvas->sizeHint());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return canvas;
    }
    // QImage::pixel returns 0xAARRGGBB; masking drops alpha so expectations compare plain 0xRRGGBB
    // colours.
    static uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
};

} // namespace

TEST_F(QtSkinLay, SkinDialogCanvasOpensTicksDrawsAndClosesOnSlotOne) {
    SKINEDIT* skin = App()->skinManager.AddSkin("ui");
    skin->AddGraphic(edfiles::PngGraphic("sheet", 60, 40));
    skin->AddRect("knob", 10, 30, 20, 50, 0);

    // OnInit must run before Host, because Host needs the dialog's canvas already open on slot 1;
    // slot 0 must stay the editor's own presenter surface meanwhile.
    CSkinEditDlg dlg(&App()->skinManager);
    FakeDialogCtx ctx(dlg);
    dlg.OnInit(ctx);
    ASSERT_NE(KESTRO_GetSurface(1), nullptr);
    EXPECT_EQ(KESTRO_GetSurface(0), View().presenter.Surface());

    QDialog window;
    QtDialogCanvas* canvas = Host(window, dlg);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sizeHint(), QSize(1200, 800));
    EXPECT_TRUE(canvas->IsTicking());
    // One explicit Tick draws a frame, so the snapshot holds the picture, the rectangle's outline
    // and the clear colour where nothing is drawn.
    canvas->Tick();
    QImage shot = canvas->Snapshot();
    EXPECT_EQ(Rgb(shot, 5, 3), 0x050364u) << "the picture's pixel (5, 3)";
    EXPECT_EQ(Rgb(shot, 35, 10), 0xFF0000u) << "the rectangle's outline";
    EXPECT_EQ(Rgb(shot, 300, 300), 0xC7F7ACu) << "the clear colour";

    // A left drag on the rectangle through window events moves it.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 20));
    // The press-to-release offset is (4, 3), and the rectangle ends with left 24 and top 13, so it
    // moved by exactly that offset; the name field shows the picked rectangle.
    QTest::mouseMove(canvas, QPoint(34, 23));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(34, 23));
    EXPECT_EQ(ctx.Text(IDC_SKIN_RECT_NAME), "knob");
    EXPECT_EQ(skin->rects[0].left, 24);
    EXPECT_EQ(skin->rects[0].top, 13);

    // Hiding the window stops the ticking before Cancel closes the dialog; after closing, slot 1
    // is empty and the snapshot is null.
    window.hide();
    EXPECT_FALSE(canvas->IsTicking());
    ctx.PressCancel();
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr) << "slot 1 is free again";
    EXPECT_TRUE(canvas->Snapshot().isNull());
    // Tick is called on the closed canvas and the editor's timer fires once, after which slot 0
    // must still be the editor's surface.
    canvas->Tick();
    View().OnTimer(EDIT_CANVAS_TIMER);
    EXPECT_EQ(KESTRO_GetSurface(0), View().presenter.Surface());
}

TEST_F(QtSkinLay, LayoutDialogCanvasOpensTicksDrawsAndClosesOnSlotOne) {
    // The form is built, saved to a work-file buffer and deleted; its bytes are copied into a heap
    // array and handed to the layout set as layout "main", which the dialog then opens.
    auto* form = new KESTRO_BFRAME_EDIT;
    form->InitBFrame(form, nullptr, View().presenter.Surface(), 0);
    form->SetIdname("main");
    form->SetFrameSize(200, 100);
    form->AddInitSubfun()->AddFrame(1, 0, "button", 10, 5, 40, 20, 100, nullptr, 0);
    KESTRO_MEMBUF buf;
    Edit_SaveWorkForm(form, &buf);
    delete form;
    QVXUI_LAYOUTMGR* library = App()->AddLayoutSet("lib");
    auto* bytes = new uint8_t[buf.used];
    std::copy(buf.data, buf.data + buf.used, bytes);
    library->AddLayout(bytes, static_cast<int>(buf.used), "main");

    CLayoutDlg dlg(App());
    FakeDialogCtx ctx(dlg);
    dlg.OnInit(ctx);
    ASSERT_NE(KESTRO_GetSurface(1), nullptr);
    ASSERT_NE(dlg.CurrentContainer(), nullptr);

    QDialog window;
    QtDialogCanvas* canvas = Host(window, dlg);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsTicking());
    canvas->Tick();
    EXPECT_FALSE(canvas->Snapshot().isNull());

    // A right drag pans the shown form.
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(canvas, QPoint(40, 30));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(40, 30));
    // The right drag ran from (10, 10) to (40, 30), an offset of (30, 20), and the shown
    // container's translation reads exactly x 30 and y 20.
    double x = 0, y = 0, z = 0;
    dlg.CurrentContainer()->GetTrans(x, y, z);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 20);
    canvas->Tick();

    window.hide();
    ctx.PressCancel();
    EXPECT_EQ(KESTRO_GetSurface(1), nullptr);
    EXPECT_TRUE(canvas->Snapshot().isNull());
    View().OnTimer(EDIT_CANVAS_TIMER);
}

// A dialog with a default spec does not draw its own canvas, so no canvas area is made for it.
TEST(QtCanvasArea, OnlyDialogsThatDrawTheirOwnCanvasGetOne) {
    struct Plain : CEditDialog {
        EditDialogSpec Spec() const override { return EditDialogSpec(); }
    } plain;
    QWidget parent;
    EXPECT_EQ(Edit_QtCanvasArea(plain, &parent), nullptr);
}

TEST_F(QtSkinLay, EditorsOpenMaximisedAndTheirCanvasFollowsTheWindow) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CEditDialog>()> make;
    };
    const Case cases[] = {
        {"skin", [&] { return std::make_unique<CSkinEditDlg>(&App()->skinManager); }},
        {"layout", [&] { return std::make_unique<CLayoutDlg>(App()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CEditDialog> logic = c.make();
        QtEditDialog window(*logic, frame.get());
        Qt::WindowFlags flags;
        bool maximized = false, fixed = true;
        std::vector<QRect> canvasAt, windowAt;
        std::vector<QRgb> inside, beyond;
        // A zero-delay timer runs this once window.Run() has entered its event loop, so flags and
        // maximised state are read as Run shows the window; PressCancel ends that loop and Run
        // returns EDIT_DLG_CANCEL.
        QTimer::singleShot(0, &window, [&] {
            flags = window.windowFlags();
            maximized = window.isMaximized();
            fixed = window.minimumSize() == window.maximumSize();
            QtDialogCanvas* canvas = nullptr;
            // The window's children are scanned for the dialog canvas; if more than one matched,
            // the last would be kept.
            for (QWidget* child : window.findChildren<QWidget*>())
                if (auto* found = dynamic_cast<QtDialogCanvas*>(child)) canvas = found;
            // Restoring from maximised lets the following resizes take effect.
            window.showNormal();
            // Narrower and shorter than the canvas, then larger than it.
            for (QSize size : {QSize(1000, 700), QSize(1700, 1200)}) {
                window.resize(size);
                QApplication::processEvents();
                windowAt.push_back(window.rect());
                if (!canvas) continue;
                canvasAt.push_back(canvas->geometry());
                canvas->Tick();
                QImage shot = canvas->grab().toImage();
                // The last pixel inside both the grab and the 1200 by 800 canvas: (999, 699) for
                // the 1000 by 700 window, (1199, 799) for the 1700 by 1200 one.
                QPoint last(std::min(shot.width(), 1200) - 1, std::min(shot.height(), 800) - 1);
                inside.push_back(Rgb(shot, last.x(), last.y()));
                // Only the wider grab reaches x 1250, past the canvas; the narrower one records 0,
                // so just beyond[1] is checked below.
                beyond.push_back(shot.width() > 1250 ? Rgb(shot, 1250, 10) : 0);
            }
            window.PressCancel();
        });
        EXPECT_EQ(window.Run(), EDIT_DLG_CANCEL);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(fixed);
        EXPECT_TRUE(maximized);
        ASSERT_EQ(canvasAt.size(), 2u);
        for (size_t i = 0; i < canvasAt.size(); i++) {
            // At both sizes the canvas's bottom-right corner matches the window's, so the canvas
            // follows the window as it is resized.
            EXPECT_EQ(canvasAt[i].bottomRight(), windowAt[i].bottomRight()) << i;
            EXPECT_EQ(inside[i], 0xC7F7ACu) << "the clear colour, as far as the window reaches";
        }
        EXPECT_NE(beyond[1], 0xC7F7ACu) << "beyond the canvas, the window's colour";
        // Each dialog gives slot 1 back when its window closes, before the next case opens one.
        EXPECT_EQ(KESTRO_GetSurface(1), nullptr);
    }
}
