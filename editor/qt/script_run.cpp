#include "editor/qt/script_run.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/dialog_renderer.h"
#include "editor/qt/qt_services.h"
#include "editor/ui/main_menu.h"
#include "editor/ui/view.h"
#include "editor/ui/work_area.h"

CEditScript::CEditScript(CMainFrame* mainFrame, const QString& outFolder)
    : frame(mainFrame), folder(outFolder) {}

CEditScript::~CEditScript() {
    if (services) services->SetScripted(false);
}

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

void CEditScript::ClickMenu(const char* name) {
    CMainMenu_Edit* menu = frame->Canvas()->View().FindMainMenu();
    KESTRO_FRAME* button = menu ? menu->GetChildFrame(name) : nullptr;
    if (!button) {
        Fail(QStringLiteral("no menu button %1").arg(QLatin1String(name)));
        return;
    }
    double x = 0, y = 0, z = 0;
    button->GetTrans(x, y, z);
    float w = 0, h = 0;
    button->GetFrameSize(w, h);
    // The menu lies at the canvas origin.
    Click(static_cast<int>(x + w / 2), static_cast<int>(y + h / 2));
}

void CEditScript::Fail(const QString& why) {
    failed = true;
    failures << QStringLiteral("FAILED: ") + why;
    std::fprintf(stderr, "kestro_editor: script: %s\n", why.toLocal8Bit().constData());
}

QString CEditScript::FilePath(const QString& name) const {
    QDir().mkpath(QDir(folder).absoluteFilePath(QStringLiteral("files")));
    return QDir(folder).absoluteFilePath(QStringLiteral("files/") + name);
}

QStringList CEditScript::Log() const {
    QStringList lines;
    if (services) {
        for (int id : services->DialogsRun()) lines << QStringLiteral("dialog %1").arg(id);
        for (const std::string& text : services->Messages())
            lines << QStringLiteral("message: ") + QString::fromStdString(text);
    }
    return lines + failures;
}

void CEditScript::Start() {
    services = dynamic_cast<QtEditServices*>(Edit_GetServices());
    if (services)
        services->SetScripted(true);
    else
        Fail(QStringLiteral("no Qt services to answer the dialogs"));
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

namespace {

constexpr int kStepMs = 300;
const char* const kFormName = "demo";

CMainResouce_Edit* WorkArea(CEditScript& s) {
    return s.Frame()->Canvas()->View().workArea;
}

// A picture, and a failure when the form is not where the step left it.
void ShotWithForm(CEditScript& s, const QString& name, bool expected) {
    s.Shot(name);
    CMainResouce_Edit* area = WorkArea(s);
    bool there = area && area->FindForm(kFormName);
    if (there != expected)
        s.Fail(QStringLiteral("after %1 the form is %2").arg(name, there ? "there" : "missing"));
}

void ExpectFile(CEditScript& s, const QString& path) {
    if (!QFile::exists(path)) s.Fail(QStringLiteral("%1 was not written").arg(path));
}

// Add a form from the menu, save it, clear it, open it again, export it and clear it.
void AddFileSteps(CEditScript& script) {
    script.Add(
        QStringLiteral("add"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->OnDialog(130, [](QtEditDialog& dialog) {
                dialog.Type(1000, QString::fromLatin1(kFormName));
                dialog.Type(1001, QStringLiteral("40"));
                dialog.Type(1002, QStringLiteral("30"));
                dialog.PressOk();
            });
            s.ClickMenu("frame0");
        },
        kStepMs);
    script.Add(
        QStringLiteral("added"),
        [](CEditScript& s) { ShotWithForm(s, QStringLiteral("added"), true); }, 0);
    script.Add(
        QStringLiteral("save"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->OnDialog(140, [](QtEditDialog& dialog) { dialog.PressOk(); });
            // Without the extension: the menu adds it.
            s.Services()->QueueSavePath(s.FilePath(QString::fromLatin1(kFormName)).toStdString());
            s.ClickMenu("frame1");
        },
        kStepMs);
    script.Add(
        QStringLiteral("saved"),
        [](CEditScript& s) {
            ShotWithForm(s, QStringLiteral("saved"), true);
            ExpectFile(s, s.FilePath(QStringLiteral("demo.qvxwork")));
        },
        0);
    script.Add(
        QStringLiteral("clear"), [](CEditScript& s) { s.ClickMenu("frame4"); }, kStepMs);
    script.Add(
        QStringLiteral("cleared"),
        [](CEditScript& s) { ShotWithForm(s, QStringLiteral("cleared"), false); }, 0);
    script.Add(
        QStringLiteral("open"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->QueueOpenPath(s.FilePath(QStringLiteral("demo.qvxwork")).toStdString());
            s.ClickMenu("frame2");
        },
        kStepMs);
    script.Add(
        QStringLiteral("opened"),
        [](CEditScript& s) { ShotWithForm(s, QStringLiteral("opened"), true); }, 0);
    script.Add(
        QStringLiteral("export"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->OnDialog(140, [](QtEditDialog& dialog) { dialog.PressOk(); });
            s.Services()->QueueSavePath(s.FilePath(QStringLiteral("demo.kz")).toStdString());
            s.ClickMenu("frame5");
        },
        kStepMs);
    script.Add(
        QStringLiteral("exported"),
        [](CEditScript& s) {
            ShotWithForm(s, QStringLiteral("exported"), true);
            ExpectFile(s, s.FilePath(QStringLiteral("demo.kz")));
        },
        0);
    script.Add(
        QStringLiteral("clear-again"), [](CEditScript& s) { s.ClickMenu("frame4"); }, kStepMs);
    script.Add(
        QStringLiteral("cleared-again"),
        [](CEditScript& s) { ShotWithForm(s, QStringLiteral("cleared-again"), false); }, 0);
}

} // namespace

void Edit_AddStandardSteps(CEditScript& script) {
    // A few ticks first, so the canvas has drawn itself.
    script.Add(
        QStringLiteral("wait"), [](CEditScript&) {}, kStepMs);
    script.Add(
        QStringLiteral("start"), [](CEditScript& s) { s.Shot(QStringLiteral("start")); }, 0);
    AddFileSteps(script);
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
