// CMainFrame: the editor's main window: the "编辑" menu, the toolbar of the four checkable view
// commands, the status bar (the status line with the pointer, frame rate and zoom, then the
// caps, num and scroll lock indicators), the framework's commands with the standard
// accelerators, and the canvas as its view.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "editor/qt/lock_state.h"
#include "editor/qt/print_support.h"

class QAction;
class QCloseEvent;
class QLabel;
class QtCanvasWidget;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QtCanvasWidget* Canvas() const { return canvas; }
    // The action of a view command or a framework command; null for an unknown id.
    QAction* Command(int id) const;
    // What a framework command does; one without a handler does nothing. The frame itself
    // handles the print commands; the application sets New, Open and About.
    void SetCommandHandler(int id, std::function<void()> handler);
    // The status line's text as last written.
    QString StatusLine() const;
    // A status pane's text: 0 the status line, 1 caps lock, 2 num lock, 3 scroll lock.
    QString PaneText(int pane) const;
    // Where the lock panes read the keyboard; null leaves them empty.
    void SetLockSource(std::unique_ptr<CEditLockSource> source);
    // Writes the status line, the lock panes and the frame rate; the 50 ms timer calls it.
    void UpdateStatus();
    CEditPrinting& Printing() { return printing; }

protected:
    // Every way the program ends goes through here (the window's close box, the window manager's
    // close key, the application quitting): forms with unsaved changes are asked about first,
    // and 否 keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void AddCommand(QMenu* menu, int id, const char* text, const char* hint, bool checkable);
    void AddFrameworkCommands();
    void AddStatusPanes();
    void UpdateLockPanes();
    void RefreshChecks();

    QtCanvasWidget* canvas = nullptr;
    QLabel* panes[4] = {};
    std::map<int, QAction*> commands;
    std::map<int, std::function<void()>> handlers;
    std::unique_ptr<CEditLockSource> locks;
    CEditPrinting printing;
    QElapsedTimer rateClock;
    int64_t ticksAtClock = 0;
};
