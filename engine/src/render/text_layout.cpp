// Layout of a text frame's text into its glyph run, and the caret position of an index.
#include <vector>

#include "platform/codepage.h"
#include "render/text_engine.h"
#include "render/text_walk.h"

namespace {

// A line of a centred layout: run entries [first, end) and the pixel width it ends at.
struct CentredLine {
    int first;
    int end;
    int64_t width;
};

} // namespace

void QVX_FreeTypeEngine::Layout(QVX_TextFrame* text, VX_POINT_INT* point) {
    if (!current) return;
    const char16_t* chars = text->GetText();
    int n = static_cast<int>(CP_WideLen(chars));
    Settings st = ReadSettings(text);
    // Counts and indexes are 16-bit: entries stop at the 32767th character.
    int capacity = n < KESTRO_TEXT_MAX_GLYPHS ? n : KESTRO_TEXT_MAX_GLYPHS;
    VX_GLYPHPOS* run = text->NewGlyphRun(capacity);

    bool centred = st.alignH == 1;
    std::vector<CentredLine> lines;
    auto width = [&](int64_t pen) { return (pen >> 16) - st.rect.left; };

    Walk walk(*this, st);
    int lineStart = 0;
    int count = 0;
    bool below = false;
    auto visible = [&](int64_t base) { return !below && st.Top() < st.LineBottom(base); };
    auto store = [&](const Walk::Step& step, uint16_t character, int index) {
        run[count].x = static_cast<int32_t>(step.x);
        run[count].y = static_cast<int32_t>(step.base);
        run[count].character = character;
        run[count].index = static_cast<int16_t>(index);
        ++count;
    };

    for (int j = 0; j < n; ++j) {
        uint16_t ch = chars[j];
        Walk::Step step = walk.Next(ch);
        bool room = count < capacity && j < KESTRO_TEXT_MAX_GLYPHS;
        if (step.kind == Walk::Skipped) continue;
        if (step.kind == Walk::LineFeed) {
            if (visible(step.base) && room) {
                store(step, 10, j);
                if (centred) lines.push_back({lineStart, count, width(step.x)});
            }
            lineStart = count;
            below = below || st.LineTop(step.base) >= st.Bottom();
            continue;
        }
        if (step.wrapped) {
            if (centred) lines.push_back({lineStart, count, width(step.prevEnd)});
            lineStart = count;
            below = below || st.LineBottom(step.prevBase) >= st.Bottom();
        }
        if (visible(step.base) && room) store(step, ch, j);
    }

    if (count == 0) {
        text->ResetTText();
        return;
    }
    int64_t height = st.TextHeight(walk.base);
    text->SetTextHeight(static_cast<int>(height));
    if (centred) lines.push_back({lineStart, count, width(walk.pen)});

    // Vertical centring only while the text is unscrolled and lower than the rectangle.
    int64_t rectHeight = static_cast<int64_t>(st.rect.bottom) - st.rect.top;
    if (st.alignV == 1 && st.offsetY == 0 && (height >> 16) < rectHeight) {
        int64_t down = (rectHeight - (height >> 16)) * 32768;
        for (int i = 0; i < count; ++i) run[i].y = static_cast<int32_t>(run[i].y + down);
        if (point) point->y = static_cast<int32_t>(point->y + down);
    }
    // Each line is centred in the rectangle whatever the horizontal offset.
    for (const CentredLine& line : lines) {
        if (line.first >= line.end) continue;
        int64_t shift =
            (static_cast<int64_t>(st.rect.right) - line.width - st.offsetX - st.rect.left) * 32768;
        if (point && point->y == st.LineTop(run[line.first].y))
            point->x = static_cast<int32_t>(point->x + shift);
        for (int i = line.first; i < line.end; ++i)
            run[i].x = static_cast<int32_t>(run[i].x + shift);
    }
    text->SetGlyphCount(static_cast<short>(count));
}

int QVX_FreeTypeEngine::GetCaretPos(short index, VX_POINT_INT* pos, QVX_TextFrame* text) {
    if (!current) return -1;
    const char16_t* chars = text->GetText();
    int n = static_cast<int>(CP_WideLen(chars));
    Settings st = ReadSettings(text);
    Walk walk(*this, st);
    for (int j = 0; j < n; ++j) {
        Walk::Step step = walk.Next(chars[j]);
        if (j == index && pos) {
            // A line feed gives where its line ends, a wrapped character the new line's start.
            pos->x = static_cast<int32_t>(step.x);
            pos->y = static_cast<int32_t>(st.LineTop(step.base));
        }
    }
    if (index == n && pos) {
        pos->x = static_cast<int32_t>(walk.pen);
        pos->y = static_cast<int32_t>(st.LineTop(walk.base));
    }
    return static_cast<int>(st.TextHeight(walk.base));
}
