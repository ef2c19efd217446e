#include "editor/qt/canvas_widget.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>

#include "editor/qt/key_map.h"
#include "editor/qt/window_host_util.h"

namespace {

QPoint At(const QMouseEvent* e) {
    return e->position().toPoint();
}

} // namespace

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

bool QtCanvasWidget::ReadClipboardText(std::u16string* text) {
    return Edit_QtClipboardText(text);
}

int QtCanvasWidget::MessageBox(const std::string& utf8, bool okCancel) {
    return Edit_QtMessageBox(this, utf8, okCancel);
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
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) view->OnLButtonDown(p.x(), p.y());
    if (event->button() == Qt::RightButton) view->OnRButtonDown(p.x(), p.y());
}

void QtCanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) view->OnLButtonUp(p.x(), p.y());
    if (event->button() == Qt::RightButton) view->OnRButtonUp(p.x(), p.y());
}

void QtCanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) view->OnLButtonDblClk(p.x(), p.y());
    if (event->button() == Qt::RightButton) view->OnRButtonDown(p.x(), p.y());
}

void QtCanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = At(event);
    view->OnMouseMove(p.x(), p.y());
}

void QtCanvasWidget::wheelEvent(QWheelEvent* event) {
    QPoint p = event->position().toPoint();
    view->OnMouseWheel(Edit_QtWheelFlags(*event), event->angleDelta().y(), p.x(), p.y());
}

void QtCanvasWidget::keyPressEvent(QKeyEvent* event) {
    int vk = Edit_QtVirtualKey(event->key());
    EDIT_INPUT_MSG key;
    key.kind = EDIT_INPUT_MSG::KEY_DOWN;
    key.key = vk;
    key.ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    view->PreTranslateMessage(key);
    if (vk) view->OnKeyDown(vk, 1, event->isAutoRepeat() ? 0x4000 : 0);
    EDIT_INPUT_MSG ch;
    if (Edit_QtCharMessage(*event, &ch)) view->PreTranslateMessage(ch);
}

void QtCanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (int vk = Edit_QtVirtualKey(event->key())) view->OnKeyUp(vk, 1, 0);
}

void QtCanvasWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        EDIT_INPUT_MSG msg;
        msg.kind = EDIT_INPUT_MSG::IME_RESULT;
        msg.text = event->commitString().toStdU16String();
        view->PreTranslateMessage(msg);
    }
    event->accept();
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
