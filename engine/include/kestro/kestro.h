// The whole public interface of the engine.
#pragma once

#include "kestro/export.h"
