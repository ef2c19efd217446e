// What the dialogs and panels show of a 16.16 value and what they take back from a field.
//
// A field shows the value held, rounded to the nearest at the field's precision (whole pixels,
// degrees and colour units, whole percent, or a float), so a value typed reads back as typed: a
// percent is held as (p x 65536) / 100 truncated, which rounding down would show one less. A field
// that comes back showing what the value held shows keeps that value: OK without a change leaves
// what a rounding on the way would have lowered.
#pragma once

#include <cstdint>

class KESTRO_FRAME;

// The nearest whole unit, halves away from zero.
int Edit_ShownWhole(int64_t v);
// A colour multiplier as the nearest whole percent.
int Edit_ShownPercent(int64_t multiplier);
// The value in plain units as a float field holds it.
float Edit_ShownUnits(int64_t v);

// What a field gives back: the value held when the field shows what it shows, else the field's
// value in 16.16 (whole units, percent as (p x 65536) / 100, a float truncated).
int64_t Edit_TakeWhole(int got, int64_t held);
int64_t Edit_TakePercent(int got, int64_t held);
int64_t Edit_TakeUnits(float got, int64_t held);

// Sets the frame's size through the float setter, which every control takes (a combo box sizes
// its list there), and then exactly when a float does not hold it.
void Edit_SetSize(KESTRO_FRAME* frame, int64_t w, int64_t h);
