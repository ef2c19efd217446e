/*
 * Tests FLASH_MATRIX, whose a, b, c, d are 16.16 and tx, ty are 24.8, with a projective mode that
 * maps through the nine doubles in m. The tests cover the order of Concat, inversion with its
 * identity fallback, and quads mapped from a unit square or rectangle, where the 2D and 3D setups
 * agree. They also cover refusals where w is zero, affine and projective forms agreeing, splitting
 * into angle and scales, and conversion from fixed and twips matrices.
 */
#include "base/flash_matrix.h"

#include "render/raster.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// These helpers start from a default-constructed matrix and set only the fields they name, so the
// flags stay as construction left them.
FLASH_MATRIX Scale(int64_t s) {
    FLASH_MATRIX m;
    m.a = m.d = s;
    return m;
}
FLASH_MATRIX Translate(int64_t tx, int64_t ty) {
    FLASH_MATRIX m;
    m.tx = tx;
    m.ty = ty;
    return m;
}
// a, b, c, d in 16.16 and tx, ty in 24.8, written as they are: the flags stay unset.
FLASH_MATRIX Affine(int64_t a, int64_t b, int64_t c, int64_t d, int64_t tx = 0, int64_t ty = 0) {
    FLASH_MATRIX m = Translate(tx, ty);
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    return m;
}

} // namespace

TEST(FlashMatrix, ConcatAppliesOtherAfterThis) {
    FLASH_MATRIX m = Scale(131072);
    m.Concat(Translate(2560, 0));
    EXPECT_EQ(m.a, 131072);
    EXPECT_EQ(m.tx, 2560);
    // A 10 px translation (2560 in 24.8) followed by a scale of 2 doubles the offset to 5120, and
    // Concat sets hasScale.
    FLASH_MATRIX n = Translate(2560, 0);
    n.Concat(Scale(131072));
    EXPECT_EQ(n.a, 131072);
    EXPECT_EQ(n.tx, 5120);
    EXPECT_EQ(n.hasScale, 1);
}

TEST(FlashMatrix, Inverse) {
    FLASH_MATRIX inv;
    inv.SetInverse(Scale(131072));
    EXPECT_EQ(inv.a, 32768);
    EXPECT_EQ(inv.d, 32768);

    // With a zero determinant there is no inverse: SetInverse falls back to the identity and drops
    // the translation.
    FLASH_MATRIX singular;
    singular.a = singular.b = singular.c = singular.d = 0;
    singular.tx = 99;
    inv.SetInverse(singular);
    EXPECT_EQ(inv.a, 65536);
    EXPECT_EQ(inv.d, 65536);
    EXPECT_EQ(inv.tx, 0);

    // A general affine matrix round-trips a point within a unit.
    FLASH_MATRIX m = Affine(80000, 12000, -30000, 70000, 1234, -777);
    inv.SetInverse(m);
    // Each transform truncates, so a forward and inverse round trip may drift by a couple of 24.8
    // units.
    int32_t x = 5000, y = 3000;
    ASSERT_TRUE(m.TransformPoint(x, y));
    ASSERT_TRUE(inv.TransformPoint(x, y));
    EXPECT_NEAR(x, 5000, 2);
    EXPECT_NEAR(y, 3000, 2);

    // In place, as SetRectToQuad does.
    FLASH_MATRIX self = Scale(131072);
    // Here the source and the destination are the same object.
    self.SetInverse(self);
    EXPECT_EQ(self.a, 32768);
}

TEST(FlashMatrix, UnitSquareToQuad) {
    FLASH_MATRIX m;
    const double x[4] = {0, 10, 10, 0}, y[4] = {0, 0, 5, 5};
    ASSERT_EQ(m.SetUnitSquareToQuad(x, y), 1);
    EXPECT_EQ(m.projective, 1);
    // The quad is a 10 by 5 rectangle, so the square's centre lands at (5, 2.5), or 5 * 65536 and
    // 5 * 32768 in 16.16.
    int64_t px = 32768, py = 32768; // (0.5, 0.5) in 16.16
    ASSERT_TRUE(m.TransformPoint_fixed(px, py));
    EXPECT_EQ(px, 5 * 65536);
    EXPECT_EQ(py, 5 * 32768);

    // A true trapezoid maps its corners.
    const double tx[4] = {0, 10, 8, 2}, ty[4] = {0, 0, 6, 6};
    ASSERT_EQ(m.SetUnitSquareToQuad(tx, ty), 1);
    for (int i = 0; i < 4; ++i) {
        const double ux[4] = {0, 1, 1, 0}, uy[4] = {0, 0, 1, 1};
        int64_t qx = int64_t(ux[i] * 65536), qy = int64_t(uy[i] * 65536);
        ASSERT_TRUE(m.TransformPoint_fixed(qx, qy));
        EXPECT_NEAR(qx / 65536.0, tx[i], 1e-6);
        EXPECT_NEAR(qy / 65536.0, ty[i], 1e-6);
    }

    // All corners on one line: degenerate, identity.
    const double lx[4] = {0, 1, 2, 3}, ly[4] = {0, 1, 2, 3};
    // Collinear corners are refused: the call returns 0, clears projective and leaves the
    // identity.
    EXPECT_EQ(m.SetUnitSquareToQuad(lx, ly), 0);
    EXPECT_EQ(m.projective, 0);
    EXPECT_EQ(m.a, 65536);
}

TEST(FlashMatrix, RectToQuadMapsCorners) {
    const VX_POINT_FIXED quad[4] = {
        {10 << 16, 20 << 16}, {120 << 16, 30 << 16}, {110 << 16, 90 << 16}, {5 << 16, 70 << 16}};
    FLASH_MATRIX m;
    ASSERT_EQ(m.SetRectToQuad(quad, 0, 0, 100, 50), 1);
    const int32_t corners[4][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    for (int i = 0; i < 4; ++i) {
        // The quad is in 16.16 while TransformPoint works in 24.8, so rectangle corners are
        // multiplied by 256 and quad corners shifted down 8 to compare.
        int32_t x = corners[i][0] * 256, y = corners[i][1] * 256;
        ASSERT_TRUE(m.TransformPoint(x, y));
        EXPECT_NEAR(x, quad[i].x >> 8, 1) << i;
        EXPECT_NEAR(y, quad[i].y >> 8, 1) << i;
    }

    // With z set to 0, the 3D setup must give exactly the same nine coefficients.
    int64_t q3[4][3];
    for (int i = 0; i < 4; ++i) {
        q3[i][0] = quad[i].x;
        q3[i][1] = quad[i].y;
        q3[i][2] = 0;
    }
    FLASH_MATRIX m3;
    ASSERT_EQ(m3.SetRectToQuad3D(q3, 0, 0, 100, 50), 1);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(m3.m[i], m.m[i]);

    // All four corners lie on one line, so no mapping exists.
    const VX_POINT_FIXED flat[4] = {{0, 0}, {1 << 16, 0}, {2 << 16, 0}, {3 << 16, 0}};
    EXPECT_EQ(m.SetRectToQuad(flat, 0, 0, 10, 10), 0);
    EXPECT_EQ(m.projective, 0);
}

TEST(FlashMatrix, ProjectiveMappingRefusesPointsAtInfinity) {
    FLASH_MATRIX m;
    m.projective = 1;
    m.m[2] = 1.0; // w = x + 1: zero at x = -1
    m.m[8] = 1.0;
    int32_t x = -256, y = 0;
    // x = -256 is -1 px, where w = 0; the call fails and leaves the point untouched.
    EXPECT_FALSE(m.TransformPoint(x, y));
    EXPECT_EQ(x, -256);
    int64_t fx = -65536, fy = 0;
    EXPECT_FALSE(m.TransformPoint_fixed(fx, fy));
    int32_t dx, dy;
    EXPECT_FALSE(m.SpanDelta(-256, 0, 0, dx, dy));
    EXPECT_FALSE(m.SpanDelta(256, 256, 0, dx, dy)); // an empty span has no step
    EXPECT_TRUE(m.SpanDelta(0, 256 * 10, 0, dx, dy));
}

TEST(FlashMatrix, ProjectiveFormAgreesWithAffine) {
    FLASH_MATRIX m = Affine(80000, 12000, -30000, 70000, 1234, -777);
    FLASH_MATRIX p = m;
    p.MakeProjective();
    for (int32_t x0 : {0, 2560, -9999}) {
        int32_t ax = x0, ay = 700, px = x0, py = 700;
        ASSERT_TRUE(m.TransformPoint(ax, ay));
        ASSERT_TRUE(p.TransformPoint(px, py));
        EXPECT_NEAR(ax, px, 1);
        EXPECT_NEAR(ay, py, 1);
    }
    int32_t adx, ady, pdx, pdy;
    // Over a 10 px span (2560 in 24.8) the affine step in x is a brought to 24.8, 80000 >> 8 =
    // 312; the fixed variant keeps a in 16.16.
    m.SpanDelta(0, 2560, 0, adx, ady);
    p.SpanDelta(0, 2560, 0, pdx, pdy);
    EXPECT_EQ(adx, 80000 >> 8);
    EXPECT_NEAR(pdx, adx, 1);
    EXPECT_NEAR(pdy, ady, 1);
    int64_t fdx, fdy;
    m.SpanDelta_fixed(0, 65536, 0, fdx, fdy);
    EXPECT_EQ(fdx, 80000);

    // Identity keeps the projective flag; the mapping is the identity either way.
    p.Identity();
    EXPECT_EQ(p.projective, 1);
    int32_t x = 777, y = -333;
    ASSERT_TRUE(p.TransformPoint(x, y));
    EXPECT_EQ(x, 777);
    EXPECT_EQ(y, -333);
}

TEST(FlashMatrix, MakeTransformUsesWholeDegrees) {
    FLASH_MATRIX m;
    // The angle is 90 degrees plus 40000/65536 of a degree; only whole degrees are used, so a and
    // d come out exactly 0. The 16.16 position becomes 24.8 by a shift of 8.
    m.MakeTransform(10 << 16, 20 << 16, 131072, 65536, (90 << 16) + 40000);
    EXPECT_EQ(m.tx, 10 << 8);
    EXPECT_EQ(m.ty, 20 << 8);
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.c, 131072);
    EXPECT_EQ(m.b, -65536);
    EXPECT_EQ(m.d, 0);
}

TEST(FlashMatrix, GetScaleRotate) {
    struct Case {
        int64_t a, b, c, d;
        int64_t angle, sx, sy;
    } cases[] = {
        {65536, 0, 0, 65536, 0, 65536, 65536},
        {-65536, 0, 0, 65536, 180 << 16, 65536, -65536},
        {0, -65536, 65536, 0, 90 << 16, 65536, 65536},
        {0, 65536, -131072, 0, -90 << 16, 65536, 131072},
        // d = 1 against c = 65536: the 16.16 cosine truncates to 0; the 90-degree branch is
        // taken instead of dividing by it.
        {0, -65536, 65536, 1, 90 << 16, 65536, 65536},
    };
    // Each case lists a, b, c, d, the expected angle in 16.16 degrees and both scales; a mirrored
    // x comes back as 180 degrees with sy negated.
    for (const Case& k : cases) {
        FLASH_MATRIX m = Affine(k.a, k.b, k.c, k.d);
        int64_t angle, sx, sy;
        m.GetScaleRotate(angle, sx, sy);
        EXPECT_EQ(angle, k.angle) << k.a << " " << k.c << " " << k.d;
        EXPECT_EQ(sx, k.sx);
        EXPECT_EQ(sy, k.sy);
    }
    // 30 degrees keeps 8 fractional bits of the scale.
    FLASH_MATRIX m = Affine(56755, -32768, 32768, 56755);
    int64_t angle, sx, sy;
    m.GetScaleRotate(angle, sx, sy);
    EXPECT_NEAR(angle / 65536.0, 30.0, 0.001);
    // The scale is built with 8 fractional bits, so its low byte is zero and it lands within 256
    // of 1.0.
    EXPECT_EQ(sx & 255, 0);
    EXPECT_NEAR(sx, 65536, 256);
}

TEST(FlashMatrix, FromFixedMatrix) {
    QVX_MATRIX_FIXED src;
    src.m[0] = 131072;
    src.m[1] = 20;
    src.m[4] = -40;
    src.m[5] = 98304;
    src.m[8] = 10 << 16;
    src.m[9] = -(3 << 16);
    FLASH_MATRIX m;
    m.projective = 1;
    m.SetFromMatrix(src);
    // Elements 8 and 9 are 16.16 translations and come out in 24.8: 10 << 16 gives 2560 and -(3 <<
    // 16) gives -768.
    EXPECT_EQ(m.a, 131072);
    EXPECT_EQ(m.b, 20);
    EXPECT_EQ(m.c, -40);
    EXPECT_EQ(m.d, 98304);
    EXPECT_EQ(m.tx, 2560);
    EXPECT_EQ(m.ty, -768);
    EXPECT_EQ(m.projective, 0);
    EXPECT_EQ(m.hasScale, 1);

    // Twips to pixels: a, b, c, d times the raster's twips factor (3277), shifted down.
    m.SetFromTwipsMatrix(src);
    EXPECT_EQ(m.a, 6554);
    EXPECT_EQ(m.b, 1);
    // The shift floors: -40 * 3277 = -131080, and >> 16 gives -3, not -2. The translation is not
    // scaled.
    EXPECT_EQ(m.c, -3);
    EXPECT_EQ(m.d, 4915);
    EXPECT_EQ(m.tx, 2560);

    src.is3d = 1; // a 3D source leaves the identity
    m.SetFromMatrix(src);
    EXPECT_EQ(m.a, 65536);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.tx, 0);
}

TEST(FlashMatrix, TwipsMatrixOfTheRaster) {
    FLASH_MATRIX m;
    m.projective = 1;
    QVX_Raster::SetTwipsMatrix(10 << 16, -(5 << 16), m);
    // 3277 is 65536 / 20 rounded, one twip as a fraction of a pixel; the 16.16 position becomes
    // 24.8, and projective is cleared.
    EXPECT_EQ(m.a, 3277);
    EXPECT_EQ(m.d, 3277);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.tx, 2560);
    EXPECT_EQ(m.ty, -1280);
    EXPECT_EQ(m.hasScale, 1);
    EXPECT_EQ(m.hasRotate, 0);
    EXPECT_EQ(m.projective, 0);
}
