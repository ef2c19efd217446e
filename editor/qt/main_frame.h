// CMainFrame: the editor's main window: the "编辑" menu, the toolbar of the four checkable view
// commands, the status line with the pointer, frame rate and zoom, and the canvas as its view.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <map>

class QAction;
class QLabel;
class QtCanvasWidget;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    QtCanvasWidget* Canvas() const { return canvas; }
    QAction* Command(int id) const;
    // The status line's text as last written.
    QString StatusLine() const;
    // Writes the status line and the frame rate; the 50 ms timer calls it.
    void UpdateStatus();

private:
    void AddCommand(QMenu* menu, int id, const char* text, const char* hint, bool checkable);
    void RefreshChecks();

    QtCanvasWidget* canvas = nullptr;
    QLabel* statusPane = nullptr;
    std::map<int, QAction*> commands;
    QElapsedTimer rateClock;
    int64_t ticksAtClock = 0;
};
