// The frame item is part of the public interface; its header lives with the others.
#pragma once

#include "kestro/frame_item.h"
