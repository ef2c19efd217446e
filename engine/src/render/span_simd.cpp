#include "render/span_simd.h"

#include <cstring>

#include "render/blend_four.h"
#include "render/simd.h"
#include "render/simd_target.h"

#if KESTRO_X86
#include <immintrin.h>
#endif

namespace {

void BlendPixel(uint8_t* px, const uint8_t* src, int32_t w) {
    for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>((w * src[i] + (256 - w) * px[i]) >> 8);
    int32_t d = px[3];
    int32_t a = w + d - ((w * d + 255) >> 8);
    px[3] = static_cast<uint8_t>(a < 255 ? a : 255);
}

inline bool IsFullCell(int32_t c) {
    return c == 0 || c >= 256;
}

// Cells [x, end) settled one by one from the height carried so far, as the table's settleCells
// says: a cell left at 0 (which would read as full) becomes -1, uncovered.
inline void SettleOneByOne(int32_t* cov, int32_t* edges, int32_t x, int32_t end, int32_t height) {
    for (; x < end; ++x) {
        height += edges[x];
        edges[x] = 0;
        int32_t c = cov[x] + height;
        cov[x] = c | -int32_t{c == 0};
    }
    edges[end] = 0;
}

} // namespace

int32_t KESTRO_TakeFullRunScalar(int32_t* cov, int32_t x, int32_t end) {
    for (; x < end && IsFullCell(cov[x]); ++x) cov[x] = 0;
    return x;
}

int32_t KESTRO_FillFullRunScalar(int32_t* cov, uint8_t* px, uint32_t value, int32_t x,
                                 int32_t end) {
    for (; x < end && IsFullCell(cov[x]); ++x) {
        cov[x] = 0;
        std::memcpy(px + 4 * x, &value, 4);
    }
    return x;
}

void KESTRO_BlendRunScalar(uint8_t* px, const uint8_t* src, int32_t w, int32_t n) {
    for (int32_t i = 0; i < n; ++i, px += 4) BlendPixel(px, src, w);
}

void KESTRO_FillPixelsScalar(uint8_t* dst, size_t count, uint32_t value) {
    for (size_t i = 0; i < count; ++i) std::memcpy(dst + 4 * i, &value, 4);
}

void KESTRO_FillRowsScalar(uint8_t* px, ptrdiff_t pitch, int32_t rows, size_t count,
                           uint32_t value) {
    for (int32_t i = 0; i < rows; ++i, px += pitch) KESTRO_FillPixelsScalar(px, count, value);
}

void KESTRO_BlendRowsScalar(uint8_t* px, ptrdiff_t pitch, int32_t rows, const uint8_t* src,
                            int32_t w, int32_t n) {
    for (int32_t i = 0; i < rows; ++i, px += pitch) KESTRO_BlendRunScalar(px, src, w, n);
}

void KESTRO_SettleCellsScalar(int32_t* cov, int32_t* edges, int32_t x, int32_t end) {
    SettleOneByOne(cov, edges, x, end, 0);
}

void KESTRO_PaintCellsOpaqueScalar(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t x,
                                   int32_t end) {
    for (; x < end; ++x) {
        int32_t c = cov[x];
        cov[x] = 0;
        if (IsFullCell(c))
            std::memcpy(px + 4 * x, src, 4);
        else if (c > 0)
            BlendPixel(px + 4 * x, src, c);
    }
}

void KESTRO_PaintCellsAlphaScalar(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t s,
                                  int32_t x, int32_t end) {
    for (; x < end; ++x) {
        int32_t c = cov[x];
        cov[x] = 0;
        if (IsFullCell(c))
            BlendPixel(px + 4 * x, src, s);
        else if (c > 0)
            BlendPixel(px + 4 * x, src, (s * c) >> 8);
    }
}

#if KESTRO_X86

namespace {

// Lane constants of one pixel in 16-bit lanes (B, G, R, A), as 64-bit patterns that fill a
// vector: built in registers, since vectors loaded from 16-bit stores stall on the way.
struct BlendConstants {
    int64_t weighted;  // w * s for colour lanes, 0 for alpha
    int64_t inverse;   // 256 - w for colour lanes, 0 for alpha
    int64_t alphaMask; // the alpha lane

    BlendConstants(const uint8_t* src, int32_t w) {
        uint64_t sum = 0, inv = 0;
        for (int i = 0; i < 3; ++i) {
            sum |= uint64_t{static_cast<uint16_t>(w * src[i])} << (16 * i);
            inv |= uint64_t{static_cast<uint16_t>(256 - w)} << (16 * i);
        }
        weighted = static_cast<int64_t>(sum);
        inverse = static_cast<int64_t>(inv);
        alphaMask = static_cast<int64_t>(uint64_t{0xFFFF} << 48);
    }
};

inline __m128i BlendLanes(__m128i v, __m128i weighted, __m128i inverse, __m128i w,
                          __m128i alphaMask) {
    __m128i colour = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, inverse), weighted), 8);
    __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, w), _mm_set1_epi16(255)), 8);
    __m128i alpha = _mm_min_epi16(_mm_sub_epi16(_mm_add_epi16(w, v), t), _mm_set1_epi16(255));
    return _mm_or_si128(_mm_andnot_si128(alphaMask, colour), _mm_and_si128(alphaMask, alpha));
}

// One pixel toward the source lanes with weight w (0..256), through a 4-byte load and store: the
// pixel may have been stored just before, and a 4-byte read of it is handed the stored bytes at
// once. The source's alpha lane holds 255 and w is added to the alpha sum, as in
// BlendWeighted256, which saturates to alpha 255 only at w = 256.
inline void BlendOne(uint8_t* px, __m128i srcLanes, int32_t w) {
    uint32_t value;
    std::memcpy(&value, px, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(value)), zero);
    __m128i wv = _mm_set1_epi16(static_cast<int16_t>(w));
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), wv);
    __m128i sum = _mm_adds_epu16(_mm_mullo_epi16(srcLanes, wv), _mm_mullo_epi16(d, inverse));
    sum = _mm_adds_epu16(sum, _mm_and_si128(wv, _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, 0)));
    value =
        static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
    std::memcpy(px, &value, 4);
}

// Cells [x, end) one by one, as the scalar routines paint them.
inline void PaintCellsOneByOne(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t s,
                               bool opaque, int32_t x, int32_t end) {
    uint32_t packed;
    std::memcpy(&packed, src, 4);
    const __m128i srcLanes = _mm_unpacklo_epi8(
        _mm_cvtsi32_si128(static_cast<int32_t>(packed | 0xFF000000u)), _mm_setzero_si128());
    for (; x < end; ++x) {
        int32_t c = cov[x];
        cov[x] = 0;
        if (IsFullCell(c)) {
            if (opaque)
                std::memcpy(px + 4 * x, &packed, 4);
            else
                BlendOne(px + 4 * x, srcLanes, s);
        } else if (c > 0) {
            BlendOne(px + 4 * x, srcLanes, opaque ? c : (s * c) >> 8);
        }
    }
}

void BlendRunSse2(uint8_t* px, const uint8_t* src, int32_t w, int32_t n) {
    BlendConstants k(src, w);
    __m128i weighted = _mm_set1_epi64x(k.weighted);
    __m128i inverse = _mm_set1_epi64x(k.inverse);
    __m128i alphaMask = _mm_set1_epi64x(k.alphaMask);
    __m128i wv = _mm_set1_epi16(static_cast<int16_t>(w));
    __m128i zero = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= n; i += 4, px += 16) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
        __m128i lo = BlendLanes(_mm_unpacklo_epi8(p, zero), weighted, inverse, wv, alphaMask);
        __m128i hi = BlendLanes(_mm_unpackhi_epi8(p, zero), weighted, inverse, wv, alphaMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i, px += 4) BlendPixel(px, src, w);
}

KESTRO_AVX2_BEGIN

// The lanes of one pixel (B, G, R, A) for a blend at one weight w below 256 that treats alpha as
// a colour of value 256: every lane is then (v (256 - w) + w s) >> 8, and for alpha that is w +
// floor(d (256 - w) / 256), the union w + d - ((w d + 255) >> 8), which stays below 256. No
// product or sum passes 16 bits.
struct UnionLanes {
    __m256i weighted; // w * s, w * 256 for alpha
    __m256i inverse;  // 256 - w

    UnionLanes(const uint8_t* src, int32_t w) {
        uint32_t packed;
        std::memcpy(&packed, src, 4);
        const __m256i lanes = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int32_t>(packed)),
                                                   _mm256_setzero_si256());
        const __m256i alpha = _mm256_set1_epi64x(static_cast<int64_t>(uint64_t{0xFFFF} << 48));
        const __m256i value256 = _mm256_set1_epi64x(static_cast<int64_t>(uint64_t{256} << 48));
        const __m256i colour = _mm256_or_si256(_mm256_andnot_si256(alpha, lanes), value256);
        const __m256i wv = _mm256_set1_epi16(static_cast<int16_t>(w));
        weighted = _mm256_mullo_epi16(colour, wv);
        inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), wv);
    }

    __m256i Half(__m256i v) const {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(v, inverse), weighted), 8);
    }
    // Eight pixels.
    __m256i Eight(__m256i p) const {
        const __m256i zero = _mm256_setzero_si256();
        return _mm256_packus_epi16(Half(_mm256_unpacklo_epi8(p, zero)),
                                   Half(_mm256_unpackhi_epi8(p, zero)));
    }
    // One pixel through a 4-byte load and store.
    void One(uint8_t* px) const {
        uint32_t value;
        std::memcpy(&value, px, 4);
        const __m128i zero = _mm_setzero_si128();
        __m128i p = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(value)), zero);
        p = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm256_castsi256_si128(inverse)),
                                         _mm256_castsi256_si128(weighted)),
                           8);
        value = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, p)));
        std::memcpy(px, &value, 4);
    }

    // n pixels. A run of eight or more ends with the block of its last eight, read before any
    // store (a read of pixels just stored would wait for them) and stored last: where it overlaps
    // the blocks before, it writes what they wrote, the blend of the same pixels.
    void Run(uint8_t* px, int32_t n) const {
        if (n < 8) {
            for (int32_t i = 0; i < n; ++i) One(px + 4 * i);
            return;
        }
        __m256i* last = reinterpret_cast<__m256i*>(px + 4 * (n - 8));
        const __m256i lastBlended = Eight(_mm256_loadu_si256(last));
        for (int32_t i = 0; i + 8 <= n; i += 8) {
            __m256i* at = reinterpret_cast<__m256i*>(px + 4 * i);
            _mm256_storeu_si256(at, Eight(_mm256_loadu_si256(at)));
        }
        if (n % 8 != 0) _mm256_storeu_si256(last, lastBlended);
    }
};

KESTRO_AVX2_END

} // namespace

__attribute__((target("avx2"))) void KESTRO_BlendRunSolidAVX2(uint8_t* px, const uint8_t* src,
                                                              int32_t w, int32_t n) {
    if (w >= 256) {
        // The colour itself, with alpha 255.
        uint32_t value;
        std::memcpy(&value, src, 4);
        KESTRO_FillPixelsAVX2(px, static_cast<size_t>(n > 0 ? n : 0), value | 0xFF000000u);
        return;
    }
    UnionLanes(src, w).Run(px, n);
}

__attribute__((target("avx2"))) void KESTRO_BlendRowsAVX2(uint8_t* px, ptrdiff_t pitch,
                                                          int32_t rows, const uint8_t* src,
                                                          int32_t w, int32_t n) {
    if (w >= 256) {
        uint32_t value;
        std::memcpy(&value, src, 4);
        KESTRO_FillRowsAVX2(px, pitch, rows, static_cast<size_t>(n > 0 ? n : 0),
                            value | 0xFF000000u);
        return;
    }
    const UnionLanes k(src, w);
    for (int32_t i = 0; i < rows; ++i, px += pitch) k.Run(px, n);
}

namespace {

// Which of four cells are fully covered (0, or 256 and above): bit i for cell i.
inline int FullCells(__m128i c) {
    __m128i full = _mm_or_si128(_mm_cmpeq_epi32(c, _mm_setzero_si128()),
                                _mm_cmpgt_epi32(c, _mm_set1_epi32(255)));
    return _mm_movemask_ps(_mm_castsi128_ps(full));
}

int32_t TakeFullRunSse2(int32_t* cov, int32_t x, int32_t end) {
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(cov + x);
        if (FullCells(_mm_loadu_si128(at)) != 0xf) break;
        _mm_storeu_si128(at, zero);
    }
    return KESTRO_TakeFullRunScalar(cov, x, end);
}

int32_t FillFullRunSse2(int32_t* cov, uint8_t* px, uint32_t value, int32_t x, int32_t end) {
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(value));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= end; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(cov + x);
        if (FullCells(_mm_loadu_si128(at)) != 0xf) break;
        _mm_storeu_si128(at, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + 4 * x), v);
    }
    return KESTRO_FillFullRunScalar(cov, px, value, x, end);
}

KESTRO_AVX2_BEGIN

// Which of eight cells are fully covered: bit i for cell i.
inline int FullCells8(__m256i c) {
    __m256i full = _mm256_or_si256(_mm256_cmpeq_epi32(c, _mm256_setzero_si256()),
                                   _mm256_cmpgt_epi32(c, _mm256_set1_epi32(255)));
    return _mm256_movemask_ps(_mm256_castsi256_ps(full));
}

// Lanes below n (0..8) set.
inline __m256i FirstLanes(int32_t n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// How many of the (at most eight) cells at cov from x on are full before the first partial one,
// up to end: whole blocks of eight, then one masked block. Cells past end are not read.
inline int32_t FullBlockCount(const int32_t* cov, int32_t x, int32_t end) {
    int32_t left = end - x;
    __m256i c = left >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cov + x))
                          : _mm256_maskload_epi32(cov + x, FirstLanes(left));
    int32_t n = __builtin_ctz(static_cast<unsigned>(~FullCells8(c)) | 0x100u);
    return n < left ? n : left;
}

KESTRO_AVX2_END

} // namespace

// The AVX2 table holds these routines themselves: a span may call them several times, and a
// forwarding call costs about as much as a short run.
KESTRO_AVX2_BEGIN

// Eight cells at a time while they are all full, then the rest of the run in masked lanes.
int32_t KESTRO_TakeFullRunAVX2(int32_t* cov, int32_t x, int32_t end) {
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= end; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(cov + x);
        if (FullCells8(_mm256_loadu_si256(at)) != 0xff) break;
        _mm256_storeu_si256(at, zero);
    }
    if (x >= end) return x;
    int32_t n = FullBlockCount(cov, x, end);
    _mm256_maskstore_epi32(cov + x, FirstLanes(n), zero);
    return x + n;
}

int32_t KESTRO_FillFullRunAVX2(int32_t* cov, uint8_t* px, uint32_t value, int32_t x, int32_t end) {
    const __m256i v = _mm256_set1_epi32(static_cast<int32_t>(value));
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= end; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(cov + x);
        if (FullCells8(_mm256_loadu_si256(at)) != 0xff) break;
        _mm256_storeu_si256(at, zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px + 4 * x), v);
    }
    if (x >= end) return x;
    int32_t n = FullBlockCount(cov, x, end);
    __m256i keep = FirstLanes(n);
    _mm256_maskstore_epi32(cov + x, keep, zero);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(px + 4 * x), keep, v);
    return x + n;
}

namespace {

// 32-byte stores; the pixels stay in the cache. Runs of eight or more start with one store at
// dst and go on from the next 32-byte boundary, so that no store straddles two cache lines, and
// end with one store that ends at the last pixel; the overlaps write the same value again.
inline void FillRowAvx2(uint8_t* dst, size_t count, __m256i v) {
    uint8_t* end = dst + 4 * count;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
    uint8_t* p = dst + (32 - (reinterpret_cast<uintptr_t>(dst) & 31));
    for (; p + 64 <= end; p += 64) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
        _mm256_store_si256(reinterpret_cast<__m256i*>(p + 32), v);
    }
    if (p + 32 <= end) _mm256_store_si256(reinterpret_cast<__m256i*>(p), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), v);
}

} // namespace

void KESTRO_FillPixelsAVX2(uint8_t* dst, size_t count, uint32_t value) {
    if (count < 8) {
        // One by one: a masked store would hold up the reads of those pixels that follow soon,
        // by the span's edges or the next span.
        KESTRO_FillPixelsScalar(dst, count, value);
        return;
    }
    FillRowAvx2(dst, count, _mm256_set1_epi32(static_cast<int32_t>(value)));
}

void KESTRO_FillRowsAVX2(uint8_t* px, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t value) {
    if (count < 8) {
        KESTRO_FillRowsScalar(px, pitch, rows, count, value);
        return;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int32_t>(value));
    for (int32_t i = 0; i < rows; ++i, px += pitch) FillRowAvx2(px, count, v);
}

namespace {

// Pixels of 16-bit lanes toward the source lanes, each pixel with its own weight w (0..256) in
// its four lanes: colour (w * s + (256 - w) * c) >> 8, alpha the union. The source's alpha lane
// holds 255 and its pixel's w is added once more: w + floor(d (256 - w) / 256), the union, is
// (255 w + (256 - w) d + w) >> 8, whose sum passes 16 bits only at w = 256, where the
// saturating add leaves 65535 and so alpha 255. No other sum saturates.
inline __m256i BlendWeighted256(__m256i v, __m256i w, __m256i src) {
    const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<int64_t>(uint64_t{0xFFFF} << 48));
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    __m256i sum = _mm256_adds_epu16(_mm256_mullo_epi16(src, w), _mm256_mullo_epi16(v, inverse));
    return _mm256_srli_epi16(_mm256_adds_epu16(sum, _mm256_and_si256(w, alphaLanes)), 8);
}

// Eight pixels blended toward the source with the weights of 32-bit lanes w (0..256).
inline __m256i BlendEight(__m256i p, __m256i w, __m256i src) {
    const __m256i zero = _mm256_setzero_si256();
    // Each weight in both halves of its lane, then in the four lanes of its pixel: the byte
    // unpacking takes pixels 0, 1, 4, 5 to the low halves and 2, 3, 6, 7 to the high ones.
    __m256i both = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    __m256i lo =
        BlendWeighted256(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi32(both, both), src);
    __m256i hi =
        BlendWeighted256(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi32(both, both), src);
    return _mm256_packus_epi16(lo, hi);
}

struct SolidLanes {
    __m256i packed, src;
    explicit SolidLanes(const uint8_t* colour) {
        uint32_t value;
        std::memcpy(&value, colour, 4);
        packed = _mm256_set1_epi32(static_cast<int32_t>(value));
        // The alpha lane as BlendWeighted256 takes it.
        src = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int32_t>(value | 0xFF000000u)),
                                   _mm256_setzero_si256());
    }
};

// Full cells of eight (0, or 256 and above) as all-ones lanes.
inline __m256i FullLanes(__m256i c) {
    return _mm256_or_si256(_mm256_cmpeq_epi32(c, _mm256_setzero_si256()),
                           _mm256_cmpgt_epi32(c, _mm256_set1_epi32(255)));
}

// Eight cells of an opaque span: full ones take the packed value, partial ones blend with their
// coverage, those below 0 with weight 0, which changes nothing.
inline __m256i PaintOpaqueEight(__m256i c, __m256i p, const SolidLanes& k) {
    __m256i full = FullLanes(c);
    __m256i w = _mm256_max_epi32(c, _mm256_setzero_si256());
    return _mm256_blendv_epi8(BlendEight(p, w, k.src), k.packed, full);
}

inline __m256i PaintAlphaEight(__m256i c, __m256i p, __m256i s, const SolidLanes& k) {
    __m256i full = FullLanes(c);
    __m256i partial =
        _mm256_srli_epi32(_mm256_mullo_epi32(s, _mm256_max_epi32(c, _mm256_setzero_si256())), 8);
    return BlendEight(p, _mm256_blendv_epi8(partial, s, full), k.src);
}

} // namespace

// Eight lanes at a time: the running sum within the lanes in three shifted adds, each 128-bit half
// on its own and then the low half's total into the high one, plus the sum carried from before.
void KESTRO_SettleCellsAVX2(int32_t* cov, int32_t* edges, int32_t x, int32_t end) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i last = _mm256_set1_epi32(7);
    __m256i carry = zero;
    for (; x + 8 <= end; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(edges + x);
        __m256i v = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, zero);
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
        v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
        __m256i lowTotal = _mm256_shuffle_epi32(v, 0xff);
        v = _mm256_add_epi32(v, _mm256_permute2x128_si256(lowTotal, lowTotal, 0x08));
        v = _mm256_add_epi32(v, carry);
        carry = _mm256_permutevar8x32_epi32(v, last);
        __m256i* cells = reinterpret_cast<__m256i*>(cov + x);
        __m256i c = _mm256_add_epi32(_mm256_loadu_si256(cells), v);
        _mm256_storeu_si256(cells, _mm256_or_si256(c, _mm256_cmpeq_epi32(c, zero)));
    }
    SettleOneByOne(cov, edges, x, end, _mm256_cvtsi256_si32(carry));
}

void KESTRO_PaintCellsOpaqueAVX2(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t x,
                                 int32_t end) {
    const SolidLanes k(src);
    const __m256i zero = _mm256_setzero_si256();
    for (; x + 8 <= end; x += 8) {
        __m256i* cells = reinterpret_cast<__m256i*>(cov + x);
        __m256i* pixels = reinterpret_cast<__m256i*>(px + 4 * x);
        __m256i c = _mm256_loadu_si256(cells);
        _mm256_storeu_si256(cells, zero);
        // Inside a shape every cell is full: no need to read the pixels.
        if (_mm256_movemask_ps(_mm256_castsi256_ps(FullLanes(c))) == 0xff) {
            _mm256_storeu_si256(pixels, k.packed);
            continue;
        }
        _mm256_storeu_si256(pixels, PaintOpaqueEight(c, _mm256_loadu_si256(pixels), k));
    }
    // The last few one by one: masked lanes would wait for the cells and pixels just stored.
    PaintCellsOneByOne(cov, px, src, 256, true, x, end);
}

void KESTRO_PaintCellsAlphaAVX2(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t s, int32_t x,
                                int32_t end) {
    const SolidLanes k(src);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i sv = _mm256_set1_epi32(s);
    for (; x + 8 <= end; x += 8) {
        __m256i* cells = reinterpret_cast<__m256i*>(cov + x);
        __m256i* pixels = reinterpret_cast<__m256i*>(px + 4 * x);
        __m256i c = _mm256_loadu_si256(cells);
        _mm256_storeu_si256(cells, zero);
        _mm256_storeu_si256(pixels, PaintAlphaEight(c, _mm256_loadu_si256(pixels), sv, k));
    }
    PaintCellsOneByOne(cov, px, src, s, false, x, end);
}

KESTRO_AVX2_END

int32_t KESTRO_TakeFullRunSSE2(int32_t* cov, int32_t x, int32_t end) {
    return TakeFullRunSse2(cov, x, end);
}

int32_t KESTRO_FillFullRunSSE2(int32_t* cov, uint8_t* px, uint32_t value, int32_t x, int32_t end) {
    return FillFullRunSse2(cov, px, value, x, end);
}

void KESTRO_BlendRunSolidSSE2(uint8_t* px, const uint8_t* src, int32_t w, int32_t n) {
    BlendRunSse2(px, src, w, n);
}

void KESTRO_FillRowsSSE2(uint8_t* px, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t value) {
    for (int32_t i = 0; i < rows; ++i, px += pitch) KESTRO_FillPixelsSSE2(px, count, value);
}

void KESTRO_BlendRowsSSE2(uint8_t* px, ptrdiff_t pitch, int32_t rows, const uint8_t* src, int32_t w,
                          int32_t n) {
    for (int32_t i = 0; i < rows; ++i, px += pitch) BlendRunSse2(px, src, w, n);
}

void KESTRO_FillPixelsSSE2(uint8_t* dst, size_t count, uint32_t value) {
    __m128i v = _mm_set1_epi32(static_cast<int32_t>(value));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        uint8_t* p = dst + i * 4;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48), v);
    }
    KESTRO_FillPixelsScalar(dst + 4 * i, count - i, value);
}

namespace {

inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Weights 0..256 of four cells: full ones (as all-ones lanes) take `full`, partial ones their
// coverage times s >> 8 (s = 256: the coverage), those below 0 take 0.
inline __m128i CellWeights(__m128i c, __m128i fullMask, __m128i full, __m128i s) {
    __m128i covered = _mm_and_si128(c, _mm_cmpgt_epi32(c, _mm_setzero_si128()));
    // Partial cells are below 256 and s at most 256: the product fits the low 16 bits.
    __m128i partial = _mm_srli_epi32(_mm_mullo_epi16(covered, s), 8);
    return Select(fullMask, full, partial);
}

void PaintCellsSse2(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t s, bool opaque,
                    int32_t& x, int32_t end) {
    uint32_t value;
    std::memcpy(&value, src, 4);
    const __m128i packed = _mm_set1_epi32(static_cast<int32_t>(value));
    const __m128i srcLanes = _mm_unpacklo_epi8(packed, _mm_setzero_si128());
    const __m128i alphaMask = _mm_set1_epi64x(static_cast<int64_t>(uint64_t{0xFFFF} << 48));
    const __m128i sv = _mm_set1_epi32(s);
    for (; x + 4 <= end; x += 4) {
        __m128i* cells = reinterpret_cast<__m128i*>(cov + x);
        __m128i* pixels = reinterpret_cast<__m128i*>(px + 4 * x);
        __m128i c = _mm_loadu_si128(cells);
        _mm_storeu_si128(cells, _mm_setzero_si128());
        __m128i fullMask = _mm_or_si128(_mm_cmpeq_epi32(c, _mm_setzero_si128()),
                                        _mm_cmpgt_epi32(c, _mm_set1_epi32(255)));
        __m128i w = CellWeights(c, fullMask, sv, sv);
        __m128i out = KESTRO_BlendFour(_mm_loadu_si128(pixels), w, srcLanes, alphaMask);
        if (opaque) out = Select(fullMask, packed, out);
        _mm_storeu_si128(pixels, out);
    }
}

} // namespace

void KESTRO_SettleCellsSSE2(int32_t* cov, int32_t* edges, int32_t x, int32_t end) {
    const __m128i zero = _mm_setzero_si128();
    __m128i carry = zero;
    for (; x + 4 <= end; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(edges + x);
        __m128i v = _mm_loadu_si128(at);
        _mm_storeu_si128(at, zero);
        v = _mm_add_epi32(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi32(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi32(v, carry);
        carry = _mm_shuffle_epi32(v, 0xff);
        __m128i* cells = reinterpret_cast<__m128i*>(cov + x);
        __m128i c = _mm_add_epi32(_mm_loadu_si128(cells), v);
        _mm_storeu_si128(cells, _mm_or_si128(c, _mm_cmpeq_epi32(c, zero)));
    }
    SettleOneByOne(cov, edges, x, end, _mm_cvtsi128_si32(carry));
}

void KESTRO_PaintCellsOpaqueSSE2(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t x,
                                 int32_t end) {
    PaintCellsSse2(cov, px, src, 256, true, x, end);
    PaintCellsOneByOne(cov, px, src, 256, true, x, end);
}

void KESTRO_PaintCellsAlphaSSE2(int32_t* cov, uint8_t* px, const uint8_t* src, int32_t s, int32_t x,
                                int32_t end) {
    PaintCellsSse2(cov, px, src, s, false, x, end);
    PaintCellsOneByOne(cov, px, src, s, false, x, end);
}

#endif // KESTRO_X86

int32_t KESTRO_TakeFullRun(int32_t* cov, int32_t x, int32_t end) {
    return KESTRO_Simd().takeFullRun(cov, x, end);
}
