#include "render/curve_rows.h"

#include <algorithm>
#include <cstdlib>

#include "render/simd_target.h"

#if KESTRO_X86
#include <immintrin.h>
#endif

void KESTRO_CurveRowsScalar(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table) {
    for (size_t i = 0; i < count; ++i) {
        const KESTRO_CURVE_ROWS& c = curves[i];
        KESTRO_CurveRowsOne(table + c.offset, c);
    }
}

#if KESTRO_X86

namespace {

// Four curves step side by side in 64-bit lanes, each lane as KESTRO_CurveRowsOne steps its
// curve. AVX2 has no arithmetic right shift of 64-bit lanes, so the values are kept offset to
// stay positive and shifted logically: the differences carry kDiffBias, a multiple of 256, which
// adds kStepShare = kDiffBias >> 8 to each step's shifted difference (taken off again before it
// moves the point), and the points kPointBias, a multiple of 2^16, whose shifts are the true
// shifts plus the bias's.
constexpr int64_t kDiffBias = int64_t{1} << 52;
constexpr int64_t kStepShare = kDiffBias >> 8;
constexpr int64_t kPointBias = int64_t{1} << 60;
// Curves whose differences and steps keep every value inside the biases' room, and that are long
// enough to be worth a lane; others take the scalar way.
constexpr int64_t kMinSteps = KESTRO_CURVE_ROWS_BATCH;
constexpr int64_t kMaxSteps = 4096;
constexpr int64_t kMaxDiff = int64_t{1} << 51;

bool FitsLanes(const KESTRO_CURVE_ROWS& c) {
    const int64_t steps = std::max<int64_t>(c.steps, 1);
    auto fits = [steps](int64_t first, int64_t second) {
        return std::llabs(first) < kMaxDiff && std::llabs(second) < kMaxDiff / steps;
    };
    return c.steps >= kMinSteps && c.steps <= kMaxSteps && std::llabs(c.x0) < (int64_t{1} << 40) &&
           fits(c.fdx, c.sdx) && fits(c.fdy, c.sdy);
}

// The lanes' state between runs of steps, one entry per lane.
struct Lanes {
    alignas(32) int64_t cx[4], cy[4], fdx[4], fdy[4], sdx[4], sdy[4];
    alignas(32) int64_t reached[4], quarters[4];
    int64_t* out[4];
    int64_t steps[4];
    // Where an idle lane writes: its point stays at row 0.
    int64_t scratch[2];
};

// An idle lane moves by nothing and stays at row 0 of the scratch entries.
void Idle(Lanes& s, int i) {
    s.cx[i] = s.cy[i] = kPointBias;
    s.fdx[i] = s.fdy[i] = kDiffBias;
    s.sdx[i] = s.sdy[i] = 0;
    s.reached[i] = s.quarters[i] = 0;
    s.out[i] = s.scratch;
    s.steps[i] = -1;
}

void Start(Lanes& s, int i, const KESTRO_CURVE_ROWS& c, int64_t* table) {
    int64_t* out = table + c.offset;
    out[0] = c.x0;
    s.cx[i] = c.x0 * 1024 + kPointBias;
    s.cy[i] = kPointBias;
    s.fdx[i] = c.fdx + kDiffBias;
    s.fdy[i] = c.fdy + kDiffBias;
    s.sdx[i] = c.sdx;
    s.sdy[i] = c.sdy;
    s.reached[i] = 0;
    s.quarters[i] = c.quarters;
    s.out[i] = out;
    s.steps[i] = c.steps;
}

// The entries after the last step: the curve's end point.
void Finish(const Lanes& s, int i) {
    int64_t* out = s.out[i];
    const int64_t x = (s.cx[i] - kPointBias) >> 10;
    for (int64_t k = s.reached[i] + 1; k <= s.quarters[i]; ++k) out[k] = x;
}

KESTRO_AVX2_BEGIN

inline __m256i Load(const int64_t* p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}
inline void Store(int64_t* p, __m256i v) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
}

// n steps of every lane.
void StepLanes(Lanes& s, int64_t n) {
    __m256i cx = Load(s.cx), cy = Load(s.cy), fdx = Load(s.fdx), fdy = Load(s.fdy);
    const __m256i sdx = Load(s.sdx), sdy = Load(s.sdy), quarters = Load(s.quarters);
    __m256i reached = Load(s.reached);
    const __m256i one = _mm256_set1_epi64x(1), stepShare = _mm256_set1_epi64x(kStepShare);
    const __m256i xBias = _mm256_set1_epi64x(kPointBias >> 10);
    const __m256i rowBias = _mm256_set1_epi64x(kPointBias >> 16);
    int64_t* const out[4] = {s.out[0], s.out[1], s.out[2], s.out[3]};
    for (int64_t step = 0; step < n; ++step) {
        cx = _mm256_add_epi64(cx, _mm256_sub_epi64(_mm256_srli_epi64(fdx, 8), stepShare));
        cy = _mm256_add_epi64(cy, _mm256_sub_epi64(_mm256_srli_epi64(fdy, 8), stepShare));
        fdx = _mm256_add_epi64(fdx, sdx);
        fdy = _mm256_add_epi64(fdy, sdy);
        const __m256i x = _mm256_sub_epi64(_mm256_srli_epi64(cx, 10), xBias);
        __m256i row = _mm256_sub_epi64(_mm256_srli_epi64(cy, 16), rowBias);
        row = _mm256_blendv_epi8(row, quarters, _mm256_cmpgt_epi64(row, quarters));
        // Entry reached + 1 of each lane, taken from the registers: the lanes go to memory only
        // when a point passes more than one row.
        const __m256i next = _mm256_add_epi64(reached, one);
        out[0][_mm256_extract_epi64(next, 0)] = _mm256_extract_epi64(x, 0);
        out[1][_mm256_extract_epi64(next, 1)] = _mm256_extract_epi64(x, 1);
        out[2][_mm256_extract_epi64(next, 2)] = _mm256_extract_epi64(x, 2);
        out[3][_mm256_extract_epi64(next, 3)] = _mm256_extract_epi64(x, 3);
        const __m256i past = _mm256_cmpgt_epi64(row, next);
        if (_mm256_movemask_pd(_mm256_castsi256_pd(past))) [[unlikely]] {
            alignas(32) int64_t xs[4], at[4], rows[4];
            Store(xs, x);
            Store(at, next);
            Store(rows, row);
            for (int i = 0; i < 4; ++i)
                for (int64_t k = at[i] + 1; k <= rows[i]; ++k) out[i][k] = xs[i];
        }
        reached = _mm256_blendv_epi8(reached, row, _mm256_cmpgt_epi64(row, reached));
    }
    Store(s.cx, cx);
    Store(s.cy, cy);
    Store(s.fdx, fdx);
    Store(s.fdy, fdy);
    Store(s.reached, reached);
}

KESTRO_AVX2_END

} // namespace

// The lanes step together as long as the shortest curve among them lasts; a lane whose curve
// ends takes the next one.
void KESTRO_CurveRowsAVX2(const KESTRO_CURVE_ROWS* curves, size_t count, int64_t* table) {
    // Up to the first curve worth a lane, and when there is none, one by one.
    size_t next = 0;
    while (next < count && !FitsLanes(curves[next]))
        KESTRO_CurveRowsScalar(&curves[next++], 1, table);
    if (next == count) return;
    Lanes s;
    auto refill = [&](int i) {
        while (next < count) {
            const KESTRO_CURVE_ROWS& c = curves[next++];
            if (FitsLanes(c)) {
                Start(s, i, c, table);
                return;
            }
            KESTRO_CurveRowsScalar(&c, 1, table);
        }
        Idle(s, i);
    };
    for (int i = 0; i < 4; ++i) refill(i);
    for (;;) {
        int64_t n = INT64_MAX;
        for (int i = 0; i < 4; ++i)
            if (s.steps[i] >= 0) n = std::min(n, s.steps[i]);
        if (n == INT64_MAX) return;
        StepLanes(s, n);
        for (int i = 0; i < 4; ++i) {
            if (s.steps[i] < 0) continue;
            s.steps[i] -= n;
            if (s.steps[i] > 0) continue;
            Finish(s, i);
            refill(i);
        }
    }
}

#endif // KESTRO_X86
