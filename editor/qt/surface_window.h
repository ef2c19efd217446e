// QtSurfaceWindow: what a Qt window (Window: QWidget or QDialog) that shows an engine surface and
// feeds its logic does the same way, whichever logic it is (the canvas view, the test window's
// form): it owns the logic, paints the surface's pixels as they are, and hands over the mouse,
// the wheel and input-method results in client coordinates. Keys differ per window and stay
// with the window; it forwards them with ForwardKeyPress.
#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QPoint>
#include <QRect>
#include <memory>
#include <utility>

#include "editor/qt/input_forward.h"

// Paints the part of the area the surface covers, its top-left corner at origin, and fills the
// rest with the window colour (all of it while the image is null).
void Edit_QtPaintSurface(QWidget* widget, const QRect& area, const QImage& image, QPoint origin);

template <class Window, class Logic> class QtSurfaceWindow : public Window {
public:
    template <class... Args>
    explicit QtSurfaceWindow(Args&&... args) : Window(std::forward<Args>(args)...) {
        this->setFocusPolicy(Qt::StrongFocus);
        this->setAttribute(Qt::WA_InputMethodEnabled);
        this->setAttribute(Qt::WA_OpaquePaintEvent);
        this->setMouseTracking(true);
    }

protected:
    // Where the surface's top-left corner stands in the client area.
    virtual QPoint SurfaceOrigin() const { return QPoint(); }
    // Where an input method places its candidates: by default the last pointer position.
    virtual QPoint TextCursor() const { return lastPointer; }

    // The key-down message, the logic's own key-down for a key that maps, then the typed
    // character.
    template <class OnKeyDown> void ForwardKeyPress(const QKeyEvent& e, OnKeyDown onKeyDown) {
        Edit_QtForwardKeyPress(*logic, e, onKeyDown);
    }

    void paintEvent(QPaintEvent* event) override {
        Edit_QtPaintSurface(this, event->rect(), image, SurfaceOrigin());
    }
    void mousePressEvent(QMouseEvent* event) override { Edit_QtForwardPress(*logic, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Edit_QtForwardRelease(*logic, *event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Edit_QtForwardDoubleClick(*logic, *event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        lastPointer = event->position().toPoint();
        logic->OnMouseMove(lastPointer.x(), lastPointer.y());
    }
    void wheelEvent(QWheelEvent* event) override { Edit_QtForwardWheel(*logic, *event); }
    void inputMethodEvent(QInputMethodEvent* event) override {
        Edit_QtForwardInputMethod(*logic, event);
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled) return true;
        if (query == Qt::ImCursorRectangle) return QRect(TextCursor(), QSize(1, 16));
        return Window::inputMethodQuery(query);
    }
    // Tab and Backtab are keys of the surface, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }

    std::unique_ptr<Logic> logic;
    // The surface as the window shows it: the presenter's pixels wrapped, not copied.
    QImage image;
    QPoint lastPointer;
};
