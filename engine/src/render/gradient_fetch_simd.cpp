// The vector fetch routines. Positions are stepped in 32-bit lanes, which is exact while every
// position of the call fits 32 bits (the first and the last do, as they are linear); otherwise
// the scalar routine does the call.
//
// Radial indices are the square root of m by float: m is at most 2 * 256^2 once the terms are
// capped at 256, so the float holds it exactly, the square root is correctly rounded and its
// truncation is floor(sqrt(m)). The walk gives that too except where m is a table entry, the
// square of 1..255 or 65535; 65535 = 3 * 5 * 17 * 257 is no sum of two squares, so only the
// squares occur, and the pixels at them are resolved one by one in order as the walk goes.
#include "render/gradient_fetch.h"

#include "render/simd_target.h"

#if KESTRO_X86

#include <immintrin.h>

#include <cstring>

namespace {

bool Fits32(int64_t p) {
    return p >= INT32_MIN && p <= INT32_MAX;
}

// Whether the positions of n pixels from p on, stepping by d, all fit 32 bits.
bool RunFits32(int64_t p, int64_t d, int32_t n) {
    return Fits32(p) && Fits32(d) && Fits32(p + d * (n - 1));
}

// The index t whose table entry m is (1..256), or 0 where m is none; root is floor(sqrt(m))
// capped at 256.
int32_t TableEntry(int32_t m, int32_t root) {
    if (m == 65535) return 256;
    return m > 0 && m < 65536 && root * root == m ? root : 0;
}

// The radial indices of n pixels (at most 8) from their floor roots, as the walk gives them from
// the two indices before the first pixel: at a table entry t it gives t when it starts at t or
// above, else t - 1.
void ResolveTies(int32_t* index, const int32_t* m, int32_t n, int32_t last, int32_t change) {
    for (int32_t k = 0; k < n; ++k) {
        int32_t j = index[k];
        int32_t t = TableEntry(m[k], j);
        if (t > 0) {
            int32_t start = last + change;
            start = start < 0 ? 0 : (start > 256 ? 256 : start);
            j = start >= t ? t : t - 1;
            index[k] = j;
        }
        change = j - last;
        last = j;
    }
}

// --- SSE2 ----------------------------------------------------------------------------------------

// Lanes p, p + d, p + 2d, p + 3d (each fits 32 bits).
__m128i Positions4(int64_t p, int64_t d) {
    return _mm_setr_epi32(static_cast<int32_t>(p), static_cast<int32_t>(p + d),
                          static_cast<int32_t>(p + 2 * d), static_cast<int32_t>(p + 3 * d));
}

__m128i Select4(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

__m128i LinearIndex4(__m128i u) {
    return _mm_add_epi32(_mm_srai_epi32(u, 15), _mm_set1_epi32(128));
}

__m128i Pad4(__m128i i) {
    i = _mm_and_si128(i, _mm_cmpgt_epi32(i, _mm_set1_epi32(-1)));
    return Select4(_mm_cmpgt_epi32(i, _mm_set1_epi32(256)), _mm_set1_epi32(256), i);
}

__m128i Repeat4(__m128i i) {
    const __m128i low = _mm_set1_epi32(255);
    __m128i above = _mm_and_si128(i, low);
    __m128i below = _mm_sub_epi32(_mm_set1_epi32(256),
                                  _mm_and_si128(_mm_sub_epi32(_mm_setzero_si128(), i), low));
    i = Select4(_mm_cmpgt_epi32(i, _mm_set1_epi32(256)), above, i);
    return Select4(_mm_cmpgt_epi32(_mm_setzero_si128(), i), below, i);
}

__m128i Reflect4(__m128i i) {
    __m128i sign = _mm_srai_epi32(i, 31);
    __m128i m = _mm_sub_epi32(_mm_xor_si128(i, sign), sign);
    __m128i low = _mm_and_si128(m, _mm_set1_epi32(255));
    __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(m, _mm_set1_epi32(256)), _mm_set1_epi32(256));
    return Select4(odd, _mm_sub_epi32(_mm_set1_epi32(256), low), low);
}

// The ramp entries of four indices into out (count of them).
void Lookup4(const uint32_t* ramp, __m128i index, uint8_t* out, int32_t count) {
    alignas(16) int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
    for (int32_t k = 0; k < count; ++k) std::memcpy(out + 4 * k, &ramp[at[k]], 4);
}

template <__m128i (*Spread)(__m128i), void (*Scalar)(KESTRO_GRADIENT_CURSOR&, uint8_t*, int32_t)>
void FetchLinear4(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    if (n <= 0) return;
    if (!RunFits32(c.u, c.du, n)) {
        Scalar(c, out, n);
        return;
    }
    const uint32_t* ramp = c.ramp;
    __m128i u = Positions4(c.u, c.du);
    const __m128i step = _mm_set1_epi32(static_cast<int32_t>(c.du * 4));
    for (int32_t k = 0; k < n; k += 4, out += 16) {
        Lookup4(ramp, Spread(LinearIndex4(u)), out, n - k < 4 ? n - k : 4);
        u = _mm_add_epi32(u, step);
    }
    c.u += c.du * n;
    c.v += c.dv * n;
}

// m = a * a + b * b of the terms u >> 14 and v >> 14 capped at +-256: as 16-bit pairs.
__m128i RadialSquare4(__m128i u, __m128i v) {
    __m128i a = _mm_packs_epi32(_mm_srai_epi32(u, 14), _mm_setzero_si128());
    __m128i b = _mm_packs_epi32(_mm_srai_epi32(v, 14), _mm_setzero_si128());
    const __m128i top = _mm_set1_epi16(256), bottom = _mm_set1_epi16(-256);
    a = _mm_max_epi16(_mm_min_epi16(a, top), bottom);
    b = _mm_max_epi16(_mm_min_epi16(b, top), bottom);
    __m128i ab = _mm_unpacklo_epi16(a, b);
    return _mm_madd_epi16(ab, ab);
}

// floor(sqrt(m)) capped at 256.
__m128i FloorRoot4(__m128i m) {
    __m128i j = _mm_cvttps_epi32(_mm_sqrt_ps(_mm_cvtepi32_ps(m)));
    return Select4(_mm_cmpgt_epi32(j, _mm_set1_epi32(256)), _mm_set1_epi32(256), j);
}

void FetchRadial4(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    const uint32_t* ramp = c.ramp;
    __m128i u = Positions4(c.u, c.du), v = Positions4(c.v, c.dv);
    const __m128i du = _mm_set1_epi32(static_cast<int32_t>(c.du * 4));
    const __m128i dv = _mm_set1_epi32(static_cast<int32_t>(c.dv * 4));
    int32_t last = c.index, change = c.change;
    for (int32_t k = 0; k < n; k += 4, out += 16) {
        int32_t count = n - k < 4 ? n - k : 4;
        __m128i m = RadialSquare4(u, v);
        __m128i root = FloorRoot4(m);
        alignas(16) int32_t index[4], square[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), root);
        // Lanes whose m may be a table entry take the walk's way.
        __m128i maybe = _mm_cmpeq_epi32(_mm_madd_epi16(root, root), m);
        if (_mm_movemask_ps(_mm_castsi128_ps(maybe)) != 0) {
            _mm_store_si128(reinterpret_cast<__m128i*>(square), m);
            ResolveTies(index, square, count, last, change);
        }
        for (int32_t i = 0; i < count; ++i) {
            std::memcpy(out + 4 * i, &ramp[index[i]], 4);
            change = index[i] - last;
            last = index[i];
        }
        u = _mm_add_epi32(u, du);
        v = _mm_add_epi32(v, dv);
    }
    c.index = last;
    c.change = change;
    c.u += c.du * n;
    c.v += c.dv * n;
}

} // namespace

void KESTRO_FetchPadSSE2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear4<Pad4, KESTRO_FetchPadScalar>(c, out, n);
}

void KESTRO_FetchRepeatSSE2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear4<Repeat4, KESTRO_FetchRepeatScalar>(c, out, n);
}

void KESTRO_FetchReflectSSE2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear4<Reflect4, KESTRO_FetchReflectScalar>(c, out, n);
}

void KESTRO_FetchRadialSSE2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    if (n <= 0) return;
    if (!RunFits32(c.u, c.du, n) || !RunFits32(c.v, c.dv, n)) {
        KESTRO_FetchRadialScalar(c, out, n);
        return;
    }
    FetchRadial4(c, out, n);
}

// --- AVX2 ----------------------------------------------------------------------------------------

KESTRO_AVX2_BEGIN

namespace {

// Lanes p + k d for k = 0..7 (each fits 32 bits).
__m256i Positions8(int64_t p, int64_t d) {
    __m256i k = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(p)),
                            _mm256_mullo_epi32(k, _mm256_set1_epi32(static_cast<int32_t>(d))));
}

// Lanes below n (0..8) set.
__m256i FirstLanes8(int32_t n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

__m256i LinearIndex8(__m256i u) {
    return _mm256_add_epi32(_mm256_srai_epi32(u, 15), _mm256_set1_epi32(128));
}

__m256i Pad8(__m256i i) {
    return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), _mm256_set1_epi32(256));
}

__m256i Repeat8(__m256i i) {
    const __m256i low = _mm256_set1_epi32(255);
    __m256i above = _mm256_and_si256(i, low);
    __m256i below = _mm256_sub_epi32(
        _mm256_set1_epi32(256), _mm256_and_si256(_mm256_sub_epi32(_mm256_setzero_si256(), i), low));
    __m256i r = _mm256_blendv_epi8(i, above, _mm256_cmpgt_epi32(i, _mm256_set1_epi32(256)));
    return _mm256_blendv_epi8(r, below, _mm256_cmpgt_epi32(_mm256_setzero_si256(), i));
}

__m256i Reflect8(__m256i i) {
    __m256i m = _mm256_abs_epi32(i);
    __m256i low = _mm256_and_si256(m, _mm256_set1_epi32(255));
    __m256i odd =
        _mm256_cmpeq_epi32(_mm256_and_si256(m, _mm256_set1_epi32(256)), _mm256_set1_epi32(256));
    return _mm256_blendv_epi8(low, _mm256_sub_epi32(_mm256_set1_epi32(256), low), odd);
}

// Neighbouring pixels mostly have ramp indices within eight entries of each other, which one
// load of the entries and a permute fetch faster than a gather. The window starts at the lower
// of the first and the last index (the lowest where the indices run one way, as they do along a
// linear pad and along a radial away from its turn), kept inside the ramp; offsets are the
// indices from there, all in 0..7 where the window holds them.
__m256i WindowOffsets(__m256i index, int32_t& base) {
    __m256i low = _mm256_min_epi32(index, _mm256_permutevar8x32_epi32(index, _mm256_set1_epi32(7)));
    low = _mm256_min_epi32(low, _mm256_set1_epi32(249));
    base = _mm_cvtsi128_si32(_mm256_castsi256_si128(low));
    return _mm256_sub_epi32(index, _mm256_permutevar8x32_epi32(low, _mm256_setzero_si256()));
}

bool InWindow(__m256i offsets) {
    return _mm256_testz_si256(offsets, _mm256_set1_epi32(~7)) != 0;
}

__m256i WindowEntries(const uint32_t* ramp, int32_t base, __m256i offsets) {
    __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ramp + base));
    return _mm256_permutevar8x32_epi32(window, offsets);
}

// The ramp entries of eight indices (0..256).
__m256i Entries8(const uint32_t* ramp, __m256i index) {
    int32_t base;
    __m256i offsets = WindowOffsets(index, base);
    if (InWindow(offsets)) return WindowEntries(ramp, base, offsets);
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(ramp), index, 4);
}

// The first count (1..7) of eight colours into out.
void StoreFirst8(uint8_t* out, __m256i colour, int32_t count) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out), FirstLanes8(count), colour);
}

template <__m256i (*Spread)(__m256i), void (*Scalar)(KESTRO_GRADIENT_CURSOR&, uint8_t*, int32_t)>
void FetchLinear8(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    if (n <= 0) return;
    if (!RunFits32(c.u, c.du, n)) {
        Scalar(c, out, n);
        return;
    }
    const uint32_t* ramp = c.ramp;
    __m256i u = Positions8(c.u, c.du);
    const __m256i step = _mm256_set1_epi32(static_cast<int32_t>(c.du * 8));
    int32_t k = 0;
    for (; k + 8 <= n; k += 8, out += 32) {
        __m256i colour = Entries8(ramp, Spread(LinearIndex8(u)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), colour);
        u = _mm256_add_epi32(u, step);
    }
    if (k < n) StoreFirst8(out, Entries8(ramp, Spread(LinearIndex8(u))), n - k);
    c.u += c.du * n;
    c.v += c.dv * n;
}

// m of eight pixels: u >> 14 and v >> 14 saturated to 16 bits and capped at +-256, as pairs
// whose one multiply-add is a * a + b * b.
__m256i RadialSquare8(__m256i u, __m256i v) {
    __m256i t = _mm256_packs_epi32(_mm256_srai_epi32(u, 14), _mm256_srai_epi32(v, 14));
    t = _mm256_max_epi16(_mm256_min_epi16(t, _mm256_set1_epi16(256)), _mm256_set1_epi16(-256));
    const __m256i pairs = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0,
                                           1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    t = _mm256_shuffle_epi8(t, pairs);
    return _mm256_madd_epi16(t, t);
}

__m256i FloorRoot8(__m256i m) {
    __m256i j = _mm256_cvttps_epi32(_mm256_sqrt_ps(_mm256_cvtepi32_ps(m)));
    return _mm256_min_epi32(j, _mm256_set1_epi32(256));
}

// The indices of the first count pixels from their floor roots, as the walk gives them; before
// holds the indices of the eight pixels before them.
__m256i Walk8(__m256i root, __m256i m, __m256i before, int32_t count) {
    alignas(32) int32_t at[16], square[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), before);
    _mm256_store_si256(reinterpret_cast<__m256i*>(at + 8), root);
    _mm256_store_si256(reinterpret_cast<__m256i*>(square), m);
    ResolveTies(at + 8, square, count, at[7], at[7] - at[6]);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(at + 8));
}

void FetchRadial8(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    const uint32_t* ramp = c.ramp;
    __m256i u = Positions8(c.u, c.du), v = Positions8(c.v, c.dv);
    const __m256i du = _mm256_set1_epi32(static_cast<int32_t>(c.du * 8));
    const __m256i dv = _mm256_set1_epi32(static_cast<int32_t>(c.dv * 8));
    // The cursor's last index and the one before stand in lanes 7 and 6 of the block before.
    __m256i before = _mm256_setr_epi32(0, 0, 0, 0, 0, 0, c.index - c.change, c.index);
    int32_t k = 0;
    for (; k + 8 <= n; k += 8, out += 32) {
        __m256i m = RadialSquare8(u, v);
        __m256i index = FloorRoot8(m);
        // Lanes whose m may be a table entry fail the window test and take the walk's way.
        __m256i maybe = _mm256_cmpeq_epi32(_mm256_madd_epi16(index, index), m);
        int32_t base;
        __m256i offsets = WindowOffsets(index, base);
        __m256i colour;
        if (InWindow(_mm256_or_si256(offsets, maybe))) {
            colour = WindowEntries(ramp, base, offsets);
        } else {
            index = Walk8(index, m, before, 8);
            colour = Entries8(ramp, index);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), colour);
        before = index;
        u = _mm256_add_epi32(u, du);
        v = _mm256_add_epi32(v, dv);
    }
    int32_t count = n - k;
    __m256i index = before;
    if (count > 0) {
        __m256i m = RadialSquare8(u, v);
        index = Walk8(FloorRoot8(m), m, before, count);
        StoreFirst8(out, Entries8(ramp, index), count);
    }
    alignas(32) int32_t at[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), before);
    _mm256_store_si256(reinterpret_cast<__m256i*>(at + 8), index);
    int32_t end = count > 0 ? 8 + count : 8;
    c.index = at[end - 1];
    c.change = at[end - 1] - at[end - 2];
    c.u += c.du * n;
    c.v += c.dv * n;
}

} // namespace

void KESTRO_FetchPadAVX2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear8<Pad8, KESTRO_FetchPadScalar>(c, out, n);
}

void KESTRO_FetchRepeatAVX2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear8<Repeat8, KESTRO_FetchRepeatScalar>(c, out, n);
}

void KESTRO_FetchReflectAVX2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    FetchLinear8<Reflect8, KESTRO_FetchReflectScalar>(c, out, n);
}

void KESTRO_FetchRadialAVX2(KESTRO_GRADIENT_CURSOR& c, uint8_t* out, int32_t n) {
    if (n <= 0) return;
    if (!RunFits32(c.u, c.du, n) || !RunFits32(c.v, c.dv, n)) {
        KESTRO_FetchRadialScalar(c, out, n);
        return;
    }
    FetchRadial8(c, out, n);
}

KESTRO_AVX2_END

#endif // KESTRO_X86
