/*
 * Checks the easing curves that KESTRO_CreateMoveType builds for codes 0 to 10. GetPosition(t, b,
 * c, d) gives the position t steps into a run of d steps that starts at b and moves by c. A table
 * compares every curve in each of its three modes against precomputed values. Further tests trace
 * single values, an unknown mode, the exponential middle, elastic on short runs, the factory's
 * range and reading the mode from a record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "base/cursor.h"
#include "core/movetype.h"

namespace {

std::unique_ptr<KESTRO_MOVETYPE> Curve(int code, int mode) {
    // The caller owns the curve; SetEaseType picks the mode before any position is asked for.
    std::unique_ptr<KESTRO_MOVETYPE> curve(KESTRO_CreateMoveType(code));
    curve->SetEaseType(mode);
    return curve;
}

// Sample points shared by every row of the table: (b, c, d, t).
struct Point {
    int64_t b, c;
    int d;
    float t;
};
// The first five points sweep t over a 10-step run from 655360 by 6553600; every row gives b at t
// = 0 and b + c = 7208960 at t = d.
constexpr Point kPoints[] = {
    {655360, 6553600, 10, 0}, {655360, 6553600, 10, 2},  {655360, 6553600, 10, 5},
    {655360, 6553600, 10, 7}, {655360, 6553600, 10, 10}, {0, -65537, 8, 3},
    {0, -65537, 8, 5},    // a negative, odd change: c/2 truncates toward zero
    {1000, 300000, 2, 1}, // the shortest run (elastic period below 1)
};

// Expected values computed separately from the curve formulas.
struct Row {
    int code, mode;
    int64_t values[8];
};
// Mode 0 eases in, 1 out, and 2 in and out. On the quadratic rows at t = 2 of 10, mode 0 gives
// 655360 + 6553600 x 0.04 = 917504 and mode 1 gives 655360 + 6553600 x 0.36 = 3014656. Mode 2
// passes the midpoint b + c / 2 = 3932160 at t = 5, and linear gives that same value in every
// mode.
const Row kRows[] = {
    {0, 0, {655360, 1966080, 3932160, 5242880, 7208960, -24576, -40960, 151000}},  // linear
    {0, 1, {655360, 1966080, 3932160, 5242880, 7208960, -24576, -40960, 151000}},  // linear
    {0, 2, {655360, 1966080, 3932160, 5242880, 7208960, -24576, -40960, 151000}},  // linear
    {1, 0, {655360, 917504, 2293760, 3866623, 7208960, -9216, -25600, 76000}},     // quadratic
    {1, 1, {655360, 3014656, 5570560, 6619136, 7208960, -39936, -56320, 226000}},  // quadratic
    {1, 2, {655360, 1179648, 3932160, 6029311, 7208960, -18432, -47104, 151000}},  // quadratic
    {2, 0, {655360, 707788, 1474560, 2903244, 7208960, -3456, -16000, 38500}},     // cubic
    {2, 1, {655360, 3853516, 6389760, 7032012, 7208960, -49536, -62080, 263500}},  // cubic
    {2, 2, {655360, 865075, 3932160, 6501170, 7208960, -13824, -51712, 151000}},   // cubic
    {3, 0, {655360, 665845, 1064960, 2228879, 7208960, -1296, -10000, 19750}},     // quartic
    {3, 1, {655360, 4524605, 6799360, 7155875, 7208960, -55536, -64240, 282250}},  // quartic
    {3, 2, {655360, 739246, 3932160, 6784286, 7208960, -10368, -55168, 151000}},   // quartic
    {4, 0, {655360, 657457, 860160, 1756823, 7208960, -486, -6250, 10375}},        // quintic
    {4, 1, {655360, 5061476, 7004160, 7193034, 7208960, -59286, -65050, 291625}},  // quintic
    {4, 2, {655360, 688914, 3932160, 6954156, 7208960, -7776, -57760, 151000}},    // quintic
    {5, 0, {655360, 976116, 2574864, 4233687, 7208960, -11044, -29126, 88867}},    // sine
    {5, 1, {655360, 2680533, 5289455, 6494660, 7208960, -36410, -54492, 213132}},  // sine
    {5, 2, {655360, 1281173, 3932159, 5858214, 7208960, -20228, -45307, 150999}},  // sine
    {6, 0, {655360, 680960, 860160, 1474559, 7208960, -861, -4871, 10375}},        // exponential
    {6, 1, {655360, 5570560, 7004160, 7157760, 7208960, -60665, -64675, 291625}},  // exponential
    {6, 2, {655360, 706560, 3932160, 7004159, 7208960, -5792, -59743, 151000}},    // exponential
    {7, 0, {655360, 787769, 1533375, 2528753, 7208960, -4782, -14377, 41192}},     // circular
    {7, 1, {655360, 4587519, 6330944, 6907095, 7208960, -51159, -60754, 260807}},  // circular
    {7, 2, {655360, 928923, 3932160, 6553599, 7208960, -11094, -54441, 151000}},   // circular
    {8, 0, {655360, 633189, 477997, 655359, 7208960, 0, 0, 999}},                  // elastic
    {8, 1, {655360, 5790064, 7031597, 7253300, 7208960, -65537, -65537, 301000}},  // elastic
    {8, 2, {655360, 604160, 3932160, 7004160, 7208960, 5016, -60520, 301000}},     // elastic
    {9, 0, {655360, 350941, 80625, 1263977, 7208960, 6345, 335, -25309}},          // back
    {9, 1, {655360, 5280905, 7783694, 7734555, 7208960, -65872, -71882, 327309}},  // back
    {9, 2, {655360, 48787, 3932160, 7725602, 7208960, -1866, -63669, 151000}},     // back
    {10, 0, {655360, 1048576, 2191360, 2748417, 7208960, -13249, -1985, 71313}},   // bounce
    {10, 1, {655360, 2637824, 5672960, 6754304, 7208960, -63552, -52288, 230687}}, // bounce
    {10, 2, {655360, 1400832, 3932160, 6914047, 7208960, -17280, -48256, 151000}}, // bounce
};

TEST(Easing, EveryCurveAndModeAtSamplePoints) {
    for (const Row& row : kRows) {
        auto curve = Curve(row.code, row.mode);
        for (size_t i = 0; i < std::size(kPoints); ++i) {
            const Point& p = kPoints[i];
            EXPECT_EQ(curve->GetPosition(p.t, p.b, p.c, p.d), row.values[i])
                << "curve " << row.code << " mode " << row.mode << " t " << p.t << " d " << p.d
                << " c " << p.c;
        }
    }
}

TEST(Easing, WorkedValues) {
    struct Case {
        int code, mode;
        float t;
        int64_t b, c;
        int d;
        int64_t expect;
    };
    // At t = 1 of 2 the power curves give c / 2^n for power n: 65536 / 4, / 8, / 16 and / 32.
    const Case cases[] = {
        {KESTRO_MOVETYPE::QUADRATIC, 0, 1, 0, 65536, 2, 16384},
        {KESTRO_MOVETYPE::CUBIC, 0, 1, 0, 65536, 2, 8192},
        {KESTRO_MOVETYPE::QUARTIC, 0, 1, 0, 65536, 2, 4096},
        {KESTRO_MOVETYPE::QUINTIC, 0, 1, 0, 65536, 2, 2048},
        {KESTRO_MOVETYPE::LINEAR, 1, 1, 0, 3, 2, 1}, // 1.5 truncated
        // c = -3 makes c/-2 equal 1, so the last frame stops one short of b + c.
        {KESTRO_MOVETYPE::QUADRATIC, 2, 4, 100, -3, 4, 98},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Curve(c.code, c.mode)->GetPosition(c.t, c.b, c.c, c.d), c.expect)
            << "curve " << c.code << " mode " << c.mode;
    }
}

// Any mode outside 0 to 2 yields 0 for the eased curves, while linear still gives its midpoint
// 655360 + 6553600 x 5 / 10 = 3932160.
TEST(Easing, UnknownModeGivesZeroExceptLinear) {
    for (int code = 0; code <= 10; ++code) {
        auto curve = Curve(code, 3);
        const int64_t v = curve->GetPosition(5, 655360, 6553600, 10);
        EXPECT_EQ(v, code == KESTRO_MOVETYPE::LINEAR ? 3932160 : 0) << "curve " << code;
    }
}

TEST(Easing, ExponentialInOutIsContinuousAtTheMiddle) {
    auto curve = Curve(KESTRO_MOVETYPE::EXPONENTIAL, KESTRO_MOVETYPE::EASE_INOUT);
    // Each sample must lie within 1% of c, 65536, of b + c / 2.
    const int64_t middle = 655360 + 6553600 / 2;
    for (float t : {4.99f, 5.0f, 5.01f}) {
        const int64_t v = curve->GetPosition(t, 655360, 6553600, 10);
        EXPECT_LT(std::llabs(v - middle), 6553600 / 100) << t;
    }
}

TEST(Easing, ElasticStaysFiniteOnShortRuns) {
    for (int mode = 0; mode < 3; ++mode) {
        auto curve = Curve(KESTRO_MOVETYPE::ELASTIC, mode);
        for (int d = 2; d <= 4; ++d) {
            for (int t = 0; t <= d; ++t) {
                const int64_t v = curve->GetPosition(static_cast<float>(t), 0, 655360, d);
                // The bound is four times c, 2621440.
                EXPECT_LT(std::llabs(v), 4 * 655360) << "mode " << mode << " t " << t << "/" << d;
            }
        }
    }
}

TEST(Easing, FactoryAndModeRecord) {
    for (int code = 0; code <= 10; ++code) {
        std::unique_ptr<KESTRO_MOVETYPE> curve(KESTRO_CreateMoveType(code));
        ASSERT_NE(curve, nullptr);
        // A new curve reports its code and starts in mode EASE_IN.
        EXPECT_EQ(curve->GetMoveType(), code);
        EXPECT_EQ(curve->GetEaseType(), KESTRO_MOVETYPE::EASE_IN);
    }
    // Codes outside 0 to 10 give null.
    EXPECT_EQ(KESTRO_CreateMoveType(11), nullptr);
    EXPECT_EQ(KESTRO_CreateMoveType(-1), nullptr);

    // Open reads the mode as a 32-bit little-endian value; the first four bytes hold 2.
    const uint8_t record[] = {2, 0, 0, 0, 1, 0};
    KESTRO_CURSOR cursor(record, sizeof(record));
    auto curve = Curve(KESTRO_MOVETYPE::CUBIC, 0);
    curve->Open(&cursor);
    EXPECT_EQ(curve->GetEaseType(), 2);
    curve->Open(&cursor); // only two bytes left: the mode stays
    EXPECT_EQ(curve->GetEaseType(), 2);
}

} // namespace
