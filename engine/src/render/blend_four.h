// Four pixels blended in SSE2 lanes, each with its own weight, exactly as the per-pixel rules of
// span_simd.h blend one. Shared by the pair-edge painter and the SSE2 cell painters.
#pragma once

#include "render/simd_target.h"

#if KESTRO_X86
#include <emmintrin.h>

// pixels: four 32-bit pixels; w: their weights 0..256 in 32-bit lanes; src: the source colour in
// 16-bit lanes; alphaMask: all ones in the alpha's 16-bit lane of each pixel.
inline __m128i KESTRO_BlendFour(__m128i pixels, __m128i w, __m128i src, __m128i alphaMask) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i both = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    auto lanes = [&](__m128i d, __m128i wl) {
        __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), wl);
        __m128i colour =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, wl), _mm_mullo_epi16(d, inverse)), 8);
        __m128i t = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, wl), _mm_set1_epi16(255)), 8);
        __m128i alpha = _mm_min_epi16(_mm_sub_epi16(_mm_add_epi16(wl, d), t), _mm_set1_epi16(255));
        return _mm_or_si128(_mm_andnot_si128(alphaMask, colour), _mm_and_si128(alphaMask, alpha));
    };
    __m128i lo = lanes(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(both, both));
    __m128i hi = lanes(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(both, both));
    return _mm_packus_epi16(lo, hi);
}
#endif
