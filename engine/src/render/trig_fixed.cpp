/*
 * Fixed-point trigonometry and point geometry. Sine and cosine interpolate linearly in a
 * quarter-wave table and fold the other quadrants onto it. Hypot scales a table of sqrt(1 + q^2)
 * by the larger component. Arctangent evaluates a fixed polynomial over [0, 1] and reaches larger
 * ratios through atan(t) = 90° - atan(1/t). Both tables are built once at static initialisation,
 * and the point helpers rest on these functions and the helpers of base/fixed.h.
 */
#include "render/trig_fixed.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "base/fixed.h"

namespace {

// sin(i / 4 degrees) * 2^31 for i = 0..360, then mirrored past 90 degrees: interpolating at
// exactly 90 degrees reads entry 361 (with a zero weight).
std::array<uint32_t, 362> BuildSineTable() {
    std::array<uint32_t, 362> t{};
    for (int i = 0; i <= 360; ++i) {
        // The angle i/4 degrees is converted to radians and scaled by 2^31; the cast truncates,
        // and 2^31 itself still fits an unsigned 32-bit entry.
        double s = std::sin(i / 4.0 * 0.017453292519943295) * 2147483648.0;
        t[i] = static_cast<uint32_t>(s);
    }
    t[361] = t[359];
    return t;
}

// sqrt(1 + (i / 64)^2) * 2^20, rounded, with entry 65 repeating entry 64.
std::array<int32_t, 66> BuildHypotTable() {
    std::array<int32_t, 66> t{};
    for (int i = 0; i <= 64; ++i) {
        double q = i / 64.0;
        // Adding 0.5 before floor rounds to nearest; entry 64 is sqrt(2) times 2^20.
        t[i] = static_cast<int32_t>(std::floor(std::sqrt(1.0 + q * q) * 1048576.0 + 0.5));
    }
    t[65] = t[64];
    return t;
}

const std::array<uint32_t, 362> kSine = BuildSineTable();
const std::array<int32_t, 66> kHypot = BuildHypotTable();

// Reduces to [0, 360] degrees; 360 itself folds like 0.
int64_t ReduceAngle(int64_t a) {
    // In degrees: 450° folds to 90° and -90° becomes 270°. -360° becomes 360°, which the callers
    // handle as the end of the last quadrant.
    if (a > KESTRO_DEG360) return a % KESTRO_DEG360;
    if (a < 0) return KESTRO_DEG360 - (-a) % KESTRO_DEG360;
    return a;
}

} // namespace

int32_t KESTRO_SinQuadrant(int32_t angle) {
    // One table step is 2^14 angle units: the upper bits pick the entry and the low 14 bits weight
    // the move towards the next one.
    uint32_t i = static_cast<uint32_t>(angle) >> 14;
    uint64_t f = static_cast<uint32_t>(angle) & 0x3fff;
    uint32_t diff = kSine[i + 1] - kSine[i];
    uint32_t value = kSine[i] + static_cast<uint32_t>(diff * f / 16384);
    // Rounds the 2^31-scaled value to 2^16 scale, so a table value of 2^31 comes out as 65536.
    return static_cast<int32_t>((static_cast<uint64_t>(value) + 0x4000) >> 15);
}

int32_t KESTRO_Sin(int32_t angle) {
    int64_t a = ReduceAngle(angle);
    // Each quadrant folds onto the first: 120° reads 60°, 210° reads 30° negated, and 300° reads
    // 60° negated.
    if (a <= KESTRO_DEG90) return KESTRO_SinQuadrant(static_cast<int32_t>(a));
    if (a <= KESTRO_DEG180) return KESTRO_SinQuadrant(static_cast<int32_t>(KESTRO_DEG180 - a));
    if (a <= 3 * KESTRO_DEG90) return -KESTRO_SinQuadrant(static_cast<int32_t>(a - KESTRO_DEG180));
    return -KESTRO_SinQuadrant(static_cast<int32_t>(KESTRO_DEG360 - a));
}

int32_t KESTRO_Cos(int32_t angle) {
    int64_t a = ReduceAngle(angle);
    // Cosine is the first-quadrant sine of the complement: 60° reads 30°, and 150° reads 60°
    // negated.
    if (a <= KESTRO_DEG90) return KESTRO_SinQuadrant(static_cast<int32_t>(KESTRO_DEG90 - a));
    if (a <= KESTRO_DEG180) return -KESTRO_SinQuadrant(static_cast<int32_t>(a - KESTRO_DEG90));
    if (a <= 3 * KESTRO_DEG90)
        return -KESTRO_SinQuadrant(static_cast<int32_t>(3 * KESTRO_DEG90 - a));
    return KESTRO_SinQuadrant(static_cast<int32_t>(a - 3 * KESTRO_DEG90));
}

int64_t KESTRO_Hypot(int64_t x, int64_t y) {
    // The zero vector answers 0 before b could be zero in the division.
    if (x == 0 && y == 0) return 0;
    // Magnitudes as unsigned so the most negative input has one too.
    uint64_t ax = x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
    uint64_t ay = y < 0 ? 0 - static_cast<uint64_t>(y) : static_cast<uint64_t>(y);
    // Ordering the magnitudes keeps the ratio a/b at most 1.
    uint64_t a = ax < ay ? ax : ay;
    uint64_t b = ax < ay ? ay : ax;
    // a <= b, so the ratio is at most 65536 even when a << 16 needs more than 64 bits.
    uint64_t r = a >= (uint64_t{1} << 47)
                     ? static_cast<uint64_t>((static_cast<unsigned __int128>(a) << 16) / b)
                     : (a << 16) / b;
    // r is a/b in 16.16, from 0 to 65536. Its upper bits pick one of 65 intervals and the low 10
    // bits interpolate; at r = 65536 the index is 64, and the repeated entry 65 gets zero weight.
    uint64_t lo = r & 1023;
    // The weights sum to 1024 and the entries are 2^20-scaled, so shifting by 14 leaves sqrt(1 +
    // (a/b)^2) in 16.16.
    uint64_t h = ((1024 - lo) * static_cast<uint64_t>(kHypot[r >> 10]) +
                  lo * static_cast<uint64_t>(kHypot[(r >> 10) + 1])) >>
                 14;
    // Example: x = 3<<16 and y = 4<<16 give r = 49152, kHypot[48] = 1310720 and h = 81920 (1.25);
    // times b and shifted, that is 327680, which is 5 in 16.16.
    return static_cast<int64_t>((static_cast<unsigned __int128>(h) * b) >> 16);
}

int32_t KESTRO_AtanUnit(int32_t t) {
    struct Node {
        int64_t node, c;
    };
    static constexpr Node kNodes[10] = {
        {30198988, -51671014},  {23488102, 172290461},
        {16777216, -174281885}, {10066329, -104783335},
        {3355443, 381432251},   {335544, 4459892},
        {33554, -640841711},    {16777, -384492},
        {3355, 1922527331},     {0, 0},
    };
    // t in 16.16 (0 to 65536) becomes a 2^25-scaled argument for the nested evaluation. Each pass
    // multiplies by the distance to a node and adds a coefficient.
    int64_t x = FX_Shl(t, 9);
    int64_t v = -30088283;
    for (const Node& n : kNodes) v = (FX_Mul(x - n.node, v) >> 25) + n.c;
    // Only the low 32 bits of the result are kept, sign-extended, then rounded off by 9 bits.
    int64_t low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    return static_cast<int32_t>((low + 256) >> 9);
}

int32_t KESTRO_Atan(int64_t t) {
    bool negative = t < 0;
    uint64_t m = negative ? 0 - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
    int32_t d;
    // Above 1 the reflection keeps the argument in [0, 1]: 2^32 / m is 1/t in 16.16, so t = 2.0
    // (131072) is evaluated at 32768.
    if (m <= 65536)
        d = KESTRO_AtanUnit(static_cast<int32_t>(m));
    else
        d = KESTRO_DEG90 - KESTRO_AtanUnit(static_cast<int32_t>((uint64_t{1} << 32) / m));
    return negative ? -d : d;
}

int32_t KESTRO_Atan2(int64_t y, int64_t x) {
    // A zero x answers ±90° directly, and +90° also for y = 0.
    if (x == 0) return y < 0 ? -KESTRO_DEG90 : KESTRO_DEG90;
    int32_t d = KESTRO_Atan(FX_Div(FX_Shl(y, 16), x));
    // The ratio's arctangent lies within ±90°; a negative x moves it to the opposite half-plane,
    // so results run from -180° to 180°.
    if (x < 0) return y < 0 ? d - KESTRO_DEG180 : d + KESTRO_DEG180;
    return d;
}

int32_t KESTRO_PointAngle(const VX_POINT_INT& point, const VX_POINT_INT* centre) {
    int64_t x = point.x, y = point.y;
    // Without a centre, the angle is measured from the origin.
    if (centre) {
        x -= centre->x;
        y -= centre->y;
    }
    return KESTRO_Atan2(y, x);
}

int32_t KESTRO_PointDistance(const VX_POINT_INT& p, const VX_POINT_INT& q) {
    int64_t dx = std::llabs(int64_t{p.x} - q.x);
    int64_t dy = std::llabs(int64_t{p.y} - q.y);
    // The larger of |dx| and |dy|, halved, so (0, 0) to (6, -10) gives 5.
    return static_cast<int32_t>((dx > dy ? dx : dy) >> 1);
}

int32_t KESTRO_VectorSize(const VX_POINT_INT& v) {
    // Measured against the origin, so a vector's size is half its larger component.
    return KESTRO_PointDistance(v, VX_POINT_INT{});
}

void KESTRO_PolarPoint(int32_t r, int32_t angle, const VX_POINT_INT* centre, VX_POINT_INT& out) {
    int64_t x = FX_Mul(KESTRO_Cos(angle), r) >> 16;
    int64_t y = FX_Mul(KESTRO_Sin(angle), r) >> 16;
    // The centre, when given, is added after the cosine and sine have been scaled by r.
    if (centre) {
        x += centre->x;
        y += centre->y;
    }
    out.x = static_cast<int32_t>(x);
    out.y = static_cast<int32_t>(y);
}

int64_t KESTRO_SetVectorLength(VX_POINT_INT& v, int32_t length) {
    // A zero vector is left as it is; either way the old length from KESTRO_Hypot is returned.
    int64_t old = KESTRO_Hypot(v.x, v.y);
    if (old > 0) {
        // k is the new length over the old in 16.16, and each component is scaled by it.
        int64_t k = FX_Shl(length, 16) / old;
        v.x = static_cast<int32_t>(FX_Mul(v.x, k) >> 16);
        v.y = static_cast<int32_t>(FX_Mul(v.y, k) >> 16);
    }
    return old;
}

void KESTRO_LerpPoint(const VX_POINT_INT& a, const VX_POINT_INT& b, int32_t t, VX_POINT_INT& out) {
    // b plus a share of (a - b) set by t, so t = 0 returns b; the differences are taken in 64
    // bits.
    out.x = static_cast<int32_t>(b.x + (FX_Mul(int64_t{a.x} - b.x, t) >> 16));
    out.y = static_cast<int32_t>(b.y + (FX_Mul(int64_t{a.y} - b.y, t) >> 16));
}

void KESTRO_MidPoint(const VX_POINT_INT& a, const VX_POINT_INT& b, VX_POINT_INT& out) {
    // The sums are taken in 64 bits so they cannot overflow. The shift rounds towards negative
    // infinity, so -3 and 0 give -2.
    out.x = static_cast<int32_t>((int64_t{a.x} + b.x) >> 1);
    out.y = static_cast<int32_t>((int64_t{a.y} + b.y) >> 1);
}
