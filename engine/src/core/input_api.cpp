// The flat API for input and focus.
#include "core/library.h"
#include "core/mouse_action.h"
#include "kestro/bframe.h"
#include "kestro/input.h"
#include "render/graphics.h"

namespace {

// Returns the surface-level tracker from the root's registry record; a root never registered or
// already released yields NULL, so the keyboard and focus entries below do nothing for it.
QVXUI_MouseAction* RootTracker(KESTRO_BFRAME* root) {
    KESTRO_ROOTRECORD* record = KESTRO_FindRootRecord(root);
    return record ? record->tracker : nullptr;
}

} // namespace

void KESTRO_HL_ONLButtonDown(QVX_Graphics* surface, int x, int y) {
    if (surface) surface->OnLButtonDown(x, y);
}

void KESTRO_HL_ONLButtonUp(QVX_Graphics* surface, int x, int y) {
    if (surface) surface->OnLButtonUp(x, y);
}

void KESTRO_HL_ONRButtonDown(QVX_Graphics* surface, int x, int y) {
    if (surface) surface->OnRButtonDown(x, y);
}

void KESTRO_HL_ONRButtonUp(QVX_Graphics* surface, int x, int y) {
    if (surface) surface->OnRButtonUp(x, y);
}

void KESTRO_HL_ONMouseMove(QVX_Graphics* surface, int x, int y) {
    if (surface) surface->OnMouseMove(x, y);
}

// The delta is narrowed to short, so a value outside -32768..32767 wraps.
void KESTRO_HL_ONMouseWheel(QVX_Graphics* surface, unsigned int flags, int delta, int x, int y) {
    if (surface) surface->OnMouseWheel(flags, static_cast<short>(delta), x, y);
}

void KESTRO_HL_OnKeyDown(KESTRO_FRAME* frame, int key, int flags, int down) {
    if (frame)
        frame->OnKeyDown(static_cast<unsigned short>(key), static_cast<unsigned int>(flags),
                         static_cast<unsigned int>(down));
}

// Only the low 16 bits of key are sent; e.g. 0x10041 reaches the tracker as 0x41.
void KESTRO_HL_SendKeyboardinput(KESTRO_BFRAME* root, int key) {
    if (QVXUI_MouseAction* tracker = RootTracker(root)) tracker->SendKeyboardInput(key & 0xFFFF);
}

void KESTRO_HL_SendIMEStr(KESTRO_BFRAME* root, const char16_t* text) {
    if (QVXUI_MouseAction* tracker = RootTracker(root)) tracker->SendIMEStr(text);
}

void KESTRO_HL_SetFocusFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame) {
    if (QVXUI_MouseAction* tracker = RootTracker(root)) tracker->SetFocusFrame(frame);
}

// The frame following `frame` on the root's focus path, NULL when there is none or the root is
// unknown.
KESTRO_FRAME* KESTRO_HL_GetFocusFrame(KESTRO_BFRAME* root, KESTRO_FRAME* frame) {
    QVXUI_MouseAction* tracker = RootTracker(root);
    return tracker ? tracker->GetFocusFrame(frame) : nullptr;
}

KESTRO_FRAME* KESTRO_HL_GetLButtonDownFrame(KESTRO_BFRAME* root) {
    QVXUI_MouseAction* tracker = RootTracker(root);
    return tracker ? tracker->GetLButtonDownFrame() : nullptr;
}
