// QVX_Graphics: the glyph drawers the text engines call: the blit of a rendered FreeType glyph
// through the pixel callback, and the fill of glyph outlines (and selection boxes) through the
// raster.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <algorithm>

#include "render/bitmap_compose.h"
#include "render/glyph_blend.h"
#include "render/graphics.h"
#include "render/paint.h"
#include "render/raster.h"

FT_Glyph KESTRO_RenderTurnedGlyph(FT_Glyph glyph, const int64_t* transform) {
    if (!glyph || glyph->format != FT_GLYPH_FORMAT_OUTLINE || !transform) return nullptr;
    FT_Glyph work = nullptr;
    if (FT_Glyph_Copy(glyph, &work) != 0) return nullptr;
    // Screen rows run down, FreeType's y runs up: the off-diagonal terms change sign.
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(transform[0]);
    m.xy = static_cast<FT_Fixed>(-transform[2]);
    m.yx = static_cast<FT_Fixed>(-transform[1]);
    m.yy = static_cast<FT_Fixed>(transform[3]);
    FT_Glyph_Transform(work, &m, nullptr);
    if (FT_Glyph_To_Bitmap(&work, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(work);
        return nullptr;
    }
    return work;
}

void QVX_Graphics::BlitFreeTypeGlyph(FT_Glyph glyph, int x, int y, const VX_RECT_INT& clip,
                                     int transformed, const int64_t* transform) {
    if (!glyph) return;
    FT_Glyph work = glyph;
    bool owned = false;
    if (transformed) {
        work = KESTRO_RenderTurnedGlyph(glyph, transform);
        if (!work) return;
        owned = true;
    } else if (glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The conversion hands back a new bitmap glyph and leaves the given one as it was.
        if (FT_Glyph_To_Bitmap(&work, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0) return;
        owned = true;
    } else if (glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        return;
    }
    if (work->format == FT_GLYPH_FORMAT_BITMAP) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(work);
        BlitGlyphBitmap(bg->bitmap, x + bg->left, y - bg->top, clip);
    }
    if (owned) FT_Done_Glyph(work);
}

void QVX_Graphics::BlitGlyphBitmap(const FT_Bitmap& bitmap, int left, int top,
                                   const VX_RECT_INT& clip) {
    if (!pixels || !bitmap.buffer) return;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return;
    // Right and bottom are exclusive; nothing is written outside the surface.
    int64_t clipLeft = std::max(clip.left, 0), clipTop = std::max(clip.top, 0);
    int64_t clipRight = std::min(clip.right, width), clipBottom = std::min(clip.bottom, height);
    int64_t skipCols = std::max<int64_t>(0, clipLeft - left);
    int64_t skipRows = std::max<int64_t>(0, clipTop - top);
    int64_t cols = std::min<int64_t>(bitmap.width, clipRight - left) - skipCols;
    int64_t rows = std::min<int64_t>(bitmap.rows, clipBottom - top) - skipRows;
    if (cols <= 0 || rows <= 0) return;

    const FLASH_COLOR* color = raster->color;
    int32_t r = color ? color->r : 0, g = color ? color->g : 0, b = color ? color->b : 0;
    // A negative pitch stores the rows bottom-up; stepping by the pitch still goes down.
    const uint8_t* firstRow = bitmap.buffer;
    if (bitmap.pitch < 0) firstRow -= static_cast<ptrdiff_t>(bitmap.pitch) * (bitmap.rows - 1);
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    int64_t x0 = left + skipCols;
    const int32_t ga = raster->globalAlpha;
    if (!mono && pixelFunc == KESTRO_PixelBlend && ga >= 0 && ga <= 256) {
        // The plain blend, the common case, takes the whole glyph at once in vector lanes.
        const uint8_t rgb[3] = {static_cast<uint8_t>(std::clamp(r, 0, 255)),
                                static_cast<uint8_t>(std::clamp(g, 0, 255)),
                                static_cast<uint8_t>(std::clamp(b, 0, 255))};
        KESTRO_BlendCoverage(pixels + (top + skipRows) * pitch + x0 * 4, pitch,
                             firstRow + static_cast<ptrdiff_t>(bitmap.pitch) * skipRows + skipCols,
                             1, bitmap.pitch, static_cast<int>(cols), static_cast<int>(rows), rgb,
                             ga);
        return;
    }
    KESTRO_WithComposer(this, [&](auto& comp) {
        for (int64_t j = 0; j < rows; ++j) {
            int64_t y = top + skipRows + j;
            const uint8_t* src = firstRow + static_cast<ptrdiff_t>(bitmap.pitch) * (skipRows + j);
            uint8_t* dst = pixels + y * pitch + x0 * 4;
            QVX_MASKCELL* cell = MaskRow(static_cast<int>(y)) + x0;
            comp.BeginRow(ShadowRow(static_cast<int>(y)) + x0);
            for (int64_t i = 0; i < cols; ++i, dst += 4, ++cell) {
                int64_t k = skipCols + i;
                int32_t a = mono ? ((src[k >> 3] & (0x80 >> (k & 7))) ? 255 : 0) : src[k];
                comp.Put(dst, r, g, b, a, cell);
            }
        }
    });
}

void QVX_Graphics::FillGlyphOutline(const FLASH_PATH* const* polygons, int count,
                                    const FLASH_COLOR& color, const VX_RECT_INT& clip, int masked) {
    if (!polygons || count <= 0 || !pixels) return;
    raster->paintMatrix.Identity();
    FLASH_COLOR paint = color;
    paint.Prepare(raster);
    const FLASH_COLOR* oldColor = raster->color;
    raster->color = &paint;
    raster->spanAlpha = paint.alpha;
    if (masked) {
        raster->spanColumn = KESTRO_SPAN_MASKED;
        raster->spanRoutine = raster->spanTable[KESTRO_SPAN_SOLID][KESTRO_SPAN_MASKED];
    } else {
        raster->spanColumn = KESTRO_SPAN_DRAW;
        raster->spanRoutine =
            raster->spanTable[KESTRO_SPAN_SOLID + (paint.alpha < 255 ? 1 : 0)][KESTRO_SPAN_DRAW];
    }
    // The clip rectangle stands in for the dirty rectangle while the outlines fill.
    QVX_RASTER_TARGET saved = *rasterTarget;
    rasterTarget->dirtyLeft = clip.left;
    rasterTarget->dirtyTop = clip.top;
    rasterTarget->dirtyRight = clip.right;
    rasterTarget->dirtyBottom = clip.bottom;
    raster->FillPaths(polygons, count);
    *rasterTarget = saved;
    raster->color = oldColor;
}
