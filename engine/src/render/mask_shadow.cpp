// QVX_Graphics: soft clip masks and shadows.
//
// A mask entry writes coverage into the mask cells under its id; masked drawing then paints only
// cells whose id is at least the threshold, weighted by their alpha. A shadow pass accumulates
// the shadowed content's coverage into the shadow cells under the current layer; the shadow
// command blurs that layer with a tent filter and composites it in the shadow colour.
#include <algorithm>

#include "render/bitmap_compose.h"
#include "render/drawlist.h"
#include "render/flash_path.h"
#include "render/graphics.h"
#include "render/paint.h"
#include "render/raster.h"

namespace {

// 16.16 to 24.8 on whole pixels; far-away points are held where the raster can still take them.
int32_t WholePixel24_8(int64_t v) {
    int64_t p = (v >> 8) & ~int64_t{255};
    return static_cast<int32_t>(std::clamp<int64_t>(p, -(int64_t{1} << 30), int64_t{1} << 30));
}

} // namespace

void QVX_Graphics::FillMaskPolygon(QVX_DRAWITEM* e) {
    const VX_POINT_FIXED* points = e->corners;
    int count = 4;
    if (e->kind == QVX_DRAWKIND_SHAPE) {
        auto* shape = static_cast<QVX_DRAWSHAPE*>(e);
        points = shape->points;
        count = shape->pointCount;
    }
    // Fewer than three points enclose nothing.
    if (!points || count < 3 || !pixels) return;
    int left = std::max(e->bound.left, dirtyLeft), right = std::min(e->bound.right, dirtyRight);
    int top = std::max(e->bound.top, dirtyTop), bottom = std::min(e->bound.bottom, dirtyBottom);
    if (right <= left || bottom <= top) return;

    // One closed path of lines through the points.
    static FLASH_PATH path;
    path.transformed.resize(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const VX_POINT_FIXED& p = points[i % count];
        FLASH_PATHPOINT& q = path.transformed[i];
        q.x = WholePixel24_8(p.x);
        q.y = WholePixel24_8(p.y);
        q.flag = 1;
    }
    static FLASH_COLOR white;
    white.r = white.g = white.b = white.alpha = 255;
    white.Prepare(raster);
    const FLASH_COLOR* oldColor = raster->color;
    raster->color = &white;
    raster->paintMatrix.Identity();
    raster->spanAlpha = 256;
    raster->spanColumn = e->clip ? KESTRO_SPAN_MASK_NESTED : KESTRO_SPAN_MASK_WRITE;
    raster->spanRoutine = raster->spanTable[KESTRO_SPAN_SOLID][raster->spanColumn];

    // The mask's bound stands in for the dirty rectangle while it fills.
    QVX_RASTER_TARGET saved = *rasterTarget;
    rasterTarget->dirtyLeft = left;
    rasterTarget->dirtyRight = right;
    rasterTarget->dirtyTop = top;
    rasterTarget->dirtyBottom = bottom;
    const FLASH_PATH* paths[1] = {&path};
    raster->FillPaths(paths, 1);
    *rasterTarget = saved;
    raster->color = oldColor;
}

void QVX_Graphics::DrawShadow(const VX_RECT_INT& bounds, int radius) {
    if (bounds.right <= bounds.left || radius < 1 || radius > 5 || !pixels) return;
    // Shadow bounds come clipped to the dirty area; the surface limits what may be touched.
    const int left = std::max(bounds.left, 0), right = std::min(bounds.right, width);
    const int top = std::max(bounds.top, 0), bottom = std::min(bounds.bottom, height);
    if (right <= left || bottom <= top) return;
    const int n = radius + 1;
    const int16_t* average = averaging[n - 1];
    const int16_t layer = static_cast<int16_t>(shadowLayerId);
    const int cols = right - left;
    auto H = [&](int y) { return blur + static_cast<size_t>(y) * width; };

    // Tent weights n - |k| over k = -r..r: each step adds the samples entering on the right
    // half and takes off those of the left half, so the cost does not depend on the radius.
    for (int y = top; y < bottom; ++y) {
        const QVX_SHADOWCELL* row = ShadowRow(y);
        auto S = [&](int c) -> int32_t {
            const QVX_SHADOWCELL& cell = row[std::clamp(c, left, right - 1)];
            return cell.layer == layer ? cell.alpha : 0;
        };
        int32_t sum = 0, leftHalf = 0, rightHalf = 0;
        for (int k = -radius; k <= radius; ++k) sum += (n - std::abs(k)) * S(left + k);
        for (int j = left - radius; j <= left; ++j) leftHalf += S(j);
        for (int j = left + 1; j <= left + 1 + radius; ++j) rightHalf += S(j);
        int32_t* out = H(y);
        for (int x = left; x < right; ++x) {
            out[x] = average[sum];
            sum += rightHalf - leftHalf;
            leftHalf += S(x + 1) - S(x - radius);
            rightHalf += S(x + 2 + radius) - S(x + 1);
        }
    }

    // The vertical pass runs down all columns at once.
    blurColumns.resize(static_cast<size_t>(cols) * 3);
    int32_t* sum = blurColumns.data();
    int32_t* leftHalf = sum + cols;
    int32_t* rightHalf = leftHalf + cols;
    auto rowAt = [&](int y) { return H(std::clamp(y, top, bottom - 1)) + left; };
    std::fill(blurColumns.begin(), blurColumns.end(), 0);
    for (int k = -radius; k <= radius; ++k) {
        const int32_t* h = rowAt(top + k);
        for (int i = 0; i < cols; ++i) sum[i] += (n - std::abs(k)) * h[i];
    }
    for (int j = top - radius; j <= top; ++j) {
        const int32_t* h = rowAt(j);
        for (int i = 0; i < cols; ++i) leftHalf[i] += h[i];
    }
    for (int j = top + 1; j <= top + 1 + radius; ++j) {
        const int32_t* h = rowAt(j);
        for (int i = 0; i < cols; ++i) rightHalf[i] += h[i];
    }

    const int32_t r = shadowColor[0], g = shadowColor[1], b = shadowColor[2];
    const int32_t a = shadowColor[3];
    KESTRO_WithComposer(this, [&](auto& comp) {
        for (int y = top; y < bottom; ++y) {
            uint8_t* px = pixels + static_cast<size_t>(y) * pitch + static_cast<size_t>(left) * 4;
            QVX_MASKCELL* cell = MaskRow(y) + left;
            comp.BeginRow(ShadowRow(y) + left);
            for (int i = 0; i < cols; ++i, px += 4, ++cell) {
                int32_t v = average[sum[i]];
                if (v != 0)
                    comp.Put(px, r, g, b, (a * v) >> 8, cell);
                else
                    comp.Skip();
            }
            const int32_t* enter = rowAt(y + 1);
            const int32_t* leave = rowAt(y - radius);
            const int32_t* enterRight = rowAt(y + 2 + radius);
            for (int i = 0; i < cols; ++i) {
                sum[i] += rightHalf[i] - leftHalf[i];
                leftHalf[i] += enter[i] - leave[i];
                rightHalf[i] += enterRight[i] - enter[i];
            }
        }
    });
}
