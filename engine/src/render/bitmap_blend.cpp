// The blend callback over runs of pixels, in 16-bit lanes: SSE2 four pixels at a time, AVX2
// eight where the processor has it (render/simd.h chooses). The scalar table leaves every pixel
// to the caller's own per-pixel blend.
#include "render/bitmap_blend.h"

#include "render/simd.h"
#include "render/simd_target.h"

#if KESTRO_X86
#include <immintrin.h>
#endif

// Blends no pixels and returns 0, so a caller such as Blend::PutRun puts the whole run through its
// own per-pixel loop.
int KESTRO_BlendSourceRunScalar(uint8_t*, const uint8_t*, int, int) {
    return 0;
}

#if KESTRO_X86

namespace {

// Every step of the blend works lane-wise, so one body (bitmap_blend_body.inc) serves both widths:
// V is the vector type and the members the operations on it.
struct Sse2 {
    using V = __m128i;
    // One 16-byte vector holds four 4-byte pixels.
    static constexpr int kPixels = 4;
    static V Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V Set32(int32_t v) { return _mm_set1_epi32(v); }
    static V Set64(int64_t v) { return _mm_set1_epi64x(v); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Add32(V a, V b) { return _mm_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Mulhi16(V a, V b) { return _mm_mulhi_epi16(a, b); }
    static V Eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V Min16(V a, V b) { return _mm_min_epi16(a, b); }
    template <int S> static V Shr32(V a) { return _mm_srli_epi32(a, S); }
    template <int S> static V Shl32(V a) { return _mm_slli_epi32(a, S); }
    template <int S> static V Shl16(V a) { return _mm_slli_epi16(a, S); }
    // Widens the low or high eight bytes to 16-bit lanes by interleaving with zero: the four
    // channels of two pixels each.
    static V Lo8(V a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
    static V Hi8(V a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
    // Each of the low two 32-bit lanes twice: (a0, a0, a1, a1); Hi32 gives (a2, a2, a3, a3).
    static V Lo32(V a) { return _mm_unpacklo_epi32(a, a); }
    static V Hi32(V a) { return _mm_unpackhi_epi32(a, a); }
    // Narrows two vectors of 16-bit lanes to bytes with unsigned saturation (-5 becomes 0, 300
    // becomes 255); Pack(Lo8(x), Hi8(x)) gives x back.
    static V Pack(V a, V b) { return _mm_packus_epi16(a, b); }
    // True when every 32-bit lane, that is every pixel, is zero: then all 16 compare bytes are set
    // and the mask is 0xFFFF.
    static bool AllZero(V a) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF;
    }
    // True only when the top bit of all 16 bytes is set, as after a lane-wise comparison that held
    // everywhere.
    static bool AllSet(V a) { return _mm_movemask_epi8(a) == 0xFFFF; }
    // R, G, B, A pixels as B, G, R, A.
    static V SwapRB(V a) {
        // Bytes 0 and 2 of each pixel are swapped by 16-bit shifts within the 32-bit lane, with G
        // and A kept in place: bytes (10, 20, 30, 40) become (30, 20, 10, 40).
        V rb = _mm_and_si128(a, _mm_set1_epi32(0x00FF00FF));
        return _mm_or_si128(_mm_and_si128(a, _mm_set1_epi32(static_cast<int32_t>(0xFF00FF00))),
                            _mm_or_si128(_mm_srli_epi32(rb, 16), _mm_slli_epi32(rb, 16)));
    }
};

} // namespace

namespace kestro_blend_sse2 {
#include "render/bitmap_blend_body.inc"
} // namespace kestro_blend_sse2

// The shared body instantiated with four-pixel lanes; returns the number of pixels it blended.
int KESTRO_BlendRunSSE2(uint8_t* dst, const uint8_t* src, int n, int ga) {
    return kestro_blend_sse2::BlendRun<Sse2>(dst, src, n, ga);
}

KESTRO_AVX2_BEGIN

namespace {

struct Avx2 {
    using V = __m256i;
    // One 32-byte vector holds eight pixels.
    static constexpr int kPixels = 8;
    static V Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void Store(uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V Set32(int32_t v) { return _mm256_set1_epi32(v); }
    static V Set64(int64_t v) { return _mm256_set1_epi64x(v); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Mulhi16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
    static V Eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V Min16(V a, V b) { return _mm256_min_epi16(a, b); }
    template <int S> static V Shr32(V a) { return _mm256_srli_epi32(a, S); }
    template <int S> static V Shl32(V a) { return _mm256_slli_epi32(a, S); }
    template <int S> static V Shl16(V a) { return _mm256_slli_epi16(a, S); }
    // Unpacks and packs work within each 128-bit half, and undo each other there.
    static V Lo8(V a) { return _mm256_unpacklo_epi8(a, _mm256_setzero_si256()); }
    static V Hi8(V a) { return _mm256_unpackhi_epi8(a, _mm256_setzero_si256()); }
    // Per half: lanes (a0, a0, a1, a1) and (a4, a4, a5, a5), not the low four lanes of the whole
    // vector.
    static V Lo32(V a) { return _mm256_unpacklo_epi32(a, a); }
    static V Hi32(V a) { return _mm256_unpackhi_epi32(a, a); }
    static V Pack(V a, V b) { return _mm256_packus_epi16(a, b); }
    // testz of a with itself is nonzero only when all 256 bits are zero.
    static bool AllZero(V a) { return _mm256_testz_si256(a, a) != 0; }
    // The 32-bit mask read as a signed int is -1 only when all 32 top bits are set.
    static bool AllSet(V a) { return _mm256_movemask_epi8(a) == -1; }
    // The shuffle indexes within each 128-bit half, so the same 16-byte pattern repeats for the
    // upper half; 2, 1, 0, 3 swaps bytes 0 and 2 of each pixel.
    static V SwapRB(V a) {
        return _mm256_shuffle_epi8(a, _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13,
                                                       12, 15, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11,
                                                       14, 13, 12, 15));
    }
};

} // namespace

namespace kestro_blend_avx2 {
#include "render/bitmap_blend_body.inc"
} // namespace kestro_blend_avx2

// The shared body with eight-pixel lanes.
int KESTRO_BlendRunAVX2(uint8_t* dst, const uint8_t* src, int n, int ga) {
    return kestro_blend_avx2::BlendRun<Avx2>(dst, src, n, ga);
}

KESTRO_AVX2_END

#endif // KESTRO_X86

QVX_BLEND_RUN KESTRO_BlendRun() {
    // Read from the SIMD table at each call, so it uses whatever entry render/simd.h holds at that
    // time.
    return KESTRO_Simd().blendSourceRun;
}
