// Drawing helpers of the edit tools: clamped polylines and rectangles on the overlay, and short
// labels in the engine's default font.
#pragma once

#include <cstdint>

#include "kestro/types.h"

class KESTRO_EditOverlay;
class QVX_Graphics;

// Pixel size of the tools' labels.
constexpr int EDIT_LABEL_SIZE = 12;

// A line with the overlay's current pen, kept off what lies left of the work area's left edge
// and above its top edge: a line with an end left of the left edge is cut where it crosses
// left + 1, one with an end above the top edge where it crosses top + 1, and from there on it has
// the pixels of the whole line; a line wholly beyond those edges draws nothing.
void Edit_DrawWorkAreaLine(KESTRO_EditOverlay* dc, const VX_RECT_INT& area, int64_t x0, int64_t y0,
                           int64_t x1, int64_t y1);
// count - 1 segments with a 1-pixel solid pen of the colour (COLORREF), each drawn as
// Edit_DrawWorkAreaLine draws it in the work area of the overlay's surface. What still lies
// outside the buffer is cut off by the overlay.
void Edit_DrawPolyline(const VX_POINT_INT* points, int count, KESTRO_EditOverlay* dc,
                       uint32_t colour);
// The closed polyline (left, top), (right, top), (right, bottom), (left, bottom), (left, top),
// after the rectangle is cut at the left and top edges of the work area of the overlay's surface:
// a side left of the left edge moves to left + 1, one above the top edge to top + 1. A rectangle
// wholly beyond either edge draws nothing.
void Edit_DrawRect(int top, int bottom, int left, int right, KESTRO_EditOverlay* dc,
                   uint32_t colour);

// The rectangle a label takes when its top-left corner is at (left, top): its width is the text's
// advance, its height one line of the default font. Empty (right = left, bottom = top) when the
// text is empty or there is no font or text engine.
VX_RECT_INT Edit_MeasureLabel(const char* text, int left, int top);
// Draws the label black at (left, top) onto the surface's pixels with the engine's direct text
// engine, clipped as the overlay's lines are (KESTRO_EditOverlay), not to the label's own
// rectangle. The text is in the active code page, as names are.
void Edit_DrawLabel(QVX_Graphics* surface, const char* text, int left, int top);
