// 16.16 fixed-point arithmetic shared by the whole engine.
//
// Positions, sizes, scales and angles are 16.16 values in signed 64-bit integers (1.0 = 65536).
// The results are defined bit for bit, so the helpers here pin down what plain C++ leaves open:
// - a product keeps the low 64 bits of the full product (wrap-around), as the x86 multiply does;
// - sums of products wrap the same way before their single shift;
// - right shifts of negative values are arithmetic (floor), left shifts of negative values
//   multiply by a power of two with wrap-around;
// - a double converts by truncation toward zero; NaN and values outside the int64 range give
//   INT64_MIN, which is what the x86 conversion instruction gives.
// Everything goes through unsigned arithmetic, so the sanitizer build has nothing to report.
// Use these wherever a value can leave the range of its type; plain operators are fine where it
// cannot.
#pragma once

#include <cstdint>
#include <limits>

constexpr int64_t FX_ONE = 65536;

// Wrap-around 64-bit arithmetic.
constexpr int64_t FX_Mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
constexpr int64_t FX_Add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t FX_Sub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t FX_Neg(int64_t a) {
    return static_cast<int64_t>(0 - static_cast<uint64_t>(a));
}

// v << s for any sign of v, wrapping.
constexpr int64_t FX_Shl(int64_t v, int s) {
    return static_cast<int64_t>(static_cast<uint64_t>(v) << s);
}
// v >> s, arithmetic (rounds toward minus infinity).
constexpr int64_t FX_Shr(int64_t v, int s) {
    return v >> s;
}

// (a * b) >> s with the wrapped 64-bit product; s = 16 multiplies two 16.16 values.
constexpr int64_t FX_MulShr(int64_t a, int64_t b, int s = 16) {
    return FX_Mul(a, b) >> s;
}

// (a * b + c * d) >> s: two products summed in 64 bits, shifted once.
constexpr int64_t FX_Mul2Shr(int64_t a, int64_t b, int64_t c, int64_t d, int s = 16) {
    return FX_Add(FX_Mul(a, b), FX_Mul(c, d)) >> s;
}

// Signed 64-bit division truncating toward zero. INT64_MIN / -1 wraps to INT64_MIN instead of
// trapping; a zero divisor gives 0 (callers that must keep a previous value test for it first).
constexpr int64_t FX_Div(int64_t a, int64_t b) {
    if (b == 0) return 0;
    if (b == -1) return FX_Neg(a);
    return a / b;
}

// Truncation toward zero; NaN and out-of-range values give INT64_MIN.
constexpr int64_t FX_FromDouble(double v) {
    // 2^63 is exact in a double; every double below it in magnitude converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (!(v > -limit && v < limit)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}
constexpr int64_t FX_FromLongDouble(long double v) {
    constexpr long double limit = 9223372036854775808.0L;
    if (!(v > -limit && v < limit)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Same rule for 32-bit results: NaN and out-of-range values give INT32_MIN.
constexpr int32_t FX_ToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Plain units to 16.16 (truncating): pixels, degrees and scale factors.
constexpr int64_t FX_FromUnits(double v) {
    return FX_FromDouble(v * 65536.0);
}
// Percent to 16.16: (v * 65536) / 100 in 64-bit integer division.
constexpr int64_t FX_FromPercent(int64_t v) {
    return FX_Mul(v, 65536) / 100;
}

// 16.16 to a double of plain units.
constexpr double FX_ToDouble(int64_t v) {
    return static_cast<double>(v) / 65536.0;
}
