// Small helpers shared by the dialogs of this folder.
#pragma once

#include <cstdint>

// OK with a number field that does not parse: the message the data exchange shows, and false,
// so the dialog stays open.
bool Edit_RefuseNumber();

// A 16.16 colour multiplier as the dialogs show it: whole percent, rounded down.
int Dlg_FixedToPercent(int64_t multiplier);
