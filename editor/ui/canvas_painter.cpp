/*
 * Draws the canvas overlay into a bound pixel buffer: Bind, SetPen and MoveTo set state, then
 * LineTo walks Bresenham steps from the current point and stamps a pen-sized square at each step
 * through SetPixel, which clips.
 */
#include "editor/ui/canvas_painter.h"

#include <cstdlib>

void CCanvasPainter::Bind(uint8_t* px, int w, int h, int rowPitch) {
    pixels = px;
    width = w;
    height = h;
    pitch = rowPitch;
}

void CCanvasPainter::SetPen(uint32_t colorref, int w) {
    pen = colorref;
    penWidth = w < 1 ? 1 : w;
}

void CCanvasPainter::MoveTo(int x, int y) {
    curX = x;
    curY = y;
}

void CCanvasPainter::SetPixel(int x, int y, uint32_t colorref) {
    if (!pixels || x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
    // The colour 0x000000FF (red) gives the bytes 0, 0, 255, then alpha 255.
    p[0] = static_cast<uint8_t>(colorref >> 16); // blue
    p[1] = static_cast<uint8_t>(colorref >> 8);  // green
    p[2] = static_cast<uint8_t>(colorref);       // red
    p[3] = 255;
}

void CCanvasPainter::Dab(int x, int y) {
    // Width 2 gives half 1, so the square covers x-1 to x: even widths lean up and left.
    int half = penWidth / 2;
    for (int dy = 0; dy < penWidth; dy++)
        for (int dx = 0; dx < penWidth; dx++) SetPixel(x - half + dx, y - half + dy, pen);
}

void CCanvasPainter::LineTo(int x, int y) {
    // Bresenham from the current point; the loop stops before the end pixel.
    int dx = std::abs(x - curX), sx = curX < x ? 1 : -1;
    int dy = -std::abs(y - curY), sy = curY < y ? 1 : -1;
    int err = dx + dy;
    int px = curX, py = curY;
    // From (0,0) to (3,1) this dabs (0,0), (1,0) and (2,1), then stops at (3,1); equal ends draw
    // nothing.
    while (px != x || py != y) {
        Dab(px, py);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    curX = x;
    curY = y;
}
