// The walk that places a text frame's characters one after another, shared by the layout and
// the caret queries so that they agree on every pen position and baseline.
#pragma once

#include <cstdint>

#include "base/fixed.h"
#include "render/text_engine.h"

// A frame's layout settings with the current face's row step and descent, all positions 16.16.
struct QVX_FreeTypeEngine::Settings {
    VX_RECT_INT rect;
    int64_t charSpacing = 0; // 16.16
    short alignH = 0;
    short alignV = 0;
    int64_t offsetX = 0; // pixels
    int64_t offsetY = 0;
    bool singleLine = false;
    int64_t rowStep = 0;
    int64_t descent = 0; // 0 or negative

    int64_t Top() const { return FX_Shl(rect.top, 16); }
    int64_t Bottom() const { return FX_Shl(rect.bottom, 16); }
    int64_t Right() const { return FX_Shl(rect.right, 16); }
    int64_t LineStart() const { return FX_Shl(rect.left + offsetX, 16); }
    // The first line's top is the rectangle's top plus the vertical offset.
    int64_t FirstBaseline() const { return offsetY + Top() + descent + rowStep; }
    int64_t LineTop(int64_t base) const { return base - descent - rowStep; }
    int64_t LineBottom(int64_t base) const { return base - descent; }
    // Lines times row step, for a walk that ended on the line of base.
    int64_t TextHeight(int64_t base) const { return base - offsetY - Top() - descent; }
    // Where the empty line after a closing line feed starts.
    int64_t EmptyLineStart() const {
        if (alignH == 1) return (static_cast<int64_t>(rect.left) + rect.right + offsetX) * 32768;
        return LineStart();
    }
};

struct QVX_FreeTypeEngine::Walk {
    enum Kind { Skipped, LineFeed, Glyph };
    struct Step {
        Kind kind = Skipped;
        bool wrapped = false;
        int64_t x = 0;        // pen at the glyph origin (a line feed: where its line ends)
        int64_t base = 0;     // baseline of the line the character sits on
        int64_t prevBase = 0; // baseline before the character (differs after a wrap)
        int64_t prevEnd = 0;  // pen before the character (a wrap: where the left line ends)
    };

    QVX_FreeTypeEngine& engine;
    const Settings& st;
    int64_t pen;
    int64_t base;

    Walk(QVX_FreeTypeEngine& e, const Settings& s)
        : engine(e), st(s), pen(s.LineStart()), base(s.FirstBaseline()) {}

    // Places one character. A glyph that would pass the rectangle's right edge starts a new
    // line unless the frame is single-line, so a glyph wider than the rectangle always does.
    Step Next(uint16_t character) {
        Step step;
        step.x = step.prevEnd = pen;
        step.base = step.prevBase = base;
        FT_Glyph glyph = engine.LoadGlyph(character);
        if (!glyph) return step;
        if (character == 10) {
            step.kind = LineFeed;
            pen = st.LineStart();
            base += st.rowStep;
            return step;
        }
        step.kind = Glyph;
        int64_t advance = glyph->advance.x + st.charSpacing;
        int64_t next = pen + advance;
        if (!st.singleLine && next > st.Right()) {
            step.wrapped = true;
            pen = st.LineStart();
            next = pen + advance;
            base += st.rowStep;
        }
        step.x = pen;
        step.base = base;
        pen = next;
        return step;
    }
};
