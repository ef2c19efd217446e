// A modal dialog with a canvas of its own (the skin and layout editors). Besides its controls
// the dialog draws an engine surface of its own; its CanvasArea control marks where. The front
// end that shows the dialog shows the pixels in that area, calls the tick at the dialog's period
// and passes the pointer in canvas pixels (the area's own coordinates).
#pragma once

#include <cstdint>

// The canvas of the skin and layout dialogs: its size, its place in the client area and its tick.
constexpr int EDIT_DLG_CANVAS_W = 1200;
constexpr int EDIT_DLG_CANVAS_H = 800;
constexpr int EDIT_DLG_CANVAS_X = 0;
constexpr int EDIT_DLG_CANVAS_Y = 130;
constexpr int EDIT_DLG_CANVAS_MS = 20;

enum class EditMouse { LDown, LUp, Move, RDown, RUp };

class CEditCanvasDialog {
public:
    virtual ~CEditCanvasDialog() = default;

    // Milliseconds between ticks.
    virtual int CanvasTimerMs() const = 0;
    // Draws the canvas; the front end then shows the whole of it.
    virtual void OnCanvasTick() = 0;
    virtual void OnCanvasMouse(EditMouse kind, int x, int y) = 0;
    // The canvas pixels (B, G, R, A, rows top-down); null while the canvas is closed.
    virtual const uint8_t* CanvasPixels(int* w, int* h, int* pitch) const = 0;
};
