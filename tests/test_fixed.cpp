/*
 * Checks the fixed-point helpers at their limits: products keep their low 64 bits and shift
 * arithmetically, doubles that are NaN or out of range come back as INT64_MIN, and division by
 * zero or INT64_MIN by -1 gives a value instead of trapping.
 */
#include "base/fixed.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Fixed, ProductsWrapAndShiftArithmetically) {
    struct Case {
        int64_t a, b, want;
    } cases[] = {
        {65536, 65536, 65536},
        {-65536, 98304, -98304},
        {-1, 1, -1},        // -1 >> 16 stays -1: the shift rounds toward minus infinity
        {INT64_MAX, 2, -1}, // the product keeps its low 64 bits: -2 >> 16
        {INT64_MIN, -1, INT64_MIN >> 16},
    };
    for (const Case& c : cases) EXPECT_EQ(FX_MulShr(c.a, c.b), c.want) << c.a << " * " << c.b;
    EXPECT_EQ(FX_Shl(-3, 16), -196608);
    EXPECT_EQ(FX_Mul2Shr(INT64_MAX, 1, 1, 1, 0), INT64_MIN);
}

TEST(Fixed, DoubleTruncation) {
    EXPECT_EQ(FX_FromDouble(1.9), 1);
    EXPECT_EQ(FX_FromDouble(-1.9), -1);
    EXPECT_EQ(FX_FromDouble(NAN), INT64_MIN);
    EXPECT_EQ(FX_FromDouble(1e300), INT64_MIN);
    EXPECT_EQ(FX_FromDouble(-1e300), INT64_MIN);
    // -2^63 is exactly representable, yet it gives the same INT64_MIN as an overflow.
    EXPECT_EQ(FX_FromDouble(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(FX_ToInt32(3e9), INT32_MIN);
    EXPECT_EQ(FX_FromUnits(-10.5), -688128);
    EXPECT_EQ(FX_FromPercent(50), 32768);
    // -10 percent is -6553.6 in 16.16 and truncates toward zero to -6553.
    EXPECT_EQ(FX_FromPercent(-10), -6553);
}

TEST(Fixed, DivisionNeverTraps) {
    EXPECT_EQ(FX_Div(7, 2), 3);
    EXPECT_EQ(FX_Div(-7, 2), -3);
    EXPECT_EQ(FX_Div(INT64_MIN, -1), INT64_MIN);
    EXPECT_EQ(FX_Div(5, 0), 0);
}
