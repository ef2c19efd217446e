// QtCanvasWidget: the window of the canvas view. It shows the presenter's pixels as they are
// (no copy, no swizzle), repaints what the tick reports, and passes mouse, wheel, keys, input
// method results and the clipboard to the view. It is also the view's host. A key of the main
// window's accelerator table is the window's: only the view's message filter sees it (so Ctrl+V
// still pastes into a focused edit box), never the view's key handling.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "editor/qt/surface_window.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/view/view.h"

class QTimer;

using QtCanvasSurface = QtSurfaceWindow<QWidget, CKESTROEDITView>;

class QtCanvasWidget : public QtCanvasSurface, public CWindowHost {
    Q_OBJECT
public:
    explicit QtCanvasWidget(QWidget* parent = nullptr);
    ~QtCanvasWidget() override;

    // The view's start-up; false when the canvas could not be made.
    bool Start(const std::string& fontPath);
    CKESTROEDITView& View() { return *logic; }
    // The canvas as the window shows it: the presenter's pixels wrapped, not copied.
    const QImage& CanvasImage() const { return image; }

    // CWindowHost.
    void PresentCanvas(int x, int y, int w, int h) override;
    void StartTimer(int id, int ms) override;
    void StopTimer(int id) override;
    void GetCursorInView(int* x, int* y) override;
    bool IsModalOpen() override;
    bool IsMainWindowActive() override;
    bool ReadClipboardText(std::u16string* text) override;

    QSize sizeHint() const override { return QSize(EDIT_CANVAS_WIDTH, EDIT_CANVAS_HEIGHT); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    QPoint TextCursor() const override;

private:
    std::map<int, QTimer*> timers;
};

// The default text font: a CJK TrueType font when one is installed, else DejaVu Sans.
std::string Edit_DefaultFontPath();
