// Drawing of text draw entries: selection boxes, glyphs and the caret.
#include "render/text_engine.h"

// Drawing comes with the device's glyph blits and the draw list; until then a text entry draws
// nothing.
void QVX_FreeTypeEngine::DrawText(QVX_DRAWTEXT*, QVX_Graphics*) {}

void QVX_FreeTypeEngine::DrawGlyph(QVX_Graphics*, FT_Glyph, int, int, const VX_RECT_INT&, int,
                                   const int64_t*, FT_UInt, const VX_GLYPHPOS*, QVX_DRAWTEXT*) {}

void KESTRO_FreeTypeEngine_BMP::DrawGlyph(QVX_Graphics*, FT_Glyph, int, int, const VX_RECT_INT&,
                                          int, const int64_t*, FT_UInt, const VX_GLYPHPOS*,
                                          QVX_DRAWTEXT*) {}

QVX_FTFACE_BMP::~QVX_FTFACE_BMP() {
    delete[] bitmaps;
}

void QVX_FTFACE_BMP::AllocGlyphCache() {
    QVX_FTFACE::AllocGlyphCache();
    bitmaps = new VX_GLYPHBITMAP*[glyphCount ? glyphCount : 1]();
}
