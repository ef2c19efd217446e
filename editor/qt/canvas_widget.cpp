#include "editor/qt/canvas_widget.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>

#include "editor/qt/accelerators.h"
#include "editor/qt/input_forward.h"
#include "editor/qt/key_map.h"
#include "editor/qt/window_host_util.h"

std::string Edit_DefaultFontPath() {
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (QFileInfo::exists(path)) return path;
    return std::string();
}

QtCanvasWidget::QtCanvasWidget(QWidget* parent)
    : QWidget(parent), view(std::make_unique<CKESTROEDITView>(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QtCanvasWidget::~QtCanvasWidget() {
    for (auto& [id, timer] : timers) timer->stop();
    // The view goes while the widget (its host) still exists.
    view.reset();
}

bool QtCanvasWidget::Start(const std::string& fontPath) {
    if (!view->OnInitialUpdate(fontPath)) return false;
    CMFC_GRAPHICS& p = view->presenter;
    // B, G, R, A bytes are a 32-bit 0xAARRGGBB word on this machine: Qt's RGB32 as it stands.
    image = QImage(p.Pixels(), p.Width(), p.Height(), p.Pitch(), QImage::Format_RGB32);
    update();
    return true;
}

void QtCanvasWidget::PresentCanvas(int x, int y, int w, int h) {
    update(QRect(x, y, w, h));
}

void QtCanvasWidget::StartTimer(int id, int ms) {
    QTimer*& timer = timers[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { view->OnTimer(id); });
    }
    timer->start(ms);
}

void QtCanvasWidget::StopTimer(int id) {
    auto it = timers.find(id);
    if (it != timers.end()) it->second->stop();
}

void QtCanvasWidget::GetCursorInView(int* x, int* y) {
    Edit_QtCursorIn(this, x, y);
}

bool QtCanvasWidget::IsModalOpen() {
    return QApplication::activeModalWidget() != nullptr;
}

bool QtCanvasWidget::IsMainWindowActive() {
    if (isActiveWindow()) return true;
    // Without a window manager nothing makes the main window active again once another window
    // has closed: there it counts as active while no other window is.
    return !Edit_QtHasWindowManager() && !QApplication::activeWindow();
}

bool QtCanvasWidget::ReadClipboardText(std::u16string* text) {
    return Edit_QtClipboardText(text);
}

// An accelerator's press comes first as a shortcut override: the filter sees it here, before the
// window runs the command, as a message passes the view's filter before the frame's table.
bool QtCanvasWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Edit_QtAcceleratorCommand(*key)) Edit_QtForwardKeyPress(*view, *key, [](int) {});
    }
    return QWidget::event(event);
}

void QtCanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRect area = event->rect();
    if (image.isNull()) {
        painter.fillRect(area, Qt::white);
        return;
    }
    // A window larger than the canvas shows the window colour beyond it.
    QRegion outside = QRegion(area).subtracted(QRegion(image.rect()));
    for (const QRect& r : outside) painter.fillRect(r, palette().window());
    painter.drawImage(area.topLeft(), image, area.intersected(image.rect()));
}

void QtCanvasWidget::mousePressEvent(QMouseEvent* event) {
    Edit_QtForwardPress(*view, *event);
}

void QtCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    Edit_QtForwardRelease(*view, *event);
}

void QtCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Edit_QtForwardDoubleClick(*view, *event);
}

void QtCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    view->OnMouseMove(p.x(), p.y());
}

void QtCanvasWidget::wheelEvent(QWheelEvent* event) {
    Edit_QtForwardWheel(*view, *event);
}

void QtCanvasWidget::keyPressEvent(QKeyEvent* event) {
    // An accelerator the window did not take is still no key of the canvas.
    if (Edit_QtAcceleratorCommand(*event)) return;
    bool repeat = event->isAutoRepeat();
    Edit_QtForwardKeyPress(*view, *event,
                           [this, repeat](int vk) { view->OnKeyDown(vk, 1, repeat ? 0x4000 : 0); });
}

void QtCanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || Edit_QtAcceleratorCommand(*event)) return;
    if (int vk = Edit_QtVirtualKey(event->key())) view->OnKeyUp(vk, 1, 0);
}

void QtCanvasWidget::inputMethodEvent(QInputMethodEvent* event) {
    Edit_QtForwardInputMethod(*view, event);
}

QVariant QtCanvasWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return true;
    if (query == Qt::ImCursorRectangle) {
        int x = view->lastX, y = view->lastY;
        return QRect(x, y, 1, 16);
    }
    return QWidget::inputMethodQuery(query);
}

bool QtCanvasWidget::focusNextPrevChild(bool) {
    return false;
}
