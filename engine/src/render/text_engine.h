// The text engines: FreeType faces by font file and pixel size, layout of a text frame's text
// into a glyph run, caret positions and hit tests, and the drawing of text draw entries.
//
// Engines are shared by every text frame and every surface. The current face is shared state:
// every caller selects its face with SetFont immediately before any other operation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include "kestro/text_layout.h"
#include "kestro/types.h"

class QVX_Graphics;
class QVX_DRAWTEXT;
struct QVX_DRAWITEM;

constexpr int KESTRO_TEXT_ENGINE_SLOTS = 5;

// Text lengths, run counts and character indexes are 16-bit.
constexpr int KESTRO_TEXT_MAX_GLYPHS = 32767;

class QVX_TextEngine {
public:
    // Row step of the current face at the frame's row spacing, 16.16; -1 without a face.
    virtual int GetRowStep(QVX_TextFrame* text);
    // Line height of the current face less 2 pixels, in pixels; -1 without a face.
    virtual int GetLineHeight();
    // Writes the caret position of index (pen x, line top, 16.16) and returns the text height.
    virtual int GetCaretPos(short index, VX_POINT_INT* pos, QVX_TextFrame* text);
    // Moves the caret from old to index, scrolling the frame so that the caret's line shows.
    virtual short MoveCaret(short index, short old, VX_POINT_INT* pos, QVX_TextFrame* text);
    // The character under x in the line whose top is y (16.16), scrolling that line into view.
    virtual short MoveCaretVert(int x, int y, short index, VX_POINT_INT* pos, QVX_TextFrame* text);
    // Builds the frame's glyph run; point, when given, moves with its line's alignment.
    virtual void Layout(QVX_TextFrame* text, VX_POINT_INT* point);
    // The index at frame pixel (x, y), -1 for none; pos (optional) gets its caret position.
    virtual short HitTest(short x, short y, VX_POINT_INT* pos, QVX_TextFrame* text);
    virtual void DrawText(QVX_DRAWTEXT* entry, QVX_Graphics* device);
    virtual int SetFont(const char* path, int size);
    virtual void Init();
    virtual ~QVX_TextEngine();
};

// One FreeType face at one pixel size, with its loaded glyphs by glyph index.
class QVX_FTFACE {
public:
    virtual ~QVX_FTFACE();
    // One empty entry per glyph of the face.
    virtual void AllocGlyphCache();
    // The untransformed bitmap of the outline glyph with that index, rendered from glyph on
    // first use and kept: the direct engine draws it at every draw instead of rendering the
    // outline again, which gives the same pixels. Null for a glyph that is no outline or does
    // not render.
    FT_BitmapGlyph RenderedGlyph(FT_UInt index, FT_Glyph glyph);
    // The same for the outline turned by transform (elements 0, 1, 4, 5 of the glyph's linear
    // screen mapping, 16.16): rendered on first use and kept while the transform stays, so turned
    // text renders each glyph once. Another transform drops the bitmaps kept for the last.
    FT_BitmapGlyph TurnedGlyph(FT_UInt index, FT_Glyph glyph, const int64_t* transform);
    // FreeType's glyph index of a character, asked once per character and then kept: every draw
    // looks up every glyph of its run.
    FT_UInt CharIndex(uint16_t character);

    char* path = nullptr; // owned
    FT_Face face = nullptr;
    FT_Glyph* glyphs = nullptr; // owned, glyphCount entries
    int pixelSize = 0;
    int glyphCount = 0;
    FT_Glyph* rendered = nullptr; // owned, glyphCount entries once the direct engine drew

private:
    FT_Glyph* turned = nullptr;         // owned, glyphCount entries once turned text was drawn
    std::vector<FT_UInt> turnedIndexes; // the entries of turned that hold a bitmap
    int64_t turnedBy[4] = {};           // the transform they were rendered for
    void DropTurned();

    // Glyph indexes by character in pages of 256 characters, made on first use; kNoIndex marks a
    // character not asked yet.
    static constexpr FT_UInt kNoIndex = ~FT_UInt{0};
    std::unique_ptr<FT_UInt[]> charPages[256];
};

class QVX_Graphics_BMPAItem;

// A glyph rendered once for the bitmap engine: an alpha bitmap item (coverage in the alpha
// bytes) and where it sits against the glyph origin.
struct VX_GLYPHBITMAP {
    QVX_Graphics_BMPAItem* item = nullptr; // owned
    short left = 0;                        // bitmap left bearing, pixels
    short top = 0;                         // from the baseline down to the first row, pixels
    int width = 0;
    int rows = 0;
};

// A face of the bitmap engine: it also keeps each glyph's bitmap once it has been drawn.
class QVX_FTFACE_BMP : public QVX_FTFACE {
public:
    ~QVX_FTFACE_BMP() override;
    void AllocGlyphCache() override;
    // The bitmap of the glyph with that index, made from glyph on first use; null when the
    // glyph cannot be turned into a bitmap. The glyph itself is left as it is.
    VX_GLYPHBITMAP* GlyphBitmap(FT_UInt index, FT_Glyph glyph);

    VX_GLYPHBITMAP** bitmaps = nullptr; // owned, glyphCount entries
};

// Slot 0 of the engine table: glyphs are rendered at draw time and blitted into the surface.
class QVX_FreeTypeEngine : public QVX_TextEngine {
public:
    int GetRowStep(QVX_TextFrame* text) override;
    int GetLineHeight() override;
    int GetCaretPos(short index, VX_POINT_INT* pos, QVX_TextFrame* text) override;
    short MoveCaret(short index, short old, VX_POINT_INT* pos, QVX_TextFrame* text) override;
    short MoveCaretVert(int x, int y, short index, VX_POINT_INT* pos, QVX_TextFrame* text) override;
    void Layout(QVX_TextFrame* text, VX_POINT_INT* point) override;
    short HitTest(short x, short y, VX_POINT_INT* pos, QVX_TextFrame* text) override;
    void DrawText(QVX_DRAWTEXT* entry, QVX_Graphics* device) override;
    int SetFont(const char* path, int size) override;
    void Init() override;
    ~QVX_FreeTypeEngine() override;

    virtual QVX_FTFACE* NewFace();
    // Draws one glyph of the run at pixel (x, y) (its origin on the screen) inside clip, in the
    // raster's colour. With the transformed flag, transform holds elements 0, 1, 4, 5 (16.16) of
    // the glyph's linear screen mapping: the matrix's rotation and scales, or for a 3D matrix the
    // projection's linear part at the glyph origin.
    virtual void DrawGlyph(QVX_Graphics* device, FT_Glyph glyph, int x, int y,
                           const VX_RECT_INT& clip, int transformed, const int64_t* transform,
                           FT_UInt glyphIndex, const VX_GLYPHPOS* pos, QVX_DRAWTEXT* entry);

    QVX_FTFACE* CurrentFace() const { return current; }

protected:
    uint32_t bitmapMode = 0;

private:
    FT_Library library = nullptr;
    uint32_t ready = 0;
    std::vector<QVX_FTFACE*> faces; // owned, in order of creation
    QVX_FTFACE* current = nullptr;

    struct Walk;
    struct Settings;
    struct TextPass;
    static void FillFrameRect(const TextPass& p, int64_t left, int64_t top, int64_t right,
                              int64_t bottom);
    void DrawSelection(const TextPass& p, int from, int to);
    void DrawRun(const TextPass& p, int from, int to, const int64_t* glyphTransform);
    Settings ReadSettings(QVX_TextFrame* text) const;
    int64_t RowStep(float rowSpacing) const;
    int64_t Descent() const;
    // The glyph of a character, loaded on a cache miss; null for a character that is skipped.
    FT_Glyph LoadGlyph(uint16_t character);
    // The cached glyph's horizontal advance (16.16); 0 when it is not cached.
    int64_t CachedAdvance(uint16_t character) const;
    void Scroll(QVX_TextFrame* text, int64_t by, VX_POINT_INT* pos);
    void CaretBeforeEntry(const VX_GLYPHPOS* run, int count, int i, const Settings& st,
                          VX_POINT_INT* pos);
    void CaretAfterPrevious(QVX_TextFrame* text, const Settings& st, int index, VX_POINT_INT* pos);
    void CaretAtEntry(QVX_TextFrame* text, const Settings& st, int index, VX_POINT_INT* pos);
};

// Slot 1 of the engine table: each glyph becomes an alpha bitmap item once and is drawn like an
// image, through the frame's full matrix, masks and colour transform.
class KESTRO_FreeTypeEngine_BMP : public QVX_FreeTypeEngine {
public:
    KESTRO_FreeTypeEngine_BMP();
    ~KESTRO_FreeTypeEngine_BMP() override;

    QVX_FTFACE* NewFace() override;
    void DrawGlyph(QVX_Graphics* device, FT_Glyph glyph, int x, int y, const VX_RECT_INT& clip,
                   int transformed, const int64_t* transform, FT_UInt glyphIndex,
                   const VX_GLYPHPOS* pos, QVX_DRAWTEXT* entry) override;

private:
    // Refilled for every glyph: placement, colour, bound and the glyph's bitmap item.
    QVX_DRAWITEM* glyphItem; // owned
};

// Fills the five slots of an engine table: slot 0 the direct engine, slot 1 the bitmap engine,
// each initialised; slots 2-4 empty. The table owns the engines.
void KESTRO_InitTextEngines(QVX_TextEngine** table);

// The module's text-engine table: slot 0 draws glyphs straight into the surface, slot 1 from
// cached glyph bitmaps, slots 2-4 empty. Built by KESTRO_Init, freed by KESTRO_Release.
void KESTRO_InitTextEngines();
void KESTRO_ReleaseTextEngines();
// A value 0-4 selects a slot; any other value is an engine pointer and is returned as it is.
QVX_TextEngine* KESTRO_GetTextEngine(intptr_t value);
