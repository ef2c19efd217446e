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

constexpr int kRunPixels = 64;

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
    while (i < n) {
        if (vectorRuns && !clip && i >= shortRunEnd) {
            int64_t plain = StepsPlain(u, du, s.w16, s.w16Band, n - i);
            plain = StepsPlain(v, dv, s.h16, s.h16Band, plain);
            if (plain >= 8) {
                entered = true;
                if (runCount == 0) runStart = i;
                int m = static_cast<int>(std::min<int64_t>(plain, kRunPixels - runCount)) & ~7;
                if (m > 0) {
#if KESTRO_X86
                    FilterRunAvx2(src, u, v, du, dv, m, run + runCount * 4);
#endif
                    runCount += m;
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
