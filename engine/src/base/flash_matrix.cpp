/*
 * Implements FLASH_MATRIX, a 2D transform held in one of two forms. The affine form is a 16.16
 * linear part (a, b, c, d) with a 24.8 translation (tx, ty); once projective is set, it is a 3x3
 * double matrix m in pixel units. Affine paths use the wrap-around helpers of base/fixed.h.
 * Projective paths divide by the w term and fail when a result is not finite or does not fit.
 * Concat applies this matrix first and then the other, so SetRectToQuad can chain
 * SetUnitSquareToQuad, SetInverse and Concat into a rectangle-to-quad map. TransformPoint and
 * SpanDelta work on 24.8 values, and their _fixed versions on 16.16.
 */
#include "base/flash_matrix.h"

#include <cmath>

#include "base/fixed.h"
#include "base/trig.h"

namespace {

// A projective result converts only when it is finite and fits the target width.
bool ToInt32(double v, int32_t& out) {
    // The negated test also rejects NaN, because every comparison with NaN is false; both bounds
    // are exclusive, so the cast below stays defined.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
    out = static_cast<int32_t>(v);
    return true;
}
bool ToInt64(double v, int64_t& out) {
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

// Projective map of (x, y) in pixels.
bool Project(const double m[9], double x, double y, double& ox, double& oy) {
    // x' = m[0]x + m[3]y + m[6] and y' = m[1]x + m[4]y + m[7], both divided by w; a w of 0 yields
    // an infinity or NaN, which isfinite turns into false.
    double w = m[2] * x + m[5] * y + m[8];
    ox = (m[0] * x + m[3] * y + m[6]) / w;
    oy = (m[1] * x + m[4] * y + m[7]) / w;
    return std::isfinite(ox) && std::isfinite(oy);
}

void SetIdentity3(double m[9]) {
    for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

} // namespace

void FLASH_MATRIX::Identity() {
    // Leaves projective as it is; callers that want the affine form clear it themselves.
    a = d = 65536;
    b = c = tx = ty = 0;
    hasScale = hasRotate = 0;
    SetIdentity3(m);
}

void FLASH_MATRIX::SetFromMatrix(const QVX_MATRIX_FIXED& src) {
    Identity();
    projective = 0;
    if (src.is3d) return;
    a = src.m[0];
    b = src.m[1];
    c = src.m[4];
    d = src.m[5];
    // The translation drops from 16.16 to 24.8, e.g. 10 px (655360) becomes 2560.
    tx = src.m[8] >> 8;
    ty = src.m[9] >> 8;
    hasScale = hasRotate = 1;
}

void FLASH_MATRIX::SetFromTwipsMatrix(const QVX_MATRIX_FIXED& src) {
    SetFromMatrix(src);
    if (src.is3d) return;
    // Only the linear part is scaled, by FLASH_TWIPS_SCALE as a 16.16 factor; the translation
    // stays as SetFromMatrix set it.
    a = FX_MulShr(a, FLASH_TWIPS_SCALE);
    b = FX_MulShr(b, FLASH_TWIPS_SCALE);
    c = FX_MulShr(c, FLASH_TWIPS_SCALE);
    d = FX_MulShr(d, FLASH_TWIPS_SCALE);
}

void FLASH_MATRIX::MakeTransform(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t angle) {
    tx = x >> 8;
    ty = y >> 8;
    // Only whole degrees reach the sine and cosine, because the shift floors: 45.5 degrees
    // (2981888) gives 45, and -0.5 gives -1.
    double degrees = static_cast<double>(angle >> 16);
    int64_t sn = KESTRO_SinDeg_fixed(degrees);
    int64_t cs = KESTRO_CosDeg_fixed(degrees);
    // sx enters a and c, sy enters b and d, and b carries the minus sign; with angle 0 this leaves
    // a = sx, d = sy, b = c = 0.
    a = FX_MulShr(cs, sx);
    c = FX_MulShr(sn, sx);
    b = FX_Neg(FX_MulShr(sn, sy));
    d = FX_MulShr(cs, sy);
    hasScale = hasRotate = 1;
}

void FLASH_MATRIX::MakeProjective() {
    // a, b, c and d come from 16.16 and the translation from 24.8, so m maps pixels to pixels; the
    // w column is (0, 0, 1).
    m[0] = a / 65536.0;
    m[1] = b / 65536.0;
    m[2] = 0;
    m[3] = c / 65536.0;
    m[4] = d / 65536.0;
    m[5] = 0;
    m[6] = tx / 256.0;
    m[7] = ty / 256.0;
    m[8] = 1;
    projective = 1;
}

// Maps the unit square's corners (0,0), (1,0), (1,1), (0,1) onto (x[i], y[i]) in that order; a
// degenerate quad returns 0 and leaves the affine identity.
int FLASH_MATRIX::SetUnitSquareToQuad(const double x[4], const double y[4]) {
    double sx = x[0] - x[1] + x[2] - x[3];
    double sy = y[0] - y[1] + y[2] - y[3];
    // Zero sums mean a parallelogram, which needs no perspective: x = {0, 2, 3, 1}, y = {0, 0, 1,
    // 1} give rows (2, 0, 0), (1, 1, 0), (0, 0, 1), and (1, 1) lands on (3, 1).
    if (sx == 0 && sy == 0) {
        double p[9] = {x[1] - x[0], y[1] - y[0], 0, x[2] - x[1], y[2] - y[1], 0, x[0], y[0], 1};
        for (int i = 0; i < 9; ++i) m[i] = p[i];
        projective = 1;
        return 1;
    }
    double dx1 = x[1] - x[2], dx2 = x[3] - x[2];
    double dy1 = y[1] - y[2], dy2 = y[3] - y[2];
    double det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) {
        Identity();
        projective = 0;
        return 0;
    }
    // g and h are the perspective terms of the w column, solved from the two edge vectors at
    // corner 2 by Cramer's rule; the det test above rules out a zero divisor.
    double g = (sx * dy2 - sy * dx2) / det;
    double h = (dx1 * sy - dy1 * sx) / det;
    double p[9] = {x[1] - x[0] + g * x[1],
                   y[1] - y[0] + g * y[1],
                   g,
                   x[3] - x[0] + h * x[3],
                   y[3] - y[0] + h * y[3],
                   h,
                   x[0],
                   y[0],
                   1};
    for (int i = 0; i < 9; ++i) m[i] = p[i];
    projective = 1;
    return 1;
}

int FLASH_MATRIX::SetRectToQuad(const VX_POINT_FIXED quad[4], double left, double top, double right,
                                double bottom) {
    // A rectangle is a parallelogram, so this call always takes the affine branch.
    const double rx[4] = {left, right, right, left};
    const double ry[4] = {top, top, bottom, bottom};
    if (!SetUnitSquareToQuad(rx, ry)) return 0;
    // Inverted, m maps the rectangle onto the unit square; for the rectangle (0, 0)-(100, 50) that
    // scales by 1/100 and 1/50. Concat then adds square-to-quad.
    SetInverse(*this);
    double qx[4], qy[4];
    for (int i = 0; i < 4; ++i) {
        // Quad corners arrive in 16.16 and go to pixels to match the rectangle.
        qx[i] = quad[i].x / 65536.0;
        qy[i] = quad[i].y / 65536.0;
    }
    FLASH_MATRIX toQuad;
    if (!toQuad.SetUnitSquareToQuad(qx, qy)) {
        // A degenerate quad maps as the identity.
        Identity();
        projective = 0;
        return 0;
    }
    Concat(toQuad);
    return 1;
}

int FLASH_MATRIX::SetRectToQuad3D(const int64_t quad[4][3], double left, double top, double right,
                                  double bottom) {
    VX_POINT_FIXED q[4];
    for (int i = 0; i < 4; ++i) {
        q[i].x = quad[i][0];
        q[i].y = quad[i][1];
    }
    return SetRectToQuad(q, left, top, right, bottom);
}

void FLASH_MATRIX::SetInverse(const FLASH_MATRIX& source) {
    const FLASH_MATRIX s = source; // source may be this matrix
    if (s.projective) {
        const double* n = s.m;
        // Cofactors of n[0], n[3] and n[6]; det expands along them, and the adjugate over det
        // below is the inverse.
        double c0 = n[4] * n[8] - n[5] * n[7];
        double c3 = n[2] * n[7] - n[1] * n[8];
        double c6 = n[1] * n[5] - n[2] * n[4];
        double det = n[0] * c0 + n[3] * c3 + n[6] * c6;
        // A singular source gives the identity values, and projective keeps whatever this matrix
        // had.
        if (det == 0) {
            Identity();
            return;
        }
        double adj[9] = {c0,
                         c3,
                         c6,
                         n[5] * n[6] - n[3] * n[8],
                         n[0] * n[8] - n[2] * n[6],
                         n[2] * n[3] - n[0] * n[5],
                         n[3] * n[7] - n[4] * n[6],
                         n[1] * n[6] - n[0] * n[7],
                         n[0] * n[4] - n[1] * n[3]};
        for (int i = 0; i < 9; ++i) m[i] = adj[i] / det;
        projective = 1;
        return;
    }
    // The wrapped product of two 16.16 values is 32.32, so det carries 32 fraction bits.
    int64_t det = FX_Sub(FX_Mul(s.a, s.d), FX_Mul(s.b, s.c));
    if (det == 0) {
        Identity();
        return;
    }
    double e = 1.0 / static_cast<double>(det);
    constexpr double k32 = 4294967296.0;
    // Scaling by 2^32 before dividing by the 32.32 det leaves 16.16: with a = d = 2.0 (131072) and
    // b = c = 0, det is 2^34 and a = 131072 * 2^32 / 2^34 = 32768, i.e. 0.5.
    a = FX_FromDouble(static_cast<double>(s.d) * k32 * e);
    b = FX_FromDouble(static_cast<double>(FX_Neg(s.b)) * k32 * e);
    c = FX_FromDouble(static_cast<double>(FX_Neg(s.c)) * k32 * e);
    d = FX_FromDouble(static_cast<double>(s.a) * k32 * e);
    // The new translation is minus the new linear part applied to the old translation, and stays
    // 24.8.
    tx = FX_Neg(FX_Mul2Shr(a, s.tx, c, s.ty));
    ty = FX_Neg(FX_Mul2Shr(b, s.tx, d, s.ty));
    hasScale = s.hasScale;
    hasRotate = s.hasRotate;
    projective = 0;
}

void FLASH_MATRIX::Concat(const FLASH_MATRIX& o) {
    // Promotes this matrix so that both sides multiply as doubles.
    if (o.projective && !projective) MakeProjective();
    if (!projective) {
        // For this-then-o, x'' = o.a x' + o.c y' + o.tx with x' and y' from this matrix, hence the
        // new a = o.a a + o.c b, and likewise for the rest.
        int64_t na = FX_Mul2Shr(o.a, a, o.c, b);
        int64_t nc = FX_Mul2Shr(o.a, c, o.c, d);
        int64_t ntx = FX_Add(FX_Mul2Shr(o.a, tx, o.c, ty), o.tx);
        int64_t nb = FX_Mul2Shr(o.b, a, o.d, b);
        int64_t nd = FX_Mul2Shr(o.b, c, o.d, d);
        int64_t nty = FX_Add(FX_Mul2Shr(o.b, tx, o.d, ty), o.ty);
        a = na;
        b = nb;
        c = nc;
        d = nd;
        tx = ntx;
        ty = nty;
        hasScale = hasRotate = 1;
        return;
    }
    double r[9];
    // The row-vector product this * o, which also applies this matrix first.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i * 3 + j] =
                m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
    for (int i = 0; i < 9; ++i) m[i] = r[i];
}

bool FLASH_MATRIX::TransformPoint(int32_t& x, int32_t& y) const {
    if (!projective) {
        // Affine results are cut to 32 bits and the call always succeeds.
        int64_t nx = FX_Add(FX_Mul2Shr(a, x, c, y), tx);
        int64_t ny = FX_Add(FX_Mul2Shr(b, x, d, y), ty);
        x = static_cast<int32_t>(nx);
        y = static_cast<int32_t>(ny);
        return true;
    }
    double ox, oy;
    int32_t rx, ry;
    // On failure x and y keep their input values.
    if (!Project(m, x / 256.0, y / 256.0, ox, oy) || !ToInt32(ox * 256.0, rx) ||
        !ToInt32(oy * 256.0, ry))
        return false;
    x = rx;
    y = ry;
    return true;
}

bool FLASH_MATRIX::TransformPoint_fixed(int64_t& x, int64_t& y) const {
    if (!projective) {
        int64_t nx = FX_Add(FX_Mul2Shr(a, x, c, y), FX_Mul(tx, 256));
        int64_t ny = FX_Add(FX_Mul2Shr(b, x, d, y), FX_Mul(ty, 256));
        x = nx;
        y = ny;
        return true;
    }
    double ox, oy;
    int64_t rx, ry;
    if (!Project(m, x / 65536.0, y / 65536.0, ox, oy) || !ToInt64(ox * 65536.0, rx) ||
        !ToInt64(oy * 65536.0, ry))
        return false;
    x = rx;
    y = ry;
    return true;
}

bool FLASH_MATRIX::SpanDelta(int32_t x0, int32_t x1, int32_t y, int32_t& dx, int32_t& dy) const {
    // Zeroed first, so a failed call reports no step.
    dx = dy = 0;
    if (!projective) {
        // The step per pixel along x is the first column, shifted from 16.16 to 24.8.
        dx = static_cast<int32_t>(a >> 8);
        dy = static_cast<int32_t>(b >> 8);
        return true;
    }
    if (x1 == x0) return false;
    double ax, ay, bx, by;
    if (!Project(m, x0 / 256.0, y / 256.0, ax, ay) || !Project(m, x1 / 256.0, y / 256.0, bx, by))
        return false;
    // A projective span has no constant step, so this is the mean over [x0, x1] on row y: x0 = 0
    // and x1 = 2560 (10 px), with images 20 px apart in x, give dx = 20 / 10 * 256 = 512.
    double pixels = (static_cast<double>(x1) - x0) / 256.0;
    int32_t rx, ry;
    if (!ToInt32((bx - ax) / pixels * 256.0, rx) || !ToInt32((by - ay) / pixels * 256.0, ry))
        return false;
    dx = rx;
    dy = ry;
    return true;
}

bool FLASH_MATRIX::SpanDelta_fixed(int64_t x0, int64_t x1, int64_t y, int64_t& dx,
                                   int64_t& dy) const {
    dx = dy = 0;
    if (!projective) {
        dx = a;
        dy = b;
        return true;
    }
    if (x1 == x0) return false;
    double ax, ay, bx, by;
    if (!Project(m, x0 / 65536.0, y / 65536.0, ax, ay) ||
        !Project(m, x1 / 65536.0, y / 65536.0, bx, by))
        return false;
    double pixels = (static_cast<double>(x1) - static_cast<double>(x0)) / 65536.0;
    int64_t rx, ry;
    if (!ToInt64((bx - ax) / pixels * 65536.0, rx) || !ToInt64((by - ay) / pixels * 65536.0, ry))
        return false;
    dx = rx;
    dy = ry;
    return true;
}

void FLASH_MATRIX::GetScaleRotate(int64_t& angle, int64_t& sx, int64_t& sy) const {
    double degrees;
    // A cosine that truncates to 0 (d tiny against c) takes the 90-degree branch, which divides
    // by the sine instead.
    bool vertical = c != 0 && d == 0;
    if (!vertical) {
        if (c == 0)
            degrees = a <= 0 ? 180.0 : 0.0;
        else
            degrees =
                std::atan(static_cast<double>(c) / static_cast<double>(d)) * 57.29577951308232 +
                (d < 0 ? 180.0 : 0.0);
        int64_t cs = KESTRO_CosDeg_fixed(degrees);
        if (cs != 0) {
            // a << 8 over a 16.16 cosine keeps 8 fraction bits, and the last shift restores 16.16,
            // so the low 8 bits are lost: a = 131072 and cs = 65536 give 512, then 131072.
            sx = FX_Shl(FX_Div(FX_Shl(a, 8), cs), 8);
            sy = FX_Shl(FX_Div(FX_Shl(d, 8), cs), 8);
        } else {
            vertical = true;
        }
    }
    if (vertical) {
        degrees = c < 0 ? -90.0 : 90.0;
        int64_t sn = KESTRO_SinDeg_fixed(degrees);
        // The sine here is ±65536, so each division only applies its sign, with the same 8-bit
        // loss as above.
        sx = FX_Neg(FX_Shl(FX_Div(FX_Shl(b, 8), sn), 8));
        sy = FX_Shl(FX_Div(FX_Shl(c, 8), sn), 8);
    }
    // Returned in 16.16 degrees, truncated toward zero.
    angle = FX_FromDouble(degrees * 65536.0);
}
