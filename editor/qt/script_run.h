// CEditScript: a scripted run of the editor without a person, for machines without a display.
// Steps run one after another on the event loop; each acts on the main window, then waits for a
// number of ticks of the canvas that runs (the main view's, or a modal window's while one is
// open) before the next step, so that a slow machine gives the same pictures. A shot saves what
// the window shows as a PNG.
// The steps of scripts/run are in Edit_AddStandardSteps; later features add theirs there.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class CMainFrame;
class QObject;
class QWidget;
class QtEditServices;

class CEditScript {
public:
    using Action = std::function<void(CEditScript&)>;

    CEditScript(CMainFrame* frame, const QString& outFolder);
    // The services leave script mode with the run.
    ~CEditScript();

    // A step, and the ticks of the running canvas it waits for before the next one.
    void Add(const QString& name, Action action, int waitTicks);
    // Saves the window as "<folder>/<NN>-<name>.png" and remembers the path.
    void Shot(const QString& name);
    // Saves a picture of another window (a modal one) as Shot does.
    void ShotOf(QWidget* window, const QString& name);
    // A left click at a canvas point, as the window system delivers it.
    void Click(int x, int y);
    // A left-button drag on the canvas from one point to another, in a few moves.
    void Drag(int x0, int y0, int x1, int y1);
    void Command(int id);
    // A left click at the centre of a frame of the in-canvas menu, by name.
    void ClickMenu(const char* name);
    // Puts the installed Qt services in script mode (dialogs answered by the steps' scripts,
    // file dialogs by queued paths) and starts the steps; the application quits after the last
    // one.
    void Start();
    // Marks the run failed, with the reason in its log.
    void Fail(const QString& why);
    // Where the run writes the files it saves.
    QString FilePath(const QString& name) const;
    // The services in script mode; null before Start or without Qt services.
    QtEditServices* Services() { return services; }
    // What the run did beyond its pictures: dialogs, messages and failures.
    QStringList Log() const;

    CMainFrame* Frame() const { return frame; }
    const QStringList& Saved() const { return saved; }
    bool Failed() const { return failed; }

private:
    struct Step {
        QString name;
        Action action;
        int waitTicks;
    };
    // The step's wait: ticks counted so far, on the canvas last seen and its count then.
    struct Wait {
        QString step;
        int ticks = 0;
        int64_t counted = 0;
        QPointer<QObject> canvas;
        int64_t last = 0;
        QElapsedTimer clock;
    };

    void RunNext();
    void StartWait(const Step& step);
    void PollWait();
    // The canvas that runs now and its tick count: a modal window's while one is open (the main
    // view stands still then), else the main view's; null under a modal window without a canvas.
    QObject* RunningCanvas(int64_t* ticks) const;

    CMainFrame* frame;
    QString folder;
    std::vector<Step> steps;
    size_t next = 0;
    QStringList saved;
    bool failed = false;
    QtEditServices* services = nullptr;
    QStringList failures;
    Wait wait;
};

// The run of scripts/run: start; add a form from the menu, save it, clear it, open it again,
// export it and clear it; then add a form, drop two controls from the toolbox, show one in the
// property panel, add a message page, run the form in the test window and visit the skin and
// layout modes; make a skin from a PNG in the skin panel, cut a rectangle with the rectangle
// tool, bind the skin to slot 0 and export it; make a layout library from the saved form in the
// layout panel, bind it to slot 0 and export it; put the skin rectangle on a frame and bind a new
// frame to the layout, and run the form in the test window again; a picture after each step;
// show the dirty rectangles.
void Edit_AddStandardSteps(CEditScript& script);
