// The whole public interface of the engine.
#pragma once

#include "kestro/export.h"
#include "kestro/types.h"
#include "kestro/matrix.h"
#include "kestro/pz_string.h"
#include "kestro/graphics_items.h"
#include "kestro/sprite.h"
#include "kestro/text_layout.h"
#include "kestro/frame.h"
#include "kestro/bframe.h"
#include "kestro/api.h"
#include "kestro/movetype.h"
#include "kestro/animation.h"
#include "kestro/animation_kinds.h"
#include "kestro/frame_flow.h"
#include "kestro/ttext.h"
