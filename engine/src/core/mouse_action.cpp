#include "core/mouse_action.h"

void QVXUI_MouseAction::OnLButtonUp(int, int) {}
void QVXUI_MouseAction::OnLButtonDown(int, int) {}
void QVXUI_MouseAction::OnMouseMove(int, int) {}
void QVXUI_MouseAction::OnRButtonUp(int, int) {}
void QVXUI_MouseAction::OnRButtonDown(int, int) {}
QVXUI_MouseAction::~QVXUI_MouseAction() = default;

void QVXUI_MouseAction::Reset() {
    hover = leftPressed = rightPressed = nullptr;
    leftDownHit = leftUpHit = rightDownHit = rightUpHit = lastHit = nullptr;
}

void QVXUI_MouseAction::ForgetFrame(KESTRO_FRAME* frame) {
    if (!frame) return;
    KESTRO_FRAME* held[] = {hover,     leftPressed,  rightPressed, leftDownHit,
                            leftUpHit, rightDownHit, rightUpHit,   lastHit};
    for (KESTRO_FRAME* f : held) {
        if (f == frame) {
            Reset();
            return;
        }
    }
}
