/*
 * Bridges a CEditCanvasDialog to a Qt widget. A widget-owned timer runs Tick at the dialog's
 * period; each tick advances the dialog and schedules a repaint. Paints wrap the dialog's pixel
 * buffer in a QImage without copying, and left and right presses, releases and every move reach
 * the dialog in widget pixels. The timer starts on show and stops on hide, so a hidden canvas
 * never ticks. A null logic is allowed: the widget then has no pixels, ignores the mouse, never
 * advances and takes the default size.
 */
#include "editor/qt/dialog_canvas_widget.h"

#include <QMouseEvent>
#include <QTimer>

#include "editor/qt/surface_window.h"
#include "editor/ui/widgets/canvas_dialog.h"
#include "editor/ui/widgets/dialog.h"

namespace {

// Maps a button to the dialog's mouse kind. False for the middle and other buttons, which the
// callers then drop.
bool Kind(Qt::MouseButton button, bool down, EditMouse* kind) {
    if (button == Qt::LeftButton) {
        *kind = down ? EditMouse::LDown : EditMouse::LUp;
        return true;
    }
    if (button == Qt::RightButton) {
        *kind = down ? EditMouse::RDown : EditMouse::RUp;
        return true;
    }
    return false;
}

} // namespace

QtDialogCanvas::QtDialogCanvas(CEditCanvasDialog* dialog, QWidget* parent)
    : QWidget(parent), logic(dialog), timer(new QTimer(this)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer->setInterval(logic ? logic->CanvasTimerMs() : EDIT_DLG_CANVAS_MS);
    connect(timer, &QTimer::timeout, this, [this] { Tick(); });
    resize(sizeHint());
}

QtDialogCanvas::~QtDialogCanvas() {
    timer->stop();
}

void QtDialogCanvas::Start() {
    timer->start();
}

void QtDialogCanvas::Stop() {
    timer->stop();
}

bool QtDialogCanvas::IsTicking() const {
    return timer->isActive();
}

void QtDialogCanvas::Tick() {
    if (!logic) return;
    ticks++;
    logic->OnCanvasTick();
    update();
}

// The image borrows the dialog's buffer, so it holds only while the dialog keeps that buffer.
// Snapshot copies for that reason.
QImage QtDialogCanvas::Wrapped() const {
    int w = 0, h = 0, pitch = 0;
    const uint8_t* pixels = logic ? logic->CanvasPixels(&w, &h, &pitch) : nullptr;
    if (!pixels) return QImage();
    // B, G, R, A bytes are what RGB32 reads on a little-endian machine: no copy, no swizzle.
    return QImage(pixels, w, h, pitch, QImage::Format_RGB32);
}

QImage QtDialogCanvas::Snapshot() const {
    return Wrapped().copy();
}

QSize QtDialogCanvas::sizeHint() const {
    int w = 0, h = 0;
    // A closed canvas falls back to the default dialog canvas size.
    if (logic && logic->CanvasPixels(&w, &h, nullptr)) return QSize(w, h);
    return QSize(EDIT_DLG_CANVAS_W, EDIT_DLG_CANVAS_H);
}

// A widget larger than the canvas shows the window colour beyond it.
void QtDialogCanvas::paintEvent(QPaintEvent* event) {
    Edit_QtPaintSurface(this, event->rect(), Wrapped(), QPoint());
}

void QtDialogCanvas::mousePressEvent(QMouseEvent* event) {
    EditMouse kind;
    if (!logic || !Kind(event->button(), true, &kind)) return;
    QPoint p = event->position().toPoint();
    logic->OnCanvasMouse(kind, p.x(), p.y());
    update();
}

void QtDialogCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click is a press.
    mousePressEvent(event);
}

void QtDialogCanvas::mouseReleaseEvent(QMouseEvent* event) {
    EditMouse kind;
    if (!logic || !Kind(event->button(), false, &kind)) return;
    QPoint p = event->position().toPoint();
    logic->OnCanvasMouse(kind, p.x(), p.y());
    update();
}

void QtDialogCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!logic) return;
    QPoint p = event->position().toPoint();
    // Moves do not repaint; only a tick, a press or a release schedules one.
    logic->OnCanvasMouse(EditMouse::Move, p.x(), p.y());
}

void QtDialogCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Start();
}

void QtDialogCanvas::hideEvent(QHideEvent* event) {
    Stop();
    QWidget::hideEvent(event);
}

QWidget* Edit_QtCanvasArea(CEditDialog& logic, QWidget* parent) {
    auto* canvas = dynamic_cast<CEditCanvasDialog*>(&logic);
    return canvas ? new QtDialogCanvas(canvas, parent) : nullptr;
}
