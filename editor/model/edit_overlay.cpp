// Overlay lines into the canvas pixels.
#include "editor/model/edit_overlay.h"

#include <algorithm>

#include "editor/model/edit_host.h"
#include "render/graphics.h"

KESTRO_EditOverlay::KESTRO_EditOverlay(QVX_Graphics* surface) {
    if (!surface || !surface->pixels) return;
    this->surface = surface;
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

namespace {

using Wide = __int128;

uint64_t Distance(int64_t a, int64_t b) {
    return a < b ? static_cast<uint64_t>(b) - static_cast<uint64_t>(a)
                 : static_cast<uint64_t>(a) - static_cast<uint64_t>(b);
}

// The line's step i (0 <= i < major) moves the major coordinate by i and the minor one by
// i * minor / major rounded to nearest, halves up: the point the stepping loop of the system's
// line drawing reaches at that step.
uint64_t MinorOffset(uint64_t i, uint64_t major, uint64_t minor) {
    const unsigned __int128 product = static_cast<unsigned __int128>(i) * minor;
    const uint64_t q = static_cast<uint64_t>(product / major);
    const uint64_t r = static_cast<uint64_t>(product % major);
    return q + (r >= major - r ? 1 : 0);
}

// The steps [first, last] whose coordinate start + dir * offset(i) lies in [lo, hi], for an
// offset that does not decrease with i; false when there are none.
template <class Offset>
bool StepsWithin(Wide start, int dir, Wide lo, Wide hi, uint64_t count, Offset offset,
                 uint64_t* first, uint64_t* last) {
    // In offsets: start + dir * k in [lo, hi].
    const Wide kLo = dir > 0 ? lo - start : start - hi;
    const Wide kHi = dir > 0 ? hi - start : start - lo;
    if (kHi < 0 || count == 0) return false;
    // The first step whose offset reaches kLo, and the last whose offset stays within kHi.
    uint64_t a = 0, b = count;
    while (a < b) {
        uint64_t mid = a + (b - a) / 2;
        if (static_cast<Wide>(offset(mid)) >= kLo)
            b = mid;
        else
            a = mid + 1;
    }
    uint64_t c = 0, d = count;
    while (c < d) {
        uint64_t mid = c + (d - c) / 2;
        if (static_cast<Wide>(offset(mid)) > kHi)
            d = mid;
        else
            c = mid + 1;
    }
    if (a >= c) return false;
    *first = a;
    *last = c - 1;
    return true;
}

} // namespace

void KESTRO_EditOverlay::Line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    if (Empty()) return;
    const uint64_t dx = Distance(x0, x1), dy = Distance(y0, y1);
    const uint64_t major = dx > dy ? dx : dy, minor = dx > dy ? dy : dx;
    // A point draws nothing: the end pixel is not drawn.
    if (major == 0) return;
    // Points whose pen square can touch the clip.
    const int from = -(penWidth_ / 2), to = (penWidth_ - 1) / 2;
    const Wide loX = Wide{clip.left} - to, hiX = Wide{clip.right} - 1 - from;
    const Wide loY = Wide{clip.top} - to, hiY = Wide{clip.bottom} - 1 - from;
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool xMajor = dx >= dy;
    // Only the steps that land near the clip are taken, however long the line: first those
    // within reach along the major axis, then along the minor one.
    auto majorOffset = [](uint64_t i) { return i; };
    auto minorOffset = [major, minor](uint64_t i) { return MinorOffset(i, major, minor); };
    uint64_t a = 0, b = 0, c = 0, d = 0;
    if (!StepsWithin(xMajor ? x0 : y0, xMajor ? sx : sy, xMajor ? loX : loY, xMajor ? hiX : hiY,
                     major, majorOffset, &a, &b) ||
        !StepsWithin(xMajor ? y0 : x0, xMajor ? sy : sx, xMajor ? loY : loX, xMajor ? hiY : hiX,
                     major, minorOffset, &c, &d))
        return;
    const uint64_t first = a > c ? a : c, last = b < d ? b : d;
    if (first > last) return;
    for (uint64_t i = first;; i++) {
        const Wide along = static_cast<Wide>(i), across = static_cast<Wide>(minorOffset(i));
        const Wide x = Wide{x0} + sx * (xMajor ? along : across);
        const Wide y = Wide{y0} + sy * (xMajor ? across : along);
        Dot(static_cast<int>(x), static_cast<int>(y));
        if (i == last) break;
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
