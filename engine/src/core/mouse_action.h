// The mouse tracker of a container (container-level) and of a registered root (surface-level).
// So far it records the hits that frames report and forgets frames that go away; the messages it
// posts, dragging and the focus path come with the input routing.
#pragma once

class KESTRO_FRAME;

class QVXUI_MouseAction {
public:
    int lastX = 0, lastY = 0;
    KESTRO_FRAME* hover = nullptr; // none of the frame fields is owned
    KESTRO_FRAME* leftPressed = nullptr;
    KESTRO_FRAME* rightPressed = nullptr;
    KESTRO_FRAME* leftDownHit = nullptr;
    KESTRO_FRAME* leftUpHit = nullptr;
    KESTRO_FRAME* rightDownHit = nullptr;
    KESTRO_FRAME* rightUpHit = nullptr;
    KESTRO_FRAME* lastHit = nullptr;
    int surfaceLevel = 0; // 1 only for the tracker of a registered root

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

    // Hits of the current event, reported by the frames' hit tests.
    void SetLButtonDownFrame(KESTRO_FRAME* f) { leftDownHit = lastHit = f; }
    void SetLButtonUpFrame(KESTRO_FRAME* f) { leftUpHit = lastHit = f; }
    void SetRButtonDownFrame(KESTRO_FRAME* f) { rightDownHit = lastHit = f; }
    void SetRButtonUpFrame(KESTRO_FRAME* f) { rightUpHit = lastHit = f; }
    void SetHitFrame(KESTRO_FRAME* f) { lastHit = f; }
    KESTRO_FRAME* GetLButtonDownFrame() const { return leftPressed; }

    // Clears hover, pressed frames and hit records.
    void Reset();
    // Drops every reference to a frame that is going away.
    void ForgetFrame(KESTRO_FRAME* frame);
};
