// CCanvasPainter: the overlay pen of the canvas, what the system's memory device context was to
// the old canvas: a current point and a pen over the model's overlay painter, which draws
// straight into the engine's pixels with the rules of the system pens (a colour given as
// 0x00BBGGRR, a pen width in pixels, lines whose end pixel is not drawn, everything clipped).
#pragma once

#include <cstdint>

#include "editor/model/edit_overlay.h"

class CCanvasPainter {
public:
    void Bind(uint8_t* pixels, int width, int height, int pitch);
    void SetPen(uint32_t colorref, int width);
    void MoveTo(int x, int y);
    // From the current point to (x, y), without the pixel at (x, y); the end becomes current.
    void LineTo(int x, int y);
    void SetPixel(int x, int y, uint32_t colorref);

    int CurrentX() const { return curX; }
    int CurrentY() const { return curY; }
    KESTRO_EditOverlay& Overlay() { return overlay; }

private:
    KESTRO_EditOverlay overlay;
    uint32_t pen = 0;
    int penWidth = 1;
    int curX = 0, curY = 0;
};
