/*
 * Wraps FreeType for text. The base engine answers every query with -1 or nothing. The FreeType
 * engine keeps one QVX_FTFACE per font path and pixel size, makes one of them the current face
 * through SetFont, and serves row metrics, layout settings and glyphs from it. Each face fills its
 * caches on first use: character to glyph index in 256-entry pages, loaded glyphs by index, plain
 * bitmaps, and bitmaps for one transform at a time. LoadGlyph and CachedAdvance read the current
 * face, so Init must succeed and SetFont must pick a face first.
 */
#include "render/text_engine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/profile.h"
#include "render/graphics.h"
#include "render/text_walk.h"

QVX_TextFrame::~QVX_TextFrame() = default;

// The base engine has no face: measuring answers -1 and nothing is laid out or drawn.
int QVX_TextEngine::GetRowStep(QVX_TextFrame*) {
    return -1;
}
int QVX_TextEngine::GetLineHeight() {
    return -1;
}
int QVX_TextEngine::GetCaretPos(short, VX_POINT_INT*, QVX_TextFrame*) {
    return -1;
}
short QVX_TextEngine::MoveCaret(short, short, VX_POINT_INT*, QVX_TextFrame*) {
    return -1;
}
short QVX_TextEngine::MoveCaretVert(int, int, short, VX_POINT_INT*, QVX_TextFrame*) {
    return -1;
}
void QVX_TextEngine::Layout(QVX_TextFrame*, VX_POINT_INT*) {}
short QVX_TextEngine::HitTest(short, short, VX_POINT_INT*, QVX_TextFrame*) {
    return -1;
}
void QVX_TextEngine::DrawText(QVX_DRAWTEXT*, QVX_Graphics*) {}
int QVX_TextEngine::SetFont(const char*, int) {
    return 0;
}
void QVX_TextEngine::Init() {}
QVX_TextEngine::~QVX_TextEngine() = default;

// Frees every glyph in the plain and rendered caches, then the turned bitmaps. DropTurned must run
// before turned is freed because it indexes that array. Without a turned array its index list is
// empty, so nothing is read.
QVX_FTFACE::~QVX_FTFACE() {
    delete[] path;
    if (glyphs) {
        for (int i = 0; i < glyphCount; ++i)
            if (glyphs[i]) FT_Done_Glyph(glyphs[i]);
        std::free(glyphs);
    }
    if (rendered) {
        for (int i = 0; i < glyphCount; ++i)
            if (rendered[i]) FT_Done_Glyph(rendered[i]);
        std::free(rendered);
    }
    DropTurned();
    std::free(turned);
    // The FT_Face itself goes with the library (FT_Done_FreeType).
}

FT_BitmapGlyph QVX_FTFACE::RenderedGlyph(FT_UInt index, FT_Glyph glyph) {
    // Only outline glyphs whose index fits the cache are rendered; anything else gets null.
    if (index >= static_cast<FT_UInt>(glyphCount) || !glyph ||
        glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    if (!rendered) {
        // calloc zeroes the array, so a null entry means not rendered yet. The array is only made
        // when the first glyph is drawn this way.
        rendered = static_cast<FT_Glyph*>(std::calloc(glyphCount, sizeof(FT_Glyph)));
        if (!rendered) return nullptr;
    }
    if (!rendered[index]) {
        // The conversion hands back a new bitmap glyph and leaves the outline as it was.
        FT_Glyph bitmap = glyph;
        // A failed conversion caches nothing, so the next draw of that glyph tries again.
        if (FT_Glyph_To_Bitmap(&bitmap, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0) return nullptr;
        rendered[index] = bitmap;
    }
    return reinterpret_cast<FT_BitmapGlyph>(rendered[index]);
}

FT_BitmapGlyph QVX_FTFACE::TurnedGlyph(FT_UInt index, FT_Glyph glyph, const int64_t* transform) {
    if (index >= static_cast<FT_UInt>(glyphCount) || !glyph ||
        glyph->format != FT_GLYPH_FORMAT_OUTLINE || !transform)
        return nullptr;
    // All four elements must match for the kept bitmaps to be reused. One differing element frees
    // them all, and the new transform becomes the key.
    if (!std::equal(transform, transform + 4, turnedBy)) {
        DropTurned();
        std::copy(transform, transform + 4, turnedBy);
    }
    if (!turned) {
        turned = static_cast<FT_Glyph*>(std::calloc(glyphCount, sizeof(FT_Glyph)));
        if (!turned) return nullptr;
    }
    if (!turned[index]) {
        FT_Glyph bitmap = KESTRO_RenderTurnedGlyph(glyph, transform);
        if (!bitmap) return nullptr;
        turned[index] = bitmap;
        // Recording the index lets DropTurned free just the filled entries instead of scanning all
        // glyphCount slots.
        turnedIndexes.push_back(index);
    }
    return reinterpret_cast<FT_BitmapGlyph>(turned[index]);
}

// The turned array stays allocated and all-null afterwards, ready for the next transform.
void QVX_FTFACE::DropTurned() {
    for (FT_UInt index : turnedIndexes) {
        FT_Done_Glyph(turned[index]);
        turned[index] = nullptr;
    }
    turnedIndexes.clear();
}

FT_UInt QVX_FTFACE::CharIndex(uint16_t character) {
    // The high byte picks a page and the low byte an entry, so 0x4E2D reads entry 0x2D of page
    // 0x4E. Only pages in use are allocated.
    std::unique_ptr<FT_UInt[]>& page = charPages[character >> 8];
    if (!page) {
        page = std::make_unique<FT_UInt[]>(256);
        std::fill_n(page.get(), 256, kNoIndex);
    }
    FT_UInt& index = page[character & 0xFF];
    // FreeType answers 0 for a character the face lacks. That 0 is kept like any other index, so
    // the lookup is never repeated.
    if (index == kNoIndex) index = FT_Get_Char_Index(face, character);
    return index;
}

void QVX_FTFACE::AllocGlyphCache() {
    // Reads num_glyphs, so face must be set first; a missing face or one with no glyphs gives a
    // count of 0.
    glyphCount = face && face->num_glyphs > 0 ? static_cast<int>(face->num_glyphs) : 0;
    // At least one entry is allocated, so glyphs is non-null even for an empty face.
    glyphs = static_cast<FT_Glyph*>(std::calloc(glyphCount ? glyphCount : 1, sizeof(FT_Glyph)));
    // With no array the count drops to 0, so the bounds checks in LoadGlyph, RenderedGlyph and
    // TurnedGlyph reject every index.
    if (!glyphs) glyphCount = 0;
}

// SetFont creates faces only through this, so each engine gets its own face type; the bitmap
// engine's override returns a QVX_FTFACE_BMP.
QVX_FTFACE* QVX_FreeTypeEngine::NewFace() {
    return new QVX_FTFACE();
}
QVX_FTFACE* KESTRO_FreeTypeEngine_BMP::NewFace() {
    return new QVX_FTFACE_BMP();
}

void QVX_FreeTypeEngine::Init() {
    FT_Error err = FT_Init_FreeType(&library);
    if (err == 0) {
        ready = 1;
        return;
    }
    // With no library, ready stays 0 so SetFont refuses, and the destructor skips
    // FT_Done_FreeType.
    library = nullptr;
    KESTRO_ShowMessagef("FT_Init_FreeType %d", err);
}

QVX_FreeTypeEngine::~QVX_FreeTypeEngine() {
    // Cached glyphs belong to the library's memory: release them before the library.
    for (QVX_FTFACE* f : faces) delete f;
    faces.clear();
    current = nullptr;
    if (library) FT_Done_FreeType(library);
}

// Returns 0 when a face is selected, 1 for a null path, and the FreeType error when the file
// cannot be opened. When Init failed it shows a message and returns 0. On every failure, current
// keeps the face chosen before.
int QVX_FreeTypeEngine::SetFont(const char* path, int size) {
    if (!ready) {
        KESTRO_ShowMessage("freetype NOT INIT");
        return 0;
    }
    if (!path) return 1;
    // Pixel size to 26.6: 12 becomes 768. With resolutions of 0, FreeType assumes 72 dpi, where
    // points equal pixels, and a width of 0 follows the height.
    FT_F26Dot6 height = static_cast<FT_F26Dot6>(size) * 64;
    // Faces are matched by pixel size and path text, so one file at two sizes holds two faces,
    // each with its own caches.
    for (QVX_FTFACE* f : faces) {
        if (f->pixelSize == size && std::strcmp(f->path, path) == 0) {
            FT_Set_Char_Size(f->face, 0, height, 0, 0);
            current = f;
            return 0;
        }
    }
    FT_Face face = nullptr;
    FT_Error err = FT_New_Face(library, path, 0, &face);
    if (err) {
        KESTRO_ShowMessage(err == 2 /* unknown file format */ ? "ttf not support"
                                                              : "not write or read, or corrupt");
        return err;
    }
    QVX_FTFACE* f = NewFace();
    // The path is copied with its terminator so the face does not depend on the caller's buffer.
    size_t len = std::strlen(path) + 1;
    f->path = new char[len];
    std::memcpy(f->path, path, len);
    f->face = face;
    f->pixelSize = size;
    // Must follow the assignment of face, since the cache size comes from its glyph count.
    f->AllocGlyphCache();
    FT_Set_Char_Size(face, 0, height, 0, 0);
    current = f;
    faces.push_back(f);
    return 0;
}

int64_t QVX_FreeTypeEngine::RowStep(float rowSpacing) const {
    // The line height less 2 pixels (26.6) times the spacing factor, truncated, then 16.16.
    // Computed in double: the product of a float and a small integer is then exact.
    int64_t height = current->face->size->metrics.height;
    // Example: a height of 1152 (18 px) less 128 is 1024. At spacing 1.5 that is 1536 (24 px in
    // 26.6), and shifting by 10 gives 1572864, which is 24 in 16.16.
    return FX_Shl(FX_FromDouble(static_cast<double>(height - 128) * rowSpacing), 10);
}

// The descender, zero or negative in 26.6, shifted by 10 into 16.16.
int64_t QVX_FreeTypeEngine::Descent() const {
    return FX_Shl(current->face->size->metrics.descender, 10);
}

int QVX_FreeTypeEngine::GetRowStep(QVX_TextFrame* text) {
    if (!current) return -1;
    return static_cast<int>(RowStep(text->GetRowSpacing()));
}

int QVX_FreeTypeEngine::GetLineHeight() {
    if (!current) return -1;
    // 26.6 to whole pixels by dropping 6 bits: a height of 1152 gives (1152 - 128) >> 6 = 16.
    return static_cast<int>((current->face->size->metrics.height - 128) >> 6);
}

FT_Glyph QVX_FreeTypeEngine::LoadGlyph(uint16_t character) {
    if (!current) return nullptr;
    FT_UInt index = current->CharIndex(character);
    // An index past the cache loads nothing and returns null; when the cache could not be
    // allocated, that is every index.
    if (index >= static_cast<FT_UInt>(current->glyphCount)) return nullptr;
    FT_Glyph& slot = current->glyphs[index];
    if (!slot) {
        // Loads into the face's slot with default flags, and FT_Get_Glyph copies it into a glyph
        // the cache owns. A failure caches nothing, so the next call retries.
        if (FT_Load_Glyph(current->face, index, 0) != 0) return nullptr;
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(current->face->glyph, &glyph) != 0) return nullptr;
        slot = glyph;
    }
    return slot;
}

int64_t QVX_FreeTypeEngine::CachedAdvance(uint16_t character) const {
    if (!current) return 0;
    FT_UInt index = current->CharIndex(character);
    // Never loads: a character not yet passed through LoadGlyph answers 0. An FT_Glyph's advance
    // is 16.16.
    if (index >= static_cast<FT_UInt>(current->glyphCount) || !current->glyphs[index]) return 0;
    return current->glyphs[index]->advance.x;
}

QVX_FreeTypeEngine::Settings QVX_FreeTypeEngine::ReadSettings(QVX_TextFrame* text) const {
    Settings st;
    text->GetStrRect(&st.rect);
    // Character spacing arrives in whole pixels and is scaled to 16.16: 2 becomes 131072.
    st.charSpacing = static_cast<int64_t>(text->GetCharacterSpacing()) * 65536;
    text->GetTextAlignType(&st.alignH, &st.alignV);
    st.offsetX = text->GetLTOffsetX();
    st.offsetY = text->GetLTOffsetY();
    st.singleLine = text->GetIsSingleLine() != 0;
    // Row step and descent come from the current face, so the caller must have checked current
    // first.
    st.rowStep = RowStep(text->GetRowSpacing());
    st.descent = Descent();
    return st;
}

void KESTRO_InitTextEngines(QVX_TextEngine** table) {
    table[0] = new QVX_FreeTypeEngine();
    table[1] = new KESTRO_FreeTypeEngine_BMP();
    // The table must hold KESTRO_TEXT_ENGINE_SLOTS entries.
    for (int i = 2; i < KESTRO_TEXT_ENGINE_SLOTS; ++i) table[i] = nullptr;
    // Init runs after both slots are filled. An engine whose Init fails still stays in its slot
    // and answers SetFont with a message.
    table[0]->Init();
    table[1]->Init();
}
