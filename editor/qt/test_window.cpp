#include "editor/qt/test_window.h"

#include <QTimer>

#include "editor/qt/window_host_util.h"

QtTestWindow::QtTestWindow()
    : QtTestSurface(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    logic = std::make_unique<CViewBframe>(this);
    setWindowTitle(QStringLiteral("测试界面"));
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

QPoint QtTestWindow::SurfaceOrigin() const {
    return QPoint(logic->originX, logic->originY);
}

// Presses go to the form; Escape also closes the window, as a dialog's Escape does.
void QtTestWindow::keyPressEvent(QKeyEvent* event) {
    ForwardKeyPress(*event, [this](int vk) { logic->OnKeyDown(vk); });
    if (event->key() == Qt::Key_Escape) QDialog::keyPressEvent(event);
}

// Releases are not forwarded.
void QtTestWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

bool Edit_QtRunTestWindow(const uint8_t* form, size_t size) {
    QtTestWindow window;
    if (!window.Start(form, size)) return false;
    window.exec();
    return true;
}
