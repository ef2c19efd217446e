// Fixed-point angles and point geometry for the stroker and the span routines.
//
// Angles are int32 16.16 degrees (65536 = 1 degree); points are 24.8 pairs. Sine and cosine come
// from a quarter-degree table, the hypotenuse from an interpolated table and the arctangent from
// a fixed polynomial, so stroking is pure integer arithmetic. Intermediates are 64-bit, so long
// vectors give the same results a wider machine would.
#pragma once

#include <cstdint>

#include "kestro/types.h"

constexpr int32_t KESTRO_DEG90 = 0x5a0000;
constexpr int32_t KESTRO_DEG180 = 0xb40000;
constexpr int32_t KESTRO_DEG360 = 0x1680000;

// Sine of an angle in [0, 90] degrees, 16.16.
int32_t KESTRO_SinQuadrant(int32_t angle);
int32_t KESTRO_Sin(int32_t angle);
int32_t KESTRO_Cos(int32_t angle);

// Length of (x, y), in the units of x and y.
int64_t KESTRO_Hypot(int64_t x, int64_t y);

// Arctangent of t in [0, 1] (16.16), in 16.16 degrees.
int32_t KESTRO_AtanUnit(int32_t t);
// Arctangent of any 16.16 slope.
int32_t KESTRO_Atan(int64_t t);
int32_t KESTRO_Atan2(int64_t y, int64_t x);

// Angle of point around centre (the origin when centre is null).
int32_t KESTRO_PointAngle(const VX_POINT_INT& point, const VX_POINT_INT* centre);
// Half the larger coordinate difference: a cheap distance for flatness and join thresholds.
int32_t KESTRO_PointDistance(const VX_POINT_INT& p, const VX_POINT_INT& q);
int32_t KESTRO_VectorSize(const VX_POINT_INT& v);
void KESTRO_PolarPoint(int32_t r, int32_t angle, const VX_POINT_INT* centre, VX_POINT_INT& out);
// Scales v to the given length; returns the old length (0 leaves v as it was).
int64_t KESTRO_SetVectorLength(VX_POINT_INT& v, int32_t length);
// b + (a - b) * t, t in 16.16.
void KESTRO_LerpPoint(const VX_POINT_INT& a, const VX_POINT_INT& b, int32_t t, VX_POINT_INT& out);
void KESTRO_MidPoint(const VX_POINT_INT& a, const VX_POINT_INT& b, VX_POINT_INT& out);
