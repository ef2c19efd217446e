// What the SWF reader adds to the paint records: colours as read, colour-transform tests and
// the gradient ramp built from its records.
#pragma once

#include "render/paint.h"

// A colour as read (r, g, b and base r, g, b alike). Alpha -1 marks a style that has no colour
// of its own.
FLASH_COLOR SWF_Color(int r, int g, int b, int a);
// The read colour through the transform.
FLASH_COLOR SWF_Transformed(const FLASH_COLOR& read, const FLASH_CXFORM& cx);
// True when r, g and b pass unchanged (the alpha multiplier is not looked at).
bool SWF_KeepsColour(const FLASH_CXFORM& cx);
bool SWF_SameCxform(const FLASH_CXFORM& a, const FLASH_CXFORM& b);
// m followed by next: in 3x3 doubles when either is projective (the other made projective
// first), else in 16.16.
void SWF_ConcatMatrix(FLASH_MATRIX& m, const FLASH_MATRIX& next);
// The 257-entry ramp from the records; a gradient without records keeps an empty ramp and
// draws nothing.
void SWF_BuildRamp(FLASH_GRADIENT& g);
