/*
 * KESTRO_FRAMEMASK_FOREDIT::SetLayout ignores all three of its arguments and does nothing.
 */
#include "kestro/framemask_foredit.h"

void KESTRO_FRAMEMASK_FOREDIT::SetLayout(int, int, char*) {}
