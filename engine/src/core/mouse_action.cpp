/*
 * Tracks pointer and focus state for one tree: the hit records that frames fill during
 * hit-testing, the frame each button holds, the hovered frame and the focus path from the root
 * down. Press, Release and OnMouseMove turn changes in those records into messages posted about
 * frames; a surface-level tracker posts no press, release or hover messages and instead moves the
 * frame being dragged by pointer deltas. SetFocusFrame rebuilds the focus path and posts gain and
 * loss codes, and keyboard and IME records go to every container on that path. ForgetFrame and
 * ForgetDestroyedFrame drop every record when a frame they hold goes away.
 */
#include "core/mouse_action.h"

#include <algorithm>

#include "base/fixed.h"
#include "core/message.h"
#include "kestro/bframe.h"

namespace {

// The caller owns the message; PostAbout either queues it through AddMsg_unity or deletes it after
// distribution.
KESTRO_MSG* NewMessage(int code, uint32_t sender) {
    auto* msg = new KESTRO_MSG;
    msg->code = code;
    msg->info = new KESTRO_MSGINFO_FRAME(sender);
    return msg;
}

// Relies on the focus codes being contiguous from KILLFOCUS to SETFOCUS_SURFACE.
bool IsFocusCode(int code) {
    return code >= KESTRO_MSG_KILLFOCUS && code <= KESTRO_MSG_SETFOCUS_SURFACE;
}

// A message about frame f: to its parent naming f, to f itself when it is a container, and
// otherwise to f's receivers (mouse codes only under frame flag 4).
void PostAbout(int code, KESTRO_FRAME* f) {
    if (!f) return;
    if (f->parent) f->parent->AddMsg_unity(NewMessage(code, f->frameId));
    if (auto* container = dynamic_cast<KESTRO_BFRAME*>(f)) {
        container->AddMsg_unity(NewMessage(code, KESTRO_SENDER_SELF));
    } else if (IsFocusCode(code) || (f->frameFlags & KESTRO_FF_FORWARD_OWN_MOUSE)) {
        // This copy lives only for the distribution call and is deleted right after it.
        KESTRO_MSG* msg = NewMessage(code, KESTRO_SENDER_SELF);
        f->DistbMsgToReceivers(msg);
        delete msg;
    }
}

// Root-first, e.g. [root, panel, button]; empty for NULL.
std::vector<KESTRO_FRAME*> PathTo(KESTRO_FRAME* frame) {
    std::vector<KESTRO_FRAME*> path;
    for (KESTRO_FRAME* f = frame; f; f = f->parent) path.push_back(f);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

// One button's records and codes, so that both buttons share one press and one release.
struct QVXUI_MouseAction::Button {
    // References to the tracker's own members, so assigning b.pressed updates the tracker; a
    // Button must not outlive the tracker it came from.
    KESTRO_FRAME*& downHit;
    KESTRO_FRAME*& upHit;
    KESTRO_FRAME*& pressed;
    int pressCode, releaseCode, clickCode;
    int dragMode;    // the drag mode that follows this button
    bool movesFocus; // only the left button moves the focus
};

QVXUI_MouseAction::Button QVXUI_MouseAction::Left() {
    return {leftDownHit,          leftUpHit,         leftPressed, KESTRO_MSG_LBUTTONDOWN,
            KESTRO_MSG_LBUTTONUP, KESTRO_MSG_LCLICK, 1,           true};
}

QVXUI_MouseAction::Button QVXUI_MouseAction::Right() {
    return {
        rightDownHit,      rightUpHit, rightPressed, KESTRO_MSG_RBUTTONDOWN, KESTRO_MSG_RBUTTONUP,
        KESTRO_MSG_RCLICK, 2,          false};
}

QVXUI_MouseAction::~QVXUI_MouseAction() = default;

void QVXUI_MouseAction::OnLButtonDown(int x, int y) {
    Press(Left(), x, y);
}

void QVXUI_MouseAction::OnRButtonDown(int x, int y) {
    Press(Right(), x, y);
}

void QVXUI_MouseAction::OnLButtonUp(int x, int y) {
    Release(Left(), x, y);
}

void QVXUI_MouseAction::OnRButtonUp(int x, int y) {
    Release(Right(), x, y);
}

// A press on another frame than the one still held releases that one first; a press on nothing
// releases it but keeps it held.
void QVXUI_MouseAction::Press(const Button& b, int x, int y) {
    // At surface level no press or release message is posted at all; only the held frame and focus
    // change.
    const bool posts = !surfaceLevel;
    KESTRO_FRAME* hit = b.downHit;
    KESTRO_FRAME* held = b.pressed;
    if (hit) {
        if (held && held != hit && posts) PostAbout(b.releaseCode, held);
        b.pressed = hit;
        if (posts) PostAbout(b.pressCode, hit);
    } else if (held && posts) {
        PostAbout(b.releaseCode, held);
    }
    // Focus follows the left press even to NULL, which SetFocusFrame may still refuse under its
    // focus-level rule.
    if (b.movesFocus) SetFocusFrame(hit);
    // The drag origin is recorded only when the hit frame drags with this button (1 left, 2
    // right).
    if (hit && hit->dragMode == b.dragMode) {
        lastX = x;
        lastY = y;
    }
    OnMouseMove(x, y);
    // Clearing hover as a drag starts makes the next OnMouseMove treat lastHit as newly entered.
    if (surfaceLevel && b.pressed && b.pressed->dragMode == b.dragMode) hover = nullptr;
}

// A click needs the release over the frame that was pressed.
void QVXUI_MouseAction::Release(const Button& b, int x, int y) {
    // With A held: released over A posts release and click to A; over B posts release to B then A;
    // over nothing posts release to A only.
    KESTRO_FRAME* hit = b.upHit;
    KESTRO_FRAME* held = b.pressed;
    if (!surfaceLevel) {
        if (hit && hit == held) {
            PostAbout(b.releaseCode, held);
            PostAbout(b.clickCode, held);
        } else if (hit) {
            PostAbout(b.releaseCode, hit);
            if (held) PostAbout(b.releaseCode, held);
        } else if (held) {
            PostAbout(b.releaseCode, held);
        }
    } else if (held && held->dragMode != b.dragMode) {
        OnMouseMove(x, y);
    }
    b.pressed = nullptr;
}

void QVXUI_MouseAction::OnMouseMove(int x, int y) {
    KESTRO_FRAME* left = hover;
    KESTRO_FRAME* entered = lastHit;
    if (entered != left) {
        hover = entered;
        if (!surfaceLevel) {
            if (left) PostAbout(KESTRO_MSG_MOUSELEAVE, left);
            if (entered) PostAbout(KESTRO_MSG_MOUSEENTER, entered);
        }
    }
    if (!surfaceLevel) return;
    KESTRO_FRAME* dragged = nullptr;
    // When both buttons hold dragging frames, the left one is moved.
    if (leftPressed && leftPressed->dragMode == 1)
        dragged = leftPressed;
    else if (rightPressed && rightPressed->dragMode == 2)
        dragged = rightPressed;
    if (!dragged) return;
    // Moves by the pixel distance since the last recorded position, then records the new position
    // so deltas do not accumulate.
    dragged->Move_Fixed(FX_Mul(static_cast<int64_t>(x) - lastX, 65536),
                        FX_Mul(static_cast<int64_t>(y) - lastY, 65536), 0);
    lastX = x;
    lastY = y;
}

// A focused frame with focusLevel above 0 keeps focus against NULL or any frame of lower level;
// e.g. level 2 focused, level 1 requested: nothing changes.
void QVXUI_MouseAction::SetFocusFrame(KESTRO_FRAME* frame) {
    if (!focusPath.empty()) {
        const int level = focusPath.back()->focusLevel;
        if (level > 0 && (!frame || frame->focusLevel < level)) return;
    }
    if (!focusPath.empty() && focusPath.back() == frame) return;
    const int lost = surfaceLevel ? KESTRO_MSG_KILLFOCUS_SURFACE : KESTRO_MSG_KILLFOCUS;
    const int gained = surfaceLevel ? KESTRO_MSG_SETFOCUS_SURFACE : KESTRO_MSG_SETFOCUS;
    std::vector<KESTRO_FRAME*> old = focusPath;
    focusPath = PathTo(frame);
    // From the first frame where the paths part, the new ones gain focus before the old ones
    // lose it.
    size_t same = 0;
    while (same < old.size() && same < focusPath.size() && old[same] == focusPath[same]) same++;
    std::vector<KESTRO_FRAME*> gaining(focusPath.begin() + same, focusPath.end());
    for (KESTRO_FRAME* f : gaining) PostAbout(gained, f);
    for (size_t i = same; i < old.size(); i++) PostAbout(lost, old[i]);
}

// Returns the frame just below `frame` on the focus path, NULL when frame is its last entry or not
// on it.
KESTRO_FRAME* QVXUI_MouseAction::GetFocusFrame(KESTRO_FRAME* frame) {
    for (size_t i = 0; i + 1 < focusPath.size(); i++)
        if (focusPath[i] == frame) return focusPath[i + 1];
    return nullptr;
}

int QVXUI_MouseAction::IsOnFocusPath(KESTRO_FRAME* frame) {
    return std::find(focusPath.begin(), focusPath.end(), frame) != focusPath.end() ? 1 : 0;
}

void QVXUI_MouseAction::ClearRecords() {
    hover = leftPressed = rightPressed = nullptr;
    leftDownHit = leftUpHit = rightDownHit = rightUpHit = lastHit = nullptr;
}

void QVXUI_MouseAction::Reset() {
    ClearRecords();
    SetFocusFrame(nullptr);
}

// Checks all eight pointer records and the whole focus path.
bool QVXUI_MouseAction::Holds(KESTRO_FRAME* frame) const {
    if (!frame) return false;
    const KESTRO_FRAME* held[] = {hover,     leftPressed,  rightPressed, leftDownHit,
                                  leftUpHit, rightDownHit, rightUpHit,   lastHit};
    for (const KESTRO_FRAME* f : held)
        if (f == frame) return true;
    return std::find(focusPath.begin(), focusPath.end(), frame) != focusPath.end();
}

// Reset posts focus loss where SetFocusFrame allows it; the path is cleared afterwards because a
// focus level can make SetFocusFrame refuse.
void QVXUI_MouseAction::ForgetFrame(KESTRO_FRAME* frame) {
    if (!Holds(frame)) return;
    Reset();
    focusPath.clear();
}

// Posts nothing, since the frame is being destroyed, and only clears records and the path.
void QVXUI_MouseAction::ForgetDestroyedFrame(KESTRO_FRAME* frame) {
    if (!Holds(frame)) return;
    ClearRecords();
    focusPath.clear();
}

// A receiver may move the focus while it handles the record: walk a copy of the path.
void QVXUI_MouseAction::Deliver(void* source) {
    const std::vector<KESTRO_FRAME*> path = focusPath;
    // Only containers on the path receive the record; other frames are skipped.
    for (KESTRO_FRAME* f : path)
        if (auto* container = dynamic_cast<KESTRO_BFRAME*>(f)) container->GetInfoFromSender(source);
}

void QVXUI_MouseAction::SendKeyboardInput(int key) {
    // The record is on the stack, so receivers may use it only during Deliver.
    KESTRO_KEYBOARDINFO_SOURCE record;
    record.key = key;
    Deliver(static_cast<KESTRO_INFO_SOURCE*>(&record));
}

void QVXUI_MouseAction::SendIMEStr(const char16_t* text) {
    KESTRO_IMEINFO_SOURCE record;
    record.text = text;
    Deliver(static_cast<KESTRO_INFO_SOURCE*>(&record));
}
