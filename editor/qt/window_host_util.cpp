/*
 * Helpers shared by the Qt surface windows: pointer and wheel state turned into engine values,
 * clipboard text, message boxes labelled for the editor, and a test for a window manager, made
 * from the platform name and, under X11, the root window's properties.
 */
#include "editor/qt/window_host_util.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#if QT_CONFIG(xcb)
// Last: Xlib's macros (Bool, None, Status) would clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

void Edit_QtCursorIn(QWidget* widget, int* x, int* y) {
    QPoint p = widget->mapFromGlobal(QCursor::pos());
    *x = p.x();
    *y = p.y();
}

unsigned Edit_QtWheelFlags(const QWheelEvent& e) {
    unsigned flags = 0;
    // Ctrl with the left button held gives 0x0009.
    if (e.buttons() & Qt::LeftButton) flags |= 0x0001;
    if (e.buttons() & Qt::RightButton) flags |= 0x0002;
    if (e.modifiers() & Qt::ShiftModifier) flags |= 0x0004;
    if (e.modifiers() & Qt::ControlModifier) flags |= 0x0008;
    if (e.buttons() & Qt::MiddleButton) flags |= 0x0010;
    return flags;
}

bool Edit_QtClipboardText(std::u16string* text) {
    QString s = QGuiApplication::clipboard()->text();
    // A clipboard without text yields false and leaves *text unchanged.
    if (s.isEmpty()) return false;
    *text = s.toStdU16String();
    return true;
}

int Edit_QtMessageBox(QWidget* parent, const std::string& utf8, bool okCancel) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("kestro"),
                    QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    // Any close other than OK, such as Escape on an OK/Cancel box, gives 2.
    return box.exec() == QMessageBox::Ok ? 1 : 2;
}

bool Edit_QtAskYesNo(QWidget* parent, const std::string& utf8) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("kestro"),
                    QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

namespace {

#if QT_CONFIG(xcb)
// An X server runs a window manager when the root window names the manager's check window.
bool X11RunsWindowManager() {
    // Without a display handle the test cannot run, so a manager is assumed.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return true; // cannot tell: as on any desktop
    // With only_if_exists set, atom 0 means no client ever named this atom, so no manager has
    // announced itself.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The manager's mark is a single window id on the root; anything else counts as none, and the
    // data is freed either way.
    int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}
#endif

} // namespace

bool Edit_QtHasWindowManager() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
#if QT_CONFIG(xcb)
    if (platform == QLatin1String("xcb")) return X11RunsWindowManager();
#endif
    // Other platforms are taken to have a manager.
    return true;
}

void Edit_QtMaximize(QWidget* window, QSize natural) {
    QSize size = natural;
    // Bounding first keeps a restored or unmaximisable window on screen: natural 2000x900 on
    // 1920x1040 gives 1920x900.
    if (QScreen* screen = window->screen()) size = size.boundedTo(screen->availableSize());
    window->resize(size);
    // Maximised is added to the existing state, so the other state flags stay.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void Edit_QtShowMaximized(QWidget* window, QSize natural) {
    Edit_QtMaximize(window, natural);
    window->show();
}
