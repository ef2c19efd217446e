// The Qt front end on the offscreen platform: key numbers, the main window with its canvas,
// input through real window events, and the start with a command-line file.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/qt/app.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/key_map.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/qt_services.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_host.h"
#include "started_frame.h"
#include "editor/ui/widgets/edit_context.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/widgets/property_frame.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "kestro/input.h"
#include "kestro/message.h"
#include "tests/special_files.h"

namespace {

// A container on the root's focus path that records the texts it is given.
class TextProbe : public KESTRO_BFRAME {
public:
    std::vector<std::u16string> texts;
    std::vector<int> keys;
    void GetInfoFromSender(void* source) override {
        auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
        if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record)) texts.push_back(ime->text);
        if (auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record)) keys.push_back(key->key);
    }
};

class QtShellTest : public QtStartedFrame {
protected:
    void SetUp() override {
        QtStartedFrame::SetUp();
        if (HasFatalFailure()) return;
        Canvas()->setFocus();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; i++) View().OnTimer(EDIT_CANVAS_TIMER);
        QApplication::processEvents();
    }
};

} // namespace

TEST(QtKeys, QtKeysMapToVirtualKeyNumbers) {
    struct Case {
        int qt;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
        {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},  {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46},   {Qt::Key_0, 48},        {Qt::Key_9, 57},      {Qt::Key_A, 65},
        {Qt::Key_V, 86},        {Qt::Key_Z, 90},        {Qt::Key_F1, 112},    {Qt::Key_F6, 117},
        {Qt::Key_Eacute, 0},    {Qt::Key_MediaPlay, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit_QtVirtualKey(c.qt), c.vk) << c.qt;
}

TEST(QtKeys, KeyPressesCarryOneCharacterWithoutCtrl) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        bool isChar;
        char16_t ch;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", true, u'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", true, u'A'},
        {Qt::Key_Space, Qt::NoModifier, " ", true, u' '}, // the filter drops it
        {Qt::Key_V, Qt::ControlModifier, "\x16", false, 0},
        {Qt::Key_Left, Qt::NoModifier, "", false, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
        EDIT_INPUT_MSG msg;
        EXPECT_EQ(Edit_QtCharMessage(event, &msg), c.isChar) << c.key;
        if (c.isChar) {
            EXPECT_EQ(msg.kind, EDIT_INPUT_MSG::CHAR);
            EXPECT_EQ(msg.ch, c.ch);
        }
    }
}

// The canvas ticks while the main window is active and stands still while another window is.
// Offscreen nothing makes the main window active again when that window closes: with no window
// active it goes on ticking.
TEST_F(QtShellTest, TheCanvasTicksOnlyWhileTheMainWindowIsActive) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    auto ticked = [this] {
        const int64_t before = View().tickCount;
        View().OnTimer(EDIT_CANVAS_TIMER);
        return View().tickCount > before;
    };
    EXPECT_TRUE(ticked());
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(ticked());
    other.hide();
    QApplication::processEvents();
    EXPECT_TRUE(ticked());
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(ticked());
}

TEST_F(QtShellTest, WindowShowsTheEngineBufferAndAClickReachesAWidget) {
    // The window wraps the presenter's pixels: no copy.
    EXPECT_EQ(Canvas()->CanvasImage().constBits(), View().presenter.Pixels());
    CMainMenu_Edit* menu = View().FindMainMenu();
    ASSERT_NE(menu, nullptr);
    auto* box = new CMaCheckBox;
    ASSERT_NE(View().root->AddCustomFrame(0, "check", 400, 200, 160, 24, 100, box, -1), nullptr);
    box->Build(menu->GetCheckBoxSkin(), menu->GetCheckSkin(), u"选项");
    Ticks(3);
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(410, 210));
    Ticks(40); // the mark fades in over 500 ms of ticks
    EXPECT_EQ(box->GetCheck(), 1);

    QImage shown = Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& canvas = Canvas()->CanvasImage();
    int w = std::min(shown.width(), canvas.width()), h = std::min(shown.height(), canvas.height());
    ASSERT_GT(w, 560);
    ASSERT_GT(h, 224);
    int differ = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if ((shown.pixel(x, y) & 0xFFFFFF) != (canvas.pixel(x, y) & 0xFFFFFF)) differ++;
    if (differ) {
        shown.save(KESTRO_TEST_OUT "/qt_window.png");
        canvas.save(KESTRO_TEST_OUT "/qt_canvas.png");
    }
    EXPECT_EQ(differ, 0);
    // The mark is drawn: the check skin's blue inside the box.
    EXPECT_EQ(canvas.pixel(410, 212) & 0xFFFFFF, 0x3C6EC8u);
}

TEST_F(QtShellTest, KeysTextInputMethodAndPasteReachTheFocusPath) {
    auto* probe = new TextProbe;
    ASSERT_NE(View().root->AddCustomFrame(0, "probe", 10, 10, 50, 20, 100, probe, -1), nullptr);
    KESTRO_HL_SetFocusFrame(View().root, probe);

    QTest::keyClick(Canvas(), Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(Canvas(), Qt::Key_Space, Qt::NoModifier);
    QTest::keyClick(Canvas(), Qt::Key_Left, Qt::NoModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴"));
    QTest::keyClick(Canvas(), Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(Canvas(), &commit);

    EXPECT_EQ(probe->texts, (std::vector<std::u16string>{u"a", u"粘贴", u"中文"}));
    // Ctrl+V is the window's paste accelerator: it pastes through the filter, but its V is no
    // key of the canvas.
    EXPECT_EQ(probe->keys, (std::vector<int>{65, 32, 37, 17}));
}

TEST_F(QtShellTest, ToolbarCommandsAndStatusLine) {
    QAction* dirty = frame->Command(ID_SHOW_DIRTY_RECTS);
    ASSERT_NE(dirty, nullptr);
    EXPECT_TRUE(dirty->isCheckable());
    EXPECT_FALSE(dirty->isChecked());
    dirty->trigger();
    EXPECT_TRUE(dirty->isChecked());
    EXPECT_EQ(View().showDirtyRects, 1);
    EXPECT_TRUE(frame->Command(ID_SHOW_BORDERS)->isChecked());
    // Every command of the menu is enabled.
    for (int id : {32775, 32776, 32777, 32778, 32779, 32781, 32782})
        EXPECT_TRUE(frame->Command(id)->isEnabled()) << id;
    frame->UpdateStatus();
    EXPECT_TRUE(frame->StatusLine().startsWith("x:")) << frame->StatusLine().toStdString();
    EXPECT_TRUE(frame->StatusLine().endsWith("scale:1.000000"));
}

TEST(QtApp, CommandLineFileAndRecentFiles) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CRecentFileList recent;
    QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("kestro"))
        .clear();

    {
        CKESTROEDITApp app;
        QString error;
        EXPECT_FALSE(app.InitInstance({dir.filePath("missing.qvxwork")}, &error));
        EXPECT_TRUE(error.contains("missing.qvxwork"));
    }
    QStringList paths;
    for (int i = 0; i < 5; i++) {
        QString path = dir.filePath(QStringLiteral("f%1.qvxwork").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        paths << path;
    }
    {
        CKESTROEDITApp app;
        QString error;
        ASSERT_TRUE(app.InitInstance({paths[0]}, &error)) << error.toStdString();
        EXPECT_EQ(app.Document().title, "f0.qvxwork");
        EXPECT_TRUE(app.MainFrame()->windowTitle().startsWith("f0.qvxwork"));
    }
    for (int i = 1; i < 5; i++) recent.Add(paths[i]);
    recent.Add(paths[2]); // moves to the front
    EXPECT_EQ(recent.Files(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));

    CKESTROEDITDoc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.title, QStringLiteral("kestro编辑器"));
}

// The document takes only a regular file: /dev/zero, a named pipe (whose open would wait for a
// writer) and a folder are refused at once, and the title stays.
TEST(QtApp, ADocumentPathThatNamesNoRegularFileIsRefusedAtOnce) {
    special::Files files;
    ASSERT_TRUE(files.Ready());
    CKESTROEDITDoc doc;
    doc.OnNewDocument();
    for (const special::Files::Path& p : files.NotRegular()) {
        SCOPED_TRACE(p.what);
        special::Watchdog watchdog(std::string("the document's open of ") + p.what);
        EXPECT_FALSE(doc.OnOpenDocument(QString::fromStdString(p.path)));
        EXPECT_EQ(doc.title, QStringLiteral("kestro编辑器"));
    }
}

// Once the editor has started, Qt's own message-box buttons and file-dialog labels read in
// Chinese, as the editor's texts beside them do.
TEST(QtApp, QtsOwnDialogsReadInChineseOnceStarted) {
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << "Qt's Chinese translations are not installed (no "
                     << catalogue.toStdString() << ")";
    QStandardPaths::setTestModeEnabled(true);
    CKESTROEDITApp app;
    QString error;
    ASSERT_TRUE(app.InitInstance({}, &error)) << error.toStdString();

    // The editor's message box, and the file dialog's question before it replaces a file.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("kestro"), QStringLiteral("text"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(files.labelText(QFileDialog::LookIn), QStringLiteral("查找范围："));
    EXPECT_EQ(files.labelText(QFileDialog::Accept), QStringLiteral("保存(&S)"));
}

namespace {

// Counts the form dialogs the model asks for.
class FormDialogs : public KESTRO_EditHost {
public:
    std::vector<std::string> forms;
    int EditFormDialog(KESTRO_BFRAME_EDIT* f, uint32_t*, uint32_t*) override {
        forms.push_back(f->idName);
        return EDIT_IDCANCEL;
    }
};

} // namespace

TEST_F(QtShellTest, ADoubleClickOnTheCanvasOpensTheFormsDialog) {
    KESTRO_BFRAME_EDIT* form = View().workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
    ASSERT_NE(form, nullptr);
    Ticks(2);
    FormDialogs dialogs;
    Edit_SetHost(&dialogs);
    QTest::mouseDClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(340 + 150, 94 + 100));
    Edit_SetHost(&View().modelHost);
    EXPECT_EQ(dialogs.forms, std::vector<std::string>{"form"});
}

namespace {

// The question a close asks, answered by a click on one of its buttons; its text and the
// buttons' texts are kept.
struct CloseQuestion {
    QString text;
    QStringList buttons;
    bool asked = false;

    void AnswerNextWith(QWidget* owner, QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, owner, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked = true;
            text = box->text();
            for (QAbstractButton* b : box->buttons()) buttons << b->text();
            box->button(answer)->click();
        });
    }
};

} // namespace

TEST_F(QtShellTest, ClosingTheWindowAfterAnEditAsksAndNoKeepsItOpen) {
    QtEditServices services(frame.get());
    KESTRO_EditHost* outer = View().modelHost.Outer();
    View().modelHost.SetOuter(&services);
    KESTRO_BFRAME_EDIT* form = View().workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
    ASSERT_NE(form, nullptr);
    Ticks(2);

    // The form dragged on the canvas (the work area starts at (320, 74)).
    const int64_t x0 = form->x;
    QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
    Ticks(1);
    for (int step = 1; step <= 3; step++) {
        QTest::mouseMove(Canvas(), QPoint(400 + 10 * step, 150 + 5 * step));
        Ticks(1);
    }
    QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(430, 165));
    Ticks(2);
    ASSERT_NE(form->x, x0) << "the drag moved the form";

    CloseQuestion no;
    no.AnswerNextWith(frame.get(), QMessageBox::No);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(no.asked);
    EXPECT_EQ(no.text, QStringLiteral("以下窗体的修改尚未保存: form\n是否放弃这些修改?"));
    EXPECT_EQ(no.buttons.size(), 2);
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("是")));
    EXPECT_TRUE(no.buttons.contains(QStringLiteral("否")));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(View().workArea->FindForm("form"), form);
    EXPECT_NE(form->x, x0);

    CloseQuestion yes;
    yes.AnswerNextWith(frame.get(), QMessageBox::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(yes.asked);
    EXPECT_FALSE(frame->isVisible());
    View().modelHost.SetOuter(outer);
}

// A value typed into a panel box goes in when the box loses the focus: closing the window at
// once commits it first, and asks about it.
TEST_F(QtShellTest, ClosingTheWindowRightAfterTypingIntoAPanelBoxAsksAndNoKeepsTheValue) {
    QtEditServices services(frame.get());
    KESTRO_EditHost* outer = View().modelHost.Outer();
    View().modelHost.SetOuter(&services);
    KESTRO_BFRAME_EDIT* form = View().workArea->AddForm(0, "form", 20, 20, 300, 200, 100);
    ASSERT_NE(form, nullptr);
    Ticks(2);

    // The form chosen on the canvas shows in the frame panel; its x row is typed into.
    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
    Ticks(2);
    auto* panel =
        dynamic_cast<KESTRO_PropertyFrame*>(View().FindMainMenu()->GetChildFrame(EDIT_PANEL_FRAME));
    ASSERT_NE(panel, nullptr);
    KESTRO_PropertyItem* row = panel->FindRow(FP_X);
    ASSERT_NE(row, nullptr);
    const VX_POINT_FIXED& corner = row->Value()->corners[0];
    QTest::mouseClick(
        Canvas(), Qt::LeftButton, Qt::NoModifier,
        QPoint(static_cast<int>(corner.x >> 16) + 130, static_cast<int>(corner.y >> 16) + 12));
    Ticks(1);
    for (int i = 0; i < 12; i++) QTest::keyClick(Canvas(), Qt::Key_Backspace);
    QTest::keyClicks(Canvas(), QStringLiteral("77"));
    ASSERT_STREQ(row->GetText(), "77");
    ASSERT_EQ(form->x, 20 * 65536) << "nothing committed while the box has the focus";

    CloseQuestion no;
    no.AnswerNextWith(frame.get(), QMessageBox::No);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(no.asked);
    EXPECT_EQ(no.text, QStringLiteral("以下窗体的修改尚未保存: form\n是否放弃这些修改?"));
    EXPECT_TRUE(frame->isVisible());
    Ticks(3);
    EXPECT_EQ(View().workArea->FindForm("form"), form);
    EXPECT_EQ(form->x, 77 * 65536);
    EXPECT_STREQ(row->GetText(), "77");

    CloseQuestion yes;
    yes.AnswerNextWith(frame.get(), QMessageBox::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(yes.asked);
    View().modelHost.SetOuter(outer);
}
