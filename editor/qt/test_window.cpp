#include "editor/qt/test_window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>

#include "editor/qt/input_forward.h"
#include "editor/qt/window_host_util.h"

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
    // Maximised where the platform can maximise; elsewhere the window holds the surface from its
    // origin, as far as the screen allows. Either way the user may resize it.
    Edit_QtMaximize(this, QSize(logic->originX + p.Width(), logic->originY + p.Height()));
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
    Edit_QtForwardPress(*logic, *event);
}

void QtTestWindow::mouseReleaseEvent(QMouseEvent* event) {
    Edit_QtForwardRelease(*logic, *event);
}

void QtTestWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    Edit_QtForwardDoubleClick(*logic, *event);
}

void QtTestWindow::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    lastPointer = p;
    logic->OnMouseMove(p.x(), p.y());
}

void QtTestWindow::wheelEvent(QWheelEvent* event) {
    Edit_QtForwardWheel(*logic, *event);
}

// Presses go to the form; Escape also closes the window, as a dialog's Escape does.
void QtTestWindow::keyPressEvent(QKeyEvent* event) {
    Edit_QtForwardKeyPress(*logic, *event, [this](int vk) { logic->OnKeyDown(vk); });
    if (event->key() == Qt::Key_Escape) QDialog::keyPressEvent(event);
}

// Releases are not forwarded.
void QtTestWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void QtTestWindow::inputMethodEvent(QInputMethodEvent* event) {
    Edit_QtForwardInputMethod(*logic, event);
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
    window.exec();
    return true;
}
