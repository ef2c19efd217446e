// QtDialogCanvas: the canvas area of a dialog that draws its own canvas (CEditCanvasDialog).
// It shows the dialog's pixels as they are, ticks the dialog at its period while shown, and
// passes the pointer in canvas pixels. The dialog renderer makes one for a CanvasArea control
// when the dialog's logic is a CEditCanvasDialog, places it at the control's top-left corner
// and lets it take its own size (the canvas's pixels); in a dialog that can be resized it
// follows the window, and shows the window colour where it reaches beyond the canvas.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

class CEditCanvasDialog;
class CEditDialog;
class QTimer;

class QtDialogCanvas : public QWidget {
public:
    explicit QtDialogCanvas(CEditCanvasDialog* logic, QWidget* parent = nullptr);
    ~QtDialogCanvas() override;

    // The ticks run while the widget is shown; Stop ends them early (before the dialog's logic
    // closes its canvas).
    void Start();
    void Stop();
    bool IsTicking() const;
    // One tick of the dialog, then a repaint.
    void Tick();
    // The ticks run, for whoever waits on the dialog.
    int64_t TickCount() const { return ticks; }
    // A copy of what the canvas shows now; null when the dialog's canvas is closed.
    QImage Snapshot() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage Wrapped() const;

    CEditCanvasDialog* logic; // not owned
    QTimer* timer;
    int64_t ticks = 0;
};

// The widget of a CanvasArea control: a QtDialogCanvas when the dialog's logic draws its own
// canvas, null otherwise. Its size is the canvas's pixels, whatever the control's box says.
QWidget* Edit_QtCanvasArea(CEditDialog& logic, QWidget* parent);
