// Caret positions, caret moves with scrolling, and hit tests on a laid-out glyph run.
#include "platform/codepage.h"
#include "render/text_engine.h"
#include "render/text_walk.h"

namespace {

void SetPos(VX_POINT_INT* pos, int64_t x, int64_t y) {
    if (!pos) return;
    pos->x = static_cast<int32_t>(x);
    pos->y = static_cast<int32_t>(y);
}

// The first run entry whose character index is at least index, or count when there is none.
// Characters without a glyph have no entry; the caret before one sits before the next entry.
int EntryAtOrAfter(const VX_GLYPHPOS* run, int count, int index) {
    int i = 0;
    while (i < count && run[i].index < index) ++i;
    return i;
}

} // namespace

void QVX_FreeTypeEngine::Scroll(QVX_TextFrame* text, int64_t by, VX_POINT_INT* pos) {
    int64_t offset = static_cast<int64_t>(text->GetLTOffsetY()) + by;
    text->SetLTOffsetY(static_cast<int>(offset), nullptr, 0);
    if (pos) pos->y = static_cast<int32_t>(pos->y + by);
}

// The caret at the origin of entry i's glyph; for i == count, after the run's last entry: past
// its glyph, or at the start of the empty line that a closing line feed opens.
void QVX_FreeTypeEngine::CaretBeforeEntry(const VX_GLYPHPOS* run, int count, int i,
                                          const Settings& st, VX_POINT_INT* pos) {
    if (i < count) {
        SetPos(pos, run[i].x, st.LineTop(run[i].y));
        return;
    }
    const VX_GLYPHPOS& last = run[count - 1];
    if (last.character == 10)
        SetPos(pos, st.EmptyLineStart(), st.LineBottom(last.y));
    else
        SetPos(pos, last.x + CachedAdvance(last.character), st.LineTop(last.y));
}

// The caret of index as the end of the character before it: after the previous glyph on its
// line, or at the start of the line that a line feed ended.
void QVX_FreeTypeEngine::CaretAfterPrevious(QVX_TextFrame* text, const Settings& st, int index,
                                            VX_POINT_INT* pos) {
    const VX_GLYPHPOS* run = text->GetGlyphRun();
    int count = text->GetGlyphCount();
    if (count <= 0) return;
    int i = EntryAtOrAfter(run, count, index);
    if (i == 0 || i == count || run[i - 1].character == 10) {
        CaretBeforeEntry(run, count, i, st, pos);
        return;
    }
    const VX_GLYPHPOS& prev = run[i - 1];
    SetPos(pos, prev.x + CachedAdvance(prev.character), st.LineTop(prev.y));
}

// The caret of index at the origin of its own glyph.
void QVX_FreeTypeEngine::CaretAtEntry(QVX_TextFrame* text, const Settings& st, int index,
                                      VX_POINT_INT* pos) {
    const VX_GLYPHPOS* run = text->GetGlyphRun();
    int count = text->GetGlyphCount();
    if (count <= 0) return;
    CaretBeforeEntry(run, count, EntryAtOrAfter(run, count, index), st, pos);
}

short QVX_FreeTypeEngine::MoveCaret(short index, short old, VX_POINT_INT* pos,
                                    QVX_TextFrame* text) {
    if (old == -1 || !current) return -1;
    int k = index;
    int n = static_cast<int>(CP_WideLen(text->GetText()));
    if (k < 0 || k > n) return old;
    // Nothing laid out: there is no position to give.
    int count = text->GetGlyphCount();
    if (count <= 0) return -1;

    Settings st = ReadSettings(text);
    const VX_GLYPHPOS* run = text->GetGlyphRun();
    int first = run[0].index;
    int last = run[count - 1].index;
    int64_t top = st.Top();
    int64_t bottom = st.Bottom();
    int64_t step = st.rowStep;

    if (first <= k && k <= last) {
        CaretAfterPrevious(text, st, k, pos);
        if (pos->y + step > bottom)
            Scroll(text, bottom - step - pos->y, pos);
        else if (pos->y < top)
            Scroll(text, top - pos->y, pos);
        return index;
    }
    if (k == last + 1 && k == n) {
        CaretBeforeEntry(run, count, count, st, pos);
        if (run[count - 1].character == 10 && pos->y + step > bottom)
            Scroll(text, bottom - pos->y - step, pos);
        return index;
    }
    if (k == last + 1) { // the next character lies below the rectangle: one row up
        Scroll(text, -step, nullptr);
        CaretAfterPrevious(text, st, k, pos);
        return index;
    }
    if (k == first - 1) { // the previous character lies above: bring its line in at the top
        Scroll(text, top - pos->y + step, nullptr);
        CaretAtEntry(text, st, k, pos);
        return index;
    }
    // A jump: scroll only when the text is taller than the rectangle.
    VX_POINT_INT q = *pos;
    int64_t height = GetCaretPos(index, &q, text);
    if (height > bottom - top) {
        if (q.y < top)
            Scroll(text, top - q.y, nullptr);
        else if (q.y + step > bottom)
            Scroll(text, bottom - q.y - step, nullptr);
    } else {
        text->SetLTOffsetY(0, nullptr, 0);
    }
    CaretAtEntry(text, st, k, pos);
    return index;
}

short QVX_FreeTypeEngine::MoveCaretVert(int x, int y, short index, VX_POINT_INT* pos,
                                        QVX_TextFrame* text) {
    if (index == -1 || !current) return -1;
    int count = text->GetGlyphCount();
    if (count <= 0) return -1;
    Settings st = ReadSettings(text);
    const VX_GLYPHPOS* run = text->GetGlyphRun();
    int64_t top = st.Top();
    int64_t bottom = st.Bottom();
    int64_t m = st.rowStep;
    int64_t offset = st.offsetY;
    int64_t height = text->GetTextHeight();
    int64_t Y = y;
    // A taller or scrolled text is measured from its offset; a short one sits where its
    // entries are (it may be centred).
    bool measured = height > bottom - top || offset != 0;

    int64_t firstTop = measured ? top + offset : st.LineTop(run[0].y);
    if (Y + m == firstTop) { // above the first line: back to the text's start
        if (Y + m < top) {
            text->SetLTOffsetY(static_cast<int>(offset + top - m - Y), nullptr, 0);
            SetPos(pos, x, top);
        }
        return index;
    }
    bool pastLast =
        measured ? Y - offset - top == height : Y - offset == st.LineBottom(run[count - 1].y);
    if (pastLast) { // below the last line: bring the text's end to the bottom
        if (Y > bottom) {
            text->SetLTOffsetY(static_cast<int>(offset + bottom - Y), nullptr, 0);
            SetPos(pos, x, bottom - m);
        }
        return index;
    }

    // Scroll the target line into the rectangle and hit-test in its middle. A line that ends
    // exactly at the top lies wholly above: it has no visible part to take a middle of.
    int64_t hitY;
    if (Y + m <= top) {
        Scroll(text, top - Y, nullptr);
        hitY = top + m / 2;
    } else if (Y > bottom) {
        Scroll(text, bottom - m - Y, nullptr);
        hitY = bottom - m / 2;
    } else if (Y < top) {
        int64_t by = top - Y;
        Scroll(text, by, nullptr);
        hitY = (top + Y + m) / 2 + by;
    } else if (Y + m <= bottom) {
        hitY = Y + m / 2;
    } else {
        int64_t by = bottom - m - Y;
        Scroll(text, by, nullptr);
        hitY = (Y + bottom) / 2 + by;
    }
    return HitTest(static_cast<short>(x >> 16), static_cast<short>(hitY >> 16), pos, text);
}

short QVX_FreeTypeEngine::HitTest(short x, short y, VX_POINT_INT* pos, QVX_TextFrame* text) {
    if (!current) return -1;
    int count = text->GetGlyphCount();
    if (count <= 0) return -1;
    Settings st = ReadSettings(text);
    const VX_GLYPHPOS* run = text->GetGlyphRun();
    int64_t X = static_cast<int64_t>(x) * 65536;
    int64_t Y = static_cast<int64_t>(y) * 65536;

    const VX_GLYPHPOS& first = run[0];
    int64_t firstTop = st.LineTop(first.y);
    if (X < first.x && Y < firstTop) {
        SetPos(pos, first.x, firstTop);
        return first.index;
    }
    if (Y < firstTop) Y = firstTop;
    const VX_GLYPHPOS& last = run[count - 1];
    int64_t lastBottom = st.LineBottom(last.y);
    if (Y >= lastBottom) {
        if (last.character == 10) {
            SetPos(pos, st.EmptyLineStart(), lastBottom);
            return static_cast<short>(last.index + 1);
        }
        if (X > last.x + CachedAdvance(last.character)) return static_cast<short>(last.index + 1);
        Y = lastBottom;
    }

    // Lines are runs of entries with one baseline. A line spans its top up to its bottom; the
    // last line also takes its bottom edge, where a point below the text was moved.
    for (int i = 0; i < count;) {
        int end = i + 1;
        while (end < count && run[end].y == run[i].y) ++end;
        int64_t lineTop = st.LineTop(run[i].y);
        int64_t lineBottom = st.LineBottom(run[i].y);
        if (Y >= lineTop && (Y < lineBottom || (end == count && Y == lineBottom))) {
            if (X < run[i].x) {
                SetPos(pos, run[i].x, lineTop);
                return run[i].index;
            }
            // Cells split at each glyph's middle.
            for (int e = i; e < end; ++e) {
                if (X <= run[e].x + CachedAdvance(run[e].character) / 2) {
                    SetPos(pos, run[e].x, lineTop);
                    return run[e].index;
                }
            }
            const VX_GLYPHPOS& tail = run[end - 1];
            if (tail.character == 10) {
                SetPos(pos, tail.x, lineTop);
                return tail.index;
            }
            SetPos(pos, tail.x + CachedAdvance(tail.character), lineTop);
            return static_cast<short>(tail.index + 1);
        }
        i = end;
    }
    return -1;
}
