// The mouse tracker of a container (container-level) and of a registered root (surface-level).
//
// During an event's dispatch the frames hit report themselves here; the tracker's own handler
// then runs once at the end. A container-level tracker turns hits on the container's direct
// children into messages: press, release, click, enter, leave and the focus codes 12/13. The
// surface-level tracker keeps the deepest frame hit, drags frames, and holds the global focus
// path (codes 14/15) along which keys and input-method text are delivered.
#pragma once

#include <vector>

class KESTRO_FRAME;

class QVXUI_MouseAction {
public:
    int lastX = 0, lastY = 0;      // pointer position at the last drag step
    KESTRO_FRAME* hover = nullptr; // none of the frame fields is owned
    KESTRO_FRAME* leftPressed = nullptr;
    KESTRO_FRAME* rightPressed = nullptr;
    KESTRO_FRAME* leftDownHit = nullptr;
    KESTRO_FRAME* leftUpHit = nullptr;
    KESTRO_FRAME* rightDownHit = nullptr;
    KESTRO_FRAME* rightUpHit = nullptr;
    KESTRO_FRAME* lastHit = nullptr;
    std::vector<KESTRO_FRAME*> focusPath; // root first, the focused frame last
    int surfaceLevel = 0;                 // 1 only for the tracker of a registered root

    explicit QVXUI_MouseAction(int isSurfaceLevel = 0) : surfaceLevel(isSurfaceLevel) {}
    QVXUI_MouseAction(const QVXUI_MouseAction&) = delete;
    QVXUI_MouseAction& operator=(const QVXUI_MouseAction&) = delete;

    // Virtual operations, in slot order: the tracker's own step after a dispatch.
    virtual void OnLButtonUp(int x, int y);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual ~QVXUI_MouseAction();

    // Hits of the current event, reported by the frames' hit tests; each also sets the last hit.
    void SetLButtonDownFrame(KESTRO_FRAME* f) { leftDownHit = lastHit = f; }
    void SetLButtonUpFrame(KESTRO_FRAME* f) { leftUpHit = lastHit = f; }
    void SetRButtonDownFrame(KESTRO_FRAME* f) { rightDownHit = lastHit = f; }
    void SetRButtonUpFrame(KESTRO_FRAME* f) { rightUpHit = lastHit = f; }
    void SetHitFrame(KESTRO_FRAME* f) { lastHit = f; }
    KESTRO_FRAME* GetLButtonDownFrame() const { return leftPressed; }

    // Moves the focus to the frame (NULL: nowhere). A focused frame with a positive focus level
    // keeps the focus against frames of a lower level.
    void SetFocusFrame(KESTRO_FRAME* frame);
    // The frame after the given one on the focus path; NULL when it is the last or not on it.
    KESTRO_FRAME* GetFocusFrame(KESTRO_FRAME* frame);
    int IsOnFocusPath(KESTRO_FRAME* frame);

    // Clears hover, pressed frames and hit records, then releases the focus.
    void Reset();
    // A frame that dies: when it is held anywhere, Reset, and the focus path is emptied even
    // against a positive focus level.
    void ForgetFrame(KESTRO_FRAME* frame);
    // A frame being destroyed: the same, but nothing is posted, since the frames and containers
    // along the path may be half destroyed.
    void ForgetDestroyedFrame(KESTRO_FRAME* frame);

    // Hand a keyboard or input-method record to every container on the focus path, root first.
    void SendKeyboardInput(int key);
    void SendIMEStr(const char16_t* text);

private:
    struct Button;
    Button Left();
    Button Right();
    void Press(const Button& b, int x, int y);
    void Release(const Button& b, int x, int y);
    bool Holds(KESTRO_FRAME* frame) const;
    void ClearRecords();
    void Deliver(void* source);
};
