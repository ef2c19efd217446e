// Overlay drawing over the canvas pixels: outlines, links and tool handles that the editor draws
// after the frames, straight into the surface's B, G, R, A buffer.
//
// Lines follow the system line drawing the editor was made with: a pen of a COLORREF colour
// (0x00BBGGRR) and a width of at least 1 pixel; a line covers its start pixel and stops before
// its end pixel; every pixel outside the clip (at most the buffer) is left out, on every side.
#pragma once

#include <cstdint>

#include "kestro/types.h"

class QVX_Graphics;

// COLORREF of the system: red in the low byte.
constexpr uint32_t EDIT_RGB(uint32_t r, uint32_t g, uint32_t b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr uint32_t EDIT_RED = 0x0000FF;
constexpr uint32_t EDIT_GREEN = 0x00FF00;
constexpr uint32_t EDIT_BLUE = 0xFF0000;

class KESTRO_EditOverlay {
public:
    uint8_t* pixels = nullptr; // first byte of row 0, not owned
    int width = 0, height = 0;
    int pitch = 0;    // bytes per row
    VX_RECT_INT clip; // the pixels drawn into; right and bottom exclusive
    // The surface whose pixels these are; null over a bare buffer.
    const QVX_Graphics* surface = nullptr;

    KESTRO_EditOverlay() = default;
    // Over a whole buffer.
    KESTRO_EditOverlay(uint8_t* p, int w, int h, int rowPitch)
        : pixels(p), width(w), height(h), pitch(rowPitch), clip(0, 0, w, h) {}
    // Over the surface's pixels, clipped as the editor's host keeps overlays on that surface; an
    // empty overlay when the surface is null or has none.
    explicit KESTRO_EditOverlay(QVX_Graphics* surface);

    bool Empty() const { return !pixels || width <= 0 || height <= 0; }

    // The pen: colour (COLORREF) and width in pixels; a width below 1 draws 1 pixel wide.
    void SetPen(uint32_t colour, int penWidth);
    // From (x0, y0) up to, not including, (x1, y1); only the part near the clip is stepped, so
    // a line of any length costs no more than one across the buffer.
    void Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    // Lines through the points in order; closed adds the line back to the first.
    void Polyline(const int* xy, int count, bool closed);
    // An outline whose right and bottom edges lie one pixel inside right and bottom.
    void Rect(int left, int top, int right, int bottom);
    // One pixel in the pen's colour (clipped).
    void Plot(int x, int y);

private:
    uint32_t colour_ = 0;
    int penWidth_ = 1;
    void Dot(int x, int y);
};
