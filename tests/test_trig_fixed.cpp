/*
 * Checks the fixed-point trigonometry against the C maths library. Angles go in as degrees times
 * 65536, and sines, cosines and arctangents come back in the same 16.16 scale. Most checks allow
 * one unit of error, or a relative margin for long vectors. Exact results are pinned where the
 * value is exact: the quarter turns, truncation toward zero, and the most negative slope. The
 * point helpers are traced with small integer vectors, so that each expected coordinate can be
 * worked by hand.
 */
#include "render/trig_fixed.h"

#include <cmath>
#include <gtest/gtest.h>

#include "base/trig.h"

namespace {

// Converts degrees to the 16.16 angle the functions take, truncating toward zero: Deg(33.3) is
// 2182348.
constexpr int32_t Deg(double d) {
    return static_cast<int32_t>(d * 65536);
}

} // namespace

TEST(TrigFixed, SineAndCosineFollowLibmOverEveryQuarterDegree) {
    // Steps through quarter degrees from -720 to 720 degrees. A quarter degree is 65536 / 4 =
    // 16384 angle units, so q * 16384 sweeps every quarter degree over four full turns in both
    // directions.
    for (int q = -4 * 720; q <= 4 * 720; ++q) {
        int32_t angle = q * 16384;
        double radians = q / 4.0 * M_PI / 180.0;
        EXPECT_NEAR(KESTRO_Sin(angle), std::sin(radians) * 65536, 1.0) << q / 4.0;
        EXPECT_NEAR(KESTRO_Cos(angle), std::cos(radians) * 65536, 1.0) << q / 4.0;
    }
    // Between table entries the value is interpolated.
    for (int32_t angle : {Deg(0.1), Deg(33.3), Deg(89.9), Deg(-179.9)})
        EXPECT_NEAR(KESTRO_Sin(angle), std::sin(angle / 65536.0 * M_PI / 180) * 65536, 1.0);
}

TEST(TrigFixed, NamedAngles) {
    // 0.5 in 16.16 is 32768; the check allows one unit because 30 degrees gives no exactly
    // representable sine.
    EXPECT_NEAR(KESTRO_Sin(Deg(30)), 32768, 1);
    EXPECT_EQ(KESTRO_Cos(0), 65536);
    EXPECT_EQ(KESTRO_Sin(Deg(-90)), -65536);
    EXPECT_EQ(KESTRO_Sin(Deg(90)), 65536);
    EXPECT_EQ(KESTRO_Sin(Deg(360)), 0);
    EXPECT_EQ(KESTRO_Cos(Deg(-360)), 65536);
    // INT32_MIN is about -32768 degrees, far beyond one turn; the result must still match libm
    // after wrapping.
    EXPECT_NEAR(KESTRO_Sin(INT32_MIN), std::sin(INT32_MIN / 65536.0 * M_PI / 180) * 65536, 1);
}

TEST(TrigFixed, DoubleSineTruncatesTowardZero) {
    EXPECT_EQ(KESTRO_SinDeg_fixed(30), 32767); // 0.49999999999999994 * 65536
    EXPECT_EQ(KESTRO_CosDeg_fixed(180), -65536);
    // sin(-45) * 65536 is about -46340.95, and truncation toward zero gives -46340 rather than
    // -46341.
    EXPECT_EQ(KESTRO_SinDeg_fixed(-45), -46340);
}

TEST(TrigFixed, HypotFollowsLibm) {
    // A 3-4-5 triangle scaled by 256 has a hypotenuse of 5 * 256 = 1280.
    EXPECT_NEAR(KESTRO_Hypot(3 * 256, 4 * 256), 1280, 1);
    EXPECT_EQ(KESTRO_Hypot(0, 0), 0);
    EXPECT_EQ(KESTRO_Hypot(-700, 0), 700);
    // Long vectors keep their precision (no 32-bit intermediates).
    for (int64_t x : {1LL, 255LL, 1000LL, 65535LL, 1000000LL, 2000000000LL, -2147483648LL})
        for (int64_t y : {0LL, 7LL, 256LL, 5000LL, 3000000LL, -1500000000LL})
            EXPECT_NEAR(KESTRO_Hypot(x, y), std::hypot(double(x), double(y)),
                        std::hypot(double(x), double(y)) / 1024 + 1)
                << x << "," << y;
}

// KESTRO_AtanUnit takes a slope in [0, 1] as 16.16 and returns 16.16 degrees. A slope of 1 gives
// 45 * 65536 = 2949120, and a slope of 0.5 gives about 26.565 degrees, or 1740967.
TEST(TrigFixed, Arctangent) {
    EXPECT_EQ(KESTRO_AtanUnit(0), 0);
    EXPECT_EQ(KESTRO_AtanUnit(65536), 2949120);
    EXPECT_EQ(KESTRO_AtanUnit(32768), 1740967);
    for (int32_t t = 0; t <= 65536; t += 97)
        EXPECT_NEAR(KESTRO_AtanUnit(t) / 65536.0, std::atan(t / 65536.0) * 180 / M_PI, 0.01) << t;

    // Fields follow atan2's order, y before x, and the cases cover all four quadrants and both
    // vertical axes.
    struct Case {
        int64_t y, x;
        double degrees;
    } cases[] = {
        {1, -1, 135},
        {-1, -1, -135},
        {5, 0, 90},
        {-5, 0, -90},
        {0, 7, 0},
        {1, 1, 45},
        {1, 3, 18.434948823},
        {-3, 1, -71.565051177},
        // The slope leaves 32 bits: computed in 64.
        {2000000000, 3, 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KESTRO_Atan2(c.y, c.x) / 65536.0, c.degrees, 0.01) << c.y << "," << c.x;
    // INT64_MIN has no positive counterpart, and it must still give exactly -90 degrees.
    EXPECT_EQ(KESTRO_Atan(INT64_MIN), -KESTRO_DEG90);
}

TEST(TrigFixed, PointHelpers) {
    VX_POINT_INT p{1000, -300}, q{400, 200};
    // Here dx is 600 and dy is 500, so the larger is 600 and half of it is 300. By the same rule,
    // VectorSize({-7, 3}) takes |-7| = 7, and 7 halved by integer division is 3.
    EXPECT_EQ(KESTRO_PointDistance(p, q), 300); // Chebyshev distance halved
    EXPECT_EQ(KESTRO_VectorSize({-7, 3}), 3);

    VX_POINT_INT v{3 * 256, 4 * 256};
    // Returns the old length, 1280, and rescales v to 256. That gives 768 * 256 / 1280 = 153.6 and
    // 1024 * 0.2 = 204.8, hence 154 and 205 within one.
    EXPECT_NEAR(KESTRO_SetVectorLength(v, 256), 1280, 1);
    EXPECT_NEAR(v.x, 154, 1);
    EXPECT_NEAR(v.y, 205, 1);
    VX_POINT_INT zero{0, 0};
    // A zero vector cannot be rescaled; the call returns 0 and leaves the point at the origin.
    EXPECT_EQ(KESTRO_SetVectorLength(zero, 256), 0);
    EXPECT_EQ(zero.x, 0);

    VX_POINT_INT out;
    VX_POINT_INT centre{100, 100};
    // Radius 256 at 90 degrees around (100, 100): cos 90 leaves x at 100, and sin 90 adds 256 to
    // y, giving 356.
    KESTRO_PolarPoint(256, Deg(90), &centre, out);
    EXPECT_EQ(out.x, 100);
    EXPECT_EQ(out.y, 356);
    // t = 16384 is 0.25 in 16.16. Starting from b = (100, 200) and moving a quarter toward a = (0,
    // 0) gives (75, 150).
    KESTRO_LerpPoint({0, 0}, {100, 200}, 16384, out); // a quarter of the way from b to a
    EXPECT_EQ(out.x, 75);
    EXPECT_EQ(out.y, 150);
    KESTRO_MidPoint({-3, 5}, {0, 0}, out);
    // (-3 + 0) >> 1 floors to -2, not -1, and (5 + 0) >> 1 is 2.
    EXPECT_EQ(out.x, -2); // arithmetic shift
    EXPECT_EQ(out.y, 2);
    // The angle is measured from the centre to the point. (0, 10) minus (100, 100) is (-100, -90),
    // hence atan2(-90, -100).
    EXPECT_NEAR(KESTRO_PointAngle({0, 10}, &centre) / 65536.0, std::atan2(-90, -100) * 180 / M_PI,
                0.01);
}
