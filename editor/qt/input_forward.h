// How a Qt window that hosts an engine surface hands its mouse, wheel, key and input-method
// events to its logic (the canvas view or the test window's form): the same calls, in the same
// order, for either. Key-down handling differs per logic and comes in as a callable.
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "editor/qt/key_map.h"
#include "editor/qt/window_host_util.h"

template <class Logic> void Edit_QtForwardPress(Logic& logic, const QMouseEvent& e) {
    QPoint p = e.position().toPoint();
    if (e.button() == Qt::LeftButton) logic.OnLButtonDown(p.x(), p.y());
    if (e.button() == Qt::RightButton) logic.OnRButtonDown(p.x(), p.y());
}

template <class Logic> void Edit_QtForwardRelease(Logic& logic, const QMouseEvent& e) {
    QPoint p = e.position().toPoint();
    if (e.button() == Qt::LeftButton) logic.OnLButtonUp(p.x(), p.y());
    if (e.button() == Qt::RightButton) logic.OnRButtonUp(p.x(), p.y());
}

// A right double click is a second right press.
template <class Logic> void Edit_QtForwardDoubleClick(Logic& logic, const QMouseEvent& e) {
    QPoint p = e.position().toPoint();
    if (e.button() == Qt::LeftButton) logic.OnLButtonDblClk(p.x(), p.y());
    if (e.button() == Qt::RightButton) logic.OnRButtonDown(p.x(), p.y());
}

// Only a vertical turn is a wheel message: a sideways turn, and a touchpad's begin and end of
// scrolling with no vertical delta, forward nothing (a zero delta would read as a whole step).
template <class Logic> void Edit_QtForwardWheel(Logic& logic, QWheelEvent& e) {
    int delta = e.angleDelta().y();
    if (delta == 0) {
        e.ignore();
        return;
    }
    QPoint p = e.position().toPoint();
    logic.OnMouseWheel(Edit_QtWheelFlags(e), delta, p.x(), p.y());
}

// The key-down message first, then the logic's own key-down (when the key maps), then the
// character the press typed, if any.
template <class Logic, class OnKeyDown>
void Edit_QtForwardKeyPress(Logic& logic, const QKeyEvent& e, OnKeyDown onKeyDown) {
    int vk = Edit_QtVirtualKey(e.key());
    EDIT_INPUT_MSG key;
    key.kind = EDIT_INPUT_MSG::KEY_DOWN;
    key.key = vk;
    key.ctrl = (e.modifiers() & Qt::ControlModifier) != 0;
    logic.PreTranslateMessage(key);
    if (vk) onKeyDown(vk);
    EDIT_INPUT_MSG ch;
    if (Edit_QtCharMessage(e, &ch)) logic.PreTranslateMessage(ch);
}

// A committed input-method string goes as one result message; the event is always taken.
template <class Logic> void Edit_QtForwardInputMethod(Logic& logic, QInputMethodEvent* e) {
    if (!e->commitString().isEmpty()) {
        EDIT_INPUT_MSG msg;
        msg.kind = EDIT_INPUT_MSG::IME_RESULT;
        msg.text = e->commitString().toStdU16String();
        logic.PreTranslateMessage(msg);
    }
    e->accept();
}
