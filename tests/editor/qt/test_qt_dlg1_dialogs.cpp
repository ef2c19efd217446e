// The Qt dialog renderer and services on the offscreen platform: every control kind is built
// under its id, user input reaches the dialog's logic, OK is refused while the logic refuses it,
// and modal runs end from timers as a user's clicks would end them.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/qt/dialog_renderer.h"
#include "editor/qt/qt_services.h"
#include "editor/ui/dialogs/basic_info_dlg.h"

namespace {

// Dialog logic whose spec holds one control of every kind; it records the ids the user changes or
// clicks, counts cancels, and keeps what OK read from field 10.
class EveryKindDialog : public CEditDialog {
public:
    std::vector<int> changes, commands;
    int cancels = 0;
    // Stays empty until OnOk runs; afterwards it holds field 10's number, or nothing when the text
    // is not a number.
    std::optional<int> taken;

    EditDialogSpec Spec() const override {
        EditDialogSpec spec;
        spec.templateId = 901;
        spec.title = "每种控件";
        spec.w = 200;
        spec.h = 150;
        // Each entry is id, kind, text, then x, y, width and height in the spec's units, which the
        // renderer scales with PixelsX and PixelsY, plus optional flags; EDIT_CTL_GROUP on 13
        // makes 13 and 14 one radio group.
        spec.controls = {
            {-1, EditCtl::Label, "数字", 5, 5, 30, 8},
            {10, EditCtl::EditText, "7", 40, 5, 50, 12},
            {11, EditCtl::EditMulti, "", 100, 5, 90, 30},
            {12, EditCtl::Check, "check", 5, 20, 40, 10},
            {13, EditCtl::Radio, "a", 5, 32, 30, 10, EDIT_CTL_GROUP},
            {14, EditCtl::Radio, "b", 40, 32, 30, 10},
            {15, EditCtl::ComboList, "", 5, 45, 60, 80},
            {16, EditCtl::ComboEdit, "typed", 70, 45, 60, 80},
            {17, EditCtl::ListBox, "", 5, 62, 60, 40},
            {18, EditCtl::Button, "end", 70, 62, 40, 14},
            {19, EditCtl::Group, "group", 120, 60, 70, 50},
            {20, EditCtl::CanvasArea, "", 125, 70, 60, 30},
            {21, EditCtl::EditText, "", 5, 105, 40, 12, EDIT_CTL_DISABLED | EDIT_CTL_NUMBER},
            {22, EditCtl::Label, "hidden", 50, 105, 40, 8, EDIT_CTL_HIDDEN},
            {EDIT_ID_OK, EditCtl::Button, "OK", 90, 130, 50, 14},
            {EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 145, 130, 50, 14},
        };
        return spec;
    }
    // Fills both lists with three entries, selects "one" in the combo and "two" in the list, and
    // checks radio 14, so the tests start from a known state.
    void OnInit(CEditDialogCtx& ctx) override {
        // The logic's own changes are not the user's: none of them reaches OnChange.
        for (const char* item : {"zero", "one", "two"}) {
            ctx.ItemAdd(15, item);
            ctx.ItemAdd(17, item);
        }
        ctx.SetSel(15, 1);
        ctx.SetSel(17, 2);
        ctx.SetText(11, "multi");
        ctx.SetCheck(14, true);
    }
    void OnChange(int id, CEditDialogCtx& ctx) override {
        changes.push_back(id);
        (void)ctx;
    }
    void OnCommand(int id, CEditDialogCtx& ctx) override {
        commands.push_back(id);
        // Button 18 ends the modal run with the OK answer from inside a command handler.
        if (id == 18) ctx.End(EDIT_DLG_OK);
    }
    // Returning false refuses OK and keeps the dialog open, so "abc" is refused and "42" is taken.
    bool OnOk(CEditDialogCtx& ctx) override {
        taken = ctx.Int(10);
        return taken.has_value();
    }
    // Counts every way the run ends as Cancel: the close box and the Cancel button each add one.
    void OnCancel(CEditDialogCtx&) override { cancels++; }
};

TEST(QtDlg1Renderer, EveryKindIsBuiltUnderItsId) {
    EveryKindDialog logic;
    QtEditDialog d(logic);
    d.Init();
    EXPECT_EQ(d.windowTitle(), QString("每种控件"));
    EXPECT_EQ(d.size(), QSize(d.PixelsX(200), d.PixelsY(150)));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(d.Control(10)));
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(d.Control(11)));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(12)));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.Control(13)));
    auto* combo = qobject_cast<QComboBox*>(d.Control(15));
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    auto* editCombo = qobject_cast<QComboBox*>(d.Control(16));
    ASSERT_TRUE(editCombo);
    EXPECT_TRUE(editCombo->isEditable());
    EXPECT_TRUE(qobject_cast<QListWidget*>(d.Control(17)));
    EXPECT_TRUE(qobject_cast<QPushButton*>(d.Control(18)));
    EXPECT_TRUE(qobject_cast<QGroupBox*>(d.Control(19)));
    EXPECT_TRUE(d.Control(20));
    // The label has id -1 and is never registered, so it and the unused id 99 both give no
    // control.
    EXPECT_EQ(d.Control(-1), nullptr);
    EXPECT_EQ(d.Control(99), nullptr);
    EXPECT_EQ(d.Control(10)->geometry(),
              QRect(d.PixelsX(40), d.PixelsY(5), d.PixelsX(50), d.PixelsY(12)));
    EXPECT_FALSE(d.IsEnabled(21));
    EXPECT_TRUE(d.IsEnabled(10));
    // Only the OK button is checked as the default button.
    EXPECT_TRUE(qobject_cast<QPushButton*>(d.Control(EDIT_ID_OK))->isDefault());

    // What the logic set is what it reads back, and none of it counted as the user's.
    EXPECT_EQ(d.Text(10), "7");
    EXPECT_EQ(d.Text(11), "multi");
    EXPECT_EQ(d.Text(16), "typed");
    EXPECT_EQ(d.Sel(15), 1);
    EXPECT_EQ(d.Text(15), "one");
    EXPECT_EQ(d.Sel(17), 2);
    EXPECT_EQ(d.ItemCount(17), 3);
    EXPECT_EQ(d.ItemText(17, 0), "zero");
    // An index past the last entry reads as an empty string rather than failing.
    EXPECT_EQ(d.ItemText(17, 5), "");
    EXPECT_TRUE(d.Check(14));
    EXPECT_FALSE(d.Check(13));
    EXPECT_TRUE(logic.changes.empty());
    // Removing entry 0 moves the rest down, so "one" becomes entry 0.
    d.ItemRemove(17, 0);
    EXPECT_EQ(d.ItemText(17, 0), "one");
    d.ItemsClear(15);
    // A cleared combo has no selection, which reads as -1.
    EXPECT_EQ(d.Sel(15), -1);
    EXPECT_TRUE(logic.changes.empty());
}

TEST(QtDlg1Renderer, UserInputReachesTheLogic) {
    EveryKindDialog logic;
    QtEditDialog d(logic);
    d.Init();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    QTest::keyClicks(d.Control(10), "3");
    QTest::keyClicks(d.Control(11), "x");
    qobject_cast<QComboBox*>(d.Control(15))->setCurrentIndex(2);
    qobject_cast<QListWidget*>(d.Control(17))->setCurrentRow(0);
    d.Select(16, 0);
    // Each user edit reports its id once, in the order made; Select counts as the user's, while
    // SetSel in OnInit did not.
    EXPECT_EQ(logic.changes, (std::vector<int>{10, 11, 15, 17, 16}));
    EXPECT_EQ(d.Text(10), "73");

    // Clicking a check box or radio reports a command, not a change.
    d.Click(12);
    d.Click(13);
    EXPECT_TRUE(d.Check(12));
    EXPECT_TRUE(d.Check(13));
    EXPECT_FALSE(d.Check(14)); // radios of a group exclude each other
    EXPECT_EQ(logic.commands, (std::vector<int>{12, 13}));

    // A digits-only field takes no letters.
    d.Enable(21, true);
    QTest::keyClicks(d.Control(21), "a1b2");
    EXPECT_EQ(d.Text(21), "12");
}

// A list's chosen entry is the one its buttons act on: a press beside the entries or a Ctrl-click
// on the chosen one leaves it chosen and shown so; a press on another entry chooses that one, and
// the logic can still clear the choice.
TEST(QtDlg1Renderer, AListKeepsItsChoiceAgainstAPressBesideItsEntries) {
    EveryKindDialog logic;
    QtEditDialog d(logic);
    d.Init();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* list = qobject_cast<QListWidget*>(d.Control(17));
    ASSERT_TRUE(list);
    auto chosen = [list] {
        const QList<QListWidgetItem*> items = list->selectedItems();
        // The row of the single selected entry; otherwise minus the count minus one, so none gives
        // -1 and two give -3, never a real row.
        return items.size() == 1 ? list->row(items[0]) : -static_cast<int>(items.size()) - 1;
    };
    const QRect last = list->visualItemRect(list->item(2));
    // Ten pixels below the last entry, a point the assertion checks lies on no entry.
    const QPoint beside(last.center().x(), last.bottom() + 10);
    ASSERT_FALSE(list->indexAt(beside).isValid());
    ASSERT_EQ(chosen(), 2);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(d.Sel(17), 2);
    EXPECT_EQ(chosen(), 2);
    // A Ctrl-click on the chosen entry must not clear the choice or report a change.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, last.center());
    EXPECT_EQ(d.Sel(17), 2);
    EXPECT_EQ(chosen(), 2);
    EXPECT_TRUE(logic.changes.empty());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(d.Sel(17), 0);
    EXPECT_EQ(chosen(), 0);
    // Only the press on a different entry reaches OnChange.
    EXPECT_EQ(logic.changes, std::vector<int>{17});

    // The logic may still clear the choice with -1, which the view shows as nothing selected.
    d.SetSel(17, -1);
    EXPECT_EQ(d.Sel(17), -1);
    EXPECT_EQ(chosen(), -1);
}

TEST(QtDlg1Renderer, OkIsRefusedWhileTheLogicRefusesIt) {
    EveryKindDialog logic;
    QtEditDialog d(logic);
    bool stayedOpen = false;
    // A zero-delay timer fires only once Run's modal loop is running, so the lambda acts on the
    // shown dialog.
    QTimer::singleShot(0, &d, [&] {
        d.Type(10, "abc");
        d.PressOk();
        // After the refused OK the dialog is still visible and has no answer yet, 0.
        stayedOpen = d.isVisible() && d.Answer() == 0;
        d.Type(10, "42");
        QTest::mouseClick(d.Control(EDIT_ID_OK), Qt::LeftButton);
    });
    EXPECT_EQ(d.Run(), EDIT_DLG_OK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(logic.taken, 42);
    EXPECT_EQ(logic.cancels, 0);
}

TEST(QtDlg1Renderer, HandlersAndTheCloseBoxEndTheModalRun) {
    EveryKindDialog ended;
    QtEditDialog byHandler(ended);
    QTimer::singleShot(0, &byHandler, [&] { byHandler.Click(18); });
    EXPECT_EQ(byHandler.Run(), EDIT_DLG_OK);
    EXPECT_EQ(ended.commands, (std::vector<int>{18}));

    EveryKindDialog closed;
    QtEditDialog byCloseBox(closed);
    // Closing the window ends the run as Cancel and calls OnCancel once.
    QTimer::singleShot(0, &byCloseBox, [&] { byCloseBox.close(); });
    EXPECT_EQ(byCloseBox.Run(), EDIT_DLG_CANCEL);
    EXPECT_EQ(closed.cancels, 1);

    EveryKindDialog cancelled;
    QtEditDialog byCancel(cancelled);
    QTimer::singleShot(0, &byCancel, [&] { byCancel.Click(EDIT_ID_CANCEL); });
    EXPECT_EQ(byCancel.Run(), EDIT_DLG_CANCEL);
    EXPECT_EQ(cancelled.cancels, 1);
}

TEST(QtDlg1Services, FileFiltersInQtsForm) {
    struct Case {
        const char* mfc;
        const char* qt;
    };
    // Each filter in "name|patterns|" pairs becomes "name (patterns)"; pairs join with ";;",
    // semicolons between patterns become spaces, a trailing bar adds nothing and an empty filter
    // stays empty.
    const Case cases[] = {
        {"eani文件(*.eani)|*.eani", "eani文件 (*.eani)"},
        {"SWF文件(*.swf)|*.swf|PNG文件(*.png)|*.png|", "SWF文件 (*.swf);;PNG文件 (*.png)"},
        {"work|*.qvxwork|", "work (*.qvxwork)"},
        {"images|*.png;*.bmp|", "images (*.png *.bmp)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit_QtFileFilter(c.mfc), QString(c.qt)) << c.mfc;
}

TEST(QtDlg1Services, ModalRunsThroughTheRendererAndScripts) {
    auto services = std::make_unique<QtEditServices>();
    // With the services as host, each dialog's DoModal runs through them; the host is cleared at
    // the end so later tests do not reach these services.
    Edit_SetHost(services.get());
    // A real modal run, answered by a timer as a person would answer it.
    CBFRAME_BASICINFO_DLG dlg;
    QTimer::singleShot(0, [] {
        // During the modal run the active modal widget is the renderer's dialog; the field is
        // cleared first so only "5" remains.
        auto* d = dynamic_cast<QtEditDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        qobject_cast<QLineEdit*>(d->Control(IDC_BASIC_LEFT))->clear();
        QTest::keyClicks(d->Control(IDC_BASIC_LEFT), "5");
        d->PressOk();
    });
    EXPECT_EQ(dlg.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(dlg.left, 5);
    EXPECT_EQ(dlg.width, 5 + 245); // the right edge

    // Script mode: nothing is shown, scripts answer, messages are recorded.
    services->SetScripted(true);
    // The first press is refused for "x", the second accepts "10".
    services->OnDialog(EDIT_DLG_BASICINFO, [](QtEditDialog& d) {
        d.Type(IDC_BASIC_TOP, "x");
        d.PressOk();
        d.Type(IDC_BASIC_TOP, "10");
        d.PressOk();
    });
    CBFRAME_BASICINFO_DLG scripted;
    EXPECT_EQ(scripted.DoModal(), EDIT_DLG_OK);
    EXPECT_EQ(scripted.height, 10 + 330);
    EXPECT_EQ(services->Messages().size(), 1u);
    CBFRAME_BASICINFO_DLG unscripted;
    // The script answers a single run: the next run of the same dialog finds none and ends as
    // Cancel, yet both runs are listed.
    EXPECT_EQ(unscripted.DoModal(), EDIT_DLG_CANCEL);
    EXPECT_EQ(services->DialogsRun(), (std::vector<int>{EDIT_DLG_BASICINFO, EDIT_DLG_BASICINFO}));
    // The queued 2 answers the first asking message; with the queue empty the next answers 1.
    services->QueueAnswer(2);
    EXPECT_EQ(services->Message("?", true), 2);
    EXPECT_EQ(services->Message("?", true), 1);
    std::string path;
    // With no path queued, opening a file fails; a queued save path is what SaveFile returns.
    EXPECT_FALSE(services->OpenFile("a|*.a|", &path));
    services->QueueSavePath("/tmp/x.eani");
    EXPECT_TRUE(services->SaveFile("a|*.a|", "", &path));
    EXPECT_EQ(path, "/tmp/x.eani");
    services->SetScripted(false);
    Edit_SetHost(nullptr);
}

} // namespace
