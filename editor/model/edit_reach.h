// How far a typed size or place may reach.
//
// A frame's corners reach the canvas through its own transform, those of the forms and pages that
// hold it, and the zoom of the edit container, which the wheel keeps below EDIT_ZOOM_LIMIT. The
// canvas takes them as 16.16 values formed in 64-bit sums and as whole pixels in 32-bit
// rectangles; both end at 2^31 pixels, past which an outline or a text folds back onto the
// canvas in another direction. The rule for what a designer types: at the largest zoom, every
// corner lies within EDIT_REACH pixels of the edit container's origin. That leaves as much again
// for where the container lies on the canvas and for what the overlays draw around a corner.
//
// The placements are the flat ones that the frames' 2D matrices give (a frame drawn in 3D is
// held to the same reach by its flat placement).
#pragma once

#include <cstdint>

class KESTRO_FRAME;

// The zoom the wheel stays below.
constexpr int EDIT_ZOOM_LIMIT = 2;
// How far from the edit container's origin a corner may lie at that zoom, in canvas pixels.
constexpr int64_t EDIT_REACH = int64_t{1} << 30;

// Where a frame lies in the frame that holds it, and how large it is, all 16.16: the position
// its origin lands on, its size, scale and turn (degrees), and that origin.
struct EDIT_PLACEMENT {
    int64_t x = 0, y = 0;
    int64_t w = 0, h = 0;
    int64_t scaleX = 65536, scaleY = 65536;
    int64_t angle = 0;
    int64_t oriX = 0, oriY = 0;
};

// The placement a frame has.
EDIT_PLACEMENT Edit_PlacementOf(const KESTRO_FRAME* frame);

// Whether a new frame so placed in the holder (a page or a form; null for the edit container
// itself) keeps every corner within reach.
bool Edit_PlacementFits(const KESTRO_FRAME* holder, const EDIT_PLACEMENT& p);
// Whether an existing frame given the placement keeps every corner within reach, with the frames
// it carries along (those of its pages, when its place or turn changes) and those that show its
// control at its size (its mirrors and the animation objects of them all, when its size changes).
bool Edit_FrameFits(KESTRO_FRAME* frame, const EDIT_PLACEMENT& p);
// Whether a frame item's picture of w x h, placed in the owner frame at (x, y) with its scale and
// angle (all 16.16), keeps every corner within reach.
bool Edit_ItemFits(const KESTRO_FRAME* owner, int64_t x, int64_t y, int64_t angle, int64_t scaleX,
                   int64_t scaleY, int64_t w, int64_t h);
// Whether a clip rectangle of the frame, at (left, top) and w x h in its own whole pixels, keeps
// every corner within reach where the frame lies.
bool Edit_ClipFits(const KESTRO_FRAME* frame, int64_t left, int64_t top, int64_t w, int64_t h);
