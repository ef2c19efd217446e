// CCanvasPainter: the overlay pen of the canvas. It draws straight into the engine's pixels
// (B, G, R, A, rows top-down) after the draw list, with the rules of the system pens the editor
// was drawn with: a colour given as 0x00BBGGRR, a pen width in pixels, lines from the current
// point whose end pixel is not drawn, everything clipped to the buffer.
#pragma once

#include <cstdint>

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

private:
    // One pen dab: a square of the pen's width centred on the point.
    void Dab(int x, int y);

    uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    uint32_t pen = 0;
    int penWidth = 1;
    int curX = 0, curY = 0;
};
