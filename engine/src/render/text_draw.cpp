// Drawing of text draw entries: selection boxes, glyphs and the caret, and the glyph bitmaps
// of the bitmap engine.

#include <cstddef>

#include "render/gitem_bitmap.h"
#include "render/text_engine.h"

// Drawing comes with the device's glyph blits and the draw list; until then a text entry draws
// nothing.
void QVX_FreeTypeEngine::DrawText(QVX_DRAWTEXT*, QVX_Graphics*) {}

void QVX_FreeTypeEngine::DrawGlyph(QVX_Graphics*, FT_Glyph, int, int, const VX_RECT_INT&, int,
                                   const int64_t*, FT_UInt, const VX_GLYPHPOS*, QVX_DRAWTEXT*) {}

void KESTRO_FreeTypeEngine_BMP::DrawGlyph(QVX_Graphics*, FT_Glyph glyph, int, int,
                                          const VX_RECT_INT&, int, const int64_t*,
                                          FT_UInt glyphIndex, const VX_GLYPHPOS*, QVX_DRAWTEXT*) {
    // The bitmap engine only makes bitmap faces.
    auto* face = static_cast<QVX_FTFACE_BMP*>(CurrentFace());
    if (!face || !face->GlyphBitmap(glyphIndex, glyph)) return;
    // Placing and colouring the glyph item comes with the draw list's item entries.
}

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
