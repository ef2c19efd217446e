/*
 * Exercises the 16.16 fixed-point matrix: its 2D and 3D builders, the product order and the 2D/3D
 * flag a product gets, inversion with an identity fallback for singular input, recovery of scale
 * and angle, conversion from an SWF matrix, and perspective projection around a module-level eye
 * point. Rectangle transforms and a fast inverse square root are checked at the end. Each
 * projection test holds an EyePoint for its whole body so the eye point it changes is restored
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/flash_matrix.h"
#include "base/geometry.h"
#include "kestro/matrix.h"

// One unit in 16.16; most values below are whole pixels or degrees times ONE.
static constexpr int64_t ONE = 65536;

// The eye point is module state; every test that projects sets it and puts it back.
class EyePoint {
public:
    // Reads the current eye point back in 16.16 before setting the new one, which the setter takes
    // in whole units as floats.
    EyePoint(float x, float y, float z) {
        KESTRO_Get3DLookat(&x0, &y0, &z0);
        KESTRO_Set3DLookat(x, y, z);
    }
    // Dividing by 65536 turns the saved 16.16 values back into the units the setter takes.
    ~EyePoint() { KESTRO_Set3DLookat(x0 / 65536.0f, y0 / 65536.0f, z0 / 65536.0f); }

private:
    int64_t x0, y0, z0;
};

// Worked: t x s maps (1, 1) to (11, 21) and then to (22, 63); s x t scales it to (2, 3) and then
// shifts it to (12, 23).
TEST(Matrix, BuildersAndTwoDimensionalProduct) {
    QVX_MATRIX_FIXED t;
    t.makeTrans(10 * ONE, 20 * ONE);
    QVX_MATRIX_FIXED s;
    s.makeScale(2 * ONE, 3 * ONE);
    // t x s: translate first, then scale.
    QVX_MATRIX_FIXED ts = t * s;
    EXPECT_EQ(ts.is3d, 0);
    int64_t x = ONE, y = ONE;
    ts.TransformPoint(x, y);
    EXPECT_EQ(x, 22 * ONE);
    EXPECT_EQ(y, 63 * ONE);

    QVX_MATRIX_FIXED st = s * t;
    x = ONE, y = ONE;
    st.TransformPoint(x, y);
    EXPECT_EQ(x, 12 * ONE);
    EXPECT_EQ(y, 23 * ONE);

    // makeMatrix scales, then rotates, then translates: at 90 degrees x goes to -y.
    QVX_MATRIX_FIXED r;
    // Scale (2, 1) turns (1, 0) into (2, 0), 90 degrees turns that into (0, -2), and the shift by
    // 100 gives (100, -2).
    r.makeMatrix(100 * ONE, 0, 2 * ONE, ONE, 90 * ONE);
    x = ONE, y = 0;
    r.TransformPoint(x, y);
    EXPECT_EQ(x, 100 * ONE);
    EXPECT_EQ(y, -2 * ONE);
}

// Whichever side is 3D, the product is 3D: the flat shift (5, 7) adds to the deep one's (1, 2) to
// give (6, 9), z keeps 3, and the 2D slots m[8] and m[9] end up 0.
TEST(Matrix, MixedProductIsThreeDimensionalEitherWay) {
    QVX_MATRIX_FIXED flat;
    flat.makeTrans(5 * ONE, 7 * ONE);
    QVX_MATRIX_FIXED deep;
    deep.makeTrans_3d(ONE, 2 * ONE, 3 * ONE);
    for (const QVX_MATRIX_FIXED& p : {flat * deep, deep * flat}) {
        EXPECT_EQ(p.is3d, 1);
        // The 2D translation moved to m[12], m[13] before the product.
        EXPECT_EQ(p.m[12], 6 * ONE);
        EXPECT_EQ(p.m[13], 9 * ONE);
        EXPECT_EQ(p.m[14], 3 * ONE);
        EXPECT_EQ(p.m[8], 0);
        EXPECT_EQ(p.m[9], 0);
    }
}

TEST(Matrix, InvertTwoDimensional) {
    struct Case {
        int64_t x, y;
    } cases[] = {{10 * ONE, 20 * ONE}, {12345, -98765}, {-1, 255}};
    for (const Case& c : cases) {
        QVX_MATRIX_FIXED m, inv;
        m.makeMatrix(c.x, c.y, ONE, ONE, 0);
        int64_t px = 3 * ONE, py = 4 * ONE;
        m.TransformPoint(px, py);
        EXPECT_EQ(px, 3 * ONE + c.x);
        EXPECT_EQ(py, 4 * ONE + c.y);
        m.Invert(inv);
        EXPECT_EQ(inv.is3d, 0);
        EXPECT_EQ(inv.m[0], ONE);
        EXPECT_EQ(inv.m[5], ONE);
        EXPECT_EQ(inv.m[1], 0);
        EXPECT_EQ(inv.m[4], 0);
        // The translation is inverted at 24.8.
        EXPECT_EQ(inv.m[8], -((c.x >> 8) << 8));
        EXPECT_EQ(inv.m[9], -((c.y >> 8) << 8));
    }

    QVX_MATRIX_FIXED scaled, inv;
    scaled.makeMatrix(0, 0, 2 * ONE, 4 * ONE, 0);
    scaled.Invert(inv);
    // Inverting scale (2, 4) gives 1/2 and 1/4, that is 32768 and 16384.
    EXPECT_EQ(inv.m[0], ONE / 2);
    EXPECT_EQ(inv.m[5], ONE / 4);

    // Singular: the identity, translation 0.
    QVX_MATRIX_FIXED singular;
    singular.makeMatrix(7 * ONE, 9 * ONE, 0, ONE, 0);
    singular.Invert(inv);
    EXPECT_EQ(inv.is3d, 0);
    // i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal of the 4 x 4 array.
    for (int i = 0; i < 16; i++) EXPECT_EQ(inv.m[i], (i % 5 == 0) ? ONE : 0) << i;
}

TEST(Matrix, InvertThreeDimensional) {
    QVX_MATRIX_FIXED m, inv;
    // Translations smaller than the diagonal choose no other pivot: the result is exact.
    m.makeMatrix_3d(ONE, -3 * ONE / 2, ONE / 2, 2 * ONE, 2 * ONE, 2 * ONE, 0, 0, 0);
    m.Invert(inv);
    EXPECT_EQ(inv.is3d, 1);
    // Scale 2 with shift (1, -1.5, 0.5) inverts to scale 1/2 and shift -t / 2 = (-0.5, 0.75,
    // -0.25).
    EXPECT_EQ(inv.m[0], ONE / 2);
    EXPECT_EQ(inv.m[10], ONE / 2);
    EXPECT_EQ(inv.m[12], -ONE / 2);
    EXPECT_EQ(inv.m[13], 3 * ONE / 4);
    EXPECT_EQ(inv.m[14], -ONE / 4);
    EXPECT_EQ(inv.m[15], ONE);

    // A larger translation row becomes the pivot; the result is still close.
    m.makeMatrix_3d(10 * ONE, -20 * ONE, 30 * ONE, 2 * ONE, 2 * ONE, 2 * ONE, 0, 0, 0);
    m.Invert(inv);
    EXPECT_NEAR(inv.m[0], ONE / 2, 16);
    // The expected shift is again -t / 2 = (-5, 10, -15), now allowed 256/65536 of a unit off.
    EXPECT_NEAR(inv.m[12], -5 * ONE, 256);
    EXPECT_NEAR(inv.m[13], 10 * ONE, 256);
    EXPECT_NEAR(inv.m[14], -15 * ONE, 256);

    // Singular: elimination stops at the zero pivot, no division by zero.
    QVX_MATRIX_FIXED flat;
    flat.makeScale_3d(ONE, ONE, 0);
    flat.Invert(inv);
    // With z scale 0, only m[0] is checked: it must still come back as 1.
    EXPECT_EQ(inv.m[0], ONE);

    // A rotated matrix times its inverse is close to the identity.
    QVX_MATRIX_FIXED r;
    r.makeMatrix_3d(ONE, 2 * ONE, 3 * ONE, ONE, ONE, ONE, 30 * ONE, 45 * ONE, 60 * ONE);
    r.Invert(inv);
    QVX_MATRIX_FIXED id = r * inv;
    // Each entry of the product may be off by at most 8/65536 of a unit.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(id.m[i], (i % 5 == 0) ? ONE : 0, 8) << i;
}

TEST(Matrix, ScaleRotateDecomposition) {
    struct Case {
        int64_t angle;     // given to makeMatrix
        int64_t wantAngle; // as GetScaleRotate reports it
    } cases[] = {
        {0, 0},
        {90 * ONE, 90 * ONE},
        {180 * ONE, 180 * ONE},
        {270 * ONE, -90 * ONE},
        {30 * ONE, 30 * ONE},
    };
    for (const Case& c : cases) {
        QVX_MATRIX_FIXED m;
        m.makeMatrix(5 * ONE, 6 * ONE, 2 * ONE, 3 * ONE, c.angle);
        int64_t x, y, angle, sx, sy;
        m.GetScaleRotateTrans(x, y, angle, sx, sy);
        EXPECT_EQ(x, 5 * ONE);
        EXPECT_EQ(y, 6 * ONE);
        // 270 degrees comes back as -90 while 180 stays 180; the tolerance of 64 is 64/65536 of a
        // degree.
        EXPECT_NEAR(angle, c.wantAngle, 64) << c.angle;
        EXPECT_NEAR(sx, 2 * ONE, 4) << c.angle;
        EXPECT_NEAR(sy, 3 * ONE, 4) << c.angle;
    }
}

TEST(Matrix, ScaleRotateNearNinetyDegreesDoesNotDivideByZero) {
    // Cosine of the recovered angle truncates to 0 in 16.16 although m[5] is not 0.
    QVX_MATRIX_FIXED m;
    m.m[0] = 1;
    m.m[1] = -ONE;
    m.m[4] = ONE;
    m.m[5] = 1;
    int64_t angle, sx, sy;
    m.GetScaleRotate(angle, sx, sy);
    EXPECT_NEAR(angle, 90 * ONE, 64);
    EXPECT_NEAR(sx, ONE, 2);
    EXPECT_NEAR(sy, ONE, 2);

    QVX_MATRIX_FIXED r;
    // 89.999 x 65536 is truncated by the cast, and the same truncated value is expected back, with
    // both scales near 1.
    r.makeMatrix(0, 0, ONE, ONE, static_cast<int64_t>(89.999 * ONE));
    r.GetScaleRotate(angle, sx, sy);
    EXPECT_NEAR(angle, static_cast<int64_t>(89.999 * ONE), 64);
    EXPECT_NEAR(sx, ONE, 2);
    EXPECT_NEAR(sy, ONE, 2);
}

TEST(Matrix, FromSwfMatrix) {
    FLASH_MATRIX f;
    f.a = 3;
    f.d = 4;
    f.b = 5;
    f.c = 6;
    f.tx = -7;
    f.ty = 8;
    QVX_MATRIX_FIXED m;
    m.makeTrans_3d(1, 2, 3);
    m.From(f);
    // a and d come out 20 times larger at m[0] and m[5], b and c stay as given at m[1] and m[4],
    // tx and ty are shifted left by 8 into m[8] and m[9], and the 3D state left by makeTrans_3d
    // (m[12] to m[14] and the flag) is cleared.
    int64_t want[16] = {60, 5, 0, 0, 6, 80, 0, 0, -7 * 256, 8 * 256, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(m.is3d, 0);
    for (int i = 0; i < 16; i++) EXPECT_EQ(m.m[i], want[i]) << i;
}

TEST(Projection, EyePointTable) {
    EyePoint eye(860, 437, -800);
    int64_t ex, ey, ez;
    KESTRO_Get3DLookat(&ex, &ey, &ez);
    EXPECT_EQ(ex, 860 * ONE);
    EXPECT_EQ(ez, -800 * ONE);
    EXPECT_EQ(KESTRO_Get3DZ(), -800.0);

    struct Case {
        int64_t x, y, z, wantX, wantY;
    } cases[] = {
        {100 * ONE, 200 * ONE, -800 * ONE, 100 * ONE, 200 * ONE}, // at the eye's Z: unchanged
        {0, 0, -1600 * ONE, 28180480, 14319616},                  // halfway to (860, 437)
        {5 * ONE, 6 * ONE, 0, 5 * ONE, 6 * ONE},                  // Z = 0: left unchanged
    };
    // Worked: z = -1600 is twice the eye's depth, so (0, 0) moves halfway to (860, 437): 430 x
    // 65536 = 28180480 and 218.5 x 65536 = 14319616; z itself is never changed.
    for (const Case& c : cases) {
        int64_t x = c.x, y = c.y, z = c.z;
        KESTRO_Project3DTo2D(&x, &y, &z);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
        EXPECT_EQ(z, c.z);
    }

    // A 3D matrix projects in TransformPoint.
    QVX_MATRIX_FIXED m;
    m.makeTrans_3d(0, 0, -1600 * ONE);
    int64_t x = 0, y = 0;
    m.TransformPoint(x, y);
    // The origin shifted to z = -1600 projects to the same halfway point as the table's second
    // case.
    EXPECT_EQ(x, 28180480);
    EXPECT_EQ(y, 14319616);
}

TEST(Projection, ScreenToPlaneInvertsTheProjection) {
    EyePoint eye(860, 437, -800);
    struct Case {
        double z, ax, ay, az;
    } cases[] = {{-800, 0, 0, 0}, {-1200, 0, 30, 0}, {-600, 20, -35, 10}};
    for (const Case& c : cases) {
        QVX_MATRIX_FIXED m;
        m.makeMatrix_3d(100 * ONE, 50 * ONE, static_cast<int64_t>(c.z * ONE), ONE, ONE, ONE,
                        static_cast<int64_t>(c.ax * ONE), static_cast<int64_t>(c.ay * ONE),
                        static_cast<int64_t>(c.az * ONE));
        // Project the plane point (40, 25) to the screen, then back.
        int64_t px = 40 * ONE, py = 25 * ONE;
        // The plane point goes through the matrix and projection to the screen; Project2DTo3D with
        // the same matrix must bring it back to (40, 25) within 0.05.
        m.TransformPoint(px, py);
        double x = px / 65536.0, y = py / 65536.0, z = 0;
        KESTRO_Project2DTo3D(&m, &x, &y, &z);
        EXPECT_NEAR(x, 40, 0.05);
        EXPECT_NEAR(y, 25, 0.05);
    }

    QVX_MATRIX_FIXED flat;
    flat.makeTrans_3d(100 * ONE, 50 * ONE, -800 * ONE);
    double x = 150, y = 70, z = 0;
    KESTRO_Project2DTo3D(&flat, &x, &y, &z);
    // At the eye's depth nothing is scaled: screen (150, 70) minus the shift (100, 50) is (50,
    // 20), and z is the plane's -800.
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 20);
    EXPECT_DOUBLE_EQ(z, -800);

    // A plane seen edge-on (it contains the eye's line of sight) leaves the point unchanged.
    QVX_MATRIX_FIXED edge;
    edge.makeMatrix_3d(860 * ONE, 0, -400 * ONE, ONE, ONE, ONE, 0, 90 * ONE, 0);
    x = 300, y = 200, z = 7;
    KESTRO_Project2DTo3D(&edge, &x, &y, &z);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(z, 7);
}

TEST(Geometry, TransformedRectangleCornersAndBounds) {
    QVX_MATRIX_FIXED m;
    m.makeMatrix(10 * ONE, 20 * ONE, ONE, ONE, 90 * ONE);
    VX_RECT_FIXED r;
    r.right = 4 * ONE;
    r.bottom = ONE + ONE / 2;
    VX_POINT_FIXED c[4];
    VX_RECT_INT bounds;
    // Worked: 90 degrees maps (x, y) to (y, -x), so (4, 0) becomes (0, -4) + (10, 20) = (10, 16)
    // and (4, 1.5) becomes (11.5, 16).
    KESTRO_TransformRectCorners(m, r, c, &bounds);
    // (left, top), (right, top), (right, bottom), (left, bottom), rotated by 90 degrees.
    EXPECT_EQ(c[0].x, 10 * ONE);
    EXPECT_EQ(c[0].y, 20 * ONE);
    EXPECT_EQ(c[1].x, 10 * ONE);
    EXPECT_EQ(c[1].y, 16 * ONE);
    EXPECT_EQ(c[2].x, 11 * ONE + ONE / 2);
    EXPECT_EQ(c[3].y, 20 * ONE);
    // The integer bounds round the right edge 11.5 up to 12, while the fixed-point box below keeps
    // 11.5 exactly.
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.right, 12);
    EXPECT_EQ(bounds.top, 16);
    EXPECT_EQ(bounds.bottom, 20);

    VX_RECT_FIXED box;
    KESTRO_TransformRectBounds(m, r, &box);
    EXPECT_EQ(box.left, 10 * ONE);
    EXPECT_EQ(box.right, 11 * ONE + ONE / 2);
    EXPECT_EQ(box.top, 16 * ONE);
    EXPECT_EQ(box.bottom, 20 * ONE);
}

// The product with the true square root must be within 0.002 of 1 for inputs from 0.25 to 12345.
TEST(Geometry, FastInverseSquareRoot) {
    for (float v : {0.25f, 1.0f, 4.0f, 100.0f, 12345.0f})
        EXPECT_NEAR(KESTRO_FastInvSqrt(v) * std::sqrt(v), 1.0, 0.002) << v;
}
