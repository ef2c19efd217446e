#include "editor/qt/script_run.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/ui/view.h"

CEditScript::CEditScript(CMainFrame* mainFrame, const QString& outFolder)
    : frame(mainFrame), folder(outFolder) {}

void CEditScript::Add(const QString& name, Action action, int waitMs) {
    steps.push_back(Step{name, std::move(action), waitMs});
}

void CEditScript::Shot(const QString& name) {
    QDir().mkpath(folder);
    QString path = QDir(folder).absoluteFilePath(
        QStringLiteral("%1-%2.png").arg(saved.size() + 1, 2, 10, QLatin1Char('0')).arg(name));
    if (frame->grab().save(path))
        saved << path;
    else
        failed = true;
}

void CEditScript::Click(int x, int y) {
    QtCanvasWidget* canvas = frame->Canvas();
    QPointF local(x, y);
    QPointF global = canvas->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

void CEditScript::Command(int id) {
    if (QAction* action = frame->Command(id)) action->trigger();
}

void CEditScript::Start() {
    next = 0;
    QTimer::singleShot(0, [this] { RunNext(); });
}

void CEditScript::RunNext() {
    if (next >= steps.size()) {
        QApplication::quit();
        return;
    }
    Step& step = steps[next++];
    step.action(*this);
    QTimer::singleShot(step.waitMs, [this] { RunNext(); });
}

void Edit_AddStandardSteps(CEditScript& script) {
    // A few ticks first, so the canvas has drawn itself.
    script.Add(
        QStringLiteral("wait"), [](CEditScript&) {}, 300);
    script.Add(
        QStringLiteral("start"), [](CEditScript& s) { s.Shot(QStringLiteral("start")); }, 0);
    script.Add(
        QStringLiteral("click"), [](CEditScript& s) { s.Click(700, 400); }, 200);
    script.Add(
        QStringLiteral("dirty"), [](CEditScript& s) { s.Command(ID_SHOW_DIRTY_RECTS); }, 200);
    script.Add(
        QStringLiteral("dirty-shot"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("dirty-rects"));
            s.Command(ID_SHOW_DIRTY_RECTS);
        },
        0);
}
