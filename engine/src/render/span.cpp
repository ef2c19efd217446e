#include "render/span.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/blend_four.h"
#include "render/gradient_fetch.h"
#include "render/simd.h"
#include "render/simd_target.h"
#include "render/span_simd.h"
#include "render/trig_fixed.h"

#if KESTRO_X86
#include <emmintrin.h>
#endif

namespace {

enum Kind { kSolid, kPad, kRepeat, kReflect, kRadial };

int32_t Clamp256(int32_t v) {
    return std::clamp(v, 0, 256);
}

// Union through the table; d comes from a cell and is clamped so a stray value cannot index out.
int32_t Union(const QVX_Raster* r, int32_t w, int32_t d) {
    return r->unionTable[w * 256 + std::clamp(d, 0, 255)];
}

// A blend toward src at one weight w below 256: B, G, R as (w * s + (256 - w) * c) >> 8, and A
// by the union w + d - ((w * d + 255) >> 8), which is w + floor(d * (256 - w) / 256): the same
// formula with 256 for the source's alpha, and below 256. In 16-bit vector lanes every product
// and sum fits, so the lanes are worked out once and each pixel takes a product, a sum and a
// shift.
class UnionBlend {
public:
    UnionBlend(const uint8_t* src, int32_t w) {
#if KESTRO_X86
        uint32_t packed;
        std::memcpy(&packed, src, 4);
        __m128i s =
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(packed)), _mm_setzero_si128());
        s = _mm_insert_epi16(s, 256, 3);
        const __m128i wv = _mm_set1_epi16(static_cast<int16_t>(w));
        weighted = _mm_mullo_epi16(s, wv);
        inverse = _mm_sub_epi16(_mm_set1_epi16(256), wv);
#else
        this->src = src;
        this->w = w;
#endif
    }

    void Apply(uint8_t* px) const {
#if KESTRO_X86
        uint32_t value;
        std::memcpy(&value, px, 4);
        __m128i d =
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(value)), _mm_setzero_si128());
        d = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inverse), weighted), 8);
        value = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(d, d)));
        std::memcpy(px, &value, 4);
#else
        for (int i = 0; i < 3; ++i)
            px[i] = static_cast<uint8_t>((w * src[i] + (256 - w) * px[i]) >> 8);
        int32_t d = px[3];
        px[3] = static_cast<uint8_t>(w + d - ((w * d + 255) >> 8));
#endif
    }

private:
#if KESTRO_X86
    __m128i weighted, inverse;
#else
    const uint8_t* src;
    int32_t w;
#endif
};

// One pixel toward src with weight w (0..256); weight 256 gives src's colour with alpha 255.
inline void Blend(const QVX_Raster*, uint8_t* px, const uint8_t* src, int32_t w) {
    if (w >= 256) {
        std::memcpy(px, src, 3);
        px[3] = 255;
        return;
    }
    UnionBlend(src, w).Apply(px);
}

template <Kind K> KESTRO_FETCH_FUNC FetchRoutine(const KESTRO_SIMD& simd) {
    if constexpr (K == kPad) return simd.fetchPad;
    if constexpr (K == kRepeat) return simd.fetchRepeat;
    if constexpr (K == kReflect) return simd.fetchReflect;
    return simd.fetchRadial;
}

// The gradient position of the span's first pixel x0 on the raster's row and its step; false
// where the mapping gives none.
template <Kind K>
bool SpanCursor(const QVX_Raster* r, int32_t x0, int32_t x1, KESTRO_GRADIENT_CURSOR& cursor) {
    const FLASH_MATRIX& m = r->gradient->mapping;
    int32_t pu = x0 * 256, pv = r->currentY;
    int32_t du = 0, dv = 0;
    bool ok =
        m.TransformPoint(pu, pv) && m.SpanDelta(x0 * 256, (x1 + 1) * 256, r->currentY, du, dv);
    cursor.ramp = r->gradient->packedRamp;
    cursor.squares = r->squares;
    cursor.u = pu;
    cursor.v = pv;
    cursor.du = du;
    cursor.dv = dv;
    if constexpr (K == kRadial) {
        int64_t d = KESTRO_Hypot(pu, pv);
        cursor.index = d >= 0x404000 ? 256 : static_cast<int32_t>(d >> 14);
    }
    return ok;
}

// The colour of each pixel along a span, left to right: the ramp entry at the pixel's gradient
// position. Colours are fetched a group of pixels ahead, or straight into the pixels for runs
// that take them unblended, or read from the span's colours fetched before.
template <Kind K> class Paint {
public:
    Paint(const QVX_Raster* r, int32_t x0, int32_t x1) {
        ok = SpanCursor<K>(r, x0, x1, cursor);
        fetch = FetchRoutine<K>(KESTRO_Simd());
        left = x1 - x0 + 1;
    }
    // The span's colours, left to right, fetched before.
    explicit Paint(const uint8_t* fetched) : colours(fetched) {}
    bool ok = true;

    const uint8_t* Next() {
        if (colours) return colours + 4 * taken++;
        if (at == held) {
            held = std::min(left, kGroup);
            at = 0;
            fetch(cursor, group, held);
            left -= held;
        }
        return group + 4 * at++;
    }

    // The next n pixels' colours stored into px.
    void StoreRun(uint8_t* px, int32_t n) {
        if (colours) {
            std::memcpy(px, colours + 4 * taken, static_cast<size_t>(n) * 4);
            taken += n;
            return;
        }
        int32_t k = std::min(n, held - at);
        std::memcpy(px, group + 4 * at, static_cast<size_t>(k) * 4);
        at += k;
        if (k == n) return;
        fetch(cursor, px + 4 * k, n - k);
        left -= n - k;
    }

private:
    static constexpr int32_t kGroup = 64;
    KESTRO_GRADIENT_CURSOR cursor;
    KESTRO_FETCH_FUNC fetch = nullptr;
    int32_t left = 0;         // pixels of the span not yet fetched
    int32_t at = 0, held = 0; // the next colour of the group, and how many it holds
    alignas(32) uint8_t group[4 * kGroup];
    const uint8_t* colours = nullptr; // fetched before: the group is not used
    int32_t taken = 0;                // of those colours
};

// The solid colour at every pixel.
template <> class Paint<kSolid> {
public:
    Paint(const QVX_Raster* r, int32_t, int32_t) : solid(r->color->pixel) {}
    bool ok = true;
    const uint8_t* Next() const { return solid; }

private:
    const uint8_t* solid;
};

// The span's paint: from its colours fetched before where they are given (gradients only).
template <Kind K>
Paint<K> SpanPaint(const QVX_Raster* r, int32_t x0, int32_t x1, const uint8_t* colours) {
    if constexpr (K != kSolid) {
        if (colours) return Paint<K>(colours);
    }
    return Paint<K>(r, x0, x1);
}

bool IsFull(int32_t c) {
    return c == 0 || c >= 256;
}

// Weight for the shadow and mask columns: the span alpha for solids, ramp alpha times span alpha
// for gradients, capped at 255; partial cells scale it by their coverage.
template <Kind K> int32_t LayerWeight(int32_t s, const uint8_t* src, int32_t c) {
    int32_t w = K == kSolid ? s : (src[3] * s) >> 8;
    w = std::min(w, 255);
    if (!IsFull(c)) w = std::min((w * c) >> 8, 255);
    return w;
}

// Solid cells x0..x1 (inclusive) by their coverage, through the vector routines.
template <bool Alpha>
void SolidCells(QVX_Raster* r, const KESTRO_SIMD& simd, int32_t s, int32_t x0, int32_t x1) {
    if (x0 > x1) return;
    if constexpr (Alpha)
        simd.paintCellsAlpha(r->coverage, r->pixelRow, r->color->pixel, s, x0, x1 + 1);
    else
        simd.paintCellsOpaque(r->coverage, r->pixelRow, r->color->pixel, x0, x1 + 1);
}

// Solid fills. The interior the raster reports is painted without reading its cells (they are
// 0 and stay so), which is what the cell routines would do after reading them.
template <bool Alpha> void DrawSolid(QVX_Raster* r, int32_t x0, int32_t x1) {
    const KESTRO_SIMD& simd = KESTRO_Simd();
    const uint8_t* src = r->color->pixel;
    int32_t s = Clamp256(r->spanAlpha);
    int32_t left = std::max(r->interiorLeft, x0), right = std::min(r->interiorRight, x1);
    if (left > right) {
        SolidCells<Alpha>(r, simd, s, x0, x1);
        return;
    }
    SolidCells<Alpha>(r, simd, s, x0, left - 1);
    uint8_t* at = r->pixelRow + 4 * left;
    if constexpr (Alpha) {
        if (s != 0) simd.blendRun(at, src, s, right - left + 1);
    } else {
        uint32_t value;
        std::memcpy(&value, src, 4);
        simd.fillPixels(at, static_cast<size_t>(right - left + 1), value);
    }
    SolidCells<Alpha>(r, simd, s, right + 1, x1);
}

#if KESTRO_X86
// A pair's edge pixels, the left edge's low and high and the right edge's, in one blend. A side
// within one pixel has its high lane at weight 0, which leaves the pixel as it is, and stored
// before its low lane. Cells of pairs are at least 1: full ones are 256 and above.
template <bool Alpha>
void PaintPairEdges(uint8_t* row, const uint8_t* src, int32_t s, const QVX_PAIR_PIXELS& p) {
    uint8_t* const at[4] = {row + 4 * p.leftLow, row + 4 * p.leftHigh, row + 4 * p.rightLow,
                            row + 4 * p.rightHigh};
    uint32_t value[4];
    for (int i = 0; i < 4; ++i) std::memcpy(&value[i], at[i], 4);
    const __m128i cells =
        _mm_setr_epi32(p.leftLowCell, p.leftHigh != p.leftLow ? p.leftHighCell : 0, p.rightLowCell,
                       p.rightHigh != p.rightLow ? p.rightHighCell : 0);
    const __m128i full = _mm_cmpgt_epi32(cells, _mm_set1_epi32(255));
    uint32_t packed;
    std::memcpy(&packed, src, 4);
    const __m128i colour = _mm_set1_epi32(static_cast<int32_t>(packed));
    const __m128i srcLanes = _mm_unpacklo_epi8(colour, _mm_setzero_si128());
    const __m128i alphaMask = _mm_set1_epi64x(static_cast<int64_t>(uint64_t{0xFFFF} << 48));
    const __m128i pixels =
        _mm_setr_epi32(static_cast<int32_t>(value[0]), static_cast<int32_t>(value[1]),
                       static_cast<int32_t>(value[2]), static_cast<int32_t>(value[3]));
    __m128i out;
    if constexpr (Alpha) {
        // Partial cells are below 256 and s at most 256: the product fits the low 16 bits.
        const __m128i sv = _mm_set1_epi32(s);
        const __m128i partial = _mm_srli_epi32(_mm_mullo_epi16(cells, sv), 8);
        const __m128i w = _mm_or_si128(_mm_and_si128(full, sv), _mm_andnot_si128(full, partial));
        out = KESTRO_BlendFour(pixels, w, srcLanes, alphaMask);
    } else {
        out = KESTRO_BlendFour(pixels, cells, srcLanes, alphaMask);
        out = _mm_or_si128(_mm_and_si128(full, colour), _mm_andnot_si128(full, out));
    }
    alignas(16) uint32_t result[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(result), out);
    for (int i : {1, 0, 3, 2}) std::memcpy(at[i], &result[i], 4);
}
#endif

// A whole-row pair of a solid fill, painted as DrawSolid paints its cells: an edge pixel by its
// cell, the interior as a run.
template <bool Alpha> void SolidPair(QVX_Raster* r, const QVX_PAIR_PIXELS& p) {
    const KESTRO_SIMD& simd = KESTRO_Simd();
    const uint8_t* src = r->color->pixel;
    uint8_t* row = r->pixelRow;
    const int32_t s = Clamp256(r->spanAlpha);
#if KESTRO_X86
    PaintPairEdges<Alpha>(row, src, s, p);
#else
    auto cell = [&](int64_t x, int32_t c) {
        uint8_t* px = row + 4 * x;
        if (!IsFull(c))
            Blend(r, px, src, Alpha ? (s * c) >> 8 : c);
        else if constexpr (Alpha)
            Blend(r, px, src, s);
        else
            std::memcpy(px, src, 4);
    };
    cell(p.leftLow, p.leftLowCell);
    if (p.leftHigh != p.leftLow) cell(p.leftHigh, p.leftHighCell);
    cell(p.rightLow, p.rightLowCell);
    if (p.rightHigh != p.rightLow) cell(p.rightHigh, p.rightHighCell);
#endif
    if (int64_t n = p.rightLow - p.leftHigh - 1; n > 0) {
        uint8_t* at = row + 4 * (p.leftHigh + 1);
        if constexpr (Alpha) {
            if (s != 0) simd.blendRun(at, src, s, static_cast<int32_t>(n));
        } else {
            uint32_t value;
            std::memcpy(&value, src, 4);
            simd.fillPixels(at, static_cast<size_t>(n), value);
        }
    }
}

// What a solid span paints on each of its repeated rows, left to right: runs of fully covered
// cells, and partial cells alone with their weight.
struct SolidRun {
    int32_t x = 0;
    int32_t n = 0;
    int32_t weight = -1; // -1: a fully covered run
};

template <bool Alpha>
void PaintSolidRuns(QVX_Raster* r, const KESTRO_SIMD& simd, const SolidRun* runs, int count,
                    int32_t rows) {
    const uint8_t* src = r->color->pixel;
    uint32_t value;
    std::memcpy(&value, src, 4);
    int32_t s = Clamp256(r->spanAlpha);
    const ptrdiff_t pitch = r->target->pitch;
    // Run by run down the rows: the runs share no pixel, and a partial cell's blend is worked
    // out once for its column.
    for (int k = 0; k < count; ++k) {
        const SolidRun& run = runs[k];
        uint8_t* at = r->pixelRow + 4 * run.x + pitch;
        if (run.weight >= 0) {
            const UnionBlend blend(src, run.weight);
            for (int32_t i = 0; i < rows; ++i, at += pitch) blend.Apply(at);
        } else if (!Alpha) {
            simd.fillRows(at, pitch, rows, static_cast<size_t>(run.n), value);
        } else if (s != 0) {
            simd.blendRows(at, pitch, rows, src, s, run.n);
        }
    }
}

// The rows routine of the solid fills: the cells are read once into runs, each painted as
// SolidCells and DrawSolid paint it (a run of full cells gets the packed fill or the blend at the
// span alpha, a partial cell the blend at its weight, an uncovered cell nothing). The runs are
// painted in groups, each over all the rows; every pixel belongs to one run.
template <bool Alpha> void SolidRows(QVX_Raster* r, int32_t x0, int32_t x1, int32_t rows) {
    constexpr int kGroup = 16;
    const KESTRO_SIMD& simd = KESTRO_Simd();
    int32_t s = Clamp256(r->spanAlpha);
    int32_t* cov = r->coverage;
    int32_t left = std::max(r->interiorLeft, x0), right = std::min(r->interiorRight, x1);
    SolidRun runs[kGroup];
    int count = 0;
    auto add = [&](int32_t x, int32_t n, int32_t weight) {
        SolidRun& last = runs[count > 0 ? count - 1 : 0];
        if (weight < 0 && count > 0 && last.weight < 0 && last.x + last.n == x) {
            last.n += n;
            return;
        }
        if (count == kGroup) {
            PaintSolidRuns<Alpha>(r, simd, runs, count, rows);
            count = 0;
        }
        runs[count++] = {x, n, weight};
    };
    for (int32_t x = x0; x <= x1;) {
        if (x == left && left <= right) {
            add(left, right - left + 1, -1); // the interior's cells are 0
            x = right + 1;
            continue;
        }
        int32_t c = cov[x];
        cov[x] = 0;
        if (IsFull(c))
            add(x, 1, -1);
        else if (c > 0)
            add(x, 1, Alpha ? (s * c) >> 8 : c);
        ++x;
    }
    PaintSolidRuns<Alpha>(r, simd, runs, count, rows);
}

// The cells of a span left to right: each cell's coverage is taken (and cleared) along with the
// paint at its pixel; cell(x, src, c) runs where the cell is covered. A run of fully covered
// cells is taken in one pass, and its cells reach cell as 0: callers only ask whether a cell is
// full. Where the paint is undefined the cells are only cleared.
template <Kind K, class Cell>
inline void ForEachCell(QVX_Raster* r, int32_t x0, int32_t x1, const Cell& cell,
                        const uint8_t* colours = nullptr) {
    Paint<K> paint = SpanPaint<K>(r, x0, x1, colours);
    int32_t* cov = r->coverage;
    if (!paint.ok) {
        for (int32_t x = x0; x <= x1; ++x) cov[x] = 0;
        return;
    }
    int32_t x = x0;
    while (x <= x1) {
        int32_t c = cov[x];
        if (IsFull(c)) {
            for (int32_t end = KESTRO_TakeFullRun(cov, x, x1 + 1); x < end; ++x)
                cell(x, paint.Next(), 0);
            continue;
        }
        cov[x] = 0;
        const uint8_t* src = paint.Next();
        if (c >= 0) cell(x, src, c);
        ++x;
    }
}

// Cells x0..x1 of a gradient whose ramp is opaque: runs of fully covered cells take the ramp's
// packed entries, partial cells blend as in DrawSpan.
template <Kind K> void OpaqueCells(QVX_Raster* r, Paint<K>& paint, int32_t x0, int32_t x1) {
    int32_t* cov = r->coverage;
    uint8_t* row = r->pixelRow;
    int32_t x = x0;
    while (x <= x1) {
        int32_t c = cov[x];
        if (IsFull(c)) {
            int32_t end = KESTRO_TakeFullRun(cov, x, x1 + 1);
            paint.StoreRun(row + 4 * x, end - x);
            x = end;
            continue;
        }
        cov[x] = 0;
        const uint8_t* src = paint.Next();
        if (c > 0) Blend(r, row + 4 * x, src, (src[3] * c) >> 8);
        ++x;
    }
}

// Gradients whose ramp is opaque, drawn without the span alpha. The interior the raster reports
// takes its colours without its cells being read, as DrawSolid paints it.
template <Kind K> void DrawOpaque(QVX_Raster* r, int32_t x0, int32_t x1, const uint8_t* colours) {
    Paint<K> paint = SpanPaint<K>(r, x0, x1, colours);
    if (!paint.ok) {
        for (int32_t x = x0; x <= x1; ++x) r->coverage[x] = 0;
        return;
    }
    int32_t left = std::max(r->interiorLeft, x0), right = std::min(r->interiorRight, x1);
    if (left > right) {
        OpaqueCells<K>(r, paint, x0, x1);
        return;
    }
    OpaqueCells<K>(r, paint, x0, left - 1);
    paint.StoreRun(r->pixelRow + 4 * left, right - left + 1);
    OpaqueCells<K>(r, paint, right + 1, x1);
}

// A gradient span, from its colours fetched before where they are given.
template <Kind K, bool Alpha>
void GradientSpan(QVX_Raster* r, int32_t x0, int32_t x1, const uint8_t* colours) {
    if constexpr (!Alpha) {
        if (r->gradient->opaqueRamp) {
            DrawOpaque<K>(r, x0, x1, colours);
            return;
        }
    }
    int32_t s = Clamp256(r->spanAlpha);
    uint8_t* row = r->pixelRow;
    ForEachCell<K>(
        r, x0, x1,
        [&](int32_t x, const uint8_t* src, int32_t c) {
            uint8_t* px = row + x * 4;
            bool full = IsFull(c);
            if constexpr (!Alpha) {
                int32_t g = src[3];
                if (full && g >= 255)
                    std::memcpy(px, src, 4);
                else
                    Blend(r, px, src, full ? g : (g * c) >> 8);
            } else {
                int32_t l = (src[3] * s) >> 8;
                Blend(r, px, src, full ? l : (l * c) >> 8);
            }
        },
        colours);
}

template <Kind K, bool Alpha> void DrawSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    if constexpr (K == kSolid)
        DrawSolid<Alpha>(r, x0, x1);
    else
        GradientSpan<K, Alpha>(r, x0, x1, nullptr);
}

// The rows routine of the linear gradients: each row is painted as DrawSpan paints it, from the
// row's colours fetched at once; a row whose cursor starts and steps as the last fetched one did
// (a gradient that does not change down the rows) takes those colours again, as a linear fetch
// reads nothing else.
template <Kind K, bool Alpha> void LinearRows(QVX_Raster* r, int32_t x0, int32_t x1, int32_t rows) {
    int32_t* cov = r->coverage;
    const std::vector<int32_t> cells(cov + x0, cov + x1 + 1);
    std::vector<uint8_t> colours(cells.size() * 4);
    const KESTRO_FETCH_FUNC fetch = FetchRoutine<K>(KESTRO_Simd());
    KESTRO_GRADIENT_CURSOR fetched;
    bool haveColours = false;
    const int32_t y = r->currentY;
    uint8_t* const row = r->pixelRow;
    for (int32_t i = 1; i <= rows; ++i) {
        r->currentY = y + 256 * i;
        r->pixelRow = row + r->target->pitch * i;
        std::copy(cells.begin(), cells.end(), cov + x0);
        KESTRO_GRADIENT_CURSOR cursor;
        if (!SpanCursor<K>(r, x0, x1, cursor)) {
            std::fill(cov + x0, cov + x1 + 1, 0);
            continue;
        }
        if (!haveColours || cursor.u != fetched.u || cursor.du != fetched.du) {
            fetched = cursor;
            fetch(cursor, colours.data(), static_cast<int32_t>(cells.size()));
            haveColours = true;
        }
        GradientSpan<K, Alpha>(r, x0, x1, colours.data());
    }
    r->currentY = y;
    r->pixelRow = row;
}

template <Kind K> void ShadowSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    int32_t s = Clamp256(r->spanAlpha);
    QVX_SHADOWCELL* cells = r->shadowRow;
    ForEachCell<K>(r, x0, x1, [&](int32_t x, const uint8_t* src, int32_t c) {
        QVX_SHADOWCELL* cell = cells + x;
        int32_t w = LayerWeight<K>(s, src, c);
        if (cell->layer == r->shadowLayer) {
            cell->alpha = static_cast<int16_t>(Union(r, w, cell->alpha));
        } else {
            cell->layer = static_cast<int16_t>(r->shadowLayer);
            cell->alpha = static_cast<int16_t>(w);
        }
    });
}

template <Kind K> void MaskWriteSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    int32_t s = Clamp256(r->spanAlpha);
    QVX_MASKCELL* cells = r->maskRow;
    ForEachCell<K>(r, x0, x1, [&](int32_t x, const uint8_t* src, int32_t c) {
        QVX_MASKCELL* cell = cells + x;
        int32_t w = LayerWeight<K>(s, src, c);
        cell->id = static_cast<int16_t>(r->maskId);
        cell->alpha = static_cast<int16_t>(Union(r, w, cell->alpha));
    });
}

// A nested mask stays inside the enclosing one: only cells of this mask or of masks at or above
// the threshold change. Solid interiors and the other cells combine the other way round.
template <Kind K> void NestedMaskSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    int32_t s = Clamp256(r->spanAlpha);
    QVX_MASKCELL* cells = r->maskRow;
    ForEachCell<K>(r, x0, x1, [&](int32_t x, const uint8_t* src, int32_t c) {
        QVX_MASKCELL* cell = cells + x;
        bool own = cell->id == r->maskId;
        if (!own && cell->id < r->maskThreshold) return;
        int32_t w = LayerWeight<K>(s, src, c);
        int32_t a = std::clamp<int32_t>(cell->alpha, 0, 255);
        bool unionOwn = K == kSolid && IsFull(c);
        if (own) {
            cell->alpha = static_cast<int16_t>(unionOwn ? Union(r, w, a) : (a * w) >> 8);
        } else {
            cell->id = static_cast<int16_t>(r->maskId);
            cell->alpha = static_cast<int16_t>(unionOwn ? (a * w) >> 8 : Union(r, w, a));
        }
    });
}

template <Kind K> void MaskedSpan(QVX_Raster* r, int32_t x0, int32_t x1) {
    int32_t s = Clamp256(r->spanAlpha);
    uint8_t* row = r->pixelRow;
    QVX_MASKCELL* cells = r->maskRow;
    ForEachCell<K>(r, x0, x1, [&](int32_t x, const uint8_t* src, int32_t c) {
        QVX_MASKCELL* cell = cells + x;
        if (cell->id < r->maskThreshold) return;
        uint8_t* px = row + x * 4;
        bool full = IsFull(c);
        int32_t w0 = K == kSolid ? s : (src[3] * s) >> 8;
        if (!full) w0 = (w0 * c) >> 8;
        int32_t mask = std::clamp<int32_t>(cell->alpha, 0, 255);
        bool packed = K == kSolid ? (full && mask == 255 && s == 256) : (mask == 255 && w0 == 255);
        if (packed)
            std::memcpy(px, src, 4);
        else
            Blend(r, px, src, Clamp256((w0 * mask) >> 8));
    });
}

template <Kind K> void FillRows(QVX_SPAN_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]) {
    constexpr int row = K * 2;
    table[row][KESTRO_SPAN_DRAW] = DrawSpan<K, false>;
    table[row + 1][KESTRO_SPAN_DRAW] = DrawSpan<K, true>;
    for (int r = row; r <= row + 1; ++r) {
        table[r][KESTRO_SPAN_SHADOW] = ShadowSpan<K>;
        table[r][KESTRO_SPAN_MASK_WRITE] = MaskWriteSpan<K>;
        table[r][KESTRO_SPAN_MASK_NESTED] = NestedMaskSpan<K>;
        table[r][KESTRO_SPAN_MASKED] = MaskedSpan<K>;
    }
}

// Pixel callbacks read the current raster.
const QVX_Raster* Current() {
    return g_kestroCurrentRaster;
}

void BlendColor(uint8_t* px, const QVX_PIXEL_COLOR& c, int32_t w) {
    const uint8_t src[3] = {static_cast<uint8_t>(std::clamp(c.b, 0, 255)),
                            static_cast<uint8_t>(std::clamp(c.g, 0, 255)),
                            static_cast<uint8_t>(std::clamp(c.r, 0, 255))};
    w = Clamp256(w);
    for (int i = 0; i < 3; ++i)
        px[i] = static_cast<uint8_t>((w * (src[i] - px[i]) + 256 * px[i]) >> 8);
    px[3] = static_cast<uint8_t>(Union(Current(), w, px[3]));
}

int32_t Clamp255(int32_t v) {
    return std::clamp(v, 0, 255);
}

// The colour through the raster's transform, each channel clamped.
QVX_PIXEL_COLOR Transformed(const QVX_PIXEL_COLOR& c, const FLASH_CXFORM& cx) {
    return {
        Clamp255(cx.addR + ((cx.multR * c.r) >> 8)), Clamp255(cx.addG + ((cx.multG * c.g) >> 8)),
        Clamp255(cx.addB + ((cx.multB * c.b) >> 8)), Clamp255(cx.addA + ((cx.multA * c.a) >> 8))};
}

} // namespace

void KESTRO_FillRowsTable(QVX_ROWS_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]) {
    for (int row = 0; row < KESTRO_SPAN_ROWS; ++row)
        for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column) table[row][column] = nullptr;
    table[KESTRO_SPAN_SOLID][KESTRO_SPAN_DRAW] = SolidRows<false>;
    table[KESTRO_SPAN_SOLID + 1][KESTRO_SPAN_DRAW] = SolidRows<true>;
    table[KESTRO_SPAN_LINEAR_PAD][KESTRO_SPAN_DRAW] = LinearRows<kPad, false>;
    table[KESTRO_SPAN_LINEAR_PAD + 1][KESTRO_SPAN_DRAW] = LinearRows<kPad, true>;
    table[KESTRO_SPAN_LINEAR_REPEAT][KESTRO_SPAN_DRAW] = LinearRows<kRepeat, false>;
    table[KESTRO_SPAN_LINEAR_REPEAT + 1][KESTRO_SPAN_DRAW] = LinearRows<kRepeat, true>;
    table[KESTRO_SPAN_LINEAR_REFLECT][KESTRO_SPAN_DRAW] = LinearRows<kReflect, false>;
    table[KESTRO_SPAN_LINEAR_REFLECT + 1][KESTRO_SPAN_DRAW] = LinearRows<kReflect, true>;
}

void KESTRO_FillPairTable(QVX_PAIR_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]) {
    for (int row = 0; row < KESTRO_SPAN_ROWS; ++row)
        for (int column = 0; column < KESTRO_SPAN_COLUMNS; ++column) table[row][column] = nullptr;
    table[KESTRO_SPAN_SOLID][KESTRO_SPAN_DRAW] = SolidPair<false>;
    table[KESTRO_SPAN_SOLID + 1][KESTRO_SPAN_DRAW] = SolidPair<true>;
}

void KESTRO_FillSpanTable(QVX_SPAN_FUNC table[KESTRO_SPAN_ROWS][KESTRO_SPAN_COLUMNS]) {
    FillRows<kSolid>(table);
    FillRows<kPad>(table);
    FillRows<kRepeat>(table);
    FillRows<kReflect>(table);
    FillRows<kRadial>(table);
}

void KESTRO_PixelBlend(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL*) {
    int64_t w = int64_t{Current()->globalAlpha} * c.a;
    if (w >= 65280) {
        px[0] = static_cast<uint8_t>(c.b);
        px[1] = static_cast<uint8_t>(c.g);
        px[2] = static_cast<uint8_t>(c.r);
        px[3] = 255;
    } else if (w >= 256) {
        BlendColor(px, c, static_cast<int32_t>(w >> 8));
    }
}

void KESTRO_PixelMasked(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL* cell) {
    const QVX_Raster* r = Current();
    if (cell->id < r->maskThreshold) return;
    int64_t w = (int64_t{cell->alpha} * ((int64_t{r->globalAlpha} * c.a) >> 8)) >> 8;
    BlendColor(px, c, static_cast<int32_t>(std::clamp<int64_t>(w, 0, 256)));
}

void KESTRO_PixelCxform(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL*) {
    QVX_PIXEL_COLOR t = Transformed(c, Current()->cxform);
    BlendColor(px, t, t.a);
}

void KESTRO_PixelCxformMasked(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL* cell) {
    const QVX_Raster* r = Current();
    if (cell->id < r->maskThreshold) return;
    QVX_PIXEL_COLOR t = Transformed(c, r->cxform);
    BlendColor(px, t, (t.a * cell->alpha) >> 8);
}

void KESTRO_PixelMaskWrite(uint8_t*, const QVX_PIXEL_COLOR& c, QVX_MASKCELL* cell) {
    const QVX_Raster* r = Current();
    int32_t v = Clamp255(r->cxform.addA + ((r->cxform.multA * c.a) >> 8));
    if (v > 0) {
        cell->alpha = static_cast<int16_t>(v);
        cell->id = static_cast<int16_t>(r->maskId);
    }
}

void KESTRO_PixelMaskWriteNested(uint8_t*, const QVX_PIXEL_COLOR& c, QVX_MASKCELL* cell) {
    const QVX_Raster* r = Current();
    if (cell->id < r->maskThreshold) return;
    int64_t v = int64_t{r->cxform.addA + ((r->cxform.multA * c.a) >> 8)} * cell->alpha;
    v = v < 65536 ? v >> 8 : 255;
    if (v > 0) {
        cell->alpha = static_cast<int16_t>(v);
        cell->id = static_cast<int16_t>(r->maskId);
    }
}

void KESTRO_PixelShadowAccumulate(uint8_t*, const QVX_PIXEL_COLOR& c, QVX_MASKCELL*) {
    const QVX_Raster* r = Current();
    QVX_SHADOWCELL* cell = g_kestroShadowCursor;
    int64_t w = int64_t{r->globalAlpha} * c.a;
    if (w >= 256) {
        int32_t a = static_cast<int32_t>(std::min<int64_t>(w >> 8, 255));
        if (cell->layer == r->shadowLayer) {
            cell->alpha = static_cast<int16_t>(Union(r, a, cell->alpha));
        } else {
            cell->layer = static_cast<int16_t>(r->shadowLayer);
            cell->alpha = static_cast<int16_t>(a);
        }
    }
    g_kestroShadowCursor = cell + 1;
}
