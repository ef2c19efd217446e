// Text engines: faces, layout, caret positions and hit tests, checked against FreeType's own
// metrics at run time (glyph sizes depend on the FreeType version).
#include "render/text_engine.h"

#include "render/gitem_bitmap.h"
#include "text_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh direct engine with `t` bound to it, plus reference metrics read from
// FreeType at size 16. `rs` (row step) and `d` (descent) are the 16.16 values that every expected
// position below is built from.
class TextEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip comes before anything is created, so a missing font never leaves a test body
        // running with a null `m`.
        if (FontMissing(kLatinFont)) GTEST_SKIP();
        engine = std::make_unique<QVX_FreeTypeEngine>();
        engine->Init();
        t.engine = engine.get();
        m = std::make_unique<Metrics>(kLatinFont, 16);
        rs = m->RowStep();
        d = m->Descent();
    }

    // Baseline of line k of an unscrolled, uncentred layout.
    int64_t Base(int k) const { return Fx(t.rect.top) + t.offsetY + d + rs * (k + 1); }
    // Equals `Base(k) - d - rs`, the line's top. For example, `Top(2)` lies two row steps below
    // the rectangle's top plus `offsetY`.
    int64_t Top(int k) const { return Fx(t.rect.top) + t.offsetY + rs * k; }
    int LineOf(const VX_GLYPHPOS& e) const { return static_cast<int>((e.y - Base(0)) / rs); }
    // `rect`, `singleLine`, `alignH` and the offsets set earlier in a test carry into every
    // layout.
    void Lay(const std::u16string& s) {
        t.text = s;
        t.Relayout();
    }
    // The pen advance of a character in the frame's spacing.
    int64_t Pen(char16_t ch) const { return m->Advance(ch) + Fx(t.charSpacing); }

    std::unique_ptr<QVX_FreeTypeEngine> engine;
    StubText t;
    std::unique_ptr<Metrics> m;
    int64_t rs = 0;
    int64_t d = 0;
};

// `k` line feeds give `k + 1` rows, e.g. two give a height of `3 * rs`. Each line feed is its own
// entry, at the left edge on the baseline of the line it ends.
TEST_F(TextEngineTest, LineFeedsOpenOneMoreRowThanTheyCount) {
    for (int k : {1, 2, 5}) {
        SCOPED_TRACE(k);
        Lay(std::u16string(k, u'\n'));
        ASSERT_EQ(t.count, k);
        EXPECT_EQ(t.height, (k + 1) * rs);
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(t.Entry(i).x, Fx(t.rect.left));
            EXPECT_EQ(t.Entry(i).y, Base(i));
            EXPECT_EQ(t.Entry(i).character, 10);
            EXPECT_EQ(t.Entry(i).index, i);
        }
    }
}

// Each case lists the line every character lands on; x follows from the advances.
TEST_F(TextEngineTest, WrapRules) {
    // Widths of `wideW - 65536` make the rectangle one pixel narrower than a W, so a W never fits
    // on a line.
    int64_t wideW = m->Advance(u'W');
    struct Case {
        const char* name;
        std::u16string text;
        int64_t width; // of the rectangle, 16.16
        // Copied into `t.singleLine`.
        short single;
        std::vector<int> lines;
    } cases[] = {
        {"glyph wider than the rectangle goes alone onto a new line",
         u"WW",
         wideW - 65536,
         0,
         {1, 2}},
        {"wide glyph after narrow ones", u"iiWi", wideW - 65536, 0, {0, 0, 1, 2}},
        {"text wraps where the next glyph passes the right edge",
         u"abcabc",
         Pen(u'a') + Pen(u'b') + Pen(u'c'),
         0,
         {0, 0, 0, 1, 1, 1}},
        {"single line never wraps", u"WWW", wideW - 65536, 1, {0, 0, 0}},
        {"single line: only line feeds start lines", u"WW\nW", wideW - 65536, 1, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The width is truncated to whole pixels. The 300-pixel height keeps every line inside, so
        // no entry is dropped.
        t.rect = VX_RECT_INT(10, 5, 10 + static_cast<int32_t>(c.width >> 16), 300);
        t.singleLine = c.single;
        Lay(c.text);
        ASSERT_EQ(t.count, static_cast<short>(c.text.size()));
        // Walks the pen as the layout should, from each line's left edge by the frame's advances.
        // This gives the x every entry must have.
        int64_t pen = Fx(t.rect.left);
        int line = 0;
        for (size_t i = 0; i < c.text.size(); ++i) {
            const VX_GLYPHPOS& e = t.Entry(static_cast<int>(i));
            // A change of expected line without a line feed is a wrap, which restarts the pen at
            // the left edge.
            if (c.lines[i] != line) pen = Fx(t.rect.left);
            line = c.lines[i];
            EXPECT_EQ(LineOf(e), c.lines[i]) << "character " << i;
            EXPECT_EQ(e.y, Base(c.lines[i])) << "character " << i;
            EXPECT_EQ(e.x, pen) << "character " << i;
            EXPECT_EQ(e.index, static_cast<int16_t>(i));
            pen += Pen(c.text[i]);
            if (c.text[i] == u'\n') {
                pen = Fx(t.rect.left);
                ++line;
            }
        }
        // Rows are counted up to the last character's line. In the "WW" case the lines are {1, 2},
        // so an empty first row makes the height `3 * rs`.
        EXPECT_EQ(t.height, (c.lines.back() + 1) * rs);
    }
}

TEST_F(TextEngineTest, CentredLinesIgnoreTheHorizontalOffset) {
    // Two lines: one ended by a line feed, one wrapped.
    std::u16string s = u"ab\nWWWWWWWWWWWW";
    t.rect = VX_RECT_INT(20, 0, 220, 300);
    t.alignH = 1;
    std::vector<VX_GLYPHPOS> plain;
    // The second pass, with `offsetX` 9, must give exactly the x positions stored by the first
    // pass.
    for (short ox : {0, 9}) {
        SCOPED_TRACE(ox);
        t.offsetX = ox;
        Lay(s);
        ASSERT_EQ(t.count, static_cast<short>(s.size()));
        // Every line's ink from its first origin to its pen end is centred in the rectangle.
        int i = 0;
        // Entries sharing a baseline form one line. Its width sums their pen advances, leaving out
        // the line feed.
        while (i < t.count) {
            int end = i;
            int64_t width = 0;
            while (end < t.count && t.Entry(end).y == t.Entry(i).y) {
                if (t.Entry(end).character != 10) width += Pen(t.Entry(end).character);
                ++end;
            }
            // Half the spare width, in 16.16, after truncating the line to pixels. For example, a
            // 200-pixel rectangle and a 40-pixel line give `160 * 32768`, which is 80 pixels.
            int64_t margin = (t.rect.right - t.rect.left - (width >> 16)) * 32768;
            EXPECT_EQ(t.Entry(i).x, Fx(t.rect.left) + margin) << "line from entry " << i;
            i = end;
        }
        if (ox == 0)
            plain = t.run;
        else
            for (int k = 0; k < t.count; ++k) EXPECT_EQ(t.Entry(k).x, plain[k].x);
    }
}

// The rectangle is five rows high. A two-row text should move down by half the spare height, but
// only while `offsetY` is 0 and the text fits.
TEST_F(TextEngineTest, VerticalCentringOnlyForAnUnscrolledLowText) {
    t.rect = VX_RECT_INT(0, 10, 300, 10 + static_cast<int32_t>((5 * rs) >> 16));
    int rectHeight = t.rect.bottom - t.rect.top;
    struct Case {
        const char* name;
        std::u16string text;
        int offsetY;
        bool moved;
    } cases[] = {
        {"low text, no offset", u"ab\ncd", 0, true},
        {"low text, scrolled", u"ab\ncd", -65536, false},
        {"text taller than the rectangle", u"1\n2\n3\n4\n5\n6", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.alignV = 1;
        t.offsetY = c.offsetY;
        // The point passed to `Layout` must move down with the glyphs, by the same amount.
        VX_POINT_INT p{5, static_cast<int32_t>(Top(1))};
        t.text = c.text;
        // `Layout` is called directly rather than through `Lay`, so that a point can be passed;
        // the font therefore has to be set first.
        t.engine->SetFont(t.font.c_str(), t.size);
        engine->Layout(&t, &p);
        // For example, five rows of rectangle and two of text give `(5 * rs - 2 * rs) / 2` in
        // 16.16, rounded to the pixel.
        int64_t down = c.moved ? (rectHeight - (t.height >> 16)) * 32768 : 0;
        EXPECT_EQ(t.Entry(0).y, Base(0) + down);
        EXPECT_EQ(p.y, Top(1) + down);
    }
}

// Index 3 lies after "ab\n", so the caret stands at the start of the empty second row.
TEST_F(TextEngineTest, CaretAfterATrailingLineFeedStartsTheEmptyLastLine) {
    t.rect = VX_RECT_INT(10, 5, 300, 300);
    for (short h : {0, 1}) {
        SCOPED_TRACE(h);
        t.alignH = h;
        t.offsetX = 4;
        Lay(u"ab\n");
        VX_POINT_INT p{};
        EXPECT_EQ(engine->MoveCaret(3, 3, &p, &t), 3);
        // When centred, the caret is expected at the rectangle's middle shifted by half `offsetX`:
        // `(10 + 300 + 4) * 32768`, which is 157 pixels. Otherwise it sits at the left edge plus
        // the offset.
        int64_t start =
            h == 1 ? (t.rect.left + t.rect.right + t.offsetX) * 32768 : Fx(t.rect.left + 4);
        EXPECT_EQ(p.x, start);
        EXPECT_EQ(p.y, Top(1));
        EXPECT_EQ(t.height, 2 * rs);
    }
    VX_POINT_INT q{};
    t.alignH = 0;
    Lay(u"ab\n");
    // The return value is expected to equal `2 * rs`, the two-row height checked above.
    EXPECT_EQ(engine->GetCaretPos(3, &q, &t), 2 * rs);
    EXPECT_EQ(q.x, Fx(t.rect.left + 4));
    EXPECT_EQ(q.y, Top(1));
}

// The line feed is entry 2 and d is entry 4. `mid0` and `mid1` are pixel rows through the middle
// of each line.
TEST_F(TextEngineTest, HitTestsAroundLineFeeds) {
    t.rect = VX_RECT_INT(10, 20, 300, 200);
    Lay(u"ab\ncd");
    ASSERT_EQ(t.count, 5);
    const VX_GLYPHPOS& lf = t.Entry(2);
    const VX_GLYPHPOS& dd = t.Entry(4);
    int64_t x0 = Fx(10);
    int mid0 = static_cast<int>((Top(0) + rs / 2) >> 16);
    int mid1 = static_cast<int>((Top(1) + rs / 2) >> 16);
    // A sentinel showing that `HitTest` left the point untouched.
    const VX_POINT_INT unset{-1, -1};
    struct Case {
        const char* name;
        int x, y;
        short index;
        VX_POINT_INT pos;
    } cases[] = {
        {"left of the first line", 2, mid0, 0, {int32_t(x0), int32_t(Top(0))}},
        {"left of the second line", 2, mid1, 3, {int32_t(x0), int32_t(Top(1))}},
        {"on the line feed", int(lf.x >> 16), mid0, 2, {lf.x, int32_t(Top(0))}},
        {"right of the line feed", 290, mid0, 2, {lf.x, int32_t(Top(0))}},
        {"right of the last line",
         290,
         mid1,
         5,
         {int32_t(dd.x + m->Advance(u'd')), int32_t(Top(1))}},
        {"above and before the text", 2, 0, 0, {int32_t(x0), int32_t(Top(0))}},
        {"below the text, right of its end", 290, 190, 5, unset},
        {"below the text, left", 2, 190, 3, {int32_t(x0), int32_t(Top(1))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VX_POINT_INT p = unset;
        EXPECT_EQ(engine->HitTest(c.x, c.y, &p, &t), c.index);
        EXPECT_EQ(p.x, c.pos.x);
        EXPECT_EQ(p.y, c.pos.y);
    }

    // Below a text that ends with a line feed: the empty last line.
    Lay(u"ab\n");
    VX_POINT_INT p = unset;
    EXPECT_EQ(engine->HitTest(50, 190, &p, &t), 3);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(p.y, Top(1));
}

// Faces are kept per file and size: returning to 16 gives back the same face object, while 24
// gives another. The row step follows `t.rowSpacing`.
TEST_F(TextEngineTest, FacesByFileAndSize) {
    EXPECT_EQ(engine->SetFont(kLatinFont, 16), 0);
    QVX_FTFACE* small = engine->CurrentFace();
    EXPECT_EQ(engine->GetLineHeight(), m->LineHeight());
    EXPECT_EQ(engine->SetFont(kLatinFont, 24), 0);
    QVX_FTFACE* large = engine->CurrentFace();
    EXPECT_NE(small, large);
    EXPECT_EQ(engine->GetLineHeight(), Metrics(kLatinFont, 24).LineHeight());
    EXPECT_EQ(engine->GetRowStep(&t), Metrics(kLatinFont, 24).RowStep());
    EXPECT_EQ(engine->SetFont(kLatinFont, 16), 0);
    EXPECT_EQ(engine->CurrentFace(), small);
    t.rowSpacing = 1.5f;
    EXPECT_EQ(engine->GetRowStep(&t), m->RowStep(1.5f));

    // A path that does not load keeps the previous face; a null path keeps it too.
    EXPECT_NE(engine->SetFont("/nonexistent/font.ttf", 16), 0);
    EXPECT_EQ(engine->CurrentFace(), small);
    EXPECT_EQ(engine->SetFont(nullptr, 16), 1);
    EXPECT_EQ(engine->CurrentFace(), small);
}

// One engine is never initialised, and its `SetFont` still returns 0. The other is initialised but
// failed to load. Both must report -1 and leave the run untouched.
TEST_F(TextEngineTest, WithoutAFaceNothingIsMeasuredOrLaidOut) {
    QVX_FreeTypeEngine uninitialised;
    EXPECT_EQ(uninitialised.SetFont(kLatinFont, 16), 0);
    QVX_FreeTypeEngine noFace;
    noFace.Init();
    EXPECT_NE(noFace.SetFont("/nonexistent/font.ttf", 16), 0);
    for (QVX_FreeTypeEngine* e : {&uninitialised, &noFace}) {
        EXPECT_EQ(e->CurrentFace(), nullptr);
        EXPECT_EQ(e->GetRowStep(&t), -1);
        EXPECT_EQ(e->GetLineHeight(), -1);
        t.text = u"abc";
        // A count of 7 does not match the three-character text, so any write by `Layout` would
        // show.
        t.count = 7;
        e->Layout(&t, nullptr);
        EXPECT_EQ(t.count, 7); // the old run stays
        t.count = 0;
        VX_POINT_INT p{};
        EXPECT_EQ(e->MoveCaret(1, 0, &p, &t), -1);
        EXPECT_EQ(e->HitTest(1, 1, &p, &t), -1);
    }
}

// The rectangle is three rows high and the text ten lines, with line k's digit at index 2k. All
// ten rows are still measured.
TEST_F(TextEngineTest, LinesOutsideTheRectangleAreNotStored) {
    t.rect = VX_RECT_INT(0, 0, 300, static_cast<int32_t>((3 * rs) >> 16));
    std::u16string s = u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9";
    Lay(s);
    EXPECT_EQ(t.height, 10 * rs);
    EXPECT_EQ(t.Entry(0).index, 0);
    // Lines crossing the bottom are kept, and line feeds let one more line in.
    EXPECT_EQ(t.Entry(t.count - 1).index, 7);

    // Scrolled up by two rows: lines 0 and 1 lie above and are skipped.
    t.SetLTOffsetY(static_cast<int>(-2 * rs), nullptr, 0);
    EXPECT_EQ(t.Entry(0).index, 4);
    EXPECT_EQ(t.Entry(0).y, Base(2));
    EXPECT_EQ(t.height, 10 * rs);

    // Scrolled past the end: nothing is stored and the layout is dropped.
    t.SetLTOffsetY(static_cast<int>(-20 * rs), nullptr, 0);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.offsetY, 0);
    EXPECT_EQ(t.resets, 1);
}

// Moving the caret one character at a time keeps its line inside the rectangle, and where the
// text has no wrapped lines the caret sits where the walk puts the character.
TEST_F(TextEngineTest, CaretMovesScrollTheCaretLineIntoView) {
    // With zero spacing, the positions from `GetCaretPos` and from the caret walk have no spacing
    // term to differ by.
    t.charSpacing = 0;
    struct Case {
        const char* name;
        std::u16string text;
        int width; // pixels
        bool wraps;
    } cases[] = {
        {"line feeds", u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 300, false},
        {"wrapped lines", u"abcdefghijklmnopqrstuvwxyz", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three rows high. At 30 pixels wide, the alphabet wraps into many lines.
        t.rect = VX_RECT_INT(0, 0, c.width, static_cast<int32_t>((3 * rs) >> 16));
        t.offsetY = 0;
        Lay(c.text);
        int n = static_cast<int>(c.text.size());
        VX_POINT_INT p{};
        // `MoveCaret(new, old, ...)` returns the new index. This call sets the starting point.
        ASSERT_EQ(engine->MoveCaret(0, 0, &p, &t), 0);
        // After every move, the caret's row must lie between the rectangle's top and bottom (16.16
        // against `Fx(bottom)`). Without wraps, it must also match `GetCaretPos` for the same
        // index after any scroll.
        auto check = [&](int k) {
            SCOPED_TRACE(k);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y + rs, Fx(t.rect.bottom));
            if (!c.wraps) {
                VX_POINT_INT q{};
                engine->GetCaretPos(static_cast<short>(k), &q, &t);
                EXPECT_EQ(p.x, q.x);
                EXPECT_EQ(p.y, q.y);
            }
        };
        for (int k = 1; k <= n; ++k) {
            ASSERT_EQ(engine->MoveCaret(k, k - 1, &p, &t), k);
            check(k);
        }
        // Reaching the end scrolled the text up; walking back to index 0 must undo the scroll.
        EXPECT_LT(t.offsetY, 0);
        for (int k = n - 1; k >= 0; --k) {
            ASSERT_EQ(engine->MoveCaret(k, k + 1, &p, &t), k);
            check(k);
        }
        EXPECT_EQ(t.offsetY, 0);
        // Out of range: the old index, position unchanged.
        VX_POINT_INT before = p;
        EXPECT_EQ(engine->MoveCaret(n + 1, 0, &p, &t), 0);
        EXPECT_EQ(p.y, before.y);
        EXPECT_EQ(engine->MoveCaret(2, -1, &p, &t), -1);
    }
}

TEST_F(TextEngineTest, VerticalMovesFindTheCharacterBelowAndAbove) {
    t.charSpacing = 0;
    t.rect = VX_RECT_INT(0, 0, 300, static_cast<int32_t>((3 * rs) >> 16));
    Lay(u"0\n1\n2\n3\n4");
    VX_POINT_INT p{};
    short k = engine->MoveCaret(0, 0, &p, &t);
    // Down line by line: index 2 per line, the text scrolling once the line leaves the bottom.
    for (int line = 1; line <= 4; ++line) {
        SCOPED_TRACE(line);
        // `MoveCaretVert` takes a target point one row below the caret, plus the current index.
        k = engine->MoveCaretVert(p.x, p.y + static_cast<int>(rs), k, &p, &t);
        EXPECT_EQ(k, 2 * line);
        EXPECT_EQ(p.y, Top(line));
        EXPECT_LE(p.y + rs, Fx(t.rect.bottom));
    }
    // After the scroll, `Top(4)` is `2 * rs`, and adding `rs` reaches exactly the rectangle's
    // bottom.
    EXPECT_EQ(t.offsetY, -2 * rs);
    // Below the last line: the index stays.
    EXPECT_EQ(engine->MoveCaretVert(p.x, p.y + static_cast<int>(rs), k, &p, &t), k);
    // Up again to the first line, then past it: the index stays.
    for (int line = 3; line >= 0; --line) {
        SCOPED_TRACE(line);
        k = engine->MoveCaretVert(p.x, p.y - static_cast<int>(rs), k, &p, &t);
        EXPECT_EQ(k, 2 * line);
        EXPECT_GE(p.y, 0);
    }
    EXPECT_EQ(t.offsetY, 0);
    EXPECT_EQ(engine->MoveCaretVert(p.x, p.y - static_cast<int>(rs), k, &p, &t), k);
    // A negative current index returns -1.
    EXPECT_EQ(engine->MoveCaretVert(p.x, p.y, -1, &p, &t), -1);
}

// Counts and indexes are 16-bit: a longer text stores its first 32767 characters and still
// measures all of them.
TEST_F(TextEngineTest, EntriesStopAt32767) {
    // `singleLine` prevents wraps, so only the line feed adds a row. Two rows are measured, though
    // the stored entries are all 'i'.
    t.singleLine = 1;
    Lay(std::u16string(40000, u'i') + u"\ni");
    EXPECT_EQ(t.count, 32767);
    EXPECT_EQ(t.Entry(t.count - 1).index, 32766);
    EXPECT_EQ(t.height, 2 * rs);
}

TEST_F(TextEngineTest, ChineseTextWrapsByItsOwnAdvances) {
    // Without the CJK font the test returns early and passes, rather than skipping.
    if (FontMissing(kCjkFont)) return;
    Metrics cjk(kCjkFont, 16);
    t.font = kCjkFont;
    t.charSpacing = 0;
    std::u16string s = u"中文字体排版";
    int64_t three = cjk.Advance(u'中') + cjk.Advance(u'文') + cjk.Advance(u'字');
    // Exactly three advances wide, so each line holds three characters.
    t.rect = VX_RECT_INT(0, 0, static_cast<int32_t>(three >> 16), 300);
    Lay(s);
    ASSERT_EQ(t.count, 6);
    int64_t cjkRs = cjk.RowStep();
    int64_t base0 = cjk.Descent() + cjkRs;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.Entry(i).y, base0 + (i / 3) * cjkRs) << i;
    EXPECT_EQ(t.Entry(1).x, cjk.Advance(u'中'));
    EXPECT_EQ(t.Entry(3).x, 0);
}

// The bitmap engine renders each glyph once into an alpha bitmap item; the FreeType glyph it
// came from stays in the face's cache.
TEST_F(TextEngineTest, BitmapFacesKeepOneAlphaBitmapPerGlyph) {
    // A local bitmap engine replaces the fixture's engine for layout.
    KESTRO_FreeTypeEngine_BMP bmp;
    bmp.Init();
    t.engine = &bmp;
    Lay(u"Ag ");
    auto* face = dynamic_cast<QVX_FTFACE_BMP*>(bmp.CurrentFace());
    ASSERT_NE(face, nullptr);

    // A separate FreeType library and face give reference renderings. A 26.6 size of `16 * 64` at
    // the default resolution is 16 pixels.
    FT_Library lib;
    FT_Face ref;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, kLatinFont, 0, &ref), 0);
    FT_Set_Char_Size(ref, 0, 16 * 64, 0, 0);

    for (char16_t ch : {u'A', u'g', u' '}) {
        SCOPED_TRACE(static_cast<int>(ch));
        FT_UInt index = FT_Get_Char_Index(face->face, ch);
        FT_Glyph cached = face->glyphs[index];
        ASSERT_NE(cached, nullptr);
        // Asking twice for a glyph's bitmap must return the same record, and must leave the cached
        // outline in place.
        VX_GLYPHBITMAP* rec = face->GlyphBitmap(index, cached);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(face->glyphs[index], cached);
        EXPECT_EQ(cached->format, FT_GLYPH_FORMAT_OUTLINE);
        EXPECT_EQ(face->GlyphBitmap(index, cached), rec);

        FT_Load_Glyph(ref, index, 0);
        FT_Render_Glyph(ref->glyph, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& want = ref->glyph->bitmap;
        EXPECT_EQ(rec->left, ref->glyph->bitmap_left);
        // FreeType's `bitmap_top` counts upward, while the record's `top` is negated for a y axis
        // that grows downward.
        EXPECT_EQ(rec->top, -ref->glyph->bitmap_top);
        ASSERT_EQ(rec->width, static_cast<int>(want.width));
        ASSERT_EQ(rec->rows, static_cast<int>(want.rows));
        QVX_Graphics_BMPAItem* item = rec->item;
        ASSERT_NE(item, nullptr);
        // A space renders no pixels, so its item has none.
        if (want.width == 0) {
            EXPECT_EQ(item->pixels, nullptr);
            continue;
        }
        ASSERT_NE(item->pixels, nullptr);
        EXPECT_EQ(item->stride, rec->width * 4);
        for (int y = 0; y < rec->rows; ++y)
            for (int x = 0; x < rec->width; ++x) {
                // Four bytes per pixel: coverage goes in byte 3, and the other three bytes stay 0.
                const uint8_t* px = item->pixels + y * item->stride + 4 * x;
                ASSERT_EQ(px[3], want.buffer[y * want.pitch + x]) << x << "," << y;
                ASSERT_EQ(px[0] | px[1] | px[2], 0);
            }
    }

    // A glyph that already is a 1-bit bitmap is taken as it is: set bits become alpha 255.
    FT_UInt index = FT_Get_Char_Index(face->face, u'M');
    FT_Load_Glyph(ref, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
    FT_Glyph mono;
    ASSERT_EQ(FT_Get_Glyph(ref->glyph, &mono), 0);
    ASSERT_EQ(mono->format, FT_GLYPH_FORMAT_BITMAP);
    const FT_Bitmap& bits = reinterpret_cast<FT_BitmapGlyph>(mono)->bitmap;
    ASSERT_EQ(bits.pixel_mode, FT_PIXEL_MODE_MONO);
    VX_GLYPHBITMAP* rec = face->GlyphBitmap(index, mono);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->width, static_cast<int>(bits.width));
    int set = 0;
    for (int y = 0; y < rec->rows; ++y)
        for (int x = 0; x < rec->width; ++x) {
            // Mono rows are packed most significant bit first. For example, x = 10 reads byte 1
            // with mask `0x80 >> 2`, which is `0x20`.
            bool on = bits.buffer[y * bits.pitch + x / 8] & (0x80 >> (x % 8));
            set += on;
            ASSERT_EQ(rec->item->pixels[y * rec->item->stride + 4 * x + 3], on ? 255 : 0);
        }
    EXPECT_GT(set, 0);
    FT_Done_Glyph(mono); // still the caller's
    FT_Done_FreeType(lib);
}

// Slot 0 holds a direct engine that is not a bitmap engine, slot 1 holds the bitmap engine, and
// the rest stay null.
TEST(TextEngines, TableHoldsTheDirectAndTheBitmapEngine) {
    QVX_TextEngine* table[KESTRO_TEXT_ENGINE_SLOTS];
    KESTRO_InitTextEngines(table);
    auto* direct = dynamic_cast<QVX_FreeTypeEngine*>(table[0]);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(dynamic_cast<KESTRO_FreeTypeEngine_BMP*>(table[0]), nullptr);
    ASSERT_NE(dynamic_cast<KESTRO_FreeTypeEngine_BMP*>(table[1]), nullptr);
    for (int i = 2; i < KESTRO_TEXT_ENGINE_SLOTS; ++i) EXPECT_EQ(table[i], nullptr);
    if (!FontMissing(kLatinFont)) {
        // Both are initialised; the bitmap engine keeps bitmap faces.
        EXPECT_EQ(table[0]->SetFont(kLatinFont, 16), 0);
        EXPECT_EQ(table[1]->SetFont(kLatinFont, 16), 0);
        // The bitmap engine derives from `QVX_FreeTypeEngine`, so a static cast reaches
        // `CurrentFace`.
        auto* bmp = static_cast<QVX_FreeTypeEngine*>(table[1]);
        EXPECT_NE(dynamic_cast<QVX_FTFACE_BMP*>(bmp->CurrentFace()), nullptr);
        EXPECT_EQ(dynamic_cast<QVX_FTFACE_BMP*>(direct->CurrentFace()), nullptr);
    }
    // Deleting the null slots does nothing, so one loop frees the whole table.
    for (QVX_TextEngine* e : table) delete e;
}

} // namespace
