// Inline forms of the pixel callbacks (render/span.h) for the bitmap, glyph and shadow drawers.
//
// The device draws every pixel through its current pixel callback. Calling through the pointer
// per pixel costs more than the work itself, so the drawers pick one of these composers once per
// bitmap, row or shadow and run a loop specialised for it. Each composer gives exactly the
// result of its callback; a callback the drawers do not know is called through its pointer.
//
// A composer takes pixels of one row left to right: BeginRow, then Put (one colour into one
// pixel) or Skip (the pixel is passed over) for each, or PutRun for a run of R, G, B, A source
// pixels. Only the shadow composer reads the shadow cursor; it moves on by one cell per pixel,
// drawn or skipped.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/bitmap_blend.h"
#include "render/glyph_blend.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/span.h"

namespace kestro_compose {

inline int32_t Clamp255(int32_t v) {
    return std::clamp(v, 0, 255);
}

// Alpha union of weight w (0..256) with alpha d.
inline int32_t Union(int32_t w, int32_t d) {
    d = Clamp255(d);
    return std::min(255, w + d - ((w * d + 255) >> 8));
}

// Blend of the colour into the B, G, R, A pixel with weight w, alpha by union.
inline void BlendColor(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t w) {
    w = std::clamp(w, 0, 256);
    const int32_t src[3] = {Clamp255(b), Clamp255(g), Clamp255(r)};
    for (int i = 0; i < 3; ++i)
        px[i] = static_cast<uint8_t>((w * (src[i] - px[i]) + 256 * px[i]) >> 8);
    px[3] = static_cast<uint8_t>(Union(w, px[3]));
}

struct RowBase {
    void BeginRow(QVX_SHADOWCELL*) {}
    void Skip() {}
};

// KESTRO_PixelBlend.
struct Blend : RowBase {
    int32_t ga;
    explicit Blend(const QVX_Raster* r) : ga(r->globalAlpha) {}
    void Put(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t a, QVX_MASKCELL*) const {
        int64_t w = int64_t{ga} * a;
        if (w >= 65280) {
            px[0] = static_cast<uint8_t>(b);
            px[1] = static_cast<uint8_t>(g);
            px[2] = static_cast<uint8_t>(r);
            px[3] = 255;
        } else if (w >= 256) {
            BlendColor(px, r, g, b, static_cast<int32_t>(w >> 8));
        }
    }
    void PutRun(uint8_t* dst, const uint8_t* src, QVX_MASKCELL* cells, int n) const;
};

// KESTRO_PixelMasked.
struct Masked : RowBase {
    int32_t ga, threshold;
    explicit Masked(const QVX_Raster* r) : ga(r->globalAlpha), threshold(r->maskThreshold) {}
    void Put(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t a, QVX_MASKCELL* cell) const {
        if (cell->id < threshold) return;
        int64_t w = (int64_t{cell->alpha} * ((int64_t{ga} * a) >> 8)) >> 8;
        BlendColor(px, r, g, b, static_cast<int32_t>(std::clamp<int64_t>(w, 0, 256)));
    }
};

// The colour through the raster's transform, channels clamped.
struct Transformed {
    int32_t r, g, b, a;
    Transformed(const FLASH_CXFORM& cx, int32_t cr, int32_t cg, int32_t cb, int32_t ca)
        : r(Clamp255(cx.addR + ((cx.multR * cr) >> 8))),
          g(Clamp255(cx.addG + ((cx.multG * cg) >> 8))),
          b(Clamp255(cx.addB + ((cx.multB * cb) >> 8))),
          a(Clamp255(cx.addA + ((cx.multA * ca) >> 8))) {}
};

// A transform that turns every pixel into one colour with alpha multiplier x alpha >> 8: the
// colour transform callback then blends as the plain blend does with that global alpha.
inline bool IsTint(const FLASH_CXFORM& cx) {
    auto byte = [](int v) { return v >= 0 && v <= 255; };
    return cx.multR == 0 && cx.multG == 0 && cx.multB == 0 && cx.addA == 0 && byte(cx.multA) &&
           byte(cx.addR) && byte(cx.addG) && byte(cx.addB);
}

// KESTRO_PixelCxform.
struct Cxform : RowBase {
    FLASH_CXFORM cx;
    bool tint;
    explicit Cxform(const QVX_Raster* r) : cx(r->cxform), tint(IsTint(cx)) {}
    void Put(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t a, QVX_MASKCELL*) const {
        Transformed t(cx, r, g, b, a);
        BlendColor(px, t.r, t.g, t.b, t.a);
    }
    void PutRun(uint8_t* dst, const uint8_t* src, QVX_MASKCELL* cells, int n) const;
};

// KESTRO_PixelCxformMasked.
struct CxformMasked : RowBase {
    FLASH_CXFORM cx;
    int32_t threshold;
    explicit CxformMasked(const QVX_Raster* r) : cx(r->cxform), threshold(r->maskThreshold) {}
    void Put(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t a, QVX_MASKCELL* cell) const {
        if (cell->id < threshold) return;
        Transformed t(cx, r, g, b, a);
        BlendColor(px, t.r, t.g, t.b, (t.a * cell->alpha) >> 8);
    }
};

// KESTRO_PixelMaskWrite.
struct MaskWrite : RowBase {
    FLASH_CXFORM cx;
    int32_t maskId;
    explicit MaskWrite(const QVX_Raster* r) : cx(r->cxform), maskId(r->maskId) {}
    void Put(uint8_t*, int32_t, int32_t, int32_t, int32_t a, QVX_MASKCELL* cell) const {
        int32_t v = Clamp255(cx.addA + ((cx.multA * a) >> 8));
        if (v > 0) {
            cell->alpha = static_cast<int16_t>(v);
            cell->id = static_cast<int16_t>(maskId);
        }
    }
};

// KESTRO_PixelMaskWriteNested.
struct MaskWriteNested : RowBase {
    FLASH_CXFORM cx;
    int32_t maskId, threshold;
    explicit MaskWriteNested(const QVX_Raster* r)
        : cx(r->cxform), maskId(r->maskId), threshold(r->maskThreshold) {}
    void Put(uint8_t*, int32_t, int32_t, int32_t, int32_t a, QVX_MASKCELL* cell) const {
        if (cell->id < threshold) return;
        int64_t v = int64_t{cx.addA + ((cx.multA * a) >> 8)} * cell->alpha;
        v = v < 65536 ? v >> 8 : 255;
        if (v > 0) {
            cell->alpha = static_cast<int16_t>(v);
            cell->id = static_cast<int16_t>(maskId);
        }
    }
};

// KESTRO_PixelShadowAccumulate, with its own cursor.
struct Shadow {
    int32_t ga, layer;
    QVX_SHADOWCELL* cursor = nullptr;
    explicit Shadow(const QVX_Raster* r) : ga(r->globalAlpha), layer(r->shadowLayer) {}
    void BeginRow(QVX_SHADOWCELL* first) { cursor = first; }
    void Skip() { ++cursor; }
    void Put(uint8_t*, int32_t, int32_t, int32_t, int32_t a, QVX_MASKCELL*) {
        QVX_SHADOWCELL* cell = cursor++;
        int64_t w = int64_t{ga} * a;
        if (w < 256) return;
        int32_t c = static_cast<int32_t>(std::min<int64_t>(w >> 8, 255));
        if (cell->layer == layer) {
            cell->alpha = static_cast<int16_t>(Union(c, cell->alpha));
        } else {
            cell->layer = static_cast<int16_t>(layer);
            cell->alpha = static_cast<int16_t>(c);
        }
    }
    ~Shadow() {
        if (cursor) KESTRO_SetShadowCursor(cursor);
    }
};

// Any other callback, called through its pointer with the module-wide shadow cursor.
struct Generic {
    QVX_PIXEL_FUNC fn;
    explicit Generic(QVX_PIXEL_FUNC f) : fn(f) {}
    void BeginRow(QVX_SHADOWCELL* first) { KESTRO_SetShadowCursor(first); }
    void Skip() { KESTRO_SetShadowCursor(g_kestroShadowCursor + 1); }
    void Put(uint8_t* px, int32_t r, int32_t g, int32_t b, int32_t a, QVX_MASKCELL* cell) const {
        QVX_PIXEL_COLOR c{r, g, b, a};
        if (fn) fn(px, c, cell);
    }
};

// A run of R, G, B, A source pixels into B, G, R, A pixels and their mask cells.
template <class C>
inline void PutRun(C& comp, uint8_t* dst, const uint8_t* src, QVX_MASKCELL* cells, int n) {
    if constexpr (requires { comp.PutRun(dst, src, cells, n); }) {
        comp.PutRun(dst, src, cells, n);
    } else {
        for (int i = 0; i < n; ++i, dst += 4, src += 4, ++cells)
            comp.Put(dst, src[0], src[1], src[2], src[3], cells);
    }
}

inline void Blend::PutRun(uint8_t* dst, const uint8_t* src, QVX_MASKCELL* cells, int n) const {
    int done = ga >= 0 && ga <= 256 ? KESTRO_BlendRun()(dst, src, n, ga) : 0;
    for (int i = done; i < n; ++i)
        Put(dst + 4 * i, src[4 * i], src[4 * i + 1], src[4 * i + 2], src[4 * i + 3], cells + i);
}

// A tint weighs its colour by the source alpha alone: the run blends as a coverage mask.
inline void Cxform::PutRun(uint8_t* dst, const uint8_t* src, QVX_MASKCELL* cells, int n) const {
    if (tint) {
        const uint8_t rgb[3] = {static_cast<uint8_t>(cx.addR), static_cast<uint8_t>(cx.addG),
                                static_cast<uint8_t>(cx.addB)};
        KESTRO_BlendCoverage(dst, 0, src + 3, 4, 0, n, 1, rgb, cx.multA);
        return;
    }
    for (int i = 0; i < n; ++i)
        Put(dst + 4 * i, src[4 * i], src[4 * i + 1], src[4 * i + 2], src[4 * i + 3], cells + i);
}

} // namespace kestro_compose

// Runs body with the composer for the device's current pixel callback.
template <class Body> inline void KESTRO_WithComposer(QVX_Graphics* device, Body&& body) {
    using namespace kestro_compose;
    const QVX_Raster* r = device->raster;
    QVX_PIXEL_FUNC f = device->pixelFunc;
    if (f == KESTRO_PixelBlend) {
        Blend c(r);
        body(c);
    } else if (f == KESTRO_PixelMasked) {
        Masked c(r);
        body(c);
    } else if (f == KESTRO_PixelCxform) {
        Cxform c(r);
        body(c);
    } else if (f == KESTRO_PixelCxformMasked) {
        CxformMasked c(r);
        body(c);
    } else if (f == KESTRO_PixelMaskWrite) {
        MaskWrite c(r);
        body(c);
    } else if (f == KESTRO_PixelMaskWriteNested) {
        MaskWriteNested c(r);
        body(c);
    } else if (f == KESTRO_PixelShadowAccumulate) {
        Shadow c(r);
        body(c);
    } else {
        Generic c(f);
        body(c);
    }
}
