#include "editor/qt/test_window.h"

#include <QApplication>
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

QtTestWindow::QtTestWindow()
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      logic(std::make_unique<CViewBframe>(this)) {
    setWindowTitle(QStringLiteral("测试界面"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    move(0, 0);
    resize(500, 500);
}

QtTestWindow::~QtTestWindow() {
    if (timer) timer->stop();
    image = QImage();
    // The tree and the surface go while the window, their host, still exists.
    logic.reset();
}

bool QtTestWindow::Start(const uint8_t* form, size_t size) {
    logic->SetForm(form, size);
    if (!logic->OnInitDialog()) return false;
    CMFC_GRAPHICS& p = logic->presenter;
    // B, G, R, A bytes are a 32-bit 0xAARRGGBB word on this machine: Qt's RGB32 as it stands.
    image = QImage(p.Pixels(), p.Width(), p.Height(), p.Pitch(), QImage::Format_RGB32);
    return true;
}

void QtTestWindow::PresentCanvas(int x, int y, int w, int h) {
    update(QRect(x + logic->originX, y + logic->originY, w, h));
}

void QtTestWindow::StartTimer(int id, int ms) {
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { logic->OnTimer(id); });
    }
    timer->start(ms);
}

void QtTestWindow::StopTimer(int) {
    if (timer) timer->stop();
}

void QtTestWindow::GetCursorInView(int* x, int* y) {
    Edit_QtCursorIn(this, x, y);
}

bool QtTestWindow::ReadClipboardText(std::u16string* text) {
    return Edit_QtClipboardText(text);
}

int QtTestWindow::MessageBox(const std::string& utf8, bool okCancel) {
    return Edit_QtMessageBox(this, utf8, okCancel);
}

void QtTestWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRect area = event->rect();
    QRect shown =
        image.isNull() ? QRect() : image.rect().translated(logic->originX, logic->originY);
    // The client area beyond the surface shows the window colour.
    QRegion outside = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : outside) painter.fillRect(r, palette().window());
    QRect part = area.intersected(shown);
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), image, part.translated(-shown.topLeft()));
}

void QtTestWindow::mousePressEvent(QMouseEvent* event) {
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) logic->OnLButtonDown(p.x(), p.y());
    if (event->button() == Qt::RightButton) logic->OnRButtonDown(p.x(), p.y());
}

void QtTestWindow::mouseReleaseEvent(QMouseEvent* event) {
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) logic->OnLButtonUp(p.x(), p.y());
    if (event->button() == Qt::RightButton) logic->OnRButtonUp(p.x(), p.y());
}

void QtTestWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    QPoint p = At(event);
    if (event->button() == Qt::LeftButton) logic->OnLButtonDblClk(p.x(), p.y());
    if (event->button() == Qt::RightButton) logic->OnRButtonDown(p.x(), p.y());
}

void QtTestWindow::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = At(event);
    lastPointer = p;
    logic->OnMouseMove(p.x(), p.y());
}

void QtTestWindow::wheelEvent(QWheelEvent* event) {
    QPoint p = event->position().toPoint();
    logic->OnMouseWheel(Edit_QtWheelFlags(*event), event->angleDelta().y(), p.x(), p.y());
}

// Presses go to the form; Escape also closes the window, as a dialog's Escape does.
void QtTestWindow::keyPressEvent(QKeyEvent* event) {
    int vk = Edit_QtVirtualKey(event->key());
    EDIT_INPUT_MSG key;
    key.kind = EDIT_INPUT_MSG::KEY_DOWN;
    key.key = vk;
    key.ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    logic->PreTranslateMessage(key);
    if (vk) logic->OnKeyDown(vk);
    EDIT_INPUT_MSG ch;
    if (Edit_QtCharMessage(*event, &ch)) logic->PreTranslateMessage(ch);
    if (event->key() == Qt::Key_Escape) QDialog::keyPressEvent(event);
}

// Releases are not forwarded.
void QtTestWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void QtTestWindow::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        EDIT_INPUT_MSG msg;
        msg.kind = EDIT_INPUT_MSG::IME_RESULT;
        msg.text = event->commitString().toStdU16String();
        logic->PreTranslateMessage(msg);
    }
    event->accept();
}

QVariant QtTestWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return true;
    if (query == Qt::ImCursorRectangle) return QRect(lastPointer, QSize(1, 16));
    return QDialog::inputMethodQuery(query);
}

// Tab and Backtab are keys of the form, not focus moves.
bool QtTestWindow::focusNextPrevChild(bool) {
    return false;
}

bool Edit_QtRunTestWindow(const uint8_t* form, size_t size) {
    QtTestWindow window;
    if (!window.Start(form, size)) return false;
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    return true;
}
