// The animation base lives in the public headers; engine sources may include it from here.
#pragma once

#include "kestro/animation.h"
