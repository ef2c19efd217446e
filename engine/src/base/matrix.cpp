// The 16.16 4x4 matrix. Every product is a full 64-bit product that wraps, summed in 64 bits
// before a single arithmetic shift; the fixed.h helpers keep that defined.
#include "kestro/matrix.h"

#include <cmath>
#include <cstdlib>

#include "base/fixed.h"
#include "base/flash_matrix.h"
#include "base/trig.h"

// Angles arrive as 16.16 degrees: 90 degrees comes in as 5898240 and leaves as 90.0.
static double AngleDegrees(int64_t angle) {
    return static_cast<double>(angle) / 65536.0;
}

static int64_t Sum4(int64_t a0, int64_t b0, int64_t a1, int64_t b1, int64_t a2, int64_t b2,
                    int64_t a3, int64_t b3) {
    return FX_Add(FX_Add(FX_Mul(a0, b0), FX_Mul(a1, b1)), FX_Add(FX_Mul(a2, b2), FX_Mul(a3, b3)));
}

// A new matrix is 2D and identity; the 2D product relies on this for every slot it does not write.
QVX_MATRIX_FIXED::QVX_MATRIX_FIXED() : is3d(0) {
    Identity_3d();
}

// Clears all sixteen elements and puts FX_ONE on the diagonal; is3d is left as it was.
void QVX_MATRIX_FIXED::Identity_3d() {
    for (int64_t& v : m) v = 0;
    m[0] = m[5] = m[10] = m[15] = FX_ONE;
}

void QVX_MATRIX_FIXED::makeTrans(int64_t x, int64_t y) {
    Identity_3d();
    m[8] = x;
    m[9] = y;
}

void QVX_MATRIX_FIXED::makeScale(int64_t sx, int64_t sy) {
    Identity_3d();
    m[0] = sx;
    m[5] = sy;
}

// With row vectors, x' = m[0] x + m[4] y and y' = m[1] x + m[5] y. At 90 degrees c = 0 and s =
// FX_ONE, so (1, 0) maps to (0, -1) and (0, 1) to (1, 0).
void QVX_MATRIX_FIXED::makeRotate(int64_t angle) {
    int64_t c = KESTRO_CosDeg_fixed(AngleDegrees(angle));
    int64_t s = KESTRO_SinDeg_fixed(AngleDegrees(angle));
    Identity_3d();
    m[0] = c;
    m[4] = s;
    m[1] = FX_Neg(s);
    m[5] = c;
}

// Scale, then rotate, then translate: m[0] = c sx and m[4] = s sy, so at angle 0 with sx = 2 and
// translation (5, 0) the point (1, 0) maps to (7, 0).
void QVX_MATRIX_FIXED::makeMatrix(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t angle) {
    int64_t c = KESTRO_CosDeg_fixed(AngleDegrees(angle));
    int64_t s = KESTRO_SinDeg_fixed(AngleDegrees(angle));
    Identity_3d();
    m[8] = x;
    m[9] = y;
    m[0] = FX_MulShr(c, sx);
    m[4] = FX_MulShr(s, sy);
    m[1] = FX_Neg(FX_MulShr(s, sx));
    m[5] = FX_MulShr(c, sy);
}

void QVX_MATRIX_FIXED::makeTrans_3d(int64_t x, int64_t y, int64_t z) {
    Identity_3d();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    is3d = 1;
}

void QVX_MATRIX_FIXED::makeScale_3d(int64_t sx, int64_t sy, int64_t sz) {
    Identity_3d();
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    is3d = 1;
}

void QVX_MATRIX_FIXED::makeRotate_3d(int64_t ax, int64_t ay, int64_t az) {
    int64_t cx = KESTRO_CosDeg_fixed(AngleDegrees(ax)), sx = KESTRO_SinDeg_fixed(AngleDegrees(ax));
    int64_t cy = KESTRO_CosDeg_fixed(AngleDegrees(ay)), sy = KESTRO_SinDeg_fixed(AngleDegrees(ay));
    int64_t cz = KESTRO_CosDeg_fixed(AngleDegrees(az)), sz = KESTRO_SinDeg_fixed(AngleDegrees(az));
    Identity_3d();
    m[0] = FX_MulShr(cz, cy);
    m[4] = FX_MulShr(sz, cy);
    m[8] = FX_Neg(sy);
    int64_t d = FX_MulShr(sy, sx);
    int64_t h = FX_MulShr(sy, cx);
    // m[1] and m[6] are differences of two products, so they subtract the full 32.32 products and
    // shift once, where FX_Mul2Shr serves the sums.
    m[1] = FX_Sub(FX_Mul(d, cz), FX_Mul(sz, cx)) >> 16;
    m[5] = FX_Mul2Shr(d, sz, cz, cx);
    m[9] = FX_MulShr(cy, sx);
    m[2] = FX_Mul2Shr(h, cz, sz, sx);
    m[6] = FX_Sub(FX_Mul(h, sz), FX_Mul(cz, sx)) >> 16;
    m[10] = FX_MulShr(cy, cx);
    is3d = 1;
}

void QVX_MATRIX_FIXED::makeMatrix_3d(int64_t x, int64_t y, int64_t z, int64_t sx, int64_t sy,
                                     int64_t sz, int64_t ax, int64_t ay, int64_t az) {
    // With row vectors the left operand acts first: a point is scaled, then rotated, then moved by
    // (x, y, z).
    QVX_MATRIX_FIXED scale, rotate, trans;
    scale.makeScale_3d(sx, sy, sz);
    rotate.makeRotate_3d(ax, ay, az);
    trans.makeTrans_3d(x, y, z);
    *this = scale * rotate * trans;
    is3d = 1;
}

// A 2D operand of a 3D product takes its translation from m[8], m[9] to m[12], m[13].
static QVX_MATRIX_FIXED As3D(const QVX_MATRIX_FIXED& a) {
    QVX_MATRIX_FIXED r = a;
    // In a 4x4 the translation is row 3; left in m[8], m[9] it would sit in the z row and move
    // points by their depth.
    if (!a.is3d) {
        r.m[12] = a.m[8];
        r.m[13] = a.m[9];
        r.m[8] = 0;
        r.m[9] = 0;
    }
    return r;
}

QVX_MATRIX_FIXED QVX_MATRIX_FIXED::operator*(const QVX_MATRIX_FIXED& other) const {
    QVX_MATRIX_FIXED c;
    // Both 2D: only the 2x2 part and the translation are computed, this matrix acting first.
    // Translating by 10, then scaling by 2, gives c.m[8] = 20, because a's translation passes
    // through b's linear part before b's translation is added.
    if (!is3d && !other.is3d) {
        const int64_t* a = m;
        const int64_t* b = other.m;
        c.m[0] = FX_Mul2Shr(a[0], b[0], a[1], b[4]);
        c.m[1] = FX_Mul2Shr(a[0], b[1], a[1], b[5]);
        c.m[4] = FX_Mul2Shr(a[4], b[0], a[5], b[4]);
        c.m[5] = FX_Mul2Shr(a[4], b[1], a[5], b[5]);
        c.m[8] = FX_Add(FX_Mul2Shr(a[8], b[0], a[9], b[4]), b[8]);
        c.m[9] = FX_Add(FX_Mul2Shr(a[8], b[1], a[9], b[5]), b[9]);
        return c;
    }
    // A 3D operand promotes both and gives the full 4x4 product, each element one 32.32 sum
    // shifted once; the result is 3D.
    QVX_MATRIX_FIXED a3 = As3D(*this), b3 = As3D(other);
    const int64_t* a = a3.m;
    const int64_t* b = b3.m;
    for (int r = 0; r < 4; r++)
        for (int col = 0; col < 4; col++)
            c.m[4 * r + col] = Sum4(a[4 * r], b[col], a[4 * r + 1], b[4 + col], a[4 * r + 2],
                                    b[8 + col], a[4 * r + 3], b[12 + col]) >>
                               16;
    c.is3d = 1;
    return c;
}

// The 2D inverse reads each element as its low 32 bits (signed), which only matters for scales
// of 32768 and more; the reciprocal of the 32.32 determinant is taken in extended precision.
static void Invert2D(const int64_t* m, QVX_MATRIX_FIXED& out) {
    // det is 32.32, the product of two 16.16 elements; a singular matrix leaves out at the
    // identity that Invert set.
    int64_t det = FX_Sub(FX_Mul(m[0], m[5]), FX_Mul(m[1], m[4]));
    if (det == 0) return;
    long double q = 1.0L / static_cast<long double>(det);
    auto scaled = [q](int64_t v) {
        // An element v in 16.16 over det in 32.32 is v 2^16 / det as a real value, so v 2^32 / det
        // in 16.16. For a scale of 2, v = 131072 and det = 2^34 give 32768, one half.
        return static_cast<long double>(static_cast<int32_t>(v)) * 4294967296.0L * q;
    };
    out.m[0] = FX_FromLongDouble(scaled(m[5]));
    out.m[1] = FX_FromLongDouble(-scaled(m[1]));
    out.m[4] = FX_FromLongDouble(-scaled(m[4]));
    out.m[5] = FX_FromLongDouble(scaled(m[0]));
    // The translation works at 24.8.
    int64_t tx = m[8] >> 8, ty = m[9] >> 8;
    // With row vectors p = (p' - t) L^-1, so the new translation is -t times the inverted 2x2; the
    // 24.8 result is shifted back to 16.16. A translation of 10 inverts to -10.
    out.m[8] = FX_Shl(FX_Neg(FX_Mul2Shr(out.m[0], tx, out.m[4], ty)), 8);
    out.m[9] = FX_Shl(FX_Neg(FX_Mul2Shr(out.m[1], tx, out.m[5], ty)), 8);
}

// Pivots are ranked by the magnitude of an element's low 32 bits.
static int64_t Low32Magnitude(int64_t v) {
    return std::llabs(static_cast<int64_t>(static_cast<int32_t>(v)));
}

static void SwapRows(int64_t* a, int r1, int r2) {
    for (int c = 0; c < 4; c++) std::swap(a[4 * r1 + c], a[4 * r2 + c]);
}

// Gauss-Jordan elimination in 16.16. A zero pivot stops it and leaves a partial result.
static void Invert3D(const int64_t* m, QVX_MATRIX_FIXED& out) {
    int64_t a[16];
    for (int k = 0; k < 16; k++) a[k] = m[k];
    int64_t* o = out.m;
    for (int i = 0; i < 4; i++) {
        // Partial pivoting: the row with the largest candidate is swapped up in both a and o; the
        // last column has no row below it to pivot with.
        if (i < 3) {
            int pivotRow = i;
            for (int j = i + 1; j < 4; j++)
                if (Low32Magnitude(a[4 * j + i]) > Low32Magnitude(a[4 * i + i])) pivotRow = j;
            if (pivotRow != i) {
                SwapRows(a, i, pivotRow);
                SwapRows(o, i, pivotRow);
            }
        }
        int64_t pivot = a[4 * i + i];
        if (pivot == 0) return;
        for (int c = 0; c < 4; c++) {
            // A value shifted up 16 and divided by a 16.16 pivot stays 16.16, so the pivot becomes
            // FX_ONE.
            a[4 * i + c] = FX_Div(FX_Shl(a[4 * i + c], 16), pivot);
            o[4 * i + c] = FX_Div(FX_Shl(o[4 * i + c], 16), pivot);
        }
        // Clears column i from every other row, above and below, so once all four passes finish a
        // is the identity and o holds the inverse.
        for (int j = 0; j < 4; j++) {
            if (j == i) continue;
            int64_t f = a[4 * j + i];
            for (int c = 0; c < 4; c++) {
                a[4 * j + c] = FX_Sub(a[4 * j + c], FX_MulShr(a[4 * i + c], f));
                o[4 * j + c] = FX_Sub(o[4 * j + c], FX_MulShr(o[4 * i + c], f));
            }
        }
    }
}

void QVX_MATRIX_FIXED::Invert(QVX_MATRIX_FIXED& out) const {
    const QVX_MATRIX_FIXED src = *this; // out may be this matrix
    // Invert2D writes only the six 2D slots and Invert3D eliminates against this identity, so it
    // must be set before either runs.
    out.Identity_3d();
    if (src.is3d) {
        out.is3d = 1;
        Invert3D(src.m, out);
    } else {
        out.is3d = 0;
        Invert2D(src.m, out);
    }
}

void QVX_MATRIX_FIXED::TransformPoint(int64_t& x, int64_t& y) const {
    // Input z is taken as 0. In 2D, m[8] and m[9] translate. In 3D the z row is never read,
    // m[12..14] translate, and the point is projected through the eye, staying unprojected at
    // depth 0.
    int64_t px = FX_Mul2Shr(m[0], x, m[4], y);
    int64_t py = FX_Mul2Shr(m[1], x, m[5], y);
    if (!is3d) {
        x = FX_Add(px, m[8]);
        y = FX_Add(py, m[9]);
        return;
    }
    int64_t z = FX_Add(FX_Mul2Shr(m[2], x, m[6], y), m[14]);
    x = FX_Add(px, m[12]);
    y = FX_Add(py, m[13]);
    KESTRO_Project3DTo2D(&x, &y, &z);
}

void QVX_MATRIX_FIXED::TransformPoint_3d(int64_t& x, int64_t& y, int64_t& z, int64_t* w) const {
    // Full homogeneous product, with w taken as 1 when none is given; nothing divides by w, and
    // the new w is written only through a given pointer.
    int64_t pw = w ? *w : FX_ONE;
    int64_t px = Sum4(x, m[0], y, m[4], z, m[8], pw, m[12]) >> 16;
    int64_t py = Sum4(x, m[1], y, m[5], z, m[9], pw, m[13]) >> 16;
    int64_t pz = Sum4(x, m[2], y, m[6], z, m[10], pw, m[14]) >> 16;
    int64_t qw = Sum4(x, m[3], y, m[7], z, m[11], pw, m[15]) >> 16;
    x = px;
    y = py;
    z = pz;
    if (w) *w = qw;
}

void QVX_MATRIX_FIXED::TransformPoint_3dto2d(int64_t& x, int64_t& y, int64_t& z) const {
    // The zero pair drops row 3, so no translation applies; x and y are projected while z keeps
    // its input.
    int64_t px = Sum4(m[0], x, m[4], y, m[8], z, 0, 0) >> 16;
    int64_t py = Sum4(m[1], x, m[5], y, m[9], z, 0, 0) >> 16;
    int64_t pz = Sum4(m[2], x, m[6], y, m[10], z, 0, 0) >> 16;
    KESTRO_Project3DTo2D(&px, &py, &pz);
    x = px;
    y = py;
}

void QVX_MATRIX_FIXED::GetScaleRotate(int64_t& angle, int64_t& sx, int64_t& sy) const {
    double degrees;
    bool bySine;
    // The angle comes from m[4] / m[5], which for makeMatrix is s sy / c sy = tan(angle) when sy >
    // 0; m[5] < 0 adds 180. With sx = 2, sy = 3 at 30 degrees, m[4] = 1.5 and m[5] ≈ 2.598 give
    // 30, and m[0] / c returns sx = 2.
    if (m[4] == 0) {
        degrees = m[0] <= 0 ? 180.0 : 0.0;
        bySine = false;
    } else if (m[5] == 0) {
        degrees = m[4] < 0 ? -90.0 : 90.0;
        bySine = true;
    } else {
        degrees =
            std::atan(static_cast<double>(m[4]) / static_cast<double>(m[5])) * 57.29577951308232;
        if (m[5] < 0) degrees += 180.0;
        bySine = false;
    }
    int64_t c = KESTRO_CosDeg_fixed(degrees);
    // Within about 0.0009 degrees of +-90 the 16.16 cosine truncates to 0: decompose by the
    // sine then, as at exactly +-90.
    if (c == 0) bySine = true;
    if (bySine) {
        int64_t s = KESTRO_SinDeg_fixed(degrees);
        // m[1] = -s sx and m[4] = s sy, hence the negation for sx.
        sx = FX_Neg(FX_Div(FX_Shl(m[1], 16), s));
        sy = FX_Div(FX_Shl(m[4], 16), s);
    } else {
        sx = FX_Div(FX_Shl(m[0], 16), c);
        sy = FX_Div(FX_Shl(m[5], 16), c);
    }
    // The angle is returned in 16.16 degrees, the unit makeMatrix takes.
    angle = FX_FromDouble(degrees * 65536.0);
}

void QVX_MATRIX_FIXED::GetScaleRotateTrans(int64_t& x, int64_t& y, int64_t& angle, int64_t& sx,
                                           int64_t& sy) const {
    // The translation is read from the 2D slots only.
    x = m[8];
    y = m[9];
    GetScaleRotate(angle, sx, sy);
}

void QVX_MATRIX_FIXED::From(const FLASH_MATRIX& swf) {
    for (int64_t& v : m) v = 0;
    is3d = 0;
    // a and d are multiplied by 20 while b and c go to m[1] and m[4] as they are; tx and ty go
    // from 24.8 to 16.16. Only these six slots are set, and the result is 2D.
    m[0] = FX_Mul(swf.a, 20);
    m[5] = FX_Mul(swf.d, 20);
    m[1] = swf.b;
    m[4] = swf.c;
    m[8] = FX_Shl(swf.tx, 8);
    m[9] = FX_Shl(swf.ty, 8);
}
