// What the text-engine and text-drawing tests share: the font files, FreeType's own metrics of a
// face for expectations, and a stand-in for the text frame.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "glyph_run_frame.h"
#include "render/text_engine.h"

inline const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

inline bool FontMissing(const char* path) {
    if (access(path, R_OK) == 0) return false;
    ADD_FAILURE() << "font file missing: " << path
                  << " (install fonts-dejavu-core and fonts-wqy-zenhei: scripts/setup)";
    return true;
}

// The same face opened apart from the engine, for expectations.
class Metrics {
public:
    Metrics(const char* path, int size) {
        FT_Init_FreeType(&lib);
        if (FT_New_Face(lib, path, 0, &face) == 0)
            FT_Set_Char_Size(face, 0, size * 64, 0, 0);
        else
            face = nullptr;
    }
    ~Metrics() { FT_Done_FreeType(lib); }

    int64_t RowStep(float s = 1.0f) const {
        return static_cast<int64_t>((face->size->metrics.height - 128) * static_cast<double>(s))
               << 10;
    }
    int64_t Descent() const { return face->size->metrics.descender * 1024; }
    int LineHeight() const { return static_cast<int>((face->size->metrics.height - 128) >> 6); }
    // Horizontal advance, 16.16, as the engine's cached glyph has it.
    int64_t Advance(char16_t ch) const {
        FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), 0);
        return face->glyph->advance.x * 1024;
    }
    // Pen advance at character spacing 1: where the next glyph starts.
    int64_t Pen(char16_t ch) const { return Advance(ch) + 65536; }
    int64_t Pens(const std::u16string& s) const {
        int64_t sum = 0;
        for (char16_t ch : s) sum += Pen(ch);
        return sum;
    }

private:
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

inline int64_t Fx(int64_t pixels) {
    return pixels * 65536;
}

// Stands in for the text frame: holds what the engines read and write, and lays its text out
// again when it is scrolled, as the text frame does.
class StubText : public GlyphRunFrame {
public:
    QVX_TextEngine* engine = nullptr;
    std::string font = kLatinFont;
    int size = 16;
    std::u16string text;
    VX_RECT_INT rect{0, 0, 400, 300};
    float rowSpacing = 1.0f;
    int charSpacing = 1;
    short alignH = 0;
    short alignV = 0;
    short offsetX = 0;
    int offsetY = 0;
    short singleLine = 0;
    int resets = 0;

    const char16_t* GetText() const override { return text.empty() ? nullptr : text.c_str(); }
    void GetStrRect(VX_RECT_INT* r) const override { *r = rect; }
    float GetRowSpacing() const override { return rowSpacing; }
    int GetCharacterSpacing() const override { return charSpacing; }
    void GetTextAlignType(short* h, short* v) const override {
        *h = alignH;
        *v = alignV;
    }
    short GetLTOffsetX() const override { return offsetX; }
    int GetLTOffsetY() const override { return offsetY; }
    short GetIsSingleLine() const override { return singleLine; }
    void SetLTOffsetY(int o, VX_POINT_INT* p, short force) override {
        if (o != offsetY)
            offsetY = o;
        else if (!force)
            return;
        Relayout(p);
    }
    void ResetTText() override {
        run.clear();
        count = 0;
        height = 0;
        offsetY = 0;
        ++resets;
    }

    void Relayout(VX_POINT_INT* p = nullptr) {
        if (text.empty()) return;
        engine->SetFont(font.c_str(), size);
        engine->Layout(this, p);
    }
    const VX_GLYPHPOS& Entry(int i) const { return run.at(i); }
};
