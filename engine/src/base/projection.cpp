// The 3D eye point and the projections between surface pixels and 3D frame planes.
#include <cmath>

#include "base/fixed.h"
#include "kestro/matrix.h"

// Module state: set by the host before it builds frames, read by every projection.
static int64_t g_eyeX = 0, g_eyeY = 0, g_eyeZ = 0;

void KESTRO_Set3DLookat(float x, float y, float z) {
    g_eyeX = FX_FromDouble(static_cast<double>(x) * 65536.0);
    g_eyeY = FX_FromDouble(static_cast<double>(y) * 65536.0);
    g_eyeZ = FX_FromDouble(static_cast<double>(z) * 65536.0);
}

void KESTRO_Get3DLookat(int64_t* x, int64_t* y, int64_t* z) {
    if (x) *x = g_eyeX;
    if (y) *y = g_eyeY;
    if (z) *z = g_eyeZ;
}

double KESTRO_Get3DZ() {
    return static_cast<double>(g_eyeZ) / 65536.0;
}

// X' = EX + (X - EX) EZ / Z. A point at Z = 0 has no projection; it is left where it is.
void KESTRO_Project3DTo2D(int64_t* x, int64_t* y, int64_t* z) {
    int64_t depth = *z;
    if (depth == 0) return;
    *x = FX_Add(g_eyeX, FX_Div(FX_Mul(FX_Sub(*x, g_eyeX), g_eyeZ), depth));
    *y = FX_Add(g_eyeY, FX_Div(FX_Mul(FX_Sub(*y, g_eyeY), g_eyeZ), depth));
}

// Finds the point P(u, v) = u R0 + v R1 + T of the frame's plane that projects onto the surface
// point (x, y). With f = x - EX and l = y - EY the projection gives two linear equations in u
// and v:
//   u (f r02 - EZ r00) + v (f r12 - EZ r10) = EZ (tx - EX) - f tz
//   u (l r02 - EZ r01) + v (l r12 - EZ r11) = EZ (ty - EY) - l tz
// Rays of the projection meet at (EX, EY, 0). A plane through that centre is seen edge-on and a
// ray parallel to the plane never meets it; the point is then left unchanged.
void KESTRO_Project2DTo3D(const QVX_MATRIX_FIXED* mat, double* x, double* y, double* z) {
    if (!mat) return;
    const int64_t* m = mat->m;
    auto px = [](int64_t v) { return static_cast<double>(v) / 65536.0; };
    double r00 = px(m[0]), r01 = px(m[1]), r02 = px(m[2]);
    double r10 = px(m[4]), r11 = px(m[5]), r12 = px(m[6]);
    double tx = px(m[12]), ty = px(m[13]), tz = px(m[14]);
    double ex = px(g_eyeX), ey = px(g_eyeY), ez = px(g_eyeZ);
    double f = *x - ex, l = *y - ey;

    double nx = r01 * r12 - r02 * r11, ny = r02 * r10 - r00 * r12, nz = r00 * r11 - r01 * r10;
    if (nx * (tx - ex) + ny * (ty - ey) + nz * tz == 0.0) return;

    double a1 = f * r02 - ez * r00, b1 = f * r12 - ez * r10, c1 = ez * (tx - ex) - f * tz;
    double a2 = l * r02 - ez * r01, b2 = l * r12 - ez * r11, c2 = ez * (ty - ey) - l * tz;
    double u, v;
    if (b1 != 0.0) {
        // v through u from the x equation, then u from the y equation.
        double den = a2 - b2 * a1 / b1;
        if (den == 0.0) return;
        u = (c2 - b2 * c1 / b1) / den;
        v = (c1 - a1 * u) / b1;
    } else {
        if (a1 == 0.0 || b2 == 0.0) return;
        u = c1 / a1;
        v = (c2 - a2 * u) / b2;
    }
    if (!std::isfinite(u) || !std::isfinite(v)) return;
    *x = u;
    *y = v;
    *z = tz + r02 * u + r12 * v;
}
