#include "editor/qt/script_run.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "editor/qt/canvas_widget.h"
#include "editor/qt/dialog_canvas_widget.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/dialog_renderer.h"
#include "editor/qt/qt_services.h"
#include "editor/qt/test_window.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/frame_edit.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "editor/model/skin_edit.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/view/view.h"
#include "editor/ui/menu/work_area.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/message.h"

CEditScript::CEditScript(CMainFrame* mainFrame, const QString& outFolder)
    : frame(mainFrame), folder(outFolder) {}

CEditScript::~CEditScript() {
    if (services) services->SetScripted(false);
}

void CEditScript::Add(const QString& name, Action action, int waitTicks) {
    steps.push_back(Step{name, std::move(action), waitTicks});
}

void CEditScript::Shot(const QString& name) {
    ShotOf(frame, name);
}

void CEditScript::ShotOf(QWidget* window, const QString& name) {
    QDir().mkpath(folder);
    QString path = QDir(folder).absoluteFilePath(
        QStringLiteral("%1-%2.png").arg(saved.size() + 1, 2, 10, QLatin1Char('0')).arg(name));
    if (window && window->grab().save(path))
        saved << path;
    else
        Fail(QStringLiteral("no picture of %1").arg(name));
}

void CEditScript::Drag(int x0, int y0, int x1, int y1) {
    QtCanvasWidget* canvas = frame->Canvas();
    auto send = [canvas](QEvent::Type type, int x, int y, Qt::MouseButton button,
                         Qt::MouseButtons held) {
        QPointF local(x, y);
        QMouseEvent event(type, local, canvas->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    send(QEvent::MouseButtonPress, x0, y0, Qt::LeftButton, Qt::LeftButton);
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves; i++)
        send(QEvent::MouseMove, x0 + (x1 - x0) * i / kMoves, y0 + (y1 - y0) * i / kMoves,
             Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, Qt::NoButton);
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
    services = Edit_QtServices();
    if (services)
        services->SetScripted(true);
    else
        Fail(QStringLiteral("no Qt services to answer the dialogs"));
    next = 0;
    QTimer::singleShot(0, [this] { RunNext(); });
}

namespace {

// How often a wait looks at the canvas, and how long it may last before the run fails.
constexpr int kPollMs = 5;
constexpr int kWaitLimitMs = 60000;

} // namespace

void CEditScript::RunNext() {
    if (next >= steps.size()) {
        QApplication::quit();
        return;
    }
    Step& step = steps[next++];
    step.action(*this);
    StartWait(step);
}

void CEditScript::StartWait(const Step& step) {
    wait = Wait();
    wait.step = step.name;
    wait.ticks = step.waitTicks;
    wait.canvas = RunningCanvas(&wait.last);
    wait.clock.start();
    QTimer::singleShot(0, [this] { PollWait(); });
}

// The ticks of whichever canvas runs add up: a step that opens or closes a modal window waits
// on the main view, then on the window.
void CEditScript::PollWait() {
    int64_t ticks = 0;
    QObject* canvas = RunningCanvas(&ticks);
    if (canvas && canvas == wait.canvas) wait.counted += ticks - wait.last;
    wait.canvas = canvas;
    wait.last = ticks;
    if (wait.counted >= wait.ticks) {
        RunNext();
        return;
    }
    if (wait.clock.elapsed() > kWaitLimitMs) {
        Fail(QStringLiteral("after step %1 the canvas ticked %2 of %3 times in %4 s; run stopped")
                 .arg(wait.step)
                 .arg(wait.counted)
                 .arg(wait.ticks)
                 .arg(kWaitLimitMs / 1000));
        // Every event loop ends, a modal window's too.
        QApplication::quit();
        return;
    }
    QTimer::singleShot(kPollMs, [this] { PollWait(); });
}

QObject* CEditScript::RunningCanvas(int64_t* ticks) const {
    *ticks = 0;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        *ticks = frame->Canvas()->View().tickCount;
        return frame->Canvas();
    }
    if (auto* test = dynamic_cast<QtTestWindow*>(modal)) {
        *ticks = test->Logic().tickCount;
        return test;
    }
    if (auto* canvas = modal->findChild<QtDialogCanvas*>()) {
        *ticks = canvas->TickCount();
        return canvas;
    }
    return nullptr;
}

namespace {

// Waits in ticks of the running canvas, as many as its 15 ms period gave in the times the
// steps first waited.
constexpr int kStepTicks = 20;
constexpr int kShortTicks = 13;
constexpr int kDropTicks = 67;
constexpr int kTestTicks = 40;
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

// A step that only presses a menu button.
void MenuStep(CEditScript& script, const QString& name, const char* button, int waitTicks) {
    script.Add(
        name, [button](CEditScript& s) { s.ClickMenu(button); }, waitTicks);
}

// A step that only takes a picture of its own name.
void ShotStep(CEditScript& script, const QString& name) {
    script.Add(
        name, [name](CEditScript& s) { s.Shot(name); }, 0);
}

// The demo form added from the menu, its size typed into the dialog.
void AddDemoForm(CEditScript& s) {
    if (!s.Services()) return;
    s.Services()->OnDialog(130, [](QtEditDialog& dialog) {
        dialog.Type(1000, QString::fromLatin1(kFormName));
        dialog.Type(1001, QStringLiteral("40"));
        dialog.Type(1002, QStringLiteral("30"));
        dialog.PressOk();
    });
    s.ClickMenu("frame0");
}

// Add a form from the menu, save it, clear it, open it again, export it and clear it.
void AddFileSteps(CEditScript& script) {
    script.Add(QStringLiteral("add"), AddDemoForm, kStepTicks);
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
        kStepTicks);
    script.Add(
        QStringLiteral("saved"),
        [](CEditScript& s) {
            ShotWithForm(s, QStringLiteral("saved"), true);
            ExpectFile(s, s.FilePath(QStringLiteral("demo.qvxwork")));
        },
        0);
    MenuStep(script, QStringLiteral("clear"), "frame4", kStepTicks);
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
        kStepTicks);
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
        kStepTicks);
    script.Add(
        QStringLiteral("exported"),
        [](CEditScript& s) {
            ShotWithForm(s, QStringLiteral("exported"), true);
            ExpectFile(s, s.FilePath(QStringLiteral("demo.kz")));
        },
        0);
    MenuStep(script, QStringLiteral("clear-again"), "frame4", kStepTicks);
    script.Add(
        QStringLiteral("cleared-again"),
        [](CEditScript& s) { ShotWithForm(s, QStringLiteral("cleared-again"), false); }, 0);
}

constexpr int kSlideTicks = 80; // longer than a panel's slide-out

CMainMenu_Edit* Menu(CEditScript& s) {
    return s.Frame()->Canvas()->View().FindMainMenu();
}

// The canvas point at the centre of a frame as last drawn.
QPoint Centre(KESTRO_FRAME* f) {
    int64_t x = 0, y = 0;
    for (const VX_POINT_FIXED& p : f->corners) {
        x += p.x;
        y += p.y;
    }
    return QPoint(static_cast<int>((x / 4) >> 16), static_cast<int>((y / 4) >> 16));
}

void ClickCentre(CEditScript& s, KESTRO_FRAME* f) {
    QPoint p = Centre(f);
    s.Click(p.x(), p.y());
}

// The frame of that ID under a container, at any depth.
KESTRO_FRAME* FindById(KESTRO_FRAME* f, uint32_t id) {
    if (!f) return nullptr;
    if (f->frameId == id) return f;
    if (auto* c = dynamic_cast<KESTRO_BFRAME*>(f))
        for (int i = 0; i < c->children.used; i++)
            if (KESTRO_FRAME* hit = FindById(c->GetChildByIndex(i), id)) return hit;
    return nullptr;
}

KESTRO_BFRAME_EDIT* DemoForm(CEditScript& s) {
    CMainResouce_Edit* area = WorkArea(s);
    return area ? area->FindForm(kFormName) : nullptr;
}

// The form's INIT-page frame of that name.
KESTRO_FRAME* DemoFrame(CEditScript& s, const char* name) {
    KESTRO_BFRAME_EDIT* form = DemoForm(s);
    CBFRAME_EDIT_SUBFUN* page = form ? form->GetSubfun(0) : nullptr;
    return page ? page->GetChildFrame(name) : nullptr;
}

// A click on a toolbox entry, then the new frame dragged from the page origin to its place.
void DropControl(CEditScript& script, const QString& name, int entry, const char* frameName, int dx,
                 int dy) {
    script.Add(
        QStringLiteral("drop-") + name,
        [entry](CEditScript& s) {
            KESTRO_FRAME* box = Menu(s) ? Menu(s)->GetChildFrame(EDIT_PANEL_CONTROLS) : nullptr;
            KESTRO_FRAME* item = FindById(box, 2500 + entry);
            if (!item) {
                s.Fail(QStringLiteral("no toolbox entry %1").arg(entry));
                return;
            }
            ClickCentre(s, item);
        },
        kDropTicks); // the new frame slides to the page origin
    script.Add(
        QStringLiteral("place-") + name,
        [frameName, dx, dy](CEditScript& s) {
            KESTRO_FRAME* f = DemoFrame(s, frameName);
            if (!f) {
                s.Fail(QStringLiteral("the toolbox made no %1").arg(QLatin1String(frameName)));
                return;
            }
            QPoint p = Centre(f);
            s.Drag(p.x(), p.y(), p.x() + dx, p.y() + dy);
        },
        kStepTicks);
}

// Text typed into a row of the frame panel, committed as leaving the field commits it.
void TypeRow(CFrameProFrame* panel, int key, const char* text) {
    panel->SetText(key, text);
    KESTRO_PropertyItem* row = panel->FindRow(key);
    auto* value = row ? dynamic_cast<KESTRO_BFRAME*>(row->Value()) : nullptr;
    if (!value) return;
    auto* msg = new KESTRO_MSG;
    msg->code = KESTRO_MSG_KILLFOCUS_SURFACE;
    msg->info = new KESTRO_MSGINFO_FRAME(KESTRO_SENDER_SELF);
    value->AddMsg_unity(msg);
}

// A new form; two controls from the toolbox; one shown in the property panel; a message page.
void FormSteps(CEditScript& script) {
    script.Add(QStringLiteral("new-form"), AddDemoForm, kStepTicks);
    script.Add(
        QStringLiteral("select-form"),
        [](CEditScript& s) {
            KESTRO_BFRAME_EDIT* form = DemoForm(s);
            if (!form) {
                s.Fail(QStringLiteral("no form to select"));
                return;
            }
            ClickCentre(s, form);
            s.ClickMenu("prof1");
        },
        kSlideTicks);
    ShotStep(script, QStringLiteral("toolbox"));
    DropControl(script, QStringLiteral("frame"), 0, "frame0", 20, 30);
    DropControl(script, QStringLiteral("text"), 2, "frame1", 110, 130);
    ShotStep(script, QStringLiteral("controls"));
    script.Add(
        QStringLiteral("select-control"),
        [](CEditScript& s) {
            if (KESTRO_FRAME* f = DemoFrame(s, "frame1")) ClickCentre(s, f);
            s.ClickMenu("prof0");
        },
        kSlideTicks);
    script.Add(
        QStringLiteral("properties"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("properties"));
            auto* panel =
                Menu(s) ? dynamic_cast<CFrameProFrame*>(Menu(s)->CurrentPanel()) : nullptr;
            if (!panel || panel->Shown() != DemoFrame(s, "frame1")) {
                s.Fail(QStringLiteral("the property panel does not show frame1"));
                return;
            }
            // The text frame gets its text, for the test window to show.
            TypeRow(panel, FP_TEXT_SIZE, "20");
            TypeRow(panel, FP_TEXT, "Hello");
        },
        kStepTicks);
    MenuStep(script, QStringLiteral("layers"), "prof2", kSlideTicks);
    script.Add(
        QStringLiteral("add-page"),
        [](CEditScript& s) {
            auto* layers =
                Menu(s) ? dynamic_cast<CAniLayerProFrame*>(Menu(s)->CurrentPanel()) : nullptr;
            KESTRO_FRAME* add = layers ? layers->GetChildFrame("addanilayer") : nullptr;
            if (!add || !layers->Combo("msgtypelist")) {
                s.Fail(QStringLiteral("no animation-layer panel"));
                return;
            }
            // A child frame's message (the first event after INIT) from the first frame.
            layers->Combo("msgtypelist")->SetCursel(1);
            ClickCentre(s, add);
        },
        kStepTicks);
    script.Add(
        QStringLiteral("page-added"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("page-added"));
            KESTRO_BFRAME_EDIT* form = DemoForm(s);
            if (!form || form->GetSubfunCount() != 2)
                s.Fail(QStringLiteral("no message page was added"));
        },
        0);
}

// The form in the test window, pictured while it runs, then closed.
void TestWindowSteps(CEditScript& script, const QString& shot) {
    script.Add(
        QStringLiteral("test"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->OnDialog(140, [](QtEditDialog& dialog) { dialog.PressOk(); });
            s.ClickMenu("frame3");
        },
        kTestTicks); // the step after runs inside the test window's modal loop
    script.Add(
        shot,
        [shot](CEditScript& s) {
            QWidget* window = QApplication::activeModalWidget();
            if (!dynamic_cast<QtTestWindow*>(window)) {
                s.Fail(QStringLiteral("the test window is not open"));
                return;
            }
            s.ShotOf(window, shot);
            window->close();
        },
        kStepTicks);
}

// The skin mode with its panel and rectangle tool, the layout mode, and back to the forms.
void ModeSteps(CEditScript& script) {
    struct Visit {
        const char* button;
        const char* shot;
        int mode;
    };
    for (Visit v : {Visit{"editf1", "skin-mode", EDIT_MODE_SKINS},
                    Visit{"prof4", "layout-mode", EDIT_MODE_LAYOUTS},
                    Visit{"editf0", "form-mode", EDIT_MODE_FORMS}}) {
        MenuStep(script, QLatin1String(v.button), v.button, kSlideTicks);
        script.Add(
            QLatin1String(v.shot),
            [v](CEditScript& s) {
                s.Shot(QLatin1String(v.shot));
                CMainResouce_Edit* area = WorkArea(s);
                if (!area || area->GetMode() != v.mode)
                    s.Fail(QStringLiteral("%1 is not mode %2").arg(v.shot).arg(v.mode));
            },
            0);
    }
}

// --- the skin and layout panels ---

const char* const kSkinName = "demoskin";
const char* const kRectName = "panel";
const char* const kLibraryName = "demolib";
const char* const kLayoutName = "demolayout";

// A 200 x 200 picture of four coloured quarters and a white ring, easy to tell in a picture.
bool WriteSkinPicture(const QString& path) {
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(QColor(30, 90, 200));
    QPainter paint(&image);
    paint.fillRect(0, 0, 100, 100, QColor(220, 40, 40));
    paint.fillRect(100, 100, 100, 100, QColor(40, 180, 60));
    paint.setPen(QPen(Qt::white, 8));
    paint.drawEllipse(QPoint(100, 100), 60, 60);
    paint.end();
    return image.save(path, "PNG");
}

template <class Panel> Panel* CurrentPanelAs(CEditScript& s) {
    return Menu(s) ? dynamic_cast<Panel*>(Menu(s)->CurrentPanel()) : nullptr;
}

// A click at the centre of a child of the current panel.
void ClickPanel(CEditScript& s, const char* name) {
    KESTRO_BFRAME* panel = Menu(s) ? Menu(s)->CurrentPanel() : nullptr;
    KESTRO_FRAME* button = panel ? panel->GetChildFrame(name) : nullptr;
    if (!button) {
        s.Fail(QStringLiteral("no panel button %1").arg(QLatin1String(name)));
        return;
    }
    ClickCentre(s, button);
}

// Text put straight into a panel's edit box: typing through the canvas is impractical here.
void SetPanelText(CEditScript& s, const char* box, const char* text) {
    KESTRO_BFRAME* panel = Menu(s) ? Menu(s)->CurrentPanel() : nullptr;
    auto* edit = panel ? dynamic_cast<KESTRO_EditBox*>(panel->GetChildFrame(box)) : nullptr;
    if (edit)
        edit->SetText(text);
    else
        s.Fail(QStringLiteral("no edit box %1").arg(QLatin1String(box)));
}

// A panel button that saves to a file, answered with that file in the output folder.
void PanelExportStep(CEditScript& script, const QString& name, const QString& file,
                     const char* button) {
    script.Add(
        name,
        [file, button](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->QueueSavePath(s.FilePath(file).toStdString());
            ClickPanel(s, button);
        },
        kStepTicks);
}

SKINEDIT* DemoSkin(CEditScript& s) {
    auto* panel = CurrentPanelAs<CSkinEditFrame>(s);
    QVXUI_SKINMGR_EDIT* skins = panel ? panel->GetSkinManager() : nullptr;
    if (!skins) return nullptr;
    for (SKINEDIT* skin : skins->skins)
        if (skin && std::strcmp(skin->name, kSkinName) == 0) return skin;
    return nullptr;
}

// In skin mode: a skin, a picture from a PNG, a rectangle cut with the rectangle tool, the
// skin bound to slot 0 and exported.
void SkinSteps(CEditScript& script) {
    MenuStep(script, QStringLiteral("skin-panel"), "editf1", kSlideTicks);
    script.Add(
        QStringLiteral("skin-add"),
        [](CEditScript& s) {
            if (!CurrentPanelAs<CSkinEditFrame>(s)) {
                s.Fail(QStringLiteral("skin mode shows no skin panel"));
                return;
            }
            SetPanelText(s, "skinname", kSkinName);
            ClickPanel(s, "addskin");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("skin-picture"),
        [](CEditScript& s) {
            QString png = s.FilePath(QStringLiteral("skin.png"));
            if (!WriteSkinPicture(png)) s.Fail(QStringLiteral("no skin picture written"));
            if (!s.Services()) return;
            s.Services()->OnDialog(133, [png](QtEditDialog& dialog) {
                dialog.Type(1000, QStringLiteral("skinpic"));
                dialog.Type(1004, png);
                dialog.PressOk();
            });
            ClickPanel(s, "addgitem");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("skin-rect"),
        [](CEditScript& s) {
            SKINEDIT* skin = DemoSkin(s);
            if (!skin || skin->GraphicCount() != 1) {
                s.Fail(QStringLiteral("the skin has no picture"));
                return;
            }
            if (auto* panel = CurrentPanelAs<CSkinEditFrame>(s)) panel->ShowRectName(kRectName);
            ClickPanel(s, "addskinrect");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("skin-cut"),
        [](CEditScript& s) {
            CMainResouce_Edit* area = WorkArea(s);
            KESTRO_FRAME* box = area ? area->GetChildFrame("skinedit") : nullptr;
            if (!box) {
                s.Fail(QStringLiteral("no skin canvas"));
                return;
            }
            // The new rectangle covers the picture; its lower right handle is pulled in.
            QPoint origin(static_cast<int>(box->corners[0].x >> 16),
                          static_cast<int>(box->corners[0].y >> 16));
            s.Drag(origin.x() + 200, origin.y() + 200, origin.x() + 150, origin.y() + 120);
        },
        kStepTicks);
    script.Add(
        QStringLiteral("skin-slot"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("skin-rect"));
            SKINEDIT* skin = DemoSkin(s);
            if (!skin || skin->rects.size() != 1)
                s.Fail(QStringLiteral("the skin has no rectangle"));
            ClickPanel(s, "settoskinslot");
        },
        kStepTicks);
    PanelExportStep(script, QStringLiteral("skin-export"), QStringLiteral("demo.qvxskinex"),
                    "exportskin");
    script.Add(
        QStringLiteral("skin-exported"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("skin-exported"));
            ExpectFile(s, s.FilePath(QStringLiteral("demo.qvxskinex")));
        },
        0);
}

// In layout mode: a library holding the form saved as a layout, bound to slot 0 and exported.
void LayoutSteps(CEditScript& script) {
    // The form as it now stands, with its two controls, is the layout's content.
    script.Add(
        QStringLiteral("layout-source"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            s.Services()->OnDialog(140, [](QtEditDialog& dialog) { dialog.PressOk(); });
            s.Services()->QueueSavePath(
                s.FilePath(QStringLiteral("layout-source.qvxwork")).toStdString());
            s.ClickMenu("frame1");
        },
        kStepTicks);
    MenuStep(script, QStringLiteral("layout-panel"), "prof4", kSlideTicks);
    script.Add(
        QStringLiteral("layout-library"),
        [](CEditScript& s) {
            if (!CurrentPanelAs<CLayoutEditFrame>(s)) {
                s.Fail(QStringLiteral("layout mode shows no layout panel"));
                return;
            }
            SetPanelText(s, "layoutlibname", kLibraryName);
            ClickPanel(s, "addlayoutlib");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("layout-add"),
        [](CEditScript& s) {
            if (!s.Services()) return;
            SetPanelText(s, "layoutname", kLayoutName);
            s.Services()->QueueOpenPath(
                s.FilePath(QStringLiteral("layout-source.qvxwork")).toStdString());
            ClickPanel(s, "addlayout");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("layout-slot"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("layout-shown"));
            ClickPanel(s, "settolayoutslot");
        },
        kStepTicks);
    PanelExportStep(script, QStringLiteral("layout-export"), QStringLiteral("demo.qvxlayout"),
                    "exportlayoutlib");
    script.Add(
        QStringLiteral("layout-exported"),
        [](CEditScript& s) { ExpectFile(s, s.FilePath(QStringLiteral("demo.qvxlayout"))); }, 0);
}

// Back in the forms: frame0 gets the skin rectangle from the skin panel, frame1 the layout.
void UseSteps(CEditScript& script) {
    MenuStep(script, QStringLiteral("forms"), "editf0", kSlideTicks);
    script.Add(
        QStringLiteral("select-frame0"),
        [](CEditScript& s) {
            if (KESTRO_FRAME* f = DemoFrame(s, "frame0")) ClickCentre(s, f);
            s.ClickMenu("prof3");
        },
        kSlideTicks);
    script.Add(
        QStringLiteral("skin-to-frame"),
        [](CEditScript& s) {
            auto* panel = CurrentPanelAs<CSkinEditFrame>(s);
            if (!panel) {
                s.Fail(QStringLiteral("no skin panel in the forms"));
                return;
            }
            panel->ShowRectName(kRectName);
            ClickPanel(s, "settocurtframe");
        },
        kStepTicks);
    script.Add(
        QStringLiteral("skin-on-frame"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("skin-on-frame"));
            // The item goes to the frame, or to the control it holds.
            auto* frame0 = dynamic_cast<KESTRO_FRAME_EDIT*>(DemoFrame(s, "frame0"));
            KESTRO_FRAME* shown = frame0 && frame0->control ? frame0->control : frame0;
            if (!shown || shown->items.used < 1)
                s.Fail(QStringLiteral("frame0 holds no skin rectangle"));
            s.ClickMenu("prof1");
        },
        kSlideTicks);
    // A plain frame from the toolbox takes the layout: its content is replaced by the layout's.
    DropControl(script, QStringLiteral("layout-frame"), 0, "frame2", 10, 150);
    script.Add(
        QStringLiteral("layout-to-frame"),
        [](CEditScript& s) {
            auto* frame2 = dynamic_cast<KESTRO_FRAME_EDIT*>(DemoFrame(s, "frame2"));
            if (!frame2) {
                s.Fail(QStringLiteral("no frame2 for the layout"));
                return;
            }
            // Bound as the property panel's layout rows commit it, and large enough for the
            // layout's controls, which the frame clips.
            frame2->SetFrameSize(260.0f, 190.0f);
            frame2->SetLayout(1, 0, const_cast<char*>(kLayoutName));
            frame2->SetIsTransform(1);
        },
        kStepTicks);
    ShotStep(script, QStringLiteral("layout-on-frame"));
}

} // namespace

void Edit_AddStandardSteps(CEditScript& script) {
    // A few ticks first, so the canvas has drawn itself.
    script.Add(
        QStringLiteral("wait"), [](CEditScript&) {}, kStepTicks);
    ShotStep(script, QStringLiteral("start"));
    AddFileSteps(script);
    FormSteps(script);
    TestWindowSteps(script, QStringLiteral("test-window"));
    ModeSteps(script);
    SkinSteps(script);
    LayoutSteps(script);
    UseSteps(script);
    TestWindowSteps(script, QStringLiteral("test-window-skin-layout"));
    script.Add(
        QStringLiteral("click"), [](CEditScript& s) { s.Click(700, 400); }, kShortTicks);
    script.Add(
        QStringLiteral("dirty"), [](CEditScript& s) { s.Command(ID_SHOW_DIRTY_RECTS); },
        kShortTicks);
    script.Add(
        QStringLiteral("dirty-shot"),
        [](CEditScript& s) {
            s.Shot(QStringLiteral("dirty-rects"));
            s.Command(ID_SHOW_DIRTY_RECTS);
        },
        0);
}
