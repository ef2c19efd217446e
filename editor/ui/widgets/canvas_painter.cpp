/*
 * Keeps a current point and a pen for drawing lines and pixels into the bound pixel buffer through
 * the overlay. Bind reapplies the stored pen, so a pen set before binding still holds afterwards.
 */
#include "editor/ui/widgets/canvas_painter.h"

void CCanvasPainter::Bind(uint8_t* px, int w, int h, int rowPitch) {
    overlay = KESTRO_EditOverlay(px, w, h, rowPitch);
    overlay.SetPen(pen, penWidth);
}

void CCanvasPainter::SetPen(uint32_t colorref, int w) {
    pen = colorref;
    // A width below 1 becomes 1.
    penWidth = w < 1 ? 1 : w;
    overlay.SetPen(pen, penWidth);
}

void CCanvasPainter::MoveTo(int x, int y) {
    curX = x;
    curY = y;
}

void CCanvasPainter::SetPixel(int x, int y, uint32_t colorref) {
    // The single pixel uses its own colour at width 1; the stored pen is then restored for the
    // lines that follow.
    overlay.SetPen(colorref, 1);
    overlay.Plot(x, y);
    overlay.SetPen(pen, penWidth);
}

void CCanvasPainter::LineTo(int x, int y) {
    overlay.Line(curX, curY, x, y);
    curX = x;
    curY = y;
}
