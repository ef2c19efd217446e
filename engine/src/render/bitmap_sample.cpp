// QVX_Graphics: inverse-mapped, bilinearly filtered rows of a bitmap, and the fill of one
// nine-patch piece.
//
// Samples are taken at each pixel's top-left corner. Inside the sampled rectangle the four
// neighbours are filtered; in the one-pixel band around it the neighbours outside contribute
// nothing, so the border fades out; further out nothing is drawn. A sample just past the far
// edge (within 300 / 65536) is pulled back inside, and the pulled position carries on to the
// following pixels.
#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "render/bitmap_compose.h"
#include "render/graphics.h"
#include "render/raster.h"

namespace {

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
    int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

// All four neighbours are pixels of the sampled rectangle: two adjacent pairs.
inline uint32_t SampleInside(const uint8_t* p00, int32_t pitch, int32_t w00, int32_t w10,
                             int32_t w01, int32_t w11) {
    return Filter(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p00)),
                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p00 + pitch)), w00, w10, w01,
                  w11);
}

// Near an edge: (i, j) is the top-left neighbour, relative to the sampled rectangle. Across a
// nine-patch seam the rectangle's edge pixel stands in for its neighbour's; neighbours outside
// the shown part or the picture contribute nothing.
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
    __m128i top = _mm_unpacklo_epi32(Load32(at(ok00, c0, r0)), Load32(at(ok10, c1, r0)));
    __m128i bottom = _mm_unpacklo_epi32(Load32(at(ok01, c0, r1)), Load32(at(ok11, c1, r1)));
    return Filter(top, bottom, ok00 ? w00 : 0, ok10 ? w10 : 0, ok01 ? w01 : 0, ok11 ? w11 : 0);
}

constexpr int kRunPixels = 64;

template <class C>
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
        int64_t iu = u >> 16, iv = v >> 16;
        if (u >= s.w16 && u < s.w16Band) {
            iu = s.wLast;
            u = s.w16Pull;
        }
        if (v >= s.h16 && v < s.h16Band) {
            iv = s.hLast;
            v = s.h16Pull;
        }
        if (iu < -1 || iu > s.w || iv < -1 || iv > s.h) {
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
        int32_t fu = static_cast<int32_t>((u >> 8) & 255),
                fv = static_cast<int32_t>((v >> 8) & 255);
        int32_t w11 = (fu * fv) >> 8, w10 = fu - w11, w01 = fv - w11;
        int32_t w00 = 256 - w10 - w01 - w11;
        uint32_t color;
        if (iu >= il && iu + 1 < ir && iv >= it && iv + 1 < ib)
            color = SampleInside(src.At(static_cast<int32_t>(iu), static_cast<int32_t>(iv)),
                                 src.pitch, w00, w10, w01, w11);
        else
            color = SampleEdge(src, iu, iv, w00, w10, w01, w11, vl, vt, vr, vb);
        if (runCount == 0) runStart = i;
        std::memcpy(run + runCount * 4, &color, 4);
        if (++runCount == kRunPixels) flush();
    }
    flush();
}

} // namespace

void QVX_Graphics::SampleBitmapSpan(int y, int x0, int x1, const QVX_BITMAP_SOURCE& source,
                                    uint8_t* dst, QVX_MASKCELL* cell) {
    if (x1 <= x0 || !source.pixels) return;
    KESTRO_WithComposer(this,
                        [&](auto& comp) { SampleSpan(comp, this, y, x0, x1, source, dst, cell); });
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
