// The main window's framework commands on the offscreen platform, in the started program: About,
// New, Open, the print commands, the standard accelerators (which run their commands and never
// reach the canvas as keys), the status bar's lock panes, and the window's size.
// Engine headers first: Qt's keyword macros would rename their members.
#include "editor/model/bframe_edit.h"
#include "kestro/input.h"
#include "kestro/message.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/qt/accelerators.h"
#include "editor/qt/app.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/dialog_renderer.h"
#include "editor/qt/lock_state.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/qt_services.h"
#include "editor/ui/dialogs/about_dlg.h"
#include "editor/model/edit_host.h"
#include "editor/ui/view/view.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"

namespace {

// A container on the root's focus path that records the keys and texts it is given.
class KeyProbe : public KESTRO_BFRAME {
public:
    std::vector<int> keys;
    std::vector<std::u16string> texts;
    void GetInfoFromSender(void* source) override {
        auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
        if (auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record)) keys.push_back(key->key);
        if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record)) texts.push_back(ime->text);
    }
};

class FakeLocks : public CEditLockSource {
public:
    EditLockState state;
    bool known = true;
    bool Read(EditLockState* out) override {
        *out = state;
        return known;
    }
};

// The program started on no file, its services in script mode, its window active.
class QtFramework : public ::testing::Test {
protected:
    std::unique_ptr<CKESTROEDITApp> app;
    QtEditServices* services = nullptr;
    QTemporaryDir dir;

    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir.isValid());
        // The recent files of this test alone: the tests run as processes side by side.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        app = std::make_unique<CKESTROEDITApp>();
        QString error;
        ASSERT_TRUE(app->InitInstance({}, &error)) << error.toStdString();
        services = Edit_QtServices();
        ASSERT_NE(services, nullptr);
        services->SetScripted(true);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        Canvas()->setFocus();
    }
    void TearDown() override {
        app.reset();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    CMainFrame* Frame() { return app->MainFrame(); }
    QtCanvasWidget* Canvas() { return Frame()->Canvas(); }
    CKESTROEDITView& View() { return Canvas()->View(); }
    void Run(int command) { Frame()->Command(command)->trigger(); }

    QString MakeFile(const QString& name) {
        QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    std::vector<uint8_t> CanvasPixels() {
        const CMFC_GRAPHICS& p = View().presenter;
        return std::vector<uint8_t>(p.Pixels(), p.Pixels() + size_t(p.Pitch()) * p.Height());
    }
};

// The pages of a PDF file: its page objects.
int PdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

} // namespace

TEST_F(QtFramework, AboutShowsOnlyTheIconUnderAnEmptyTitle) {
    QString title = QStringLiteral("unset");
    bool iconShown = false, windowIcon = false;
    services->OnDialog(100, [&](QtEditDialog& d) {
        title = d.windowTitle();
        auto* icon = qobject_cast<QLabel*>(d.Control(ABOUT_ID_ICON));
        iconShown = icon && !icon->pixmap().isNull();
        windowIcon = !d.windowIcon().isNull();
        d.PressCancel();
    });
    Run(ID_APP_ABOUT);
    EXPECT_EQ(services->DialogsRun(), std::vector<int>{100});
    EXPECT_TRUE(title.isEmpty()) << title.toStdString();
    EXPECT_TRUE(iconShown);
    EXPECT_TRUE(windowIcon);
    // The icon made at build time, at each of its sizes, on the program's windows.
    QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int size : {16, 32, 48, 64}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(Frame()->windowIcon().isNull());
    // The command has no menu entry: the menu bar stays one popup.
    ASSERT_EQ(Frame()->menuBar()->actions().size(), 1);
    EXPECT_EQ(Frame()->menuBar()->actions()[0]->text(), QStringLiteral("编辑"));
}

TEST_F(QtFramework, NewSetsTheTitleAndLeavesTheCanvasAlone) {
    services->QueueOpenPath(MakeFile(QStringLiteral("open.qvxwork")).toStdString());
    Run(ID_FILE_OPEN);
    ASSERT_EQ(app->Document().title, QStringLiteral("open.qvxwork"));
    KESTRO_BFRAME_EDIT* form = View().workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 3; i++) View().OnTimer(EDIT_CANVAS_TIMER);
    std::vector<uint8_t> before = CanvasPixels();

    Run(ID_FILE_NEW);
    EXPECT_EQ(app->Document().title, QStringLiteral("kestro编辑器"));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("kestro编辑器 - kestro"));
    View().OnTimer(EDIT_CANVAS_TIMER);
    EXPECT_EQ(CanvasPixels(), before);
    EXPECT_EQ(View().workArea->GetCurrentContainer()->GetChildFrame("form"), form);
}

TEST_F(QtFramework, OpenTakesTheChosenFileAsTheCommandLineDoes) {
    QString first = MakeFile(QStringLiteral("first.qvxwork"));
    QString second = MakeFile(QStringLiteral("second.qvxwork"));
    struct Step {
        QString chosen; // empty: the dialog is cancelled
        QString title;
        QStringList recent;
        size_t messages;
    };
    const QString missing = dir.filePath(QStringLiteral("missing.qvxwork"));
    const Step steps[] = {
        {first, "first.qvxwork", {first}, 0},
        {second, "second.qvxwork", {second, first}, 0},
        {QString(), "second.qvxwork", {second, first}, 0},
        // A file that does not open changes nothing and says so.
        {missing, "second.qvxwork", {second, first}, 1},
    };
    for (const Step& s : steps) {
        if (!s.chosen.isEmpty()) services->QueueOpenPath(s.chosen.toStdString());
        Run(ID_FILE_OPEN);
        EXPECT_EQ(app->Document().title, s.title) << s.chosen.toStdString();
        EXPECT_EQ(Frame()->windowTitle(), s.title + QStringLiteral(" - kestro"));
        EXPECT_EQ(app->RecentFiles().Files(), s.recent) << s.chosen.toStdString();
        EXPECT_EQ(services->Messages().size(), s.messages) << s.chosen.toStdString();
    }
    ASSERT_EQ(services->Messages().size(), 1u);
    EXPECT_NE(services->Messages()[0].find("missing.qvxwork"), std::string::npos);
}

TEST_F(QtFramework, PrintingMakesOneEmptyPage) {
    QPrinter& printer = Frame()->Printing().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);

    // Print: the print dialog, accepted.
    QString printed = dir.filePath(QStringLiteral("print.pdf"));
    printer.setOutputFileName(printed);
    bool printDialog = false;
    services->QueueQtDialog([&](QDialog& d) {
        printDialog = qobject_cast<QPrintDialog*>(&d) != nullptr;
        // Shown, as the user sees it: the dialog takes the printer's settings when shown.
        d.show();
        d.accept();
        return d.result();
    });
    Run(ID_FILE_PRINT);
    EXPECT_TRUE(printDialog);
    EXPECT_EQ(PdfPages(printed), 1);

    // Cancelled, it prints nothing.
    QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
    printer.setOutputFileName(cancelled);
    Run(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(cancelled));

    // Print without the dialog.
    QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    printer.setOutputFileName(direct);
    Run(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(PdfPages(direct), 1);

    // Print Setup and the preview show their dialogs.
    bool setupDialog = false, previewDialog = false;
    services->QueueQtDialog([&](QDialog& d) {
        setupDialog = qobject_cast<QPageSetupDialog*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    Run(ID_FILE_PRINT_SETUP);
    services->QueueQtDialog([&](QDialog& d) {
        previewDialog = d.inherits("QPrintPreviewDialog");
        return int(QDialog::Rejected);
    });
    Run(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(setupDialog);
    EXPECT_TRUE(previewDialog);
}

TEST_F(QtFramework, AcceleratorsRunTheirCommandsAndNeverReachTheCanvas) {
    auto* probe = new KeyProbe;
    ASSERT_NE(View().root->AddCustomFrame(0, "probe", 10, 10, 50, 20, 100, probe, -1), nullptr);
    KESTRO_HL_SetFocusFrame(View().root, probe);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int command;
    };
    const Case cases[] = {
        {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
        {Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
        {Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},
        {Qt::Key_P, Qt::ControlModifier, ID_FILE_PRINT},
        {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
        {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
        {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
    };
    const std::vector<int> modifierKeys = {16, 17, 18};
    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴"));
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.mods | c.key).toString().toStdString());
        std::map<int, int> runs;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int id : Edit_QtFrameworkCommands())
            spies.push_back(
                std::make_unique<QSignalSpy>(Frame()->Command(id), &QAction::triggered));
        probe->keys.clear();
        QTest::keyClick(Canvas(), c.key, c.mods);
        for (size_t i = 0; i < spies.size(); i++)
            if (spies[i]->count()) runs[Edit_QtFrameworkCommands()[i]] = spies[i]->count();
        EXPECT_EQ(runs, (std::map<int, int>{{c.command, 1}}));
        // Only the modifiers' own presses reach the canvas.
        for (int key : probe->keys)
            EXPECT_NE(std::find(modifierKeys.begin(), modifierKeys.end(), key), modifierKeys.end())
                << key;
    }
    // Ctrl+V still pastes into the focused frame through the filter; Shift+Insert does not.
    EXPECT_EQ(probe->texts, std::vector<std::u16string>{u"粘贴"});
    // What the accelerators ran: New's title; Open and Print asked and were cancelled.
    EXPECT_EQ(app->Document().title, QStringLiteral("kestro编辑器"));

    // Delete and Backspace are keys of the canvas.
    probe->keys.clear();
    QTest::keyClick(Canvas(), Qt::Key_Delete);
    QTest::keyClick(Canvas(), Qt::Key_Backspace);
    EXPECT_EQ(probe->keys, (std::vector<int>{46, 8}));
}

TEST_F(QtFramework, LockPanesShowTheLockStates) {
    // The offscreen platform reports no lock states: the panes stay empty.
    EXPECT_EQ(Edit_QtPlatformLockSource(), nullptr);
    Frame()->UpdateStatus();
    for (int pane = 1; pane <= 3; pane++) EXPECT_EQ(Frame()->PaneText(pane), QString()) << pane;

    struct Case {
        bool caps, num, scroll, known;
        const char* texts[3];
    };
    const Case cases[] = {
        {true, true, true, true, {"CAP", "NUM", "SCRL"}},
        {false, false, false, true, {"", "", ""}},
        {true, false, false, true, {"CAP", "", ""}},
        {false, true, false, true, {"", "NUM", ""}},
        {false, false, true, true, {"", "", "SCRL"}},
        {true, true, true, false, {"", "", ""}}, // a source that cannot read
    };
    auto owned = std::make_unique<FakeLocks>();
    FakeLocks* locks = owned.get();
    Frame()->SetLockSource(std::move(owned));
    for (const Case& c : cases) {
        locks->state = EditLockState{c.caps, c.num, c.scroll};
        locks->known = c.known;
        Frame()->UpdateStatus();
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(Frame()->PaneText(i + 1), QString::fromLatin1(c.texts[i]))
                << c.caps << c.num << c.scroll << c.known << " pane " << i + 1;
    }
    // The status line stays pane 0.
    EXPECT_TRUE(Frame()->PaneText(0).startsWith(QStringLiteral("x:")));
}

TEST_F(QtFramework, MainWindowOpensMaximisedOrAtTheCanvasSize) {
    EXPECT_TRUE(Frame()->isMaximized());
    // Restored, or where the platform cannot maximise, it holds the canvas as far as the screen
    // allows.
    QSize natural = Frame()->sizeHint().boundedTo(Frame()->screen()->availableSize());
    EXPECT_EQ(Frame()->normalGeometry().size(), natural);
}
