// SSE2 takes four pixels in two registers; AVX2, where the processor has it, in one.
#include "render/glyph_blend.h"

#include <algorithm>
#include <cstring>

#include "render/simd.h"
#include "render/simd_target.h"

#if KESTRO_X86
#include <immintrin.h>
#endif

namespace {

// One pixel, as the vector lanes do it.
void BlendPixel(uint8_t* px, const uint8_t bgr[3], int32_t a, int32_t ga) {
    int32_t product = ga * a;
    int32_t w = product >= 65280 ? 256 : product >> 8;
    if (w == 0) return;
    for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>((w * bgr[i] + (256 - w) * px[i]) >> 8);
    int32_t d = px[3];
    px[3] = static_cast<uint8_t>(std::min(255, w + d - ((w * d + 255) >> 8)));
}

} // namespace

void KESTRO_BlendCoverageScalar(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                                ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                                int32_t ga) {
    const uint8_t bgr[3] = {rgb[2], rgb[1], rgb[0]};
    for (int r = 0; r < rows; ++r, dst += dstPitch, coverage += coveragePitch)
        for (int c = 0; c < cols; ++c) BlendPixel(dst + 4 * c, bgr, coverage[c * step], ga);
}

#if KESTRO_X86

namespace {

// Four coverage values (step bytes apart) in 16-bit lanes, each twice: a0 a0 a1 a1 a2 a2 a3 a3;
// false when all four are 0.
template <int Step> bool LoadCoverage(const uint8_t* coverage, __m128i* out) {
    __m128i a;
    if constexpr (Step == 1) {
        uint32_t four;
        std::memcpy(&four, coverage, 4);
        if (four == 0) return false;
        a = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(four)), _mm_setzero_si128());
    } else {
        // The alpha bytes of four R, G, B, A pixels.
        __m128i v =
            _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage - 3)), 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF) return false;
        a = _mm_packs_epi32(v, v);
    }
    *out = _mm_unpacklo_epi16(a, a);
    return true;
}

template <int Step>
void BlendCoverageRows(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage,
                       ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                       int32_t ga) {
    const uint8_t bgr[3] = {rgb[2], rgb[1], rgb[0]};
    const __m128i zero = _mm_setzero_si128();
    // Two pixels of the colour in 16-bit lanes, B, G, R and an unused alpha.
    const __m128i color = _mm_set_epi16(0, bgr[2], bgr[1], bgr[0], 0, bgr[2], bgr[1], bgr[0]);
    const __m128i vga = _mm_set1_epi16(static_cast<int16_t>(ga));
    const __m128i full = _mm_set1_epi16(static_cast<int16_t>(0xFF00));
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    for (int y = 0; y < rows; ++y, dst += dstPitch, coverage += coveragePitch) {
        int x = 0;
        for (; x + 4 <= cols; x += 4) {
            // No coverage: the pixels stay as they are.
            __m128i a;
            if (!LoadCoverage<Step>(coverage + Step * x, &a)) continue;
            uint8_t* p = dst + 4 * x;
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i out[2];
            for (int half = 0; half < 2; ++half) {
                __m128i cover = half ? _mm_unpackhi_epi32(a, a) : _mm_unpacklo_epi32(a, a);
                __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
                __m128i prod = _mm_mullo_epi16(cover, vga);
                __m128i w = _mm_sub_epi16(_mm_srli_epi16(prod, 8), _mm_cmpeq_epi16(prod, full));
                __m128i col =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(color, w),
                                                 _mm_mullo_epi16(d16, _mm_sub_epi16(c256, w))),
                                   8);
                __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(w, d16), c255), 8);
                __m128i al = _mm_sub_epi16(_mm_add_epi16(w, d16), t);
                out[half] =
                    _mm_or_si128(_mm_andnot_si128(alphaLanes, col), _mm_and_si128(alphaLanes, al));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(out[0], out[1]));
        }
        for (; x < cols; ++x) BlendPixel(dst + 4 * x, bgr, coverage[Step * x], ga);
    }
}

} // namespace

KESTRO_AVX2_BEGIN

namespace {

// The blend of four pixels in the 16-bit lanes of one register, as d + floor((s - d) w / 256)
// in every channel: the colour's for B, G and R, and with 256 standing for the source of alpha,
// which makes it the union w + d - ceil(w d / 256). The product is taken as
// ((s - d) << 6) x (w << 2) >> 16, where both factors fit in signed 16 bits.
struct Avx2Blend {
    __m256i source; // B, G, R and 256 of four pixels, << 6
    __m256i ga;
    // The coverage lanes that reach weight 256: 255 at global alpha 256, none below it.
    __m256i fullCover;

    Avx2Blend(const uint8_t rgb[3], int32_t globalAlpha) {
        auto s = [](int v) { return static_cast<int16_t>(v << 6); };
        const int16_t b = s(rgb[2]), g = s(rgb[1]), r = s(rgb[0]), a = s(256);
        source = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
        ga = _mm256_set1_epi16(static_cast<int16_t>(globalAlpha));
        // Coverage lanes hold the coverage << 8: a low byte of 1 is never one of them.
        fullCover = _mm256_set1_epi16(static_cast<int16_t>(globalAlpha >= 256 ? 0xFF00 : 1));
    }

    // cover: each pixel's coverage << 8 in its four lanes; dst: the four pixels' bytes.
    __m128i Blend(__m256i cover, __m128i dst) const {
        __m256i d = _mm256_cvtepu8_epi16(dst);
        __m256i w =
            _mm256_sub_epi16(_mm256_mulhi_epu16(cover, ga), _mm256_cmpeq_epi16(cover, fullCover));
        __m256i diff = _mm256_sub_epi16(source, _mm256_slli_epi16(d, 6));
        __m256i out = _mm256_add_epi16(d, _mm256_mulhi_epi16(diff, _mm256_slli_epi16(w, 2)));
        return _mm_packus_epi16(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1));
    }
};

// Four coverage values Step bytes apart from the loaded bytes into the high bytes of their
// pixels' lanes (alpha bytes are the last of their pixels: loads start at a pixel's first byte).
template <int Step> __m256i SpreadCoverage(__m128i raw) {
    constexpr int8_t last = Step - 1, z = -1;
    constexpr int8_t b0 = last, b1 = Step + last, b2 = 2 * Step + last, b3 = 3 * Step + last;
    const __m256i spread = _mm256_setr_epi8(z, b0, z, b0, z, b0, z, b0, z, b1, z, b1, z, b1, z, b1,
                                            z, b2, z, b2, z, b2, z, b2, z, b3, z, b3, z, b3, z, b3);
    return _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(raw), spread);
}

// The first n (1..3) pixels of four: the lanes of the masked loads and stores.
__m128i TailMask(int n) {
    return _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3));
}

// As BlendCoverageRows; a row's last one to three pixels go through masked loads and stores, which
// touch nothing past the row.
template <int Step>
void BlendCoverageRowsAvx2(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage,
                           ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                           int32_t ga) {
    const Avx2Blend blend(rgb, ga);
    constexpr int last = Step - 1;
    const int tail = cols & 3;
    const __m128i mask = TailMask(tail);
    for (int y = 0; y < rows; ++y, dst += dstPitch, coverage += coveragePitch) {
        int x = 0;
        for (; x + 4 <= cols; x += 4) {
            __m128i raw;
            if constexpr (Step == 1) {
                uint32_t four;
                std::memcpy(&four, coverage + x, 4);
                raw = _mm_cvtsi32_si128(static_cast<int32_t>(four));
            } else {
                raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + Step * x - last));
            }
            __m256i cover = SpreadCoverage<Step>(raw);
            // No coverage: the pixels stay as they are.
            if (_mm256_testz_si256(cover, cover)) continue;
            auto* p = reinterpret_cast<__m128i*>(dst + 4 * x);
            _mm_storeu_si128(p, blend.Blend(cover, _mm_loadu_si128(p)));
        }
        if (tail == 0) continue;
        __m128i raw;
        if constexpr (Step == 1) {
            const uint8_t* c = coverage + x;
            int bytes = c[0];
            if (tail > 1) bytes |= c[1] << 8;
            if (tail > 2) bytes |= c[2] << 16;
            raw = _mm_cvtsi32_si128(bytes);
        } else {
            raw =
                _mm_maskload_epi32(reinterpret_cast<const int*>(coverage + Step * x - last), mask);
        }
        __m256i cover = SpreadCoverage<Step>(raw);
        if (_mm256_testz_si256(cover, cover)) continue;
        auto* p = reinterpret_cast<int*>(dst + 4 * x);
        _mm_maskstore_epi32(p, mask, blend.Blend(cover, _mm_maskload_epi32(p, mask)));
    }
}

} // namespace

void KESTRO_BlendCoverageAVX2(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                              ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                              int32_t ga) {
    if (step == 4)
        BlendCoverageRowsAvx2<4>(dst, dstPitch, coverage, coveragePitch, cols, rows, rgb, ga);
    else
        BlendCoverageRowsAvx2<1>(dst, dstPitch, coverage, coveragePitch, cols, rows, rgb, ga);
}

KESTRO_AVX2_END

void KESTRO_BlendCoverageSSE2(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                              ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                              int32_t ga) {
    if (step == 4)
        BlendCoverageRows<4>(dst, dstPitch, coverage, coveragePitch, cols, rows, rgb, ga);
    else
        BlendCoverageRows<1>(dst, dstPitch, coverage, coveragePitch, cols, rows, rgb, ga);
}

#endif // KESTRO_X86

void KESTRO_BlendCoverage(uint8_t* dst, ptrdiff_t dstPitch, const uint8_t* coverage, int step,
                          ptrdiff_t coveragePitch, int cols, int rows, const uint8_t rgb[3],
                          int32_t ga) {
    KESTRO_Simd().blendCoverage(dst, dstPitch, coverage, step, coveragePitch, cols, rows, rgb, ga);
}
