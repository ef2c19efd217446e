/*
 * Evaluates easing curves. KESTRO_CreateMoveType builds the curve object for a code, Open and Save
 * read and write its ease mode as a 4-byte little-endian integer, and GetPosition sends each call
 * to the subclass's EaseIn, EaseOut or EaseInOut. Every curve takes the elapsed time t, start b,
 * change c and duration d, computes in double with the helpers in the anonymous namespace, and
 * turns the result back into int64 through Out. Most in-out variants split the run at m = 1, where
 * m is t over half the duration, and most round some intermediate terms to float with F at fixed
 * places.
 */
#include "core/movetype.h"

#include <cmath>
#include <numbers>

#include "core/cursor.h"
#include "core/fixed.h"
#include "core/membuf.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Back overshoot constants, single precision as the curves define them.
constexpr float kBackS = 1.70158f;
constexpr float kBackA = 2.70158f;    // S + 1
constexpr float kBackS2 = 2.5949097f; // S * 1.525
constexpr float kBackA2 = 3.5949097f; // S2 + 1

double D(int64_t v) {
    return static_cast<double>(v);
}
// Rounds to single precision where the curves say so.
double F(double v) {
    return static_cast<double>(static_cast<float>(v));
}
// Every curve formula leaves through here: FX_FromDouble turns the double result back into the
// int64 fixed value.
int64_t Out(double v) {
    return FX_FromDouble(v);
}
// c/2 and c/-2: 64-bit integer divisions, truncating toward zero, taken before the product.
double Half(int64_t c) {
    // Example: Half(7) is 3 and Half(-7) is -3, while NegHalf(7) is -3, so an odd change loses one
    // unit before it is multiplied.
    return D(c / 2);
}
double NegHalf(int64_t c) {
    return D(c / -2);
}

// In-out: m = t / (d * 0.5); the first half is m < 1.
double InOutM(float t, float d) {
    // Example: t = 30 and d = 100 give m = 0.6, which is the first half, and t = 75 gives 1.5;
    // both values are widened to double before the division, so m itself is not rounded to float.
    return static_cast<double>(t) / (static_cast<double>(d) * 0.5);
}

// Elastic period: trunc(k * d) as int64, never below 1 so that the sine stays finite for short
// runs (a period of 0 would divide by zero for every run under four frames).
int64_t ElasticPeriod(double k, float d) {
    const int64_t p = FX_FromDouble(k * static_cast<double>(d));
    // Example: k = 0.3 and d = 100 give p = 30, and the callers then take s = 7; d = 3 gives 0.9,
    // which truncates to 0 and is raised to 1.
    return p < 1 ? 1 : p;
}

double ElasticSine(double w, int64_t s, int64_t p) {
    // The phase (w - s) is scaled so that one period p spans 2π; w, s and p are in the duration's
    // time units, not fractions of it.
    return std::sin((w - D(s)) * 2 * kPi / D(p));
}

double BounceOutFactor(double x) {
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) {
        x -= 1.5 / 2.75;
        return 7.5625 * x * x + 0.75;
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return 7.5625 * x * x + 0.9375;
    }
    x -= 2.625 / 2.75;
    return 7.5625 * x * x + 0.984375;
}

int64_t BounceOut(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / static_cast<double>(d);
    return Out(D(b) + D(c) * BounceOutFactor(x));
}

int64_t BounceIn(float t, int64_t b, int64_t c, float d) {
    // Bounce-in is bounce-out run backwards and flipped: at t = 0 the inner call gives c, so the
    // result is b. The inner call has already been truncated through Out.
    return FX_Sub(FX_Add(b, c), BounceOut(d - t, 0, c, d));
}

} // namespace

// Each listed code gives a curve allocated with new; any other code gives NULL.
KESTRO_MOVETYPE* KESTRO_CreateMoveType(int code) {
    switch (code) {
    case KESTRO_MOVETYPE::LINEAR:
        return new CLinearMove;
    case KESTRO_MOVETYPE::QUADRATIC:
        return new CQuadraticMove;
    case KESTRO_MOVETYPE::CUBIC:
        return new CCubicMove;
    case KESTRO_MOVETYPE::QUARTIC:
        return new CQuarticMove;
    case KESTRO_MOVETYPE::QUINTIC:
        return new CQuinticMove;
    case KESTRO_MOVETYPE::SINUSOIDAL:
        return new CSinusoidalMove;
    case KESTRO_MOVETYPE::EXPONENTIAL:
        return new CExponentialMove;
    case KESTRO_MOVETYPE::CIRCULAR:
        return new CCircularMove;
    case KESTRO_MOVETYPE::ELASTIC:
        return new CElasticMove;
    case KESTRO_MOVETYPE::BACK:
        return new CBackMove;
    case KESTRO_MOVETYPE::BOUNCE:
        return new CBounceMove;
    default:
        return nullptr;
    }
}

void KESTRO_MOVETYPE::Open(KESTRO_CURSOR* cursor) {
    // When the cursor cannot supply four bytes, m_easetype keeps its previous value.
    const uint8_t* p = cursor->Take(4);
    if (p != nullptr) m_easetype = static_cast<int32_t>(LE_GetU32(p));
}

void KESTRO_MOVETYPE::Save(KESTRO_MEMBUF* buf) {
    // Writes the same field Open reads; a NULL buffer writes nothing.
    if (buf) KESTRO_AppendI32(m_easetype, buf);
}

int64_t KESTRO_MOVETYPE::GetPosition(float t, int64_t b, int64_t c, int d) {
    // The integer duration becomes float before the dispatch. Any mode other than the three
    // returns 0 rather than b.
    const float df = static_cast<float>(d);
    switch (m_easetype) {
    case EASE_IN:
        return EaseIn(t, b, c, df);
    case EASE_OUT:
        return EaseOut(t, b, c, df);
    case EASE_INOUT:
        return EaseInOut(t, b, c, df);
    default:
        return 0;
    }
}

// These base versions return 0. Each class declared in movetype.h with three modes overrides all
// of them, and CLinearMove bypasses them through GetPosition.
int64_t KESTRO_MOVETYPE::EaseIn(float, int64_t, int64_t, float) {
    return 0;
}
int64_t KESTRO_MOVETYPE::EaseOut(float, int64_t, int64_t, float) {
    return 0;
}
int64_t KESTRO_MOVETYPE::EaseInOut(float, int64_t, int64_t, float) {
    return 0;
}

int64_t CLinearMove::GetPosition(float t, int64_t b, int64_t c, int d) {
    // c·t is formed before the division by d. Example: b = 0, c = 6553600 (100.0 in 16.16), t = 25
    // and d = 100 give 1638400.
    return Out(D(b) + D(c) * static_cast<double>(t) / static_cast<double>(d));
}

// Quadratic.
int64_t CQuadraticMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * (x * x));
}
int64_t CQuadraticMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) - D(c) * x * (x - 2));
}
int64_t CQuadraticMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    const double mf = F(m);
    // The branch is chosen on the unrounded m, while the formula uses the float-rounded mf.
    if (m < 1) return Out(D(b) + Half(c) * (mf * mf));
    const double n = mf - 1;
    // Example: t = 75 and d = 100 give m = 1.5, n = 0.5 and n(n - 2) - 1 = -1.75; multiplied by
    // NegHalf(c), about -c/2, the offset is 0.875c.
    return Out(D(b) + NegHalf(c) * F(n * (n - 2) - 1));
}

// Cubic.
int64_t CCubicMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * (x * x * x));
}
int64_t CCubicMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double y = static_cast<double>(t) / d - 1;
    return Out(D(b) + D(c) * (y * y * y + 1));
}
int64_t CCubicMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    const double mf = F(m);
    if (m < 1) return Out(D(b) + Half(c) * (mf * mf * mf));
    const double n = mf - 2;
    // Example: t = 75 and d = 100 give n = -0.5 and n^3 + 2 = 1.875, so the offset is 0.9375c.
    return Out(D(b) + Half(c) * F(n * n * n + 2));
}

// Quartic.
int64_t CQuarticMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * (x * x * x * x));
}
int64_t CQuarticMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double y = static_cast<double>(t) / d - 1;
    // y runs from -1 to 0, so y^4 - 1 runs from 0 to -1, and subtracting it produces the rise from
    // b to b + c.
    return Out(D(b) - D(c) * (y * y * y * y - 1));
}
int64_t CQuarticMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    const double mf = F(m);
    if (m < 1) return Out(D(b) + Half(c) * (mf * mf * mf * mf));
    const double n = mf - 2;
    // Example: t = 75 and d = 100 give n = -0.5 and n^4 - 2 = -1.9375; multiplied by about -c/2,
    // the offset is 0.96875c.
    return Out(D(b) + NegHalf(c) * F(n * n * n * n - 2));
}

// Quintic.
int64_t CQuinticMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * (x * x * x * x * x));
}
int64_t CQuinticMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double y = static_cast<double>(t) / d - 1;
    return Out(D(b) + D(c) * (y * y * y * y * y + 1));
}
int64_t CQuinticMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    const double mf = F(m);
    if (m < 1) return Out(D(b) + Half(c) * (mf * mf * mf * mf * mf));
    const double n = mf - 2;
    return Out(D(b) + Half(c) * F(n * n * n * n * n + 2));
}

// Sine.
int64_t CSinusoidalMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) - D(c) * std::cos(x * kPi / 2));
}
int64_t CSinusoidalMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * std::sin(x * kPi / 2));
}
int64_t CSinusoidalMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    // This curve does not split into halves, because cos(π t/d) - 1 goes from 0 to -2 over the
    // whole run. With c = 7, NegHalf(c) is -3, so t = d yields b + 6.
    return Out(D(b) + NegHalf(c) * (std::cos(kPi * t / d) - 1));
}

// Exponential (base 2); the ends are exact.
int64_t CExponentialMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    // Without this check the formula would give b + c·2^-10 at t = 0.
    if (t == 0) return b;
    const double x = static_cast<double>(t) / d;
    return Out(D(b) + D(c) * std::pow(2.0, 10 * (x - 1)));
}
int64_t CExponentialMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    // The formula alone stops at b + c(1 - 2^-10). The test is an exact float comparison.
    if (t == d) return FX_Add(b, c);
    return Out(D(b) + D(c) * (1 - std::pow(2.0, -10 * static_cast<double>(t) / d)));
}
int64_t CExponentialMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    if (t == 0) return b;
    if (t == d) return FX_Add(b, c);
    const double m = InOutM(t, d);
    const double mf = F(m);
    if (m < 1) return Out(D(b) + Half(c) * std::pow(2.0, 10 * (mf - 1)));
    return Out(D(b) + Half(c) * (2 - std::pow(2.0, -10 * (mf - 1))));
}

// Circular.
int64_t CCircularMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    return Out(D(b) - D(c) * (std::sqrt(1 - x * x) - 1));
}
int64_t CCircularMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double y = static_cast<double>(t) / d - 1;
    return Out(D(b) + D(c) * std::sqrt(1 - y * y));
}
int64_t CCircularMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    // Unlike the polynomial curves, both halves use m unrounded.
    if (m < 1) return Out(D(b) + NegHalf(c) * (std::sqrt(1 - m * m) - 1));
    const double n = m - 2;
    return Out(D(b) + Half(c) * (std::sqrt(1 - n * n) + 1));
}

// Elastic: the amplitude is c; the period p and the shift s = p / 4 are integers.
int64_t CElasticMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    if (t == 0) return b;
    const double x = static_cast<double>(t) / d;
    if (x == 1) return FX_Add(b, c);
    // p is the period in time units and s, by integer division, a quarter of it; d = 100 gives p =
    // 30 and s = 7.
    const int64_t p = ElasticPeriod(0.3, d);
    const int64_t s = p / 4;
    // u runs from -1 up to 0, so the amplitude 2^(10u) grows from 2^-10 to 1; both u and w = u·d
    // are rounded to float.
    const double u = F(x - 1);
    const double w = F(u * d);
    return Out(D(b) - D(c) * std::pow(2.0, 10 * u) * ElasticSine(w, s, p));
}
int64_t CElasticMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    if (t == 0) return b;
    const double x = static_cast<double>(t) / d;
    if (x == 1) return FX_Add(b, c);
    const int64_t p = ElasticPeriod(0.3, d);
    const int64_t s = p / 4;
    const double xf = F(x);
    const double w = F(xf * d);
    return Out(D(b) + D(c) * (std::pow(2.0, -10 * xf) * ElasticSine(w, s, p) + 1));
}
int64_t CElasticMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    if (t == 0) return b;
    const double m = InOutM(t, d);
    if (m == 2) return FX_Add(b, c);
    // The in-out period uses 0.45 instead of 0.3, so d = 100 gives p = 45 and s = 11.
    const int64_t p = ElasticPeriod(0.45, d);
    const int64_t s = p / 4;
    const double u = F(m - 1);
    // The phase uses u·d unrounded, unlike the w of EaseIn, and both halves share it. Their
    // amplitudes take 0.5·c in double rather than Half, so c is not truncated here.
    const double sine = ElasticSine(u * d, s, p);
    if (m < 1) return Out(D(b) - 0.5 * D(c) * std::pow(2.0, 10 * u) * sine);
    return Out(D(b) + D(c) * (0.5 * std::pow(2.0, -10 * u) * sine + 1));
}

// Back (overshoot).
int64_t CBackMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    const double x = static_cast<double>(t) / d;
    // At x = 1 the bracket is A - S = 1, so the run ends at b + c. For small x the bracket is
    // negative, which produces the dip below b.
    return Out(D(b) + D(c) * (x * x) * (kBackA * x - kBackS));
}
int64_t CBackMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    const double y = static_cast<double>(t) / d - 1;
    return Out(D(b) + D(c) * ((y * y) * (kBackA * y + kBackS) + 1));
}
int64_t CBackMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    const double m = InOutM(t, d);
    // The in-out pair uses the larger constants S2 and A2, and the whole bracket is rounded to
    // float.
    if (m < 1) return Out(D(b) + Half(c) * F((m * m) * (kBackA2 * m - kBackS2)));
    const double n = m - 2;
    return Out(D(b) + Half(c) * F((n * n) * (kBackA2 * n + kBackS2) + 2));
}

// Bounce.
int64_t CBounceMove::EaseIn(float t, int64_t b, int64_t c, float d) {
    return BounceIn(t, b, c, d);
}
int64_t CBounceMove::EaseOut(float t, int64_t b, int64_t c, float d) {
    return BounceOut(t, b, c, d);
}
int64_t CBounceMove::EaseInOut(float t, int64_t b, int64_t c, float d) {
    if (static_cast<double>(t) < static_cast<double>(d) * 0.5) {
        // The first half runs bounce-in at doubled time and half amplitude. t * 2 is float
        // arithmetic, and the int64 from BounceIn is halved in double and then truncated again.
        return Out(0.5 * D(BounceIn(t * 2, 0, c, d)) + D(b));
    }
    // At t = d/2 the inner BounceOut(0, ...) is 0, so the second half starts at b + c/2.
    return Out(0.5 * (D(BounceOut(t * 2 - d, 0, c, d)) + D(c)) + D(b));
}
