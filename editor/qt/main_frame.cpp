#include "editor/qt/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/test_window.h"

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
    connect(edit, &QMenu::aboutToShow, this, [this] { RefreshChecks(); });

    QToolBar* tools = addToolBar(QStringLiteral("toolbar"));
    tools->setObjectName(QStringLiteral("toolbar"));
    for (int id : {32776, 32779, 32781, 32782}) tools->addAction(commands[id]);

    statusPane = new QLabel(this);
    statusBar()->addWidget(statusPane, 1);

    auto* statusTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
    statusTimer->start(50);
    rateClock.start();
    RefreshChecks();
}

void CMainFrame::AddCommand(QMenu* menu, int id, const char* text, const char* hint,
                            bool checkable) {
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setCheckable(checkable);
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
    connect(action, &QAction::triggered, this, [this, id] {
        canvas->View().OnCommand(id);
        RefreshChecks();
    });
    menu->addAction(action);
    commands[id] = action;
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
    return statusPane->text();
}

void CMainFrame::UpdateStatus() {
    CKESTROEDITView& view = canvas->View();
    qint64 elapsed = rateClock.elapsed();
    if (elapsed >= 1000) {
        view.frameRate = static_cast<int>((view.tickCount - ticksAtClock) * 1000 / elapsed);
        ticksAtClock = view.tickCount;
        rateClock.restart();
    }
    std::string text;
    if (view.StatusText(&text)) statusPane->setText(QString::fromStdString(text));
}
