// QVX_Graphics: inverse-mapped, bilinearly filtered rows of a bitmap, and the fill of one
// nine-patch piece.
//
// Samples are taken at each pixel's top-left corner. Inside the sampled rectangle the four
// neighbours are filtered; in the one-pixel band around it the neighbours outside contribute
// nothing, so the border fades out; further out nothing is drawn. A sample just past the far
// edge (within 300 / 65536) is pulled back inside, and the pulled position carries on to the
// following pixels.
#include <algorithm>
#include <cstring>

#include "render/bitmap_compose.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/simd.h"
#include "render/simd_target.h"

#if KESTRO_X86
#include <immintrin.h>
#endif

namespace {

inline int32_t Load32Bits(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The weighted sum of four neighbours (R, G, B, A bytes each), channel by channel. The weights
// sum to 256, so no sum passes 65280.
inline uint32_t FilterScalar(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, int32_t w00,
                             int32_t w10, int32_t w01, int32_t w11) {
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        uint32_t sum = ((p00 >> k) & 255) * static_cast<uint32_t>(w00) +
                       ((p10 >> k) & 255) * static_cast<uint32_t>(w10) +
                       ((p01 >> k) & 255) * static_cast<uint32_t>(w01) +
                       ((p11 >> k) & 255) * static_cast<uint32_t>(w11);
        out |= (sum >> 8) << k;
    }
    return out;
}

#if KESTRO_X86

// The weighted sum of four neighbours in 16-bit lanes: top holds p00 and p10, bottom p01 and
// p11, each pixel R, G, B, A in the low bytes. The weights sum to 256, so no lane passes 65280.
inline uint32_t Filter(__m128i top, __m128i bottom, int32_t w00, int32_t w10, int32_t w01,
                       int32_t w11) {
    const __m128i zero = _mm_setzero_si128();
    __m128i weights =
        _mm_setr_epi16(static_cast<int16_t>(w00), static_cast<int16_t>(w10),
                       static_cast<int16_t>(w01), static_cast<int16_t>(w11), 0, 0, 0, 0);
    __m128i spread = _mm_unpacklo_epi16(weights, weights); // w00 w00 w10 w10 w01 w01 w11 w11
    __m128i wt = _mm_unpacklo_epi32(spread, spread);       // w00 x 4, w10 x 4
    __m128i wb = _mm_unpackhi_epi32(spread, spread);       // w01 x 4, w11 x 4
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wt),
                                _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wb));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
}

inline __m128i Load32(const uint8_t* p) {
    return _mm_cvtsi32_si128(Load32Bits(p));
}

#endif // KESTRO_X86

// All four neighbours are pixels of the sampled rectangle: two adjacent pairs. Lanes picks the
// vector filter (SSE2) over the scalar one; both give the same bytes.
template <bool Lanes>
inline uint32_t SampleInside(const uint8_t* p00, int32_t pitch, int32_t w00, int32_t w10,
                             int32_t w01, int32_t w11) {
#if KESTRO_X86
    if constexpr (Lanes)
        return Filter(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p00)),
                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p00 + pitch)), w00, w10, w01,
                      w11);
#endif
    return FilterScalar(Load32Bits(p00), Load32Bits(p00 + 4), Load32Bits(p00 + pitch),
                        Load32Bits(p00 + pitch + 4), w00, w10, w01, w11);
}

// Near an edge: (i, j) is the top-left neighbour, relative to the sampled rectangle. Across a
// nine-patch seam the rectangle's edge pixel stands in for its neighbour's; neighbours outside
// the shown part or the picture contribute nothing.
template <bool Lanes>
inline uint32_t SampleEdge(const QVX_BITMAP_SOURCE& s, int64_t i, int64_t j, int32_t w00,
                           int32_t w10, int32_t w01, int32_t w11, int32_t vl, int32_t vt,
                           int32_t vr, int32_t vb) {
    auto column = [&](int64_t c) {
        if (c < 0 && vl < 0) c = 0;
        if (c >= s.w && vr > s.w) c = s.w - 1;
        return c;
    };
    auto row = [&](int64_t r) {
        if (r < 0 && vt < 0) r = 0;
        if (r >= s.h && vb > s.h) r = s.h - 1;
        return r;
    };
    int64_t c0 = column(i), c1 = column(i + 1), r0 = row(j), r1 = row(j + 1);
    bool okC0 = c0 >= vl && c0 < vr, okC1 = c1 >= vl && c1 < vr;
    bool okR0 = r0 >= vt && r0 < vb, okR1 = r1 >= vt && r1 < vb;
    // A neighbour that contributes nothing is read from a pixel that surely exists.
    auto at = [&](bool ok, int64_t c, int64_t r) {
        return ok ? s.At(static_cast<int32_t>(c), static_cast<int32_t>(r)) : s.pixels;
    };
    bool ok00 = okC0 && okR0, ok10 = okC1 && okR0, ok01 = okC0 && okR1, ok11 = okC1 && okR1;
#if KESTRO_X86
    if constexpr (Lanes) {
        __m128i top = _mm_unpacklo_epi32(Load32(at(ok00, c0, r0)), Load32(at(ok10, c1, r0)));
        __m128i bottom = _mm_unpacklo_epi32(Load32(at(ok01, c0, r1)), Load32(at(ok11, c1, r1)));
        return Filter(top, bottom, ok00 ? w00 : 0, ok10 ? w10 : 0, ok01 ? w01 : 0, ok11 ? w11 : 0);
    }
#endif
    return FilterScalar(Load32Bits(at(ok00, c0, r0)), Load32Bits(at(ok10, c1, r0)),
                        Load32Bits(at(ok01, c0, r1)), Load32Bits(at(ok11, c1, r1)), ok00 ? w00 : 0,
                        ok10 ? w10 : 0, ok01 ? w01 : 0, ok11 ? w11 : 0);
}

// Sampled pixels gather in runs of up to this many before they are composed: each run costs a
// call of the filter and of the blend with their set-up, which a shape's whole row shares.
constexpr int kRunPixels = 256;

// The pixel (iu, iv) a sample at (u, v) falls in. A sample just past the far edge moves back
// onto the last column or row, and the moved position carries on. False where the sample lies
// outside the one-pixel band around the rectangle.
inline bool PullIn(const QVX_BITMAP_SAMPLER& s, int64_t& u, int64_t& v, int64_t& iu, int64_t& iv) {
    iu = u >> 16;
    iv = v >> 16;
    if (u >= s.w16 && u < s.w16Band) {
        iu = s.wLast;
        u = s.w16Pull;
    }
    if (v >= s.h16 && v < s.h16Band) {
        iv = s.hLast;
        v = s.h16Pull;
    }
    return iu >= -1 && iu <= s.w && iv >= -1 && iv <= s.h;
}

// The bilinear weights of a sample's four neighbours, from its 8-bit fractions; they sum to 256.
struct Weights {
    int32_t w00, w10, w01, w11;
};

inline Weights WeightsAt(int64_t u, int64_t v) {
    int32_t fu = static_cast<int32_t>((u >> 8) & 255), fv = static_cast<int32_t>((v >> 8) & 255);
    int32_t w11 = (fu * fv) >> 8, w10 = fu - w11, w01 = fv - w11;
    return {256 - w10 - w01 - w11, w10, w01, w11};
}

template <bool Lanes, class C>
void SampleSpan(C& comp, QVX_Graphics* g, int y, int x0, int x1, const QVX_BITMAP_SOURCE& src,
                uint8_t* dst, QVX_MASKCELL* cell) {
    const QVX_BITMAP_SAMPLER& s = g->sampler;
    int64_t u = int64_t{x0} << 16, v = int64_t{y} << 16;
    int64_t du, dv;
    if (!s.inverse.TransformPoint_fixed(u, v) ||
        !s.inverse.SpanDelta_fixed(int64_t{x0} << 16, int64_t{x1} << 16, int64_t{y} << 16, du, dv))
        return;
    comp.BeginRow(g->ShadowRow(y) + x0);
    const bool clip = g->currentClip != 0;
    const int32_t threshold = g->raster->maskThreshold;
    const int32_t vl = src.ValidLeft(), vt = src.ValidTop();
    const int32_t vr = src.ValidRight(), vb = src.ValidBottom();
    // Where all four neighbours are pixels of the rectangle itself.
    const int32_t il = std::max(vl, 0), it = std::max(vt, 0);
    const int32_t ir = std::min(vr, src.w), ib = std::min(vb, src.h);

    // Sampled pixels gather in a run and go to the composer together.
    alignas(16) uint8_t run[kRunPixels * 4];
    int runStart = 0, runCount = 0;
    auto flush = [&]() {
        if (runCount == 0) return;
        kestro_compose::PutRun(comp, dst + runStart * 4, run, cell + runStart, runCount);
        runCount = 0;
    };
    bool entered = false;
    for (int i = 0, n = x1 - x0; i < n; ++i, u += du, v += dv) {
        if (clip && cell[i].id < threshold) {
            flush();
            comp.Skip();
            continue;
        }
        int64_t iu, iv;
        if (!PullIn(s, u, v, iu, iv)) {
            // Once a mapped row has left the band it does not come back.
            if (entered) break;
            flush();
            comp.Skip();
            continue;
        }
        entered = true;
        // A sample across a nine-patch seam belongs to the neighbouring piece, which draws it.
        if ((iu < 0 && vl < 0) || (iu >= s.w && vr > s.w) || (iv < 0 && vt < 0) ||
            (iv >= s.h && vb > s.h)) {
            flush();
            comp.Skip();
            continue;
        }
        Weights w = WeightsAt(u, v);
        uint32_t color;
        if (iu >= il && iu + 1 < ir && iv >= it && iv + 1 < ib)
            color = SampleInside<Lanes>(src.At(static_cast<int32_t>(iu), static_cast<int32_t>(iv)),
                                        src.pitch, w.w00, w.w10, w.w01, w.w11);
        else
            color = SampleEdge<Lanes>(src, iu, iv, w.w00, w.w10, w.w01, w.w11, vl, vt, vr, vb);
        if (runCount == 0) runStart = i;
        std::memcpy(run + runCount * 4, &color, 4);
        if (++runCount == kRunPixels) flush();
    }
    flush();
}

// The sampled rectangle with a border of transparent pixels, one column and row before it and
// two after: every sample inside the band around the rectangle then reads its four neighbours
// straight from the copy, and a neighbour outside the valid part weighs nothing because it is 0,
// exactly as SampleEdge leaves it out.
struct PaddedSource {
    const uint8_t* origin = nullptr; // the copy's pixel (0, 0) of the rectangle
    int32_t pitch = 0;
};

// The largest rectangle side copied: positions and byte offsets in the copy then fit 32-bit
// lanes.
constexpr int32_t kPadMaxSide = 16384;

// Only a rectangle whose neighbours never stand in across a nine-patch seam reads like this.
bool Paddable(const QVX_BITMAP_SOURCE& s) {
    return s.w > 0 && s.h > 0 && s.w <= kPadMaxSide && s.h <= kPadMaxSide && s.ValidLeft() >= 0 &&
           s.ValidTop() >= 0 && s.ValidRight() <= s.w && s.ValidBottom() <= s.h;
}

PaddedSource Pad(const QVX_BITMAP_SOURCE& s, std::vector<uint8_t>& store) {
    const int32_t cols = s.w + 3, rows = s.h + 3;
    const int32_t pitch = cols * 4;
    store.assign(static_cast<size_t>(pitch) * rows, 0);
    const int32_t vl = s.ValidLeft(), vt = s.ValidTop(), vr = s.ValidRight(), vb = s.ValidBottom();
    for (int32_t j = vt; j < vb; ++j)
        if (vl < vr)
            std::memcpy(store.data() + static_cast<size_t>(j + 1) * pitch + (vl + 1) * 4,
                        s.At(vl, j), static_cast<size_t>(vr - vl) * 4);
    return {store.data() + pitch + 4, pitch};
}

// Steps from u on (du each) that stay in [lo, hi), at most cap.
int64_t StepsWithin(int64_t u, int64_t du, int64_t lo, int64_t hi, int64_t cap) {
    if (u < lo || u >= hi) return 0;
    if (du == 0) return cap;
    int64_t n = du > 0 ? (hi - 1 - u) / du + 1 : (u - lo) / -du + 1;
    return std::min(n, cap);
}

// Steps whose samples lie in the band around a side of size16 (16.16) and outside the pull-in
// band past its far edge: before that edge, or beyond the pull-in band.
int64_t StepsPlain(int64_t u, int64_t du, int64_t size16, int64_t band, int64_t cap) {
    if (u < size16) return StepsWithin(u, du, -65536, size16, cap);
    return StepsWithin(u, du, band, size16 + 65536, cap);
}

#if KESTRO_X86

KESTRO_AVX2_BEGIN

// A weight (0..256) in both 16-bit halves of its lane.
inline __m256i BothHalves(__m256i w) {
    return _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
}

// The weighted sum of one byte of each 16-bit lane of the four neighbours (given in the low
// bytes): each product fits 16 bits and so does the sum, whose weights add up to 256.
inline __m256i WeighLanes(__m256i p00, __m256i p10, __m256i p01, __m256i p11, __m256i w00,
                          __m256i w10, __m256i w01, __m256i w11) {
    return _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(p00, w00), _mm256_mullo_epi16(p01, w01)),
        _mm256_add_epi16(_mm256_mullo_epi16(p10, w10), _mm256_mullo_epi16(p11, w11)));
}

// On a row of samples that keeps v (a picture neither turned nor skewed), fv and the neighbours'
// row are fixed, and with w11 = fu fv >> 8 and the weights adding up to 256 the weighted sum of
// a column's four neighbours is 256 p00 + fv (p01 - p00) + fu (p10 - p00) + w11 (p00 - p10 - p01
// + p11): two products per lane instead of four. Modulo 2^16 every step is exact, and so is the
// sum, which fits 16 bits. The terms of one column, even and odd bytes as WeighLanes takes them.
struct FlatTerms {
    __m256i base[2], perFu[2], perW11[2];
};

// Inlined into its callers: its terms stay in registers rather than pass through memory.
inline __attribute__((always_inline)) FlatTerms FlatTermsAt(const uint8_t* p00, int32_t pitch,
                                                            __m256i fv) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i p[4] = {
        _mm256_set1_epi32(Load32Bits(p00)), _mm256_set1_epi32(Load32Bits(p00 + 4)),
        _mm256_set1_epi32(Load32Bits(p00 + pitch)), _mm256_set1_epi32(Load32Bits(p00 + pitch + 4))};
    FlatTerms t;
    for (int k = 0; k < 2; ++k) {
        __m256i q[4];
        for (int i = 0; i < 4; ++i)
            q[i] = k == 0 ? _mm256_and_si256(p[i], low) : _mm256_srli_epi16(p[i], 8);
        const __m256i d10 = _mm256_sub_epi16(q[1], q[0]), d01 = _mm256_sub_epi16(q[2], q[0]);
        t.base[k] = _mm256_add_epi16(_mm256_slli_epi16(q[0], 8), _mm256_mullo_epi16(fv, d01));
        t.perFu[k] = d10;
        t.perW11[k] = _mm256_sub_epi16(_mm256_sub_epi16(q[3], q[2]), d10);
    }
    return t;
}

// Eight samples of a flat row with the terms of their column. fv2 holds fv in both halves of each
// lane, as do fu2 (the second byte of each position) and w11.
inline __m256i FlatBlock(const FlatTerms& t, __m256i U, __m256i fv2) {
    const __m256i secondByte =
        _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1, 1, -1, 1, -1, 5,
                         -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1);
    const __m256i fu2 = _mm256_shuffle_epi8(U, secondByte);
    const __m256i w11 = _mm256_srli_epi16(_mm256_mullo_epi16(fu2, fv2), 8);
    __m256i sum[2];
    for (int k = 0; k < 2; ++k)
        sum[k] =
            _mm256_add_epi16(t.base[k], _mm256_add_epi16(_mm256_mullo_epi16(fu2, t.perFu[k]),
                                                         _mm256_mullo_epi16(w11, t.perW11[k])));
    const __m256i high = _mm256_set1_epi32(static_cast<int32_t>(0xFF00FF00u));
    return _mm256_or_si256(_mm256_srli_epi16(sum[0], 8), _mm256_and_si256(sum[1], high));
}

// The terms of a in the lanes where take is set, of b in the others.
FlatTerms MixTerms(const FlatTerms& a, const FlatTerms& b, __m256i take) {
    FlatTerms t;
    for (int k = 0; k < 2; ++k) {
        t.base[k] = _mm256_blendv_epi8(b.base[k], a.base[k], take);
        t.perFu[k] = _mm256_blendv_epi8(b.perFu[k], a.perFu[k], take);
        t.perW11[k] = _mm256_blendv_epi8(b.perW11[k], a.perW11[k], take);
    }
    return t;
}

// Whether eight samples of a row at step du take at most two neighbouring columns.
bool FlatSteps(int64_t du) {
    return du > -65536 / 7 && du < 65536 / 7;
}

// n samples (n a multiple of 8) of a flat row from (u, v) on, all plain and FlatSteps, as
// FilterRunAvx2 gives them: each column's terms are worked out once, and eight samples that
// cross into the next column take both.
void FilterFlatRunAvx2(const PaddedSource& src, int64_t u, int64_t v, int64_t du, int n,
                       uint8_t* out) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)),
                         _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int32_t>(du))));
    const __m256i stepU = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint64_t>(du) * 8));
    const __m256i fv2 = BothHalves(_mm256_set1_epi32(static_cast<int32_t>((v >> 8) & 255)));
    const uint8_t* row = src.origin + (v >> 16) * src.pitch;
    int64_t column = u >> 16;
    FlatTerms terms = FlatTermsAt(row + column * 4, src.pitch, fv2);
    for (int i = 0; i < n; i += 8, out += 32, u += 8 * du) {
        const int64_t firstU = u >> 16, lastU = (u + 7 * du) >> 16;
        if (firstU != column) {
            column = firstU;
            terms = FlatTermsAt(row + column * 4, src.pitch, fv2);
        }
        __m256i color;
        if (lastU == column) {
            color = FlatBlock(terms, U, fv2);
        } else {
            const FlatTerms next = FlatTermsAt(row + lastU * 4, src.pitch, fv2);
            const __m256i before = _mm256_cmpeq_epi32(
                _mm256_srai_epi32(U, 16), _mm256_set1_epi32(static_cast<int32_t>(column)));
            color = FlatBlock(MixTerms(terms, next, before), U, fv2);
            column = lastU;
            terms = next;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), color);
        U = _mm256_add_epi32(U, stepU);
    }
}

// n samples (n a multiple of 8) from (u, v) on, all plain: the four neighbours of each weighed
// as Filter does, eight pixels at a time, B and R in the even bytes and G and A in the odd ones.
// Positions fit 32-bit lanes; the step past the last pixel may wrap, and is not used.
void FilterRunAvx2(const PaddedSource& src, int64_t u, int64_t v, int64_t du, int64_t dv, int n,
                   uint8_t* out) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)),
                         _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int32_t>(du))));
    __m256i V =
        _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(v)),
                         _mm256_mullo_epi32(lanes, _mm256_set1_epi32(static_cast<int32_t>(dv))));
    const __m256i stepU = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint64_t>(du) * 8));
    const __m256i stepV = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint64_t>(dv) * 8));
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i high = _mm256_set1_epi32(static_cast<int32_t>(0xFF00FF00u));
    const __m256i pitch = _mm256_set1_epi32(src.pitch);
    const int* base00 = reinterpret_cast<const int*>(src.origin);
    const int* base10 = reinterpret_cast<const int*>(src.origin + 4);
    const int* base01 = reinterpret_cast<const int*>(src.origin + src.pitch);
    const int* base11 = reinterpret_cast<const int*>(src.origin + src.pitch + 4);
    for (int i = 0; i < n; i += 8, out += 32, u += 8 * du, v += 8 * dv) {
        __m256i fu = _mm256_and_si256(_mm256_srai_epi32(U, 8), byte);
        __m256i fv = _mm256_and_si256(_mm256_srai_epi32(V, 8), byte);
        __m256i w11 = _mm256_srli_epi32(_mm256_mullo_epi16(fu, fv), 8);
        __m256i w10 = _mm256_sub_epi32(fu, w11);
        __m256i w01 = _mm256_sub_epi32(fv, w11);
        __m256i w00 = _mm256_sub_epi32(_mm256_sub_epi32(full, w10), _mm256_add_epi32(w01, w11));
        w00 = BothHalves(w00);
        w10 = BothHalves(w10);
        w01 = BothHalves(w01);
        w11 = BothHalves(w11);
        __m256i p00, p10, p01, p11;
        const int64_t firstU = u >> 16, lastU = (u + 7 * du) >> 16;
        const bool oneRow = (v >> 16) == ((v + 7 * dv) >> 16);
        if (oneRow && firstU == lastU) {
            // A magnified picture: the eight samples (on a line) share their four neighbours.
            const uint8_t* p = src.origin + (v >> 16) * src.pitch + firstU * 4;
            p00 = _mm256_set1_epi32(Load32Bits(p));
            p10 = _mm256_set1_epi32(Load32Bits(p + 4));
            p01 = _mm256_set1_epi32(Load32Bits(p + src.pitch));
            p11 = _mm256_set1_epi32(Load32Bits(p + src.pitch + 4));
        } else if (oneRow && lastU == firstU + 1) {
            // Magnified, across one column boundary: lanes before it take the first column's
            // neighbours, the others the next column's.
            const uint8_t* p = src.origin + (v >> 16) * src.pitch + firstU * 4;
            const uint8_t* q = p + src.pitch;
            __m256i before = _mm256_cmpeq_epi32(_mm256_srai_epi32(U, 16),
                                                _mm256_set1_epi32(static_cast<int32_t>(firstU)));
            __m256i top1 = _mm256_set1_epi32(Load32Bits(p + 4));
            __m256i bottom1 = _mm256_set1_epi32(Load32Bits(q + 4));
            p00 = _mm256_blendv_epi8(top1, _mm256_set1_epi32(Load32Bits(p)), before);
            p10 = _mm256_blendv_epi8(_mm256_set1_epi32(Load32Bits(p + 8)), top1, before);
            p01 = _mm256_blendv_epi8(bottom1, _mm256_set1_epi32(Load32Bits(q)), before);
            p11 = _mm256_blendv_epi8(_mm256_set1_epi32(Load32Bits(q + 8)), bottom1, before);
        } else {
            __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(V, 16), pitch),
                                          _mm256_slli_epi32(_mm256_srai_epi32(U, 16), 2));
            p00 = _mm256_i32gather_epi32(base00, at, 1);
            p10 = _mm256_i32gather_epi32(base10, at, 1);
            p01 = _mm256_i32gather_epi32(base01, at, 1);
            p11 = _mm256_i32gather_epi32(base11, at, 1);
        }
        __m256i even =
            WeighLanes(_mm256_and_si256(p00, low), _mm256_and_si256(p10, low),
                       _mm256_and_si256(p01, low), _mm256_and_si256(p11, low), w00, w10, w01, w11);
        __m256i odd =
            WeighLanes(_mm256_srli_epi16(p00, 8), _mm256_srli_epi16(p10, 8),
                       _mm256_srli_epi16(p01, 8), _mm256_srli_epi16(p11, 8), w00, w10, w01, w11);
        __m256i color = _mm256_or_si256(_mm256_srli_epi16(even, 8), _mm256_and_si256(odd, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), color);
        U = _mm256_add_epi32(U, stepU);
        V = _mm256_add_epi32(V, stepV);
    }
}

KESTRO_AVX2_END

#endif // KESTRO_X86

// SampleSpan over a padded copy: the same samples, without the per-pixel edge tests and, for
// runs of samples that stay clear of the pull-in band, eight at a time.
template <bool Lanes, class C>
void SamplePaddedSpan(C& comp, QVX_Graphics* g, int y, int x0, int x1, const PaddedSource& src,
                      uint8_t* dst, QVX_MASKCELL* cell) {
    const QVX_BITMAP_SAMPLER& s = g->sampler;
    int64_t u = int64_t{x0} << 16, v = int64_t{y} << 16;
    int64_t du, dv;
    if (!s.inverse.TransformPoint_fixed(u, v) ||
        !s.inverse.SpanDelta_fixed(int64_t{x0} << 16, int64_t{x1} << 16, int64_t{y} << 16, du, dv))
        return;
    comp.BeginRow(g->ShadowRow(y) + x0);
    const bool clip = g->currentClip != 0;
    const int32_t threshold = g->raster->maskThreshold;
    const bool vectorRuns = KESTRO_Simd().sampleRuns;

    alignas(32) uint8_t run[kRunPixels * 4];
    int runStart = 0, runCount = 0;
    auto flush = [&]() {
        if (runCount == 0) return;
        kestro_compose::PutRun(comp, dst + runStart * 4, run, cell + runStart, runCount);
        runCount = 0;
    };
    bool entered = false;
    const int n = x1 - x0;
    int i = 0;
    // Where the plain run too short for the vector filter that the last samples began ends.
    int shortRunEnd = 0;
    // The plain samples from i on that a vector run left: they lie on the line it counted, so
    // they need not be counted again (a count costs a division); -1: not known.
    int64_t plainLeft = -1;
    while (i < n) {
        if (vectorRuns && !clip && i >= shortRunEnd) {
            int64_t plain = plainLeft;
            if (plain < 0) {
                plain = StepsPlain(u, du, s.w16, s.w16Band, n - i);
                plain = StepsPlain(v, dv, s.h16, s.h16Band, plain);
            }
            plainLeft = -1;
            if (plain >= 8) {
                entered = true;
                if (runCount == 0) runStart = i;
                int m = static_cast<int>(std::min<int64_t>(plain, kRunPixels - runCount)) & ~7;
                if (m > 0) {
#if KESTRO_X86
                    if (dv == 0 && FlatSteps(du))
                        FilterFlatRunAvx2(src, u, v, du, m, run + runCount * 4);
                    else
                        FilterRunAvx2(src, u, v, du, dv, m, run + runCount * 4);
#endif
                    runCount += m;
                    plainLeft = plain - m;
                    i += m;
                    u += m * du;
                    v += m * dv;
                }
                if (runCount > kRunPixels - 8) flush();
                continue;
            }
            // The samples of the short run need not ask again.
            shortRunEnd = i + static_cast<int>(plain);
        }
        if (clip && cell[i].id < threshold) {
            flush();
            comp.Skip();
        } else {
            int64_t iu, iv;
            if (!PullIn(s, u, v, iu, iv)) {
                // Once a mapped row has left the band it does not come back.
                if (entered) break;
                flush();
                comp.Skip();
            } else {
                entered = true;
                Weights w = WeightsAt(u, v);
                uint32_t color = SampleInside<Lanes>(src.origin + iv * src.pitch + iu * 4,
                                                     src.pitch, w.w00, w.w10, w.w01, w.w11);
                if (runCount == 0) runStart = i;
                std::memcpy(run + runCount * 4, &color, 4);
                if (++runCount == kRunPixels) flush();
            }
        }
        ++i;
        u += du;
        v += dv;
    }
    flush();
}

// A tinted draw (one colour weighed by the picture's alpha, no mask: the bitmap engine's turned
// glyphs) needs only the alpha of each sample. The walk below gives, pixel for pixel, the alpha
// that SamplePaddedSpan hands the composer, 0 where it skips; the area then blends as one
// coverage mask, as the composer's run blend does.
//
// The alpha is read from a copy that holds, for every pixel of the band around the rectangle,
// its four neighbours' alpha bytes in one word (p00, p10, p01, p11 from the low byte up), with
// Pad's transparent border: one load per sample.
struct QuadSource {
    const uint32_t* origin = nullptr; // the word of the rectangle's pixel (0, 0)
    int32_t pitch = 0;                // in words
};

// The rows of the copies are read sixteen bytes and written sixteen words at a time: the
// alpha bytes keep 32 bytes past their end, the words 16 words.
constexpr size_t kQuadSlack = 16;

// The alpha bytes of a row of n R, G, B, A pixels.
void CopyAlpha(const uint8_t* in, int32_t n, uint8_t* out) {
    int32_t i = 0;
#if KESTRO_X86
    for (; i + 4 <= n; i += 4) {
        __m128i a =
            _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * i)), 24);
        a = _mm_packus_epi16(_mm_packs_epi32(a, a), a);
        int32_t four = _mm_cvtsi128_si32(a);
        std::memcpy(out + i, &four, 4);
    }
#endif
    for (; i < n; ++i) out[i] = in[4 * i + 3];
}

QuadSource PadQuads(const QVX_BITMAP_SOURCE& s, QVX_BITMAP_SAMPLER& sampler) {
    // The alpha bytes with Pad's border first: one column and row before, two after.
    const int32_t cols = s.w + 3, rows = s.h + 3;
    std::vector<uint8_t>& alpha = sampler.padded;
    alpha.assign(static_cast<size_t>(cols) * rows + 2 * kQuadSlack, 0);
    const int32_t vl = s.ValidLeft(), vt = s.ValidTop(), vr = s.ValidRight(), vb = s.ValidBottom();
    if (vl < vr)
        for (int32_t j = vt; j < vb; ++j)
            CopyAlpha(s.At(vl, j), vr - vl,
                      alpha.data() + static_cast<size_t>(j + 1) * cols + 1 + vl);
    // A word for every pixel from (-1, -1) to (w, h): the neighbours of every sample in the band.
    const int32_t pitch = s.w + 2;
    std::vector<uint32_t>& quads = sampler.quads;
    quads.resize(static_cast<size_t>(pitch) * (s.h + 2) + kQuadSlack);
    for (int32_t j = 0; j < s.h + 2; ++j) {
        const uint8_t* top = alpha.data() + static_cast<size_t>(j) * cols;
        const uint8_t* bottom = top + cols;
        uint32_t* out = quads.data() + static_cast<size_t>(j) * pitch;
#if KESTRO_X86
        for (int32_t i = 0; i < pitch; i += 16) {
            auto load = [](const uint8_t* p) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            };
            __m128i t0 = load(top + i), t1 = load(top + i + 1);
            __m128i b0 = load(bottom + i), b1 = load(bottom + i + 1);
            __m128i tl = _mm_unpacklo_epi8(t0, t1), th = _mm_unpackhi_epi8(t0, t1);
            __m128i bl = _mm_unpacklo_epi8(b0, b1), bh = _mm_unpackhi_epi8(b0, b1);
            auto* o = reinterpret_cast<__m128i*>(out + i);
            _mm_storeu_si128(o, _mm_unpacklo_epi16(tl, bl));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(tl, bl));
            _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(th, bh));
            _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(th, bh));
        }
#else
        for (int32_t i = 0; i < pitch; ++i)
            out[i] = top[i] | top[i + 1] << 8 | uint32_t{bottom[i]} << 16 |
                     uint32_t{bottom[i + 1]} << 24;
#endif
    }
    return {quads.data() + pitch + 1, pitch};
}

// One sample of a row walk, as SamplePaddedSpan takes it: its alpha into out, or nothing where
// the sample lies outside the band. False once the row has left the band after entering it.
inline bool AlphaStep(const QVX_BITMAP_SAMPLER& s, const QuadSource& src, int64_t& u, int64_t& v,
                      bool& entered, uint8_t* out) {
    int64_t iu, iv;
    if (!PullIn(s, u, v, iu, iv)) return !entered;
    entered = true;
    Weights w = WeightsAt(u, v);
    const uint32_t q = src.origin[iv * src.pitch + iu];
    *out = static_cast<uint8_t>(((q & 255) * w.w00 + (q >> 8 & 255) * w.w10 +
                                 (q >> 16 & 255) * w.w01 + (q >> 24) * w.w11) >>
                                8);
    return true;
}

// One row of the walk: where it starts, its step, and whether the sampling state gave one.
struct AlphaRow {
    int64_t u, v, du, dv;
    bool ok;
};

#if KESTRO_X86
// Whether every position of a row of n samples (and eight more) fits 32-bit lanes with room to
// spare. A pulled-in sample moves its row back by less than 600 / 65536 of a pixel, which the
// limits leave room for even at a pull per sample.
bool RowFits32(const AlphaRow& r, int n) {
    constexpr int64_t kLimit = int64_t{1} << 29, kStep = int64_t{1} << 26;
    if (n > 65536 || r.du <= -kStep || r.du >= kStep || r.dv <= -kStep || r.dv >= kStep)
        return false;
    const int64_t steps = n + 8;
    auto inside = [](int64_t p) { return p > -kLimit && p < kLimit; };
    return inside(r.u) && inside(r.v) && inside(r.u + steps * r.du) && inside(r.v + steps * r.dv);
}
#endif

// The rows one by one: AlphaStep for every sample of every row.
void AlphaRows(const QVX_BITMAP_SAMPLER& s, const QuadSource& src, const AlphaRow* rows, int count,
               int n, uint8_t* out, int pitch) {
    for (int r = 0; r < count; ++r, out += pitch) {
        if (!rows[r].ok) continue;
        int64_t u = rows[r].u, v = rows[r].v;
        bool entered = false;
        for (int i = 0; i < n; ++i, u += rows[r].du, v += rows[r].dv)
            if (!AlphaStep(s, src, u, v, entered, out + i)) break;
    }
}

#if KESTRO_X86

KESTRO_AVX2_BEGIN

// Positions p, p + d, ... p + 7 d in the lanes.
inline __m256i Spread(int64_t p, __m256i d) {
    return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(p)),
                            _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), d));
}

// AlphaRows eight samples at a time. Each row's out has room for eight bytes past n. Eight
// samples that meet a pull-in band go one by one, as does a row whose positions do not fit
// 32-bit lanes.
void AlphaRowsAvx2(const QVX_BITMAP_SAMPLER& s, const QuadSource& src, const AlphaRow* rows,
                   int count, int n, uint8_t* out, int outPitch) {
    const __m256i laneBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256i byte = _mm256_set1_epi32(255);
    const __m256i full = _mm256_set1_epi32(256);
    const __m256i one = _mm256_set1_epi32(1);
    // Unsigned compares, as signed ones of values moved by 2^31.
    const __m256i pullEnd = _mm256_set1_epi32(INT32_MIN + 300);
    const __m256i bandEndU = _mm256_set1_epi32(INT32_MIN + ((s.w + 2) << 16));
    const __m256i bandEndV = _mm256_set1_epi32(INT32_MIN + ((s.h + 2) << 16));
    // The positions less the far edges and plus a pixel, moved by 2^31: the pull-in and band
    // tests compare these.
    const __m256i toPullU = _mm256_set1_epi32(static_cast<int32_t>(INT32_MIN - s.w16));
    const __m256i toPullV = _mm256_set1_epi32(static_cast<int32_t>(INT32_MIN - s.h16));
    const __m256i toBand = _mm256_set1_epi32(INT32_MIN + 65536);
    const __m256i pitch = _mm256_set1_epi32(src.pitch);
    // The top and the bottom neighbour pair of each sample's word in 16-bit lanes.
    const __m256i topPair =
        _mm256_setr_epi8(0, -1, 1, -1, 4, -1, 5, -1, 8, -1, 9, -1, 12, -1, 13, -1, 0, -1, 1, -1, 4,
                         -1, 5, -1, 8, -1, 9, -1, 12, -1, 13, -1);
    const __m256i bottomPair = _mm256_add_epi8(topPair, _mm256_set1_epi32(0x00020002));
    // The gathers address from the word of pixel (-1, -1).
    const int* base = reinterpret_cast<const int*>(src.origin - src.pitch - 1);
    for (int r = 0; r < count; ++r, out += outPitch) {
        const AlphaRow& row = rows[r];
        if (!row.ok) continue;
        if (!RowFits32(row, n)) {
            AlphaRows(s, src, &row, 1, n, out, outPitch);
            continue;
        }
        int64_t u = row.u, v = row.v;
        const __m256i du = _mm256_set1_epi32(static_cast<int32_t>(row.du));
        const __m256i dv = _mm256_set1_epi32(static_cast<int32_t>(row.dv));
        const __m256i du8 = _mm256_slli_epi32(du, 3), dv8 = _mm256_slli_epi32(dv, 3);
        __m256i U = Spread(u, du), V = Spread(v, dv);
        bool entered = false;
        for (int i = 0; i < n; i += 8) {
            __m256i pull =
                _mm256_or_si256(_mm256_cmpgt_epi32(pullEnd, _mm256_add_epi32(U, toPullU)),
                                _mm256_cmpgt_epi32(pullEnd, _mm256_add_epi32(V, toPullV)));
            if (!_mm256_testz_si256(pull, pull)) {
                // A pulled-in sample moves, and the ones after it follow: one by one.
                bool left = false;
                for (int k = 0; k < 8 && i + k < n && !left; ++k, u += row.du, v += row.dv)
                    left = !AlphaStep(s, src, u, v, entered, out + i + k);
                if (left) break;
                U = Spread(u, du);
                V = Spread(v, dv);
                continue;
            }
            __m256i in =
                _mm256_and_si256(_mm256_cmpgt_epi32(bandEndU, _mm256_add_epi32(U, toBand)),
                                 _mm256_cmpgt_epi32(bandEndV, _mm256_add_epi32(V, toBand)));
            unsigned bits = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(in)));
            // The walk ends at the first sample outside the band after one inside it; samples
            // past the row's end are not the row's.
            unsigned first = entered ? 0 : (bits ? static_cast<unsigned>(__builtin_ctz(bits)) : 8);
            unsigned outside = ~bits & (0xFFu << first) & 0xFFu;
            unsigned end = outside ? static_cast<unsigned>(__builtin_ctz(outside)) : 8;
            bits &= (1u << end) - 1;
            if (n - i < 8) bits &= (1u << (n - i)) - 1;
            if (bits) {
                entered = true;
                __m256i take = _mm256_cmpeq_epi32(
                    _mm256_and_si256(_mm256_set1_epi32(static_cast<int32_t>(bits)), laneBits),
                    laneBits);
                __m256i at = _mm256_add_epi32(
                    _mm256_mullo_epi32(_mm256_add_epi32(_mm256_srai_epi32(V, 16), one), pitch),
                    _mm256_add_epi32(_mm256_srai_epi32(U, 16), one));
                // Samples not taken read the first word instead.
                __m256i quad = _mm256_i32gather_epi32(base, _mm256_and_si256(at, take), 4);
                __m256i fu = _mm256_and_si256(_mm256_srai_epi32(U, 8), byte);
                __m256i fv = _mm256_and_si256(_mm256_srai_epi32(V, 8), byte);
                __m256i w11 = _mm256_srli_epi32(_mm256_mullo_epi32(fu, fv), 8);
                __m256i w10 = _mm256_sub_epi32(fu, w11);
                __m256i w01 = _mm256_sub_epi32(fv, w11);
                __m256i w00 =
                    _mm256_sub_epi32(_mm256_sub_epi32(full, w10), _mm256_add_epi32(w01, w11));
                __m256i sum = _mm256_add_epi32(
                    _mm256_madd_epi16(_mm256_shuffle_epi8(quad, topPair),
                                      _mm256_or_si256(w00, _mm256_slli_epi32(w10, 16))),
                    _mm256_madd_epi16(_mm256_shuffle_epi8(quad, bottomPair),
                                      _mm256_or_si256(w01, _mm256_slli_epi32(w11, 16))));
                sum = _mm256_and_si256(_mm256_srli_epi32(sum, 8), take);
                __m256i words = _mm256_packus_epi32(sum, sum);
                __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(words),
                                                 _mm256_extracti128_si256(words, 1));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                                 _mm_unpacklo_epi32(bytes, _mm_srli_si128(bytes, 8)));
            }
            if (end < 8) break;
            u += 8 * row.du;
            v += 8 * row.dv;
            U = _mm256_add_epi32(U, du8);
            V = _mm256_add_epi32(V, dv8);
        }
    }
}

KESTRO_AVX2_END

#endif

// The tinted area, bands of rows at a time: the coverage of a band is sampled, then blended.
void SampleTintArea(QVX_Graphics* g, const VX_RECT_INT& area, const QVX_BITMAP_SOURCE& source) {
    QVX_BITMAP_SAMPLER& s = g->sampler;
    const QuadSource src = PadQuads(source, s);
    const FLASH_CXFORM& cx = g->raster->cxform;
    const uint8_t rgb[3] = {static_cast<uint8_t>(cx.addR), static_cast<uint8_t>(cx.addG),
                            static_cast<uint8_t>(cx.addB)};
    const int cols = area.right - area.left;
    // Each row has room for the eight bytes the vector walk writes past its end.
    const int pitch = (cols + 15) & ~7;
    constexpr int kBandRows = 64;
    const int bandRows = std::clamp(65536 / pitch, 1, kBandRows);
    // Whole groups of four where the row has room: a pixel of coverage 0 is neither read nor
    // written, and the groups spare the blend its masked tail.
    const int whole = (cols + 3) & ~3;
    const int blendCols = (int64_t{area.left} + whole) * 4 <= g->pitch ? whole : cols;
    AlphaRow rows[kBandRows];
    for (int top = area.top; top < area.bottom; top += bandRows) {
        const int count = std::min(bandRows, area.bottom - top);
        for (int r = 0; r < count; ++r) {
            AlphaRow& row = rows[r];
            const int64_t y = int64_t{top + r} << 16;
            row.u = int64_t{area.left} << 16;
            row.v = y;
            row.ok = s.inverse.TransformPoint_fixed(row.u, row.v) &&
                     s.inverse.SpanDelta_fixed(int64_t{area.left} << 16, int64_t{area.right} << 16,
                                               y, row.du, row.dv);
        }
        s.coverage.assign(static_cast<size_t>(pitch) * count, 0);
#if KESTRO_X86
        if (KESTRO_Simd().sampleRuns)
            AlphaRowsAvx2(s, src, rows, count, cols, s.coverage.data(), pitch);
        else
#endif
            AlphaRows(s, src, rows, count, cols, s.coverage.data(), pitch);
        KESTRO_BlendCoverage(
            g->pixels + static_cast<size_t>(top) * g->pitch + static_cast<size_t>(area.left) * 4,
            g->pitch, s.coverage.data(), 1, pitch, blendCols, count, rgb, cx.multA);
    }
}

} // namespace

void QVX_Graphics::SampleBitmapArea(const VX_RECT_INT& area, const QVX_BITMAP_SOURCE& source) {
    if (area.right <= area.left || !source.pixels) return;
    // The copy costs a pass over the rectangle: worth it where the draw covers more pixels than
    // that, as a small picture magnified does, whose samples nearly all lie near an edge.
    int64_t drawn = int64_t{area.right - area.left} * std::max(area.bottom - area.top, 0);
    if (!Paddable(source) || int64_t{source.w + 3} * (source.h + 3) > drawn) {
        for (int y = area.top; y < area.bottom; ++y)
            SampleBitmapSpan(y, area.left, area.right, source,
                             pixels + static_cast<size_t>(y) * pitch +
                                 static_cast<size_t>(area.left) * 4,
                             MaskRow(y) + area.left);
        return;
    }
    if (pixelFunc == KESTRO_PixelCxform && currentClip == 0 &&
        kestro_compose::IsTint(raster->cxform)) {
        SampleTintArea(this, area, source);
        return;
    }
    PaddedSource padded = Pad(source, sampler.padded);
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* dst = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(area.left) * 4;
        KESTRO_WithComposer(this, [&](auto& comp) {
            if (KESTRO_Simd().sampleLanes)
                SamplePaddedSpan<true>(comp, this, y, area.left, area.right, padded, dst,
                                       MaskRow(y) + area.left);
            else
                SamplePaddedSpan<false>(comp, this, y, area.left, area.right, padded, dst,
                                        MaskRow(y) + area.left);
        });
    }
}

void QVX_Graphics::SampleBitmapSpan(int y, int x0, int x1, const QVX_BITMAP_SOURCE& source,
                                    uint8_t* dst, QVX_MASKCELL* cell) {
    if (x1 <= x0 || !source.pixels) return;
    KESTRO_WithComposer(this, [&](auto& comp) {
        if (KESTRO_Simd().sampleLanes)
            SampleSpan<true>(comp, this, y, x0, x1, source, dst, cell);
        else
            SampleSpan<false>(comp, this, y, x0, x1, source, dst, cell);
    });
}

void QVX_Graphics::DrawBitmapPatch(const VX_RECT_INT bounds[9], int index, int sx, int sy, int sw,
                                   int sh, const QVX_BITMAP_SOURCE& source,
                                   const FLASH_MATRIX& inverse, const VX_RECT_INT& area) {
    if (sw <= 0 || sh <= 0) return;
    const VX_RECT_INT& b = bounds[index];
    int left = std::max(b.left, area.left), right = std::min(b.right, area.right);
    int top = std::max(b.top, area.top), bottom = std::min(b.bottom, area.bottom);
    if (right <= left || bottom <= top) return;
    sampler.SetSize(sw, sh);
    sampler.inverse = inverse;
    QVX_BITMAP_SOURCE patch = source;
    if (!patch.HasPart()) {
        patch.partX = source.x;
        patch.partY = source.y;
        patch.partW = source.w;
        patch.partH = source.h;
    }
    patch.x = source.x + sx;
    patch.y = source.y + sy;
    patch.w = sw;
    patch.h = sh;
    for (int y = top; y < bottom; ++y)
        SampleBitmapSpan(y, left, right, patch,
                         pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(left) * 4,
                         MaskRow(y) + left);
}
