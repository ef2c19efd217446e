// CET_UIEDIT: an edit tool of the canvas.
//
// The work area holds one current tool and hands it the canvas's mouse and key events before the
// frames get them; the view lets it draw its overlay after the frames are drawn. The base does
// nothing in any operation.
#pragma once

class KESTRO_BFRAME;
class KESTRO_FRAME;
class KESTRO_FRAME_ITEM;
class QVX_Graphics;

// Virtual-key codes the tools read.
enum : int {
    EDIT_VK_SHIFT = 16,
    EDIT_VK_CONTROL = 17,
    EDIT_VK_DELETE = 46,
};

class CET_UIEDIT {
public:
    QVX_Graphics* surface = nullptr;    // whose dirty rectangle the tool feeds; not owned
    int changed = 0;                    // the selection or a value changed since the last tick
    KESTRO_BFRAME* container = nullptr; // whose forms the tool works on; not owned

    explicit CET_UIEDIT(QVX_Graphics* device = nullptr) : surface(device) {}
    CET_UIEDIT(const CET_UIEDIT&) = delete;
    CET_UIEDIT& operator=(const CET_UIEDIT&) = delete;

    // Virtual operations, in slot order.
    virtual void Attach(KESTRO_BFRAME* target) { (void)target; }
    // Clears the selection.
    virtual void Reset() {}
    // Draws into the canvas after the frames are drawn.
    virtual void DrawOverlay() {}
    // The per-tick step, before the dirty area is cleared: the tool posts to the device the
    // places its overlay leaves and the places it is about to be drawn in, so that what it draws
    // is redrawn and shown in the same tick.
    virtual void UpdateOverlay(QVX_Graphics* device) { (void)device; }
    // The tool is about to be replaced: the places its overlay covered are redrawn at the next
    // tick.
    virtual void LeaveOverlay() {}
    virtual ~CET_UIEDIT() = default;
    virtual void OnKeyUp(int key) { (void)key; }
    virtual void OnKeyDown(int key) { (void)key; }
    // x, y are surface pixels.
    virtual void OnMouseMove(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void OnLButtonUp(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void OnLButtonDown(int x, int y) {
        (void)x;
        (void)y;
    }

    // A frame (with everything under it) or a frame item is about to go: a tool that holds it
    // drops it, so that nothing deleted elsewhere is drawn or moved.
    virtual void Forget(KESTRO_FRAME* frame) { (void)frame; }
    virtual void Forget(KESTRO_FRAME_ITEM* item) { (void)item; }
};
