/*
 * Builds the editor's main window around one canvas widget. Each view command becomes an action
 * that calls the view's OnCommand and then re-reads every checkable action from the view.
 * Framework commands are window-level actions that look up a handler map when triggered; the print
 * commands go to the frame's own printing object. A 50 ms timer keeps the status line, the frame
 * rate and the lock panes current. A close goes ahead only when the view allows it.
 */
#include "editor/qt/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "editor/qt/accelerators.h"
#include "editor/qt/canvas_widget.h"
#include "editor/qt/test_window.h"

namespace {

// The lock panes' texts while on; each pane is as wide as its text.
const char* const kLockTexts[3] = {"CAP", "NUM", "SCRL"};

} // namespace

// The canvas must exist before the RefreshChecks call at the end of the constructor, which asks
// its view for every check state.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    canvas = new QtCanvasWidget(this);
    setCentralWidget(canvas);
    // The work area's test run opens its window through this.
    Edit_SetTestWindowRunner(Edit_QtRunTestWindow);

    // Created enabled, so every command of the menu is reachable.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑"));
    AddCommand(edit, 32775, "增加TRANSITY ET", "", false);
    AddCommand(edit, 32776, "显示脏矩形", "显示脏矩形", true);
    AddCommand(edit, 32777, "编辑皮肤", "皮肤", false);
    AddCommand(edit, 32778, "编辑布局", "布局", false);
    AddCommand(edit, 32779, "显示边线", "显示窗口客户区", true);
    AddCommand(edit, 32781, "显示辅助线", "显示辅助网格", true);
    AddCommand(edit, 32782, "窗口对齐", "窗口吸附", true);
    // Check states are read from the view again each time the menu opens, so a change made outside
    // these actions still shows.
    connect(edit, &QMenu::aboutToShow, this, [this] { RefreshChecks(); });

    QToolBar* tools = addToolBar(QStringLiteral("toolbar"));
    tools->setObjectName(QStringLiteral("toolbar"));
    // Only ids already added by AddCommand belong here; indexing the map with a missing id would
    // insert a null action.
    for (int id : {32776, 32779, 32781, 32782}) tools->addAction(commands[id]);

    AddFrameworkCommands();
    AddStatusPanes();
    // Set after the panes exist, because each status update writes the three lock panes; a null
    // source leaves them empty.
    locks = Edit_QtPlatformLockSource();

    auto* statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
    statusTimer->start(50);
    // The frame-rate window is measured from construction.
    rateClock.start();
    RefreshChecks();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!canvas->View().MayClose()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::AddCommand(QMenu* menu, int id, const char* text, const char* hint,
                            bool checkable) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setCheckable(checkable);
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
    // Qt flips a checkable action before this runs; RefreshChecks then replaces every check, this
    // one included, with the view's answer.
    connect(action, &QAction::triggered, this, [this, id] {
        canvas->View().OnCommand(id);
        RefreshChecks();
    });
    menu->addAction(action);
    // A repeated id would replace the earlier map entry, though the earlier action stays in the
    // menu.
    commands[id] = action;
}

// The framework's commands have no menu entry: they are the window's, reached by their
// accelerators and by id. Those with nothing to act on here keep no handler.
void CMainFrame::AddFrameworkCommands() {
    for (int id : Edit_QtFrameworkCommands()) {
        auto* action = new QAction(this);
        action->setShortcuts(Edit_QtAcceleratorKeys(id));
        connect(action, &QAction::triggered, this, [this, id] {
            // The handler is looked up at trigger time, so handlers set after construction take
            // effect. A missing id or an empty function does nothing.
            auto it = handlers.find(id);
            if (it != handlers.end() && it->second) it->second();
        });
        addAction(action);
        commands[id] = action;
    }
    SetCommandHandler(ID_FILE_PRINT_SETUP, [this] { printing.PageSetup(this); });
    SetCommandHandler(ID_FILE_PRINT, [this] { printing.Print(this); });
    SetCommandHandler(ID_FILE_PRINT_DIRECT, [this] { printing.PrintDirect(); });
    SetCommandHandler(ID_FILE_PRINT_PREVIEW, [this] { printing.Preview(this); });
}

void CMainFrame::AddStatusPanes() {
    panes[0] = new QLabel(this);
    statusBar()->addWidget(panes[0], 1);
    for (int i = 0; i < 3; i++) {
        auto* pane = new QLabel(this);
        pane->setAlignment(Qt::AlignCenter);
        // The width is reserved even while the pane is empty, so the bar does not shift when a
        // lock turns on.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(kLockTexts[i]) + 8);
        statusBar()->addPermanentWidget(pane);
        panes[i + 1] = pane;
    }
}

void CMainFrame::SetCommandHandler(int id, std::function<void()> handler) {
    handlers[id] = std::move(handler);
}

void CMainFrame::SetLockSource(std::unique_ptr<CEditLockSource> source) {
    locks = std::move(source);
    UpdateLockPanes();
}

void CMainFrame::UpdateLockPanes() {
    EditLockState state;
    // When there is no source or Read fails, all three panes are cleared whatever the state holds.
    bool known = locks && locks->Read(&state);
    const bool on[3] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; i++)
        panes[i + 1]->setText(known && on[i] ? QString::fromLatin1(kLockTexts[i]) : QString());
}

QAction* CMainFrame::Command(int id) const {
    auto it = commands.find(id);
    return it == commands.end() ? nullptr : it->second;
}

void CMainFrame::RefreshChecks() {
    for (auto& [id, action] : commands)
        if (action->isCheckable()) action->setChecked(canvas->View().IsCommandChecked(id));
}

QString CMainFrame::StatusLine() const {
    return panes[0]->text();
}

QString CMainFrame::PaneText(int pane) const {
    // An index outside 0..3 gives an empty string.
    return pane >= 0 && pane < 4 ? panes[pane]->text() : QString();
}

void CMainFrame::UpdateStatus() {
    CKESTROEDITView& view = canvas->View();
    qint64 elapsed = rateClock.elapsed();
    if (elapsed >= 1000) {
        // The rate is taken over at least one second. For example, 75 ticks in 1250 ms gives 75 *
        // 1000 / 1250 = 60.
        view.frameRate = static_cast<int>((view.tickCount - ticksAtClock) * 1000 / elapsed);
        ticksAtClock = view.tickCount;
        rateClock.restart();
    }
    std::string text;
    // When StatusText gives nothing, the line keeps its last text.
    if (view.StatusText(&text)) panes[0]->setText(QString::fromStdString(text));
    UpdateLockPanes();
}
