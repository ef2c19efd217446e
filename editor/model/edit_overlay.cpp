// Overlay lines into the canvas pixels.
#include "editor/model/edit_overlay.h"

#include <algorithm>
#include <cstdlib>

#include "editor/model/edit_host.h"
#include "render/graphics.h"

KESTRO_EditOverlay::KESTRO_EditOverlay(QVX_Graphics* surface) {
    if (!surface || !surface->pixels) return;
    pixels = surface->pixels;
    width = surface->width;
    height = surface->height;
    pitch = surface->pitch;
    clip = VX_RECT_INT(0, 0, width, height);
    VX_RECT_INT kept;
    if (Edit_Host()->OverlayClip(surface, &kept)) {
        clip.left = std::max(clip.left, kept.left);
        clip.top = std::max(clip.top, kept.top);
        clip.right = std::min(clip.right, kept.right);
        clip.bottom = std::min(clip.bottom, kept.bottom);
    }
}

void KESTRO_EditOverlay::SetPen(uint32_t colour, int penWidth) {
    colour_ = colour;
    penWidth_ = penWidth < 1 ? 1 : penWidth;
}

void KESTRO_EditOverlay::Plot(int x, int y) {
    if (Empty() || x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom) return;
    uint8_t* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch) + 4 * x;
    p[0] = static_cast<uint8_t>(colour_ >> 16); // blue
    p[1] = static_cast<uint8_t>(colour_ >> 8);  // green
    p[2] = static_cast<uint8_t>(colour_);       // red
    p[3] = 255;
}

// A wide pen covers a square around each point of the line.
void KESTRO_EditOverlay::Dot(int x, int y) {
    if (penWidth_ == 1) {
        Plot(x, y);
        return;
    }
    int from = -(penWidth_ / 2), to = (penWidth_ - 1) / 2;
    for (int dy = from; dy <= to; dy++)
        for (int dx = from; dx <= to; dx++) Plot(x + dx, y + dy);
}

void KESTRO_EditOverlay::Line(int x0, int y0, int x1, int y1) {
    if (Empty()) return;
    // Nothing of a line wholly off one side of the clip can land in it.
    int reach = penWidth_;
    if ((x0 < clip.left - reach && x1 < clip.left - reach) ||
        (y0 < clip.top - reach && y1 < clip.top - reach) ||
        (x0 >= clip.right + reach && x1 >= clip.right + reach) ||
        (y0 >= clip.bottom + reach && y1 >= clip.bottom + reach))
        return;
    int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    int64_t dy = -std::llabs(static_cast<int64_t>(y1) - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    int x = x0, y = y0;
    // The end pixel is not drawn.
    while (x != x1 || y != y1) {
        Dot(x, y);
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void KESTRO_EditOverlay::Polyline(const int* xy, int count, bool closed) {
    if (!xy || count < 2) return;
    for (int i = 0; i + 1 < count; i++)
        Line(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    if (closed) Line(xy[2 * count - 2], xy[2 * count - 1], xy[0], xy[1]);
}

void KESTRO_EditOverlay::Rect(int left, int top, int right, int bottom) {
    if (right - left < 1 || bottom - top < 1) return;
    int r = right - 1, b = bottom - 1;
    int pts[8] = {left, top, r, top, r, b, left, b};
    Polyline(pts, 4, true);
    // A one-pixel-wide or -high outline has lines that end where they start.
    if (r == left || b == top) Line(r, b, r + 1, b);
}
