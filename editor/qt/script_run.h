// CEditScript: a scripted run of the editor without a person, for machines without a display.
// Steps run one after another on the event loop; each acts on the main window, then lets the
// canvas tick for its wait before the next step. A shot saves what the window shows as a PNG.
// The steps of scripts/run are in Edit_AddStandardSteps; later features add theirs there.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class CMainFrame;

class CEditScript {
public:
    using Action = std::function<void(CEditScript&)>;

    CEditScript(CMainFrame* frame, const QString& outFolder);

    void Add(const QString& name, Action action, int waitMs);
    // Saves the window as "<folder>/<NN>-<name>.png" and remembers the path.
    void Shot(const QString& name);
    // A left click at a canvas point, as the window system delivers it.
    void Click(int x, int y);
    void Command(int id);
    // Starts the steps; the application quits after the last one.
    void Start();

    CMainFrame* Frame() const { return frame; }
    const QStringList& Saved() const { return saved; }
    bool Failed() const { return failed; }

private:
    void RunNext();

    struct Step {
        QString name;
        Action action;
        int waitMs;
    };
    CMainFrame* frame;
    QString folder;
    std::vector<Step> steps;
    size_t next = 0;
    QStringList saved;
    bool failed = false;
};

// The run of scripts/run: start, tick, click, show the dirty rectangles.
void Edit_AddStandardSteps(CEditScript& script);
