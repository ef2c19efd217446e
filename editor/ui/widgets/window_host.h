// CWindowHost: what a canvas (the editor's view, the test window) asks of the window that shows
// it: presenting pixels, timers, the pointer, the clipboard and the vertical blank. Message boxes
// and dialogs are the editor's host's (KESTRO_EditHost). The Qt front end implements it; the
// tests use a fake. Nothing here names a toolkit type.
#pragma once

#include <string>

class CWindowHost {
public:
    virtual ~CWindowHost() = default;

    // Copies the area (x, y, w, h) of the canvas pixels to the window.
    virtual void PresentCanvas(int x, int y, int w, int h) = 0;
    // A repeating timer; the host calls the view's OnTimer (id) at each period.
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;
    // The pointer in the view's client coordinates.
    virtual void GetCursorInView(int* x, int* y) = 0;
    // True while a modal window of the editor is open: the canvas then stands still.
    virtual bool IsModalOpen() = 0;
    // True while the window that holds the view is the active window: the canvas ticks only
    // then. A host that cannot tell answers true.
    virtual bool IsMainWindowActive() { return true; }
    // The clipboard's text as UTF-16; false when it holds none.
    virtual bool ReadClipboardText(std::u16string* text) = 0;
    // Waits for the display's vertical blank where the system offers one; false otherwise.
    virtual bool WaitVerticalBlank() { return false; }
};
