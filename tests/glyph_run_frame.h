// The glyph run side of a stand-in text frame: it keeps the run, count and text height that the
// layout writes. The text tests and the text benchmark build their stand-ins on it.
#pragma once

#include <vector>

#include "kestro/text_layout.h"

class GlyphRunFrame : public QVX_TextFrame {
public:
    std::vector<VX_GLYPHPOS> run;
    short count = 0;
    int height = 0;

    VX_GLYPHPOS* GetGlyphRun() override { return run.data(); }
    short GetGlyphCount() const override { return count; }
    VX_GLYPHPOS* NewGlyphRun(int n) override {
        run.assign(n, VX_GLYPHPOS{});
        count = 0;
        return run.data();
    }
    void SetGlyphCount(short n) override { count = n; }
    int GetTextHeight() const override { return height; }
    void SetTextHeight(int h) override { height = h; }
};
