// The scripted run of scripts/run on the offscreen platform: a form added from the in-canvas
// menu, saved, cleared, opened again, exported and cleared, its dialogs answered by script; then
// a form built with the toolbox, the property and layer panels, run in the test window, and the
// skin and layout modes visited; then a skin made from a PNG and a layout library, both exported
// and used by the form in a second test window.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/qt/app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/script_run.h"

namespace {

// Pixels within a few steps of a colour.
int CountNear(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++) {
            QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 6 &&
                std::abs(c.green() - colour.green()) <= 6 &&
                std::abs(c.blue() - colour.blue()) <= 6)
                n++;
        }
    return n;
}

} // namespace

TEST(QtScriptRun, AddsSavesOpensExportsAndClearsAFormFromTheMenu) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CKESTROEDITApp app;
    QString error;
    ASSERT_TRUE(app.InitInstance({}, &error)) << error.toStdString();
    app.MainFrame()->showNormal();
    app.MainFrame()->resize(app.MainFrame()->sizeHint());

    CEditScript script(app.MainFrame(), dir.path());
    Edit_AddStandardSteps(script);
    script.Start();
    QApplication::exec();
    EXPECT_FALSE(script.Failed()) << script.Log().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(script.Saved().size(), 7);
    EXPECT_TRUE(QFile::exists(dir.filePath("files/demo.qvxwork")));
    EXPECT_TRUE(QFile::exists(dir.filePath("files/demo.kz")));
    EXPECT_TRUE(script.Log().contains(QStringLiteral("dialog 130")));
    // The test window was open, and pictured, while the form ran in it.
    bool testWindow = false;
    for (const QString& path : script.Saved())
        testWindow = testWindow || path.endsWith(QStringLiteral("test-window.png"));
    EXPECT_TRUE(testWindow);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The skin and the layout library were exported from their panels.
    EXPECT_TRUE(QFile::exists(dir.filePath("files/demo.qvxskinex")));
    EXPECT_TRUE(QFile::exists(dir.filePath("files/demo.qvxlayout")));
    EXPECT_TRUE(script.Log().contains(QStringLiteral("dialog 133")));
    // The second test window shows the skin's picture: its red quarter is on the form.
    QString shot;
    for (const QString& path : script.Saved())
        if (path.endsWith(QStringLiteral("test-window-skin-layout.png"))) shot = path;
    ASSERT_FALSE(shot.isEmpty());
    QImage picture(shot);
    EXPECT_GT(CountNear(picture, QColor(220, 40, 40)), 100);
    // The layout's text control shows inside the frame bound to the layout, below the skin.
    EXPECT_GT(CountNear(picture.copy(0, 250, picture.width(), 200), QColor(0, 0, 0)), 20);
}
