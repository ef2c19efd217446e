// A small surface with mask and shadow buffers bound to a raster, for rasteriser and span tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "render/raster.h"
#include "render/span.h"

struct TestSurface {
    int width, height;
    std::vector<uint8_t> pixels;
    std::vector<QVX_MASKCELL> mask;
    std::vector<QVX_SHADOWCELL> shadow;
    QVX_RASTER_TARGET target;
    QVX_Raster raster;
    FLASH_COLOR color;

    TestSurface(int w, int h)
        : width(w), height(h), pixels(size_t(w) * h * 4), mask(size_t(w) * h),
          shadow(size_t(w) * h) {
        target.pixels = pixels.data();
        target.pitch = w * 4;
        target.width = w;
        target.height = h;
        target.mask = mask.data();
        target.maskPitch = w * 4;
        target.shadow = shadow.data();
        target.shadowPitch = w * 6;
        target.dirtyLeft = 0;
        target.dirtyTop = 0;
        target.dirtyRight = w;
        target.dirtyBottom = h;
        raster.Attach(&target);
        SetColor(255, 255, 255, 255);
    }

    void SetColor(int r, int g, int b, int a) {
        color.r = int16_t(r);
        color.g = int16_t(g);
        color.b = int16_t(b);
        color.alpha = int16_t(a);
        color.Prepare(&raster);
        raster.color = &color;
    }
    void Span(int row, int column) { raster.spanRoutine = raster.spanTable[row][column]; }

    uint8_t* Pixel(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    QVX_MASKCELL& Mask(int x, int y) { return mask[size_t(y) * width + x]; }
    QVX_SHADOWCELL& Shadow(int x, int y) { return shadow[size_t(y) * width + x]; }

    bool CoverageClear() const {
        for (int x = 0; x < width; ++x)
            if (raster.coverage[x] != 0) return false;
        return true;
    }
};

// Paths built from points in pixels (y on quarter pixels); every point starts a line unless it is
// marked as a curve start.
struct TestPath {
    struct P {
        double x, y;
        bool curve = false;
    };
    FLASH_PATH path;
    TestPath(std::initializer_list<P> points) {
        for (const P& p : points)
            path.transformed.push_back(
                {int32_t(p.x * 256), int32_t(p.y * 256) & ~63, p.curve ? 0 : 1, 0});
    }
};

inline void Fill(TestSurface& s, std::initializer_list<const TestPath*> paths) {
    std::vector<const FLASH_PATH*> list;
    for (const TestPath* p : paths) list.push_back(&p->path);
    s.raster.FillPaths(list.data(), int(list.size()));
}
inline void Stroke(TestSurface& s, std::initializer_list<const TestPath*> paths, double width) {
    std::vector<const FLASH_PATH*> list;
    for (const TestPath* p : paths) list.push_back(&p->path);
    s.raster.StrokeLineStyle(list.data(), int(list.size()), int64_t(width * 256));
}

// A span routine that records what the raster hands over: each call, and each cell's coverage.
struct CoverageLog {
    struct Call {
        int row, x0, x1;
    };
    std::vector<Call> calls;
    const TestSurface* surface = nullptr;
    std::vector<int> sum, paints, raw; // per pixel: coverage in 0..256 summed, calls, last value

    static CoverageLog*& Current() {
        static CoverageLog* log = nullptr;
        return log;
    }
    static void Record(QVX_Raster* r, int32_t x0, int32_t x1) {
        CoverageLog* log = Current();
        int row = int((r->pixelRow - log->surface->target.pixels) / log->surface->target.pitch);
        log->calls.push_back({row, x0, x1});
        for (int x = x0; x <= x1; ++x) {
            int c = r->coverage[x];
            r->coverage[x] = 0;
            if (c < 0) continue;
            size_t i = size_t(row) * log->surface->width + x;
            log->sum[i] += (c == 0 || c >= 256) ? 256 : c;
            log->paints[i]++;
            log->raw[i] = c;
        }
    }
    explicit CoverageLog(TestSurface& s)
        : surface(&s), sum(size_t(s.width) * s.height), paints(sum.size()), raw(sum.size()) {
        Current() = this;
        s.raster.spanRoutine = Record;
    }
    ~CoverageLog() { Current() = nullptr; }

    size_t Index(int x, int y) const { return size_t(y) * surface->width + x; }
    // Coverage of a pixel in 0..256 summed over the calls that painted it.
    int At(int x, int y) const { return sum[Index(x, y)]; }
    // The raw cell value of a pixel painted exactly once, else -1.
    int Raw(int x, int y) const { return paints[Index(x, y)] == 1 ? raw[Index(x, y)] : -1; }
    int Paints(int x, int y) const { return paints[Index(x, y)]; }
    int CallsInRow(int row) const {
        int n = 0;
        for (const Call& c : calls) n += c.row == row;
        return n;
    }
};
