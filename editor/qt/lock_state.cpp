#include "editor/qt/lock_state.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
// Last: Xlib's macros (Bool, None, Status) would clash with Qt's headers.
#include <X11/XKBlib.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// The named XKB indicators of the core keyboard, read through Qt's own X display.
class QtXkbLockSource : public CEditLockSource {
public:
    explicit QtXkbLockSource(Display* d) : display(d) {}

    bool Read(EditLockState* state) override {
        return Indicator("Caps Lock", &state->caps) && Indicator("Num Lock", &state->num) &&
               Indicator("Scroll Lock", &state->scroll);
    }

private:
    bool Indicator(const char* name, bool* on) {
        Atom atom = XInternAtom(display, name, True); // an unknown name gives no atom
        int lit = 0;
        // A keyboard without the indicator reports it off.
        *on = atom != 0 && XkbGetNamedIndicator(display, atom, nullptr, &lit, nullptr, nullptr) &&
              lit;
        return true;
    }

    Display* display;
};
#endif

} // namespace

std::unique_ptr<CEditLockSource> Edit_QtPlatformLockSource() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) return std::make_unique<QtXkbLockSource>(x11->display());
#endif
    return nullptr;
}
