// The bitmap engine's side of drawing: each glyph of a face becomes an alpha bitmap item once,
// and every draw places that item through the text frame's matrix and colours it with a colour
// transform, so glyphs take the frame's masks and shadows like any image.
#include <algorithm>
#include <cstddef>

#include "base/fixed.h"
#include "base/geometry.h"
#include "render/bitmap_compose.h"
#include "render/bitmap_sampler.h"
#include "render/drawlist.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "render/raster.h"
#include "render/text_engine.h"

QVX_FTFACE_BMP::~QVX_FTFACE_BMP() {
    if (!bitmaps) return;
    for (int i = 0; i < glyphCount; ++i) {
        if (!bitmaps[i]) continue;
        delete bitmaps[i]->item;
        delete bitmaps[i];
    }
    delete[] bitmaps;
}

void QVX_FTFACE_BMP::AllocGlyphCache() {
    QVX_FTFACE::AllocGlyphCache();
    bitmaps = new VX_GLYPHBITMAP*[glyphCount ? glyphCount : 1]();
}

namespace {

// Coverage into the alpha bytes of a zeroed R,G,B,A picture: gray bytes as they are, mono bits
// (most significant first) as 255 or 0. Other pixel modes leave it transparent.
void CopyCoverage(const FT_Bitmap& bitmap, QVX_Graphics_BMPAItem* item) {
    if (!item->pixels) return;
    int rows = static_cast<int>(bitmap.rows);
    int width = static_cast<int>(bitmap.width);
    // A negative pitch means the rows are stored bottom-up; it still steps one row down.
    const uint8_t* row = bitmap.buffer;
    if (bitmap.pitch < 0) row -= static_cast<ptrdiff_t>(bitmap.pitch) * (rows - 1);
    for (int y = 0; y < rows; ++y, row += bitmap.pitch) {
        uint8_t* alpha = item->pixels + static_cast<size_t>(item->stride) * y + 3;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (int x = 0; x < width; ++x) alpha[4 * x] = row[x];
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < width; ++x)
                alpha[4 * x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
}

} // namespace

VX_GLYPHBITMAP* QVX_FTFACE_BMP::GlyphBitmap(FT_UInt index, FT_Glyph glyph) {
    if (!bitmaps || index >= static_cast<FT_UInt>(glyphCount) || !glyph) return nullptr;
    if (bitmaps[index]) return bitmaps[index];

    // FT_Glyph_To_Bitmap replaces the pointer it is handed: give it a local one, so that the
    // cached glyph stays, and release only a bitmap that the conversion made.
    FT_Glyph converted = glyph;
    if (converted->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Glyph_To_Bitmap(&converted, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0)
        return nullptr;
    VX_GLYPHBITMAP* record = nullptr;
    if (converted->format == FT_GLYPH_FORMAT_BITMAP) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(converted);
        record = new VX_GLYPHBITMAP();
        record->left = static_cast<short>(bg->left);
        record->top = static_cast<short>(-bg->top);
        record->width = static_cast<int>(bg->bitmap.width);
        record->rows = static_cast<int>(bg->bitmap.rows);
        record->item = new QVX_Graphics_BMPAItem();
        // An empty bitmap (a space) gives an item without pixels, which draws nothing.
        if (record->item->CreatePixels(record->width, record->rows))
            CopyCoverage(bg->bitmap, record->item);
        bitmaps[index] = record;
    }
    if (converted != glyph) FT_Done_Glyph(converted);
    return record;
}

KESTRO_FreeTypeEngine_BMP::KESTRO_FreeTypeEngine_BMP() : glyphItem(new QVX_DRAWITEM) {
    bitmapMode = 1;
}

KESTRO_FreeTypeEngine_BMP::~KESTRO_FreeTypeEngine_BMP() {
    delete glyphItem;
}

namespace {

// The screen pixel of a 16.16 coordinate, kept one inside the 32-bit range.
int32_t ScreenPixel(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(FX_Shr(v, 16), INT32_MIN + 1, INT32_MAX - 1));
}

// The floor-to-pixel box of the glyph picture's corners on the screen, right and bottom one
// further; false when a corner lies at or behind the eye.
bool GlyphBound(const QVX_MATRIX_FIXED& m, int width, int rows, VX_RECT_INT* out) {
    const int64_t xs[4] = {0, FX_Shl(width, 16), 0, FX_Shl(width, 16)};
    const int64_t ys[4] = {0, 0, FX_Shl(rows, 16), FX_Shl(rows, 16)};
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    for (int i = 0; i < 4; ++i) {
        int64_t x = xs[i], y = ys[i];
        if (m.is3d) {
            VX_POINT_FIXED p;
            if (!KESTRO_ProjectItemPoint(m, x, y, p)) return false;
            x = p.x;
            y = p.y;
        } else {
            // The 2D point mapping, inline: four corners for every glyph.
            int64_t px = FX_Add(FX_Mul2Shr(m.m[0], x, m.m[4], y), m.m[8]);
            y = FX_Add(FX_Mul2Shr(m.m[1], x, m.m[5], y), m.m[9]);
            x = px;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    *out = VX_RECT_INT(ScreenPixel(minX), ScreenPixel(minY), ScreenPixel(maxX) + 1,
                       ScreenPixel(maxY) + 1);
    return true;
}

// The floor-to-pixel box of the picture whose top-left corner lies at (left, top) on the screen
// (16.16), right and bottom one further: GlyphBound for a matrix that only moves.
VX_RECT_INT UprightBound(int64_t left, int64_t top, int width, int rows) {
    return VX_RECT_INT(ScreenPixel(left), ScreenPixel(top),
                       ScreenPixel(FX_Add(left, FX_Shl(width, 16))) + 1,
                       ScreenPixel(FX_Add(top, FX_Shl(rows, 16))) + 1);
}

bool IsUpright(const QVX_MATRIX_FIXED& m) {
    return !m.is3d && m.m[0] == FX_ONE && m.m[5] == FX_ONE && m.m[1] == 0 && m.m[4] == 0;
}

// The bitmap holds coverage alone: the colour comes in through the addends, the coverage is
// weighed by the colour's alpha.
FLASH_CXFORM GlyphTint(const FLASH_COLOR& color) {
    FLASH_CXFORM cx;
    cx.multR = cx.multG = cx.multB = 0;
    cx.multA = color.alpha;
    cx.addR = color.r;
    cx.addG = color.g;
    cx.addB = color.b;
    cx.addA = 0;
    cx.hasMult = 1;
    cx.hasAdd = (color.r | color.g | color.b) != 0;
    return cx;
}

} // namespace

void KESTRO_FreeTypeEngine_BMP::DrawGlyph(QVX_Graphics* device, FT_Glyph glyph, int, int,
                                          const VX_RECT_INT&, int, const int64_t*,
                                          FT_UInt glyphIndex, const VX_GLYPHPOS* pos,
                                          QVX_DRAWTEXT* text) {
    // The bitmap engine only makes bitmap faces.
    auto* face = static_cast<QVX_FTFACE_BMP*>(CurrentFace());
    if (!face || !pos || !text) return;
    VX_GLYPHBITMAP* bitmap = face->GlyphBitmap(glyphIndex, glyph);
    // A glyph without ink (a space) has nothing to draw.
    if (!bitmap || !bitmap->item->pixels) return;

    // Placed from the run entry in frame coordinates, then through the frame's matrix.
    const int64_t x = FX_Add(pos->x, FX_Shl(bitmap->left, 16));
    const int64_t y = FX_Add(pos->y, FX_Shl(bitmap->top, 16));
    const QVX_MATRIX_FIXED& m = text->matrix;
    const FLASH_CXFORM cx = GlyphTint(*device->raster->color);
    if (IsUpright(m) && !text->masked && text->effectKind == 0 && kestro_compose::IsTint(cx)) {
        // Most text: the glyph's pixels go straight into the surface, as the entry below
        // would draw them. The product's translation is the frame's moved by (x, y).
        const int64_t left = FX_Add(x, m.m[8]), top = FX_Add(y, m.m[9]);
        VX_RECT_INT bound = UprightBound(left, top, bitmap->width, bitmap->rows);
        KESTRO_IntersectRect(&bound, &text->clip);
        if (!KESTRO_RectEmpty(bound)) device->BlitTint(bitmap->item, left, top, bound, cx);
        return;
    }

    QVX_DRAWITEM* e = glyphItem;
    e->Reset();
    if (m.is3d) {
        QVX_MATRIX_FIXED place;
        place.makeTrans(x, y);
        e->matrix = place * m;
    } else {
        // The translation followed by a 2D matrix: its linear part, the translation carried
        // through it (the product's own arithmetic).
        e->matrix = m;
        e->matrix.m[8] = FX_Add(FX_Mul2Shr(x, m.m[0], y, m.m[4]), m.m[8]);
        e->matrix.m[9] = FX_Add(FX_Mul2Shr(x, m.m[1], y, m.m[5]), m.m[9]);
    }
    e->cxform = cx;
    if (!GlyphBound(e->matrix, bitmap->width, bitmap->rows, &e->bound)) return;
    KESTRO_IntersectRect(&e->bound, &text->clip);
    if (KESTRO_RectEmpty(e->bound)) return;
    e->effectBound = e->bound;
    e->source.Set(0, 0, bitmap->width, bitmap->rows);
    e->clip = text->masked;
    e->effectKind = text->effectKind;
    e->item = bitmap->item;
    bitmap->item->Draw(device, e);
}
