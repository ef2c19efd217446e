// The easing curve classes and their factory.
//
// KESTRO_MOVETYPE is the base; one class per curve code, each with three ease modes. The
// formulas are the classic easing equations evaluated in double precision on a 16.16 start value
// b and change c, with single-precision roundings at fixed points, truncated back to int64. The
// results are defined bit for bit, so keep every grouping and float rounding as it is.
#pragma once

#include <cstdint>

#include "kestro/movetype.h"

// The curve of a code, with ease mode 0; NULL for a code outside 0-10.
KESTRO_MOVETYPE* KESTRO_CreateMoveType(int code);

// Linear ignores the ease mode.
class CLinearMove : public KESTRO_MOVETYPE {
public:
    CLinearMove() : KESTRO_MOVETYPE(LINEAR) {}
    int64_t GetPosition(float t, int64_t b, int64_t c, int d) override;
};

#define KESTRO_DECLARE_CURVE(Class, Code)                                                          \
    class Class : public KESTRO_MOVETYPE {                                                         \
    public:                                                                                        \
        Class() : KESTRO_MOVETYPE(Code) {}                                                         \
        int64_t EaseIn(float t, int64_t b, int64_t c, float d) override;                           \
        int64_t EaseOut(float t, int64_t b, int64_t c, float d) override;                          \
        int64_t EaseInOut(float t, int64_t b, int64_t c, float d) override;                        \
    }

KESTRO_DECLARE_CURVE(CQuadraticMove, QUADRATIC);
KESTRO_DECLARE_CURVE(CCubicMove, CUBIC);
KESTRO_DECLARE_CURVE(CQuarticMove, QUARTIC);
KESTRO_DECLARE_CURVE(CQuinticMove, QUINTIC);
KESTRO_DECLARE_CURVE(CSinusoidalMove, SINUSOIDAL);
KESTRO_DECLARE_CURVE(CExponentialMove, EXPONENTIAL);
KESTRO_DECLARE_CURVE(CCircularMove, CIRCULAR);
KESTRO_DECLARE_CURVE(CElasticMove, ELASTIC);
KESTRO_DECLARE_CURVE(CBackMove, BACK);
KESTRO_DECLARE_CURVE(CBounceMove, BOUNCE);

#undef KESTRO_DECLARE_CURVE
