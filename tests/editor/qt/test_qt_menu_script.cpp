// The scripted run of scripts/run on the offscreen platform: a form added from the in-canvas
// menu, saved, cleared, opened again, exported and cleared, its dialogs answered by script; then
// a form built with the toolbox, the property and layer panels, run in the test window, and the
// skin and layout modes visited.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "editor/qt/app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/script_run.h"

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
}
