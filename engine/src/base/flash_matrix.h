// SWF affine matrix in fixed point, with an optional 3x3 projective form in doubles. Shared by
// the rasteriser, bitmap drawing and the SWF player.
#pragma once

#include <cstdint>

#include "kestro/matrix.h"

// Twips to pixels (1/20) in 16.16, rounded to the nearest step. The truncated 3276 maps a
// whole-pixel coordinate just under its pixel, and the rasteriser's quarter-row snap of y then
// moves every edge a quarter row up; 3277 lands such coordinates on the pixel for the first
// 4096 pixels.
constexpr int64_t FLASH_TWIPS_SCALE = 3277;

struct FLASH_MATRIX {
    int64_t a = 65536; // scale x, 16.16
    int64_t d = 65536; // scale y, 16.16
    int64_t b = 0;     // rotate-skew 0, 16.16
    int64_t c = 0;     // rotate-skew 1, 16.16
    int64_t tx = 0;    // translation, 24.8
    int64_t ty = 0;
    int8_t hasScale = 0;
    int8_t hasRotate = 0;
    int16_t projective = 0;
    double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // row-major, row vectors, pixel units

    void Identity();
    void SetFromMatrix(const QVX_MATRIX_FIXED& src);
    // A 2D matrix whose input is twips: the linear part takes the twips factor.
    void SetFromTwipsMatrix(const QVX_MATRIX_FIXED& src);
    void MakeTransform(int64_t tx, int64_t ty, int64_t sx, int64_t sy, int64_t angle);
    void MakeProjective();
    int SetUnitSquareToQuad(const double x[4], const double y[4]);
    int SetRectToQuad(const VX_POINT_FIXED quad[4], double left, double top, double right,
                      double bottom);
    int SetRectToQuad3D(const int64_t quad[4][3], double left, double top, double right,
                        double bottom);
    void SetInverse(const FLASH_MATRIX& src);
    void Concat(const FLASH_MATRIX& other);
    // Points in 24.8 (TransformPoint) or 16.16 (the _fixed forms). A projective map that gives
    // no finite, representable point returns false and leaves the point as it was; callers
    // skip that span or pixel.
    bool TransformPoint(int32_t& x, int32_t& y) const;
    bool TransformPoint_fixed(int64_t& x, int64_t& y) const;
    // Per-pixel change of the mapped point along a row from x0 to x1 at y, all in the variant's
    // fixed-point format. False (and zero steps) when the projective map has no finite step.
    bool SpanDelta(int32_t x0, int32_t x1, int32_t y, int32_t& dx, int32_t& dy) const;
    bool SpanDelta_fixed(int64_t x0, int64_t x1, int64_t y, int64_t& dx, int64_t& dy) const;
    void GetScaleRotate(int64_t& angle, int64_t& sx, int64_t& sy) const;
};
