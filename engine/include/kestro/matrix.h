// The 16.16 fixed-point 4x4 matrix and the 3D eye point.
#pragma once

#include <cstdint>

#include "kestro/export.h"
#include "kestro/types.h"

struct FLASH_MATRIX;

// Sixteen 16.16 elements, row-major (row r, column c is m[4r + c]), and a 3D flag. Points are row
// vectors multiplied from the left. A 2D matrix uses m[0], m[1], m[4], m[5] with its translation
// in m[8], m[9]; a 3D matrix has its translation in m[12], m[13], m[14]. Plain value type.
class KESTRO_API QVX_MATRIX_FIXED {
public:
    int64_t m[16];
    int16_t is3d;

    QVX_MATRIX_FIXED();

    void Identity_3d();
    void makeTrans(int64_t x, int64_t y);
    void makeScale(int64_t sx, int64_t sy);
    void makeRotate(int64_t angle);
    void makeMatrix(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t angle);
    void makeTrans_3d(int64_t x, int64_t y, int64_t z);
    void makeScale_3d(int64_t sx, int64_t sy, int64_t sz);
    void makeRotate_3d(int64_t ax, int64_t ay, int64_t az);
    void makeMatrix_3d(int64_t x, int64_t y, int64_t z, int64_t sx, int64_t sy, int64_t sz,
                       int64_t ax, int64_t ay, int64_t az);

    // this x other: this is applied first.
    QVX_MATRIX_FIXED operator*(const QVX_MATRIX_FIXED& other) const;
    void Invert(QVX_MATRIX_FIXED& out) const;

    void TransformPoint(int64_t& x, int64_t& y) const;
    void TransformPoint_3d(int64_t& x, int64_t& y, int64_t& z, int64_t* w) const;
    void TransformPoint_3dto2d(int64_t& x, int64_t& y, int64_t& z) const;

    // Angle in 16.16 degrees, scales in 16.16.
    void GetScaleRotate(int64_t& angle, int64_t& sx, int64_t& sy) const;
    void GetScaleRotateTrans(int64_t& x, int64_t& y, int64_t& angle, int64_t& sx,
                             int64_t& sy) const;

    void From(const FLASH_MATRIX& swf);
};

// The eye point of 3D projection, in 16.16: X' = EX + (X - EX) EZ / Z, likewise Y.
KESTRO_CAPI void KESTRO_Set3DLookat(float x, float y, float z);
KESTRO_CAPI void KESTRO_Get3DLookat(int64_t* x, int64_t* y, int64_t* z);
KESTRO_CAPI double KESTRO_Get3DZ();
KESTRO_CAPI void KESTRO_Project3DTo2D(int64_t* x, int64_t* y, int64_t* z);
KESTRO_CAPI void KESTRO_Project2DTo3D(const QVX_MATRIX_FIXED* m, double* x, double* y, double* z);
