// Frame-space conversions that need the frame itself.
#pragma once

class KESTRO_FRAME;

// Converts surface pixels into the frame's own pixels: through the inverse projection onto the
// frame's plane for a frame drawn in 3D, otherwise through the inverse of its world matrix.
void KESTRO_ScreenToLocal(double& x, double& y, const KESTRO_FRAME* frame);
