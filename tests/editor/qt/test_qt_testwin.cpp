// The test window on the offscreen platform: it opens over the running editor on an exported
// form, a click on its button runs the page the click triggers, it can be resized and shows its
// surface as far as it reaches, and it closes cleanly, leaving surface slot 1 free and the canvas
// as it was.
#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "../testwin_forms.h"
#include "core/library.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "started_frame.h"
#include "editor/qt/test_window.h"
#include "editor/ui/widgets/edit_context.h"
#include "kestro/matrix.h"

namespace {

// What the editor keeps while a test window runs.
struct CanvasState {
    std::vector<uint8_t> pixels;
    int64_t eye[3] = {0, 0, 0};
    int current = -1;
    QVXUI_APP* editApp = nullptr;
    QVX_Graphics* surface = nullptr;

    explicit CanvasState(CKESTROEDITView& view) {
        const CMFC_GRAPHICS& p = view.presenter;
        pixels.assign(p.Pixels(), p.Pixels() + static_cast<size_t>(p.Pitch()) * p.Height());
        KESTRO_Get3DLookat(&eye[0], &eye[1], &eye[2]);
        current = KESTRO_GetCurrentAppIndex();
        editApp = KESTRO_GetApp(1);
        surface = KESTRO_GetSurface(0);
    }
    bool operator==(const CanvasState& o) const {
        return pixels == o.pixels && std::memcmp(eye, o.eye, sizeof eye) == 0 &&
               current == o.current && editApp == o.editApp && surface == o.surface;
    }
};

class QtTestWindowTest : public QtStartedFrame {
protected:
    void SetUp() override {
        QtStartedFrame::SetUp();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 3; i++) View().OnTimer(EDIT_CANVAS_TIMER);
    }

    // Runs the test window on the form through the installed runner; step acts on the open
    // window and must close it.
    bool Run(const testwin::Bytes& form, const std::function<void(QtTestWindow&)>& step) {
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QtTestWindow*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no test window";
                return;
            }
            step(*window);
        });
        return Edit_RunTestWindow(form.data(), form.size());
    }
};

} // namespace

TEST_F(QtTestWindowTest, AClickOnTheButtonRunsItsPageAndTheWindowClosesCleanly) {
    testwin::Bytes form = testwin::ClickForm();
    CanvasState before(View());
    int64_t canvasTicks = View().tickCount;
    bool exposed = false, shownBefore = true, shownAfter = false, onSlotOne = false;
    QString title;
    QRgb belowOrigin = 0, aboveOrigin = 0;
    bool ran = Run(form, [&](QtTestWindow& w) {
        exposed = QTest::qWaitForWindowExposed(&w);
        title = w.windowTitle();
        onSlotOne = KESTRO_GetSurface(EDIT_TEST_SLOT) == w.Logic().presenter.Surface();
        for (int i = 0; i < 3; i++) w.Logic().Tick();
        // The surface lies 50 pixels down in the window; above it, the window's own colour.
        QImage shot = w.grab().toImage();
        belowOrigin = shot.pixel(300, 60) & 0xFFFFFF;
        aboveOrigin = shot.pixel(300, 10) & 0xFFFFFF;
        shownBefore = w.Logic().root->GetChildFrame("shown") != nullptr;
        // "btn" lies at (20, 20) on the surface, 50 pixels lower in the window.
        QTest::mouseMove(&w, QPoint(40, 80));
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(40, 80));
        for (int i = 0; i < 3; i++) w.Logic().Tick();
        shownAfter = w.Logic().root->GetChildFrame("shown") != nullptr;
        QApplication::processEvents();
        w.close();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(exposed);
    EXPECT_EQ(title, QStringLiteral("测试界面"));
    EXPECT_TRUE(onSlotOne);
    EXPECT_EQ(belowOrigin, 0x879DA8u); // the test window's clear colour
    EXPECT_NE(aboveOrigin, 0x879DA8u);
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), nullptr);
    // The canvas stood still while the window was open and is as it was.
    EXPECT_EQ(View().tickCount, canvasTicks);
    EXPECT_TRUE(CanvasState(View()) == before);
    View().OnTimer(EDIT_CANVAS_TIMER);
    EXPECT_EQ(View().tickCount, canvasTicks + 1);
}

TEST_F(QtTestWindowTest, EscapeClosesTheWindowAndATakenSlotOpensNone) {
    testwin::Bytes form = testwin::ClickForm();
    bool exposed = false;
    bool ran = Run(form, [&](QtTestWindow& w) {
        exposed = QTest::qWaitForWindowExposed(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(exposed);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), nullptr);

    CMFC_GRAPHICS other;
    ASSERT_TRUE(other.Create(8, 8, EDIT_TEST_SLOT));
    EXPECT_FALSE(Edit_RunTestWindow(form.data(), form.size()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), other.Surface());
}

TEST_F(QtTestWindowTest, TheWindowIsResizableAndShowsTheSurfaceAsFarAsItReaches) {
    testwin::Bytes form = testwin::ClickForm();
    Qt::WindowFlags flags;
    bool maximized = false, fixed = true;
    QSize normal, available;
    struct Shown {
        QSize window, shot;
        QRgb inside, beyond;
    };
    std::vector<Shown> shown;
    bool ran = Run(form, [&](QtTestWindow& w) {
        flags = w.windowFlags();
        maximized = w.isMaximized();
        normal = w.normalGeometry().size();
        available = w.screen()->availableSize();
        fixed = w.minimumSize() == w.maximumSize();
        w.showNormal();
        // Narrower than the surface, then wider and taller than it.
        for (QSize size : {QSize(700, 400), QSize(1600, 1000)}) {
            w.resize(size);
            QApplication::processEvents();
            w.Logic().Tick();
            QImage shot = w.grab().toImage();
            QPoint corner(std::min(size.width(), 1400) - 1, std::min(size.height(), 850) - 1);
            QPoint past(std::min(size.width() - 1, 1500), std::min(size.height() - 1, 900));
            shown.push_back({w.size(), shot.size(), shot.pixel(corner) & 0xFFFFFF,
                             shot.pixel(past) & 0xFFFFFF});
        }
        w.close();
    });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(fixed);
    EXPECT_TRUE(maximized);
    // Restored, or where the platform cannot maximise, the window holds the surface from its
    // origin (0, 50) as far as the screen allows.
    EXPECT_EQ(normal, QSize(1400, 850).boundedTo(available));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].window, QSize(700, 400));
    EXPECT_EQ(shown[0].shot, QSize(700, 400));
    EXPECT_EQ(shown[0].inside, 0x879DA8u) << "the surface reaches the window's corner";
    EXPECT_EQ(shown[1].window, QSize(1600, 1000));
    EXPECT_EQ(shown[1].inside, 0x879DA8u) << "the surface's own corner";
    EXPECT_NE(shown[1].beyond, 0x879DA8u) << "beyond the surface, the window's colour";
}
