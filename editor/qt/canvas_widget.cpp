#include "editor/qt/canvas_widget.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include "editor/qt/accelerators.h"
#include "editor/qt/key_map.h"
#include "editor/qt/window_host_util.h"

std::string Edit_DefaultFontPath() {
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (QFileInfo::exists(path)) return path;
    return std::string();
}

QtCanvasWidget::QtCanvasWidget(QWidget* parent) : QtCanvasSurface(parent) {
    logic = std::make_unique<CKESTROEDITView>(this);
}

QtCanvasWidget::~QtCanvasWidget() {
    for (auto& [id, timer] : timers) timer->stop();
    // The view goes while the widget (its host) still exists.
    logic.reset();
}

bool QtCanvasWidget::Start(const std::string& fontPath) {
    if (!logic->OnInitialUpdate(fontPath)) return false;
    CMFC_GRAPHICS& p = logic->presenter;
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
        connect(timer, &QTimer::timeout, this, [this, id] { logic->OnTimer(id); });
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
        if (Edit_QtAcceleratorCommand(*key)) Edit_QtForwardKeyPress(*logic, *key, [](int) {});
    }
    return QtCanvasSurface::event(event);
}

void QtCanvasWidget::paintEvent(QPaintEvent* event) {
    // Before the view has started the canvas is white.
    if (image.isNull()) {
        QPainter(this).fillRect(event->rect(), Qt::white);
        return;
    }
    QtCanvasSurface::paintEvent(event);
}

void QtCanvasWidget::keyPressEvent(QKeyEvent* event) {
    // An accelerator the window did not take is still no key of the canvas.
    if (Edit_QtAcceleratorCommand(*event)) return;
    bool repeat = event->isAutoRepeat();
    ForwardKeyPress(*event,
                    [this, repeat](int vk) { logic->OnKeyDown(vk, 1, repeat ? 0x4000 : 0); });
}

void QtCanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat() || Edit_QtAcceleratorCommand(*event)) return;
    if (int vk = Edit_QtVirtualKey(event->key())) logic->OnKeyUp(vk, 1, 0);
}

QPoint QtCanvasWidget::TextCursor() const {
    return QPoint(logic->lastX, logic->lastY);
}
