// QVX_Graphics: drawing one alpha bitmap for an item entry: the choice of pixel callback, the
// untransformed blit, and the mapped fill (affine, projective or as nine patches).
#include <algorithm>

#include "base/fixed.h"
#include "kestro/matrix.h"
#include "render/bitmap_compose.h"
#include "render/drawlist.h"
#include "render/gitem_bitmap.h"
#include "render/glyph_blend.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/span.h"

namespace {

// The entry's shown part of the bitmap; an entry without a source point shows it from (0, 0).
QVX_BITMAP_SOURCE SourceOf(const QVX_Graphics_BMPAItem* bitmap, const QVX_DRAWITEM* entry) {
    QVX_BITMAP_SOURCE s;
    s.pixels = bitmap->pixels;
    s.pitch = bitmap->stride;
    s.bitmapW = bitmap->width;
    s.bitmapH = bitmap->height;
    if (entry->source.source) {
        s.x = entry->source.source->x;
        s.y = entry->source.source->y;
    }
    s.w = entry->source.width;
    s.h = entry->source.height;
    return s;
}

// The entry's bound clipped to the dirty rectangle.
VX_RECT_INT DrawArea(const QVX_Graphics* g, const QVX_DRAWITEM* e) {
    return VX_RECT_INT(std::max(e->bound.left, g->dirtyLeft), std::max(e->bound.top, g->dirtyTop),
                       std::min(e->bound.right, g->dirtyRight),
                       std::min(e->bound.bottom, g->dirtyBottom));
}

bool IsPlainPlacement(const QVX_MATRIX_FIXED& mx) {
    const int64_t* m = mx.m;
    if (!mx.is3d) return m[0] == 65536 && m[5] == 65536 && m[1] == 0 && m[4] == 0;
    int64_t eyeZ = FX_FromDouble(KESTRO_Get3DZ() * 65536.0);
    return m[0] == 65536 && m[5] == 65536 && m[10] == 65536 && m[1] == 0 && m[2] == 0 &&
           m[4] == 0 && m[6] == 0 && m[8] == 0 && m[9] == 0 && m[14] == eyeZ;
}

// Where an unscaled blit lands: the screen pixel of its first source pixel, that source pixel,
// and the size; nothing is drawn when the width or height is 0 or less.
struct BlitArea {
    int64_t x, y, srcX, srcY, w, h;
};

// The shown part placed with its top-left at screen pixel (x, y), cut to the area and to the
// picture.
BlitArea ClipBlit(int64_t x, int64_t y, const QVX_BITMAP_SOURCE& source,
                  const QVX_Graphics_BMPAItem* bitmap, const VX_RECT_INT& area) {
    BlitArea a{x, y, source.x, source.y, source.w, source.h};
    // Columns and rows before the area are skipped with their source; the size ends at the
    // area's right and bottom.
    if (a.x < area.left) {
        a.srcX += area.left - a.x;
        a.w -= area.left - a.x;
        a.x = area.left;
    }
    if (a.y < area.top) {
        a.srcY += area.top - a.y;
        a.h -= area.top - a.y;
        a.y = area.top;
    }
    a.w = std::min(a.w, area.right - a.x);
    a.h = std::min(a.h, area.bottom - a.y);
    // Source pixels outside the picture contribute nothing.
    if (a.srcX < 0) {
        a.x -= a.srcX;
        a.w += a.srcX;
        a.srcX = 0;
    }
    if (a.srcY < 0) {
        a.y -= a.srcY;
        a.h += a.srcY;
        a.srcY = 0;
    }
    a.w = std::min(a.w, bitmap->width - a.srcX);
    a.h = std::min(a.h, bitmap->height - a.srcY);
    return a;
}

// The picture's alpha as the weight of the transform's colour (IsTint holds).
void BlendTint(QVX_Graphics* g, const QVX_Graphics_BMPAItem* bitmap, const BlitArea& a,
               const FLASH_CXFORM& cx) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(cx.addR), static_cast<uint8_t>(cx.addG),
                            static_cast<uint8_t>(cx.addB)};
    KESTRO_BlendCoverage(g->pixels + a.y * g->pitch + a.x * 4, g->pitch,
                         bitmap->pixels + a.srcY * bitmap->stride + a.srcX * 4 + 3, 4,
                         bitmap->stride, static_cast<int>(a.w), static_cast<int>(a.h), rgb,
                         cx.multA);
}

} // namespace

bool KESTRO_InFrontOfEye(int64_t z) {
    int64_t ex, ey, ez;
    KESTRO_Get3DLookat(&ex, &ey, &ez);
    return z != 0 && ez != 0 && (z < 0) == (ez < 0);
}

bool KESTRO_ProjectItemPoint(const QVX_MATRIX_FIXED& mx, int64_t x, int64_t y,
                             VX_POINT_FIXED& out) {
    const int64_t* m = mx.m;
    int64_t px = FX_Add(FX_Mul2Shr(m[0], x, m[4], y), m[12]);
    int64_t py = FX_Add(FX_Mul2Shr(m[1], x, m[5], y), m[13]);
    int64_t pz = FX_Add(FX_Mul2Shr(m[2], x, m[6], y), m[14]);
    if (!KESTRO_InFrontOfEye(pz)) return false;
    KESTRO_Project3DTo2D(&px, &py, &pz);
    out.x = px;
    out.y = py;
    return true;
}

void QVX_Graphics::ChooseBitmapPixelFunc(QVX_DRAWITEM* e) {
    raster->cxform = e->cxform;
    const FLASH_CXFORM& cx = e->cxform;
    if (e->effectKind != 0) {
        raster->globalAlpha = cx.multA;
        raster->shadowLayer = shadowLayerId;
        pixelFunc = KESTRO_PixelShadowAccumulate;
        VX_RECT_INT b = e->effectBound;
        shadowBounds.left = std::min(shadowBounds.left, std::max(b.left, dirtyLeft));
        shadowBounds.top = std::min(shadowBounds.top, std::max(b.top, dirtyTop));
        shadowBounds.right = std::max(shadowBounds.right, std::min(b.right, dirtyRight));
        shadowBounds.bottom = std::max(shadowBounds.bottom, std::min(b.bottom, dirtyBottom));
    } else if (e->maskBuilding) {
        raster->maskId = e->maskId;
        pixelFunc = e->clip ? KESTRO_PixelMaskWriteNested : KESTRO_PixelMaskWrite;
    } else if (cx.multR == 256 && cx.multG == 256 && cx.multB == 256 && cx.addR == 0 &&
               cx.addG == 0 && cx.addB == 0 && cx.addA == 0) {
        raster->globalAlpha = cx.multA;
        pixelFunc = e->clip ? KESTRO_PixelMasked : KESTRO_PixelBlend;
    } else {
        pixelFunc = e->clip ? KESTRO_PixelCxformMasked : KESTRO_PixelCxform;
    }
}

void QVX_Graphics::DrawBitmapItem(QVX_Graphics_BMPAItem* bitmap, QVX_DRAWITEM* e,
                                  const FLASH_MATRIX* mapping) {
    if (!bitmap || !bitmap->pixels || !e || !pixels) return;
    const VX_RECT_INT& b = e->bound;
    if (b.right < dirtyLeft || dirtyRight < b.left || b.bottom < dirtyTop || dirtyBottom < b.top)
        return;
    // Every item reports draw mode 0, the only one drawn.
    if (e->cxform.multA == 0 || e->drawMode != 0) return;
    currentClip = e->clip;
    if (!mapping && IsPlainPlacement(e->matrix)) {
        BlitBitmap(bitmap, e);
        return;
    }
    QVX_BITMAP_SOURCE source = SourceOf(bitmap, e);
    if (source.w <= 0 || source.h <= 0) return;
    VX_RECT_INT area = DrawArea(this, e);
    ChooseBitmapPixelFunc(e);
    sampler.pitch = bitmap->stride;

    if (e->useScale9) {
        VX_RECT_INT bounds[9];
        FLASH_MATRIX patches[9];
        int drawable =
            ComputeScale9Patches(e->scale9, bounds, patches, e->matrix, source.w, source.h);
        for (int i = 0; i < 9; ++i) {
            if (!(drawable & (1 << i))) continue;
            FLASH_MATRIX inverse;
            inverse.SetInverse(patches[i]);
            QVX_PATCH_RECT p = QVX_Scale9PatchRect(e->scale9, source.w, source.h, i);
            DrawBitmapPatch(bounds, i, p.x, p.y, p.w, p.h, source, inverse, area);
        }
        return;
    }

    FLASH_MATRIX toScreen;
    if (mapping) {
        toScreen = *mapping;
    } else if (e->matrix.is3d) {
        int64_t w = int64_t{source.w} << 16, h = int64_t{source.h} << 16;
        const int64_t cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
        VX_POINT_FIXED quad[4];
        for (int i = 0; i < 4; ++i)
            if (!KESTRO_ProjectItemPoint(e->matrix, cx[i], cy[i], quad[i])) return;
        toScreen.SetRectToQuad(quad, 0, 0, source.w, source.h);
    } else {
        toScreen.SetFromMatrix(e->matrix);
    }
    sampler.inverse.SetInverse(toScreen);
    sampler.SetSize(source.w, source.h);
    SampleBitmapArea(area, source);
}

void QVX_Graphics::BlitBitmap(QVX_Graphics_BMPAItem* bitmap, QVX_DRAWITEM* e) {
    const int64_t* m = e->matrix.m;
    int64_t x = (e->matrix.is3d ? m[12] : m[8]) >> 16;
    int64_t y = (e->matrix.is3d ? m[13] : m[9]) >> 16;
    BlitArea a = ClipBlit(x, y, SourceOf(bitmap, e), bitmap, DrawArea(this, e));
    if (a.w <= 0 || a.h <= 0) return;

    ChooseBitmapPixelFunc(e);
    if (pixelFunc == KESTRO_PixelCxform && kestro_compose::IsTint(e->cxform)) {
        // One colour weighed by the picture's alpha (the bitmap engine's glyphs): the whole
        // picture at once, in vector lanes.
        BlendTint(this, bitmap, a, e->cxform);
        return;
    }
    KESTRO_WithComposer(this, [&](auto& comp) {
        for (int64_t row = 0; row < a.h; ++row) {
            int64_t dy = a.y + row;
            const uint8_t* src = bitmap->pixels + (a.srcY + row) * bitmap->stride + a.srcX * 4;
            uint8_t* dst = pixels + dy * pitch + a.x * 4;
            comp.BeginRow(ShadowRow(static_cast<int>(dy)) + a.x);
            kestro_compose::PutRun(comp, dst, src, MaskRow(static_cast<int>(dy)) + a.x,
                                   static_cast<int>(a.w));
        }
    });
}

void QVX_Graphics::BlitTint(QVX_Graphics_BMPAItem* bitmap, int64_t x, int64_t y,
                            const VX_RECT_INT& b, const FLASH_CXFORM& cx) {
    // The steps of DrawBitmapItem and BlitBitmap for such an entry, in their order.
    if (!bitmap || !bitmap->pixels || !pixels) return;
    if (b.right < dirtyLeft || dirtyRight < b.left || b.bottom < dirtyTop || dirtyBottom < b.top)
        return;
    if (cx.multA == 0) return;
    currentClip = 0;
    QVX_BITMAP_SOURCE whole;
    whole.w = bitmap->width;
    whole.h = bitmap->height;
    const VX_RECT_INT area(std::max(b.left, dirtyLeft), std::max(b.top, dirtyTop),
                           std::min(b.right, dirtyRight), std::min(b.bottom, dirtyBottom));
    BlitArea a = ClipBlit(x >> 16, y >> 16, whole, bitmap, area);
    if (a.w <= 0 || a.h <= 0) return;
    raster->cxform = cx;
    pixelFunc = KESTRO_PixelCxform;
    BlendTint(this, bitmap, a, cx);
}
