// A device with its own small surface, cleared and ready to run hand-built draw entries, and a
// pixel callback that records what it is handed.
#pragma once

#include <cstdint>
#include <vector>

#include "kestro/matrix.h"
#include "render/drawlist.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/span.h"

struct Canvas {
    QVX_Graphics g;
    int w, h;

    explicit Canvas(int width = 32, int height = 32, int clearR = 0, int clearG = 0, int clearB = 0,
                    int clearA = 0)
        : w(width), h(height) {
        g.CreateSurface(nullptr, w, h, 4, w * 4);
        g.SetAllDirty();
        g.ClipDirtyRect();
        g.ClearRect(clearR, clearG, clearB, clearA);
        g.ResetDrawList();
        KESTRO_SetCurrentRaster(g.raster);
    }

    uint8_t* Px(int x, int y) { return g.pixels + (size_t(y) * w + x) * 4; }
    QVX_MASKCELL& Mask(int x, int y) { return g.MaskRow(y)[x]; }
    QVX_SHADOWCELL& Shadow(int x, int y) { return g.ShadowRow(y)[x]; }
    std::vector<uint8_t> Pixels() const {
        return std::vector<uint8_t>(g.pixels, g.pixels + size_t(w) * h * 4);
    }

    // An item entry for the bitmap placed by m, its whole picture shown, with the frame item's
    // bounds (floor of the extremes, right and bottom one further).
    QVX_DRAWITEM* Item(QVX_Graphics_BMPAItem* bitmap, const QVX_MATRIX_FIXED& m) {
        QVX_DRAWITEM* e = g.NewDrawItem();
        e->Reset();
        e->item = bitmap;
        e->matrix = m;
        e->cxform = FLASH_CXFORM();
        e->source.Set(0, 0, bitmap->width, bitmap->height);
        e->bound = Bounds(m, bitmap->width, bitmap->height);
        g.drawList.push_back(e);
        return e;
    }
    static VX_RECT_INT Bounds(const QVX_MATRIX_FIXED& m, int bw, int bh) {
        int64_t xs[4] = {0, int64_t(bw) << 16, int64_t(bw) << 16, 0};
        int64_t ys[4] = {0, 0, int64_t(bh) << 16, int64_t(bh) << 16};
        int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
        for (int i = 0; i < 4; ++i) {
            m.TransformPoint(xs[i], ys[i]);
            minX = std::min(minX, xs[i]);
            maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]);
            maxY = std::max(maxY, ys[i]);
        }
        return VX_RECT_INT(int(minX >> 16), int(minY >> 16), int((maxX >> 16) + 1),
                           int((maxY >> 16) + 1));
    }
    KESTRO_DRAW_COMMAND* Threshold(int t) {
        g.PushMaskThreshold(t);
        return static_cast<KESTRO_DRAW_COMMAND*>(g.drawList.back());
    }
    void Run() { g.ExecuteDrawList(); }
};

// An R, G, B, A picture whose pixel (x, y) is given by f.
template <class F> inline QVX_Graphics_BMPAItem* MakeBitmap(int w, int h, F f) {
    auto* b = new QVX_Graphics_BMPAItem;
    b->CreatePixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgba = f(x, y);
            uint8_t* p = b->pixels + size_t(y) * b->stride + x * 4;
            p[0] = uint8_t(rgba >> 24);
            p[1] = uint8_t(rgba >> 16);
            p[2] = uint8_t(rgba >> 8);
            p[3] = uint8_t(rgba);
        }
    return b;
}

// Records every colour a drawer hands to the pixel callback, with its pixel position.
struct SpyCall {
    int x, y;
    QVX_PIXEL_COLOR c;
};
inline std::vector<SpyCall> g_spyCalls;
inline const uint8_t* g_spyBase = nullptr;
inline int g_spyPitch = 0;
inline void SpyPixel(uint8_t* px, const QVX_PIXEL_COLOR& c, QVX_MASKCELL*) {
    ptrdiff_t off = px - g_spyBase;
    g_spyCalls.push_back({int((off % g_spyPitch) / 4), int(off / g_spyPitch), c});
}
inline void Spy(Canvas& canvas) {
    g_spyCalls.clear();
    g_spyBase = canvas.g.pixels;
    g_spyPitch = canvas.g.pitch;
    canvas.g.pixelFunc = SpyPixel;
}
