// Sine and cosine of an angle in degrees as 16.16 values: the double-precision result times
// 65536, truncated toward zero. Matrix construction everywhere uses these.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/fixed.h"

inline int64_t KESTRO_SinDeg_fixed(double degrees) {
    return FX_FromDouble(std::sin(degrees * 0.017453292519943295) * 65536.0);
}
inline int64_t KESTRO_CosDeg_fixed(double degrees) {
    return FX_FromDouble(std::cos(degrees * 0.017453292519943295) * 65536.0);
}
