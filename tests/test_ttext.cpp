// The text frame: its text and the message it posts, the layout it keeps, and editing by keys
// and by the mouse. Positions are checked against FreeType's own metrics at run time.
#include "kestro/ttext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/form.h"
#include "core/message.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/input.h"
#include "render/drawlist.h"
#include "render/graphics.h"
#include "text_fixture.h"

namespace {

// Counts the 301s the text frame posts to its parent.
struct CountingRoot : KESTRO_BFRAME {
    // Counts KESTRO_MSG_TEXT_CHANGED posts only; tests reset it to 0 right before the steps they
    // measure.
    int posts = 0;
    uint32_t lastSender = 0;
    // Records the message and then forwards it, so the root's own handling still runs.
    void AddMsg_unity(KESTRO_MSG* msg) override {
        if (msg->code == KESTRO_MSG_TEXT_CHANGED) {
            ++posts;
            // The sender is compared with the text frame's frameId in SetTextPostsOnlyRealChanges.
            lastSender = static_cast<KESTRO_MSGINFO_FRAME*>(msg->info)->sender;
        }
        KESTRO_BFRAME::AddMsg_unity(msg);
    }
};

// Where the text frame sits on the surface.
constexpr int kLeft = 20;
// PointAt adds kLeft and kTop to glyph positions, converting frame coordinates into the surface
// coordinates that the mouse handlers take.
constexpr int kTop = 30;

class TextFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every expected position comes from FreeType metrics of these font files, so the fixture
        // skips when either one is absent.
        if (FontMissing(kLatinFont) || FontMissing(kCjkFont)) GTEST_SKIP();
        KESTRO_Init();
        KESTRO_SetDefaultTextName(kLatinFont);
        surface.CreateSurface(nullptr, 300, 200, 4, 1200);
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(300, 200);
        t = new KESTRO_TTEXT;
        // The frame is 200 by 100 at (kLeft, kTop), and the clip below covers exactly that area.
        root.AddCustomFrame(0, "text", kLeft, kTop, 200, 100, 100, t, -1);
        t->SetClip(1, 0, 0, 200, 100);
        // Mouse clicks place a caret only with this switch on; MouseSelectionNeedsTheCursorSwitch
        // turns it off.
        t->SetIsHasCursor(1);
        root.PrepareDraw(0, nullptr);
        // Metrics measure the same font at size 16 that the frame uses by default. rs, the row
        // step, is in 16.16 units, which is why the tests shift it by 16 to get pixels.
        m = std::make_unique<Metrics>(kLatinFont, 16);
        rs = m->RowStep();
    }
    void TearDown() override {
        // The registry's tracker goes with the library; the surface and root here outlive it.
        surface.root = nullptr;
        surface.mouseAction = nullptr;
        KESTRO_Release();
    }

    // Registers the root, so that the surface keeps a focus path.
    void Attach() {
        // The root is registered before it is attached, so that focus calls and surface presses
        // can reach it.
        KESTRO_HL_RegisterRootBFrame(&root);
        KESTRO_HLG_AttachToRootBFrame(&root, &surface);
    }
    void ClearDirty() {
        // The empty rectangle keeps its minimum and maximum sentinels, so any added rectangle
        // replaces them; Dirty() only needs to test the left edge.
        surface.dirtyLeft = surface.dirtyTop = QVX_DIRTY_EMPTY_MIN;
        surface.dirtyRight = surface.dirtyBottom = QVX_DIRTY_EMPTY_MAX;
    }
    bool Dirty() const { return surface.dirtyLeft != QVX_DIRTY_EMPTY_MIN; }

    // A null text reads as an empty string, so clearing and emptying the text compare the same.
    std::u16string Text() const { return t->text ? std::u16string(t->text) : std::u16string(); }

    const VX_GLYPHPOS* Entry(int index) const {
        // Linear search by caret index. It returns null when no glyph carries that index, as for
        // the index just past the text's end.
        for (int i = 0; i < t->glyphCount; i++)
            if (t->glyphRun[i].index == index) return &t->glyphRun[i];
        return nullptr;
    }

    // A surface point that hits caret index i: inside the first half of its glyph, or right of
    // the last glyph for the end of the text. Lines are taken a few pixels above the baseline.
    VX_POINT_INT PointAt(int i) const {
        VX_POINT_INT p;
        if (const VX_GLYPHPOS* e = Entry(i)) {
            // Glyph positions are 16.16 and frame-relative. Adding one pixel lands in the glyph's
            // first half, and subtracting three lifts the point above the baseline.
            p.x = (e->x >> 16) + 1;
            p.y = (e->y >> 16) - 3;
        } else {
            // This branch needs at least one glyph; the point lands four pixels past the last
            // glyph's pen advance.
            const VX_GLYPHPOS& last = t->glyphRun[t->glyphCount - 1];
            p.x = static_cast<int32_t>((last.x + m->Pen(last.character)) >> 16) + 4;
            p.y = (last.y >> 16) - 3;
        }
        p.x += kLeft;
        p.y += kTop;
        return p;
    }
    void Click(int i) {
        VX_POINT_INT p = PointAt(i);
        // The last argument is 1 for a press on this frame; PressesElsewhereOrOutsideTheClip
        // passes 2 for a press taken by another frame.
        t->OnLButtonDown(p.x, p.y, 1);
        t->OnLButtonUP(p.x, p.y, 1);
    }
    void Drag(int from, int to) {
        VX_POINT_INT a = PointAt(from), b = PointAt(to);
        t->OnLButtonDown(a.x, a.y, 1);
        // The move between press and release carries the selection end from the press index to the
        // target index.
        t->OnMouseMove(b.x, b.y, 1);
        t->OnLButtonUP(b.x, b.y, 1);
    }

    QVX_Graphics surface;
    CountingRoot root;
    KESTRO_TTEXT* t = nullptr;
    std::unique_ptr<Metrics> m;
    int64_t rs = 0;
};

} // namespace

TEST_F(TextFrameTest, ConstructionCopiesTheDefaultFontName) {
    // Type 2 is the text type, as FormsMakeTextFramesForType2 shows through KESTRO_FRAMETYPE_TEXT.
    // clipOn is 1 from the fixture's SetClip.
    EXPECT_EQ(t->frameType, 2);
    EXPECT_EQ(t->clipOn, 1);
    ASSERT_NE(t->fontFile, nullptr);
    EXPECT_STREQ(t->fontFile, kLatinFont);
    // A pointer different from the default's shows the frame holds its own copy. Changing the
    // default afterwards leaves this frame alone, while a frame built later takes the new name.
    EXPECT_NE(t->fontFile, KESTRO_GetDefaultTextName());
    KESTRO_SetDefaultTextName(kCjkFont);
    EXPECT_STREQ(t->fontFile, kLatinFont);
    KESTRO_TTEXT later;
    EXPECT_STREQ(later.fontFile, kCjkFont);
}

TEST_F(TextFrameTest, SetTextPostsOnlyRealChanges) {
    struct Step {
        const char16_t* text; // null clears
        int posts;
        const char16_t* after;
    } steps[] = {
        {u"abc", 1, u"abc"}, {u"abc", 0, u"abc"}, {u"abd", 1, u"abd"}, {nullptr, 1, u""},
        {nullptr, 0, u""},   {u"", 0, u""},       {u"x", 1, u"x"},     {u"", 1, u""},
    };
    for (const Step& s : steps) {
        // Narrows each UTF-16 unit to a char; this is enough for the ASCII texts in the table.
        SCOPED_TRACE(s.text
                         ? std::string(s.text, s.text + std::char_traits<char16_t>::length(s.text))
                         : std::string("null"));
        root.posts = 0;
        t->SetText(s.text);
        EXPECT_EQ(root.posts, s.posts);
        EXPECT_EQ(Text(), s.after);
    }
    t->SetText(u"abc");
    EXPECT_EQ(root.lastSender, t->frameId);
}

TEST_F(TextFrameTest, SameTextKeepsCaretAndSelection) {
    t->SetText(u"abcdef");
    Drag(1, 4);
    t->SetText(u"abcdef");
    // Setting identical text keeps caret 1 and selection end 4, while any change resets both to
    // -1.
    EXPECT_EQ(t->caretIndex, 1);
    EXPECT_EQ(t->selEnd, 4);
    t->SetText(u"abcdeg");
    EXPECT_EQ(t->caretIndex, -1);
    EXPECT_EQ(t->selEnd, -1);
}

TEST_F(TextFrameTest, ResizeDropsCaretSelectionAndScroll) {
    t->SetText(u"1\n2\n3\n4\n5\n6\n7\n8");
    // Scrolls up one row, since negative offsets scroll. Resizing to the size the frame already
    // has still drops caret, selection and scroll.
    t->SetLTOffsetY(static_cast<int>(-rs), nullptr, 0);
    Drag(1, 3);
    t->SetFrameSize(200, 100);
    EXPECT_EQ(t->caretIndex, -1);
    EXPECT_EQ(t->selEnd, -1);
    EXPECT_EQ(t->offsetY, 0);
    EXPECT_GT(t->glyphCount, 0); // laid out again
}

TEST_F(TextFrameTest, FrameValueIsACopyOfTheText) {
    KESTRO_VARIANT v;
    t->GetFrameValue(&v);
    EXPECT_EQ(v.type, 3);
    // Type 3 carries a UTF-16 string; even an empty text yields a terminated empty string.
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(v.data)), u"");
    t->SetText(u"ab");
    t->GetFrameValue(&v);
    // The value holds its own buffer, so v.Clear() releases the copy and not t->text.
    ASSERT_NE(v.data, t->text);
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(v.data)), u"ab");
    v.Clear();
}

TEST_F(TextFrameTest, LongTextsStopAt32767Units) {
    // 40000 units are cut to 32767, the largest index the int16_t caret can hold.
    std::u16string big(40000, u'a');
    t->SetText(big.c_str());
    EXPECT_EQ(Text().size(), 32767u);
    Click(0);
    ASSERT_NE(t->caretIndex, -1);
    root.posts = 0;
    t->Text_Add(u"b"); // would pass the limit: refused whole
    EXPECT_EQ(Text().size(), 32767u);
    EXPECT_EQ(root.posts, 0);
}

// One editing step of a case below.
struct Op {
    // Each kind maps to one call in the switch of EditingSequences. Caret writes the index
    // directly instead of calling anything.
    enum Kind { Add, Back, Del, Next, Pre, Down, Up, SelectUp, Click, Drag, Caret } kind;
    std::u16string text;
    // from is the click index, the caret index or the drag start; to is only the drag end.
    int from = 0, to = 0;
};
Op Add(std::u16string s) {
    return {Op::Add, std::move(s)};
}
Op Key(Op::Kind k) {
    return {k, {}};
}
Op ClickAt(int i) {
    return {Op::Click, {}, i};
}
Op DragFrom(int from, int to) {
    return {Op::Drag, {}, from, to};
}
// Puts the caret index in place without a layout, as one left over from an older text.
Op CaretAt(int i) {
    return {Op::Caret, {}, i};
}

// Every case resets the text and the cursor, so it starts with no caret (-1), and the post count
// is zeroed after that reset. In the table an insertion posts once, while a removal, or a
// selection replaced by typing, posts twice. Removing the whole text also drops the caret to -1.
TEST_F(TextFrameTest, EditingSequences) {
    struct Case {
        const char* name;
        std::u16string start;
        std::vector<Op> ops;
        std::u16string text;
        int caret;
        int selEnd;
        int posts;
    } cases[] = {
        {"typing into an empty frame", u"", {Add(u"abc")}, u"abc", 3, -1, 1},
        {"typing at the caret", u"abcd", {ClickAt(2), Add(u"XY")}, u"abXYcd", 4, -1, 1},
        {"typing without a caret", u"abcd", {Add(u"X")}, u"abcd", -1, -1, 0},
        {"backspace", u"abcd", {ClickAt(2), Key(Op::Back)}, u"acd", 1, -1, 2},
        {"backspace at the start", u"abcd", {ClickAt(0), Key(Op::Back)}, u"abcd", 0, -1, 0},
        {"backspace without a caret", u"abcd", {Key(Op::Back)}, u"abcd", -1, -1, 0},
        {"delete", u"abcd", {ClickAt(1), Key(Op::Del)}, u"acd", 1, -1, 2},
        {"delete at the end", u"abcd", {ClickAt(4), Key(Op::Del)}, u"abcd", 4, -1, 0},
        {"delete without a caret", u"abcd", {Key(Op::Del)}, u"abcd", -1, -1, 0},
        {"delete the only character", u"a", {ClickAt(0), Key(Op::Del)}, u"", -1, -1, 2},
        {"backspace the only character", u"a", {ClickAt(1), Key(Op::Back)}, u"", -1, -1, 2},
        {"arrows",
         u"abcd",
         {ClickAt(1), Key(Op::Next), Key(Op::Next), Key(Op::Pre)},
         u"abcd",
         2,
         -1,
         0},
        {"right at the end stays", u"ab", {ClickAt(2), Key(Op::Next)}, u"ab", 2, -1, 0},
        {"left at the start stays", u"ab", {ClickAt(0), Key(Op::Pre)}, u"ab", 0, -1, 0},
        {"drag selects", u"abcdef", {DragFrom(1, 4)}, u"abcdef", 1, 4, 0},
        {"drag back to the press leaves no selection",
         u"abcdef",
         {DragFrom(2, 2)},
         u"abcdef",
         2,
         -1,
         0},
        {"backspace removes the selection",
         u"abcdef",
         {DragFrom(1, 4), Key(Op::Back)},
         u"aef",
         1,
         -1,
         2},
        {"delete removes a backwards selection",
         u"abcdef",
         {DragFrom(4, 1), Key(Op::Del)},
         u"aef",
         1,
         -1,
         2},
        {"typing replaces the selection",
         u"abcdef",
         {DragFrom(1, 4), Add(u"XY")},
         u"aXYef",
         3,
         -1,
         2},
        {"typing over the whole text", u"abc", {DragFrom(0, 3), Add(u"Z")}, u"Z", 1, -1, 2},
        {"deleting the whole text", u"abc", {DragFrom(0, 3), Key(Op::Del)}, u"", -1, -1, 2},
        {"an arrow ends the selection past its end",
         u"abcdef",
         {DragFrom(1, 4), Key(Op::Next)},
         u"abcdef",
         5,
         -1,
         0},
        {"down keeps the column",
         u"12\n34\n56",
         {ClickAt(1), Key(Op::Down)},
         u"12\n34\n56",
         4,
         -1,
         0},
        {"down then up comes back",
         u"12\n34\n56",
         {ClickAt(1), Key(Op::Down), Key(Op::Up)},
         u"12\n34\n56",
         1,
         -1,
         0},
        {"up on the first line stays", u"12\n34", {ClickAt(1), Key(Op::Up)}, u"12\n34", 1, -1, 0},
        {"down on the last line stays",
         u"12\n34",
         {ClickAt(4), Key(Op::Down)},
         u"12\n34",
         4,
         -1,
         0},
        {"selecting up from the first line ends the selection at the caret",
         u"abcd",
         {ClickAt(2), Key(Op::SelectUp)},
         u"abcd",
         2,
         2,
         0},
        {"typing with the selection ending at the caret",
         u"abcd",
         {ClickAt(2), Key(Op::SelectUp), Add(u"X")},
         u"abXcd",
         3,
         -1,
         1},
        {"typing at a caret past the text's end",
         u"abc",
         {CaretAt(7), Add(u"X")},
         u"abcX",
         4,
         -1,
         1},
        {"typing a line feed", u"ab", {ClickAt(1), Add(u"\n")}, u"a\nb", 2, -1, 1},
        {"backspace joins lines", u"a\nb", {ClickAt(2), Key(Op::Back)}, u"ab", 1, -1, 2},
    };
    // Cases run one after another on the same frame; SetText and ResetTextCursor are what isolate
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetText(c.start.c_str());
        t->ResetTextCursor();
        root.posts = 0;
        for (const Op& op : c.ops) {
            switch (op.kind) {
            case Op::Add:
                t->Text_Add(op.text.c_str());
                break;
            case Op::Back:
                t->Text_BackSpace();
                break;
            case Op::Del:
                t->Text_Delete();
                break;
            case Op::Next:
                t->CursorNext();
                break;
            case Op::Pre:
                t->CursorPre();
                break;
            case Op::Down:
                t->CursorDown(1);
                break;
            case Op::Up:
                t->CursorUp(1);
                break;
            case Op::SelectUp:
                t->CursorUp(0);
                break;
            case Op::Caret:
                // Direct write with no layout. In "typing at a caret past the text's end", index 7
                // on a three-unit text appends at the end and leaves the caret at 4.
                t->caretIndex = static_cast<int16_t>(op.from);
                break;
            case Op::Click:
                Click(op.from);
                break;
            case Op::Drag:
                Drag(op.from, op.to);
                break;
            }
        }
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(t->caretIndex, c.caret);
        EXPECT_EQ(t->selEnd, c.selEnd);
        EXPECT_EQ(root.posts, c.posts);
        // Once the text is empty, the vertical scroll must also be back at 0.
        if (c.text.empty()) {
            EXPECT_EQ(t->offsetY, 0);
        }
    }
}

// A caret placed by a move stands where the glyph before it ends; one placed by the mouse
// stands where the glyph after it starts.
TEST_F(TextFrameTest, CaretFollowsTheGlyphAdvances) {
    // Text_Add places the caret like a move, at the end of 'c'. CursorPre then puts it at the end
    // of 'b'. Click(2) instead puts it at the start of 'c', which is the pens of "ab".
    t->Text_Add(u"abc");
    EXPECT_EQ(t->caretPos.x, m->Pens(u"ab") + m->Advance(u'c'));
    EXPECT_EQ(t->caretPos.y, 0);
    t->CursorPre();
    EXPECT_EQ(t->caretPos.x, m->Pen(u'a') + m->Advance(u'b'));
    Click(2);
    EXPECT_EQ(t->caretPos.x, m->Pens(u"ab"));
    // A line feed sends the caret to x 0, one row step down.
    t->Text_Add(u"\n");
    EXPECT_EQ(t->caretIndex, 3);
    EXPECT_EQ(t->caretPos.x, 0);
    EXPECT_EQ(t->caretPos.y, rs);
}

TEST_F(TextFrameTest, ChineseTextIsEditedLikeLatin) {
    Metrics cjk(kCjkFont, 16);
    t->SetFont(kCjkFont, 1);
    t->Text_Add(u"中文字");
    EXPECT_EQ(t->caretIndex, 3);
    EXPECT_EQ(t->caretPos.x, cjk.Pens(u"中文") + cjk.Advance(u'字'));
    Click(1);
    // Click(1) stands at the start of the second glyph, which is the first glyph's pen.
    EXPECT_EQ(t->caretPos.x, cjk.Pen(u'中'));
    // Deleting the glyph after the caret removes '文'. The caret is then measured as placed by a
    // move: the end of '中', or its advance.
    t->Text_Delete();
    EXPECT_EQ(Text(), u"中字");
    EXPECT_EQ(t->caretPos.x, cjk.Advance(u'中'));
    // Insertion at index 1 puts '國' between the two remaining glyphs and leaves the caret after
    // it, at index 2.
    t->Text_Add(u"國");
    EXPECT_EQ(Text(), u"中國字");
    EXPECT_EQ(t->caretIndex, 2);
    EXPECT_EQ(t->caretPos.x, cjk.Pen(u'中') + cjk.Advance(u'國'));
}

// Two frames with their own faces and sizes on one engine, edited and drawn in turn: the engine
// has one current face, so every step of either frame must select that frame's font first.
TEST_F(TextFrameTest, FramesSharingAnEngineEachKeepTheirOwnFont) {
    // The surface's Draw goes through the attached root, so Draw steps render both frames.
    Attach(); // the surface draws its root's frames
    Metrics cjk(kCjkFont, 24);
    auto* u = new KESTRO_TTEXT;
    root.AddCustomFrame(0, "other", kLeft, kTop + 110, 200, 60, 100, u, -1);
    u->SetClip(1, 0, 0, 200, 60);
    // Where a caret placed by a move stands: at the end of the glyph before it.
    auto caretX = [](const Metrics& f, const std::u16string& s, int k) {
        // k - 1 needs a caret of at least 1. The steps never move either caret to 0, as the traces
        // "abWc" caret 3 and "中x文" caret 3 show.
        return f.Pens(s.substr(0, k - 1)) + f.Advance(s[k - 1]);
    };
    // A draw leaves the engine on the face of the frame drawn last; the same frame edited on
    // both sides of a draw must still select its own.
    struct Step {
        int frame; // 0: the fixture's DejaVu 16, 1: WenQuanYi 24; no frame for a draw
        enum { Add, Pre, Next, Draw } kind;
        const char16_t* text = nullptr;
    } steps[] = {
        {0, Step::Add, u"ab"}, {1, Step::Add, u"中文"}, {0, Step::Draw},      {0, Step::Add, u"c"},
        {0, Step::Draw},       {0, Step::Pre},          {1, Step::Pre},       {1, Step::Add, u"x"},
        {0, Step::Draw},       {1, Step::Next},         {0, Step::Add, u"W"}, {1, Step::Draw},
    };
    // slot is the engine argument of SetFont. Both frames are put on engine 1 and then on engine
    // 0, clearing both texts, so every step and every expected result is repeated per engine.
    for (intptr_t slot : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "engine " << slot);
        t->SetFont(kLatinFont, slot);
        u->SetFont(kCjkFont, slot);
        // Size 24 matches the cjk Metrics, which differ from the fixture's size-16 Latin font.
        u->SetTextSize(24, 1, 1.0f);
        t->SetText(nullptr);
        u->SetText(nullptr);
        for (size_t i = 0; i < std::size(steps); i++) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const Step& s = steps[i];
            KESTRO_TTEXT* f = s.frame == 0 ? t : u;
            switch (s.kind) {
            case Step::Add:
                f->Text_Add(s.text);
                break;
            case Step::Pre:
                f->CursorPre();
                break;
            case Step::Next:
                f->CursorNext();
                break;
            case Step::Draw:
                // Marking the whole surface dirty makes Draw render both frames, leaving the
                // engine on whichever face was drawn last.
                surface.AddDirtyRect(0, 0, 300, 200);
                surface.Draw();
                break;
            }
            if (t->text) {
                EXPECT_EQ(t->caretPos.x, caretX(*m, t->text, t->caretIndex));
            }
            if (u->text) {
                EXPECT_EQ(u->caretPos.x, caretX(cjk, u->text, u->caretIndex));
            }
        }
        EXPECT_EQ(Text(), u"abWc");
        EXPECT_EQ(std::u16string(u->text), u"中x文");
        EXPECT_EQ(u->caretIndex, 3);
    }
}

// Typed key by key: a new line past the bottom scrolls it into view, so the text's end sits at
// the clip bottom; once the text fits again the offset returns to 0.
TEST_F(TextFrameTest, TypingPastTheBottomScrollsAndDeletingBringsItBack) {
    // Whole-pixel rows let the clip below be exactly two rows high.
    ASSERT_EQ(rs % 65536, 0) << "the row step of this font is expected in whole pixels";
    int rows = static_cast<int>(rs >> 16);
    t->SetClip(1, 0, 0, 200, 2 * rows);
    for (const char16_t* key : {u"1", u"\n", u"2"}) t->Text_Add(key);
    EXPECT_EQ(t->offsetY, 0);
    t->Text_Add(u"\n");
    // The third line starts below the two-row clip, so the text scrolls up exactly one row step.
    EXPECT_EQ(t->offsetY, -rs);
    t->Text_Add(u"3");
    EXPECT_EQ(t->offsetY, -rs);
    EXPECT_EQ(t->caretIndex, 5);
    // The caret's y includes the scroll. The third line sits at 2 * rs minus rs, so its bottom, rs
    // + rs, meets the clip bottom.
    EXPECT_EQ(t->caretPos.y + rs, 2 * rs); // on the last visible row
    t->Text_BackSpace();
    // Removing '3' keeps the line feed and so the third line, and the offset holds. Removing the
    // line feed lets the text fit, and the offset returns to 0 with the caret at 3.
    EXPECT_EQ(t->offsetY, -rs);
    t->Text_BackSpace();
    EXPECT_EQ(Text(), u"1\n2");
    EXPECT_EQ(t->offsetY, 0);
    EXPECT_EQ(t->caretIndex, 3);
}

TEST_F(TextFrameTest, SingleLineCaretMovesShiftTheText) {
    t->singleLine = 1;
    // Ten digits are wider than the 40-pixel clip, so the caret's moves must shift the run instead
    // of leaving the clip.
    t->SetClip(1, 0, 0, 40, 30);
    t->SetText(u"0123456789");
    Click(0);
    int64_t right = 40 * 65536;
    for (int i = 0; i < 10; i++) {
        t->CursorNext();
        // 40 pixels in 16.16 is the clip's right edge, and the caret never passes it.
        ASSERT_LE(t->caretPos.x, right) << i;
    }
    EXPECT_EQ(t->caretIndex, 10);
    EXPECT_EQ(t->caretPos.x, right);
    // The run moved left with the caret: the last glyph ends at the caret.
    const VX_GLYPHPOS* last = Entry(9);
    EXPECT_EQ(last->x + m->Advance(u'9'), t->caretPos.x);
    for (int i = 0; i < 10; i++) t->CursorPre();
    EXPECT_EQ(t->caretIndex, 0);
    EXPECT_EQ(t->caretPos.x, 0);
    // Moving back to index 0 shifts the run back until the first glyph starts at 0.
    EXPECT_EQ(Entry(0)->x, 0);
}

// Dragging below the text rectangle moves the selection end one step every 10 updates while
// the text scrolls up; releasing the button stops it.
TEST_F(TextFrameTest, DragBelowTheClipAutoScrolls) {
    int rows = static_cast<int>(rs >> 16);
    // A 3.5-row clip over ten lines leaves text below. The move lands 20 pixels under the clip's
    // bottom, which sets scroll type 2.
    t->SetClip(1, 0, 0, 200, 3 * rows + rows / 2);
    t->SetText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    VX_POINT_INT a = PointAt(0);
    t->OnLButtonDown(a.x, a.y, 1);
    t->OnMouseMove(a.x, kTop + 3 * rows + rows / 2 + 20, 1);
    EXPECT_EQ(t->GetTextScrollType(), 2);

    short lastEnd = t->selEnd;
    int lastOffset = t->offsetY;
    for (int step = 0; step < 2; step++) {
        // Nine updates change nothing, and the tenth advances the selection end and scrolls up.
        // The caret stays at the press index 0 throughout.
        for (int i = 0; i < 9; i++) t->Update();
        EXPECT_EQ(t->selEnd, lastEnd);
        EXPECT_EQ(t->offsetY, lastOffset);
        t->Update();
        EXPECT_GT(t->selEnd, lastEnd);
        EXPECT_LT(t->offsetY, lastOffset);
        EXPECT_EQ(t->caretIndex, 0);
        lastEnd = t->selEnd;
        lastOffset = t->offsetY;
    }
    t->OnLButtonUP(a.x, a.y, 1);
    EXPECT_EQ(t->GetTextScrollType(), 0);
    // After release the scroll type is 0, and further updates move neither the selection nor the
    // offset.
    for (int i = 0; i < 20; i++) t->Update();
    EXPECT_EQ(t->selEnd, lastEnd);
    EXPECT_EQ(t->offsetY, lastOffset);
}

TEST_F(TextFrameTest, PressesElsewhereOrOutsideTheClip) {
    t->SetText(u"abcdef");
    t->SetIsHasCursor(1);
    Drag(1, 3);
    VX_POINT_INT p = PointAt(2);
    // A press marked as taken by another frame drops the caret and the selection and ends the
    // selecting state.
    t->OnLButtonDown(p.x, p.y, 2); // taken by another frame
    EXPECT_EQ(t->caretIndex, -1);
    EXPECT_EQ(t->selEnd, -1);
    EXPECT_EQ(t->selecting, 0);
    Click(2);
    t->OnLButtonDown(kLeft + 250, kTop + 10, 1); // outside the clip: the caret stays
    EXPECT_EQ(t->caretIndex, 2);
    EXPECT_EQ(t->selecting, 0);
}

TEST_F(TextFrameTest, MouseSelectionNeedsTheCursorSwitch) {
    t->SetText(u"abcdef");
    t->SetIsHasCursor(0);
    // With the cursor switch off, the click leaves the caret at -1.
    Click(2);
    EXPECT_EQ(t->caretIndex, -1);
}

TEST_F(TextFrameTest, TextClipIsMaskedWhenRotated) {
    struct Case {
        float angle;
        int masked;
    } cases[] = {{0, 0}, {45, 1}, {360, 0}, {90, 1}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        t->RotateTo(0, 0, c.angle);
        // The mask flag is computed during PrepareDraw, so the rotation alone does not change it.
        root.PrepareDraw(0, nullptr);
        EXPECT_EQ(t->clipNeedsMask, c.masked);
    }
}

// The text covers its clip area: moving the frame redraws where the text was and where it goes.
TEST_F(TextFrameTest, MovingRedrawsOldAndNewTextArea) {
    t->SetText(u"abc");
    root.PrepareDraw(0, nullptr);
    ClearDirty();
    t->MoveTo(100, 80, 0);
    root.PrepareDraw(0, nullptr);
    // The old area starts at (20, 30) and the new one at (100, 80) and is 200 by 100, each widened
    // by three pixels. That gives left 17, top 27, right 303 and bottom 183.
    EXPECT_EQ(surface.dirtyLeft, kLeft - 3);
    EXPECT_EQ(surface.dirtyTop, kTop - 3);
    EXPECT_EQ(surface.dirtyRight, 100 + 200 + 3);
    EXPECT_EQ(surface.dirtyBottom, 80 + 100 + 3);
}

// A text frame's record carries its text record; an empty text in it keeps the frame's text.
TEST_F(TextFrameTest, FrameRecordCarriesTheText) {
    t->SetText(u"Hi\u4e2d");
    // The record keeps size 22, but neither spacing: character spacing 3 and row spacing 1.5 come
    // back as 1 and 1.0.
    t->SetTextSize(22, 3, 1.5f);
    t->SetTextAlignType(1, 2);
    t->SetTextColor(10, 20, 30, 40);
    KESTRO_MEMBUF buf;
    KESTRO_WriteFrameRecord(t, &buf);

    KESTRO_TTEXT* back = new KESTRO_TTEXT;
    root.AddCustomFrame(0, "back", 0, 0, 50, 50, 100, back, -1);
    KESTRO_CURSOR cur(buf.data, buf.used);
    ASSERT_TRUE(KESTRO_ReadFrameRecord(back, cur, &root));
    // The reader must consume the whole record, with nothing left over.
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_EQ(std::u16string(back->text), u"Hi\u4e2d");
    EXPECT_EQ(back->GetFontSize(), 22);
    EXPECT_EQ(back->GetCharacterSpacing(), 1); // the record keeps no spacing
    EXPECT_EQ(back->GetRowSpacing(), 1.0f);
    short h, v;
    back->GetTextAlignType(&h, &v);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(back->textColor.b, 30);
    EXPECT_EQ(back->textColor.a, 40);

    t->SetText(nullptr);
    KESTRO_MEMBUF empty;
    KESTRO_WriteFrameRecord(t, &empty);
    KESTRO_CURSOR again(empty.data, empty.used);
    // Reading a record with an empty text into back leaves back's earlier text in place.
    ASSERT_TRUE(KESTRO_ReadFrameRecord(back, again, &root));
    EXPECT_EQ(std::u16string(back->text), u"Hi\u4e2d");
}

TEST_F(TextFrameTest, FormsMakeTextFramesForType2) {
    KESTRO_FRAME* f = KESTRO_NewFrameOfType(KESTRO_FRAMETYPE_TEXT);
    EXPECT_NE(dynamic_cast<KESTRO_TTEXT*>(f), nullptr);
    // The caller deletes the frame the factory returns.
    delete f;
}

namespace {

// The kinds of the draw list's entries: "T" text, "t" threshold, "s" shadow command, "m" mask.
std::string Kinds(const QVX_Graphics& g) {
    std::string out;
    for (QVX_DRAWINFO* e : g.drawList) {
        if (e->kind == QVX_DRAWKIND_TEXT) {
            out += 'T';
        } else if (e->kind == QVX_DRAWKIND_COMMAND) {
            int sub = static_cast<KESTRO_DRAW_COMMAND*>(e)->subType;
            out += sub == KESTRO_DRAWCMD_THRESHOLD ? 't' : sub == KESTRO_DRAWCMD_SHADOW ? 's' : '?';
        } else {
            // Image entries print 'i', and a command of another subtype prints '?', beyond the
            // kinds listed above.
            out += static_cast<QVX_DRAWITEM*>(e)->polygon ? 'm' : 'i';
        }
    }
    return out;
}

QVX_DRAWTEXT* TextEntry(const QVX_Graphics& g, int n = 0) {
    for (QVX_DRAWINFO* e : g.drawList)
        if (e->kind == QVX_DRAWKIND_TEXT && n-- == 0) return static_cast<QVX_DRAWTEXT*>(e);
    return nullptr;
}

} // namespace

TEST_F(TextFrameTest, TextEntryCopiesRunCaretAndTransformedColour) {
    t->SetText(u"abcdef");
    Drag(1, 4);
    t->SetTextColor(200, 100, 50, 255);
    t->AlphaTo(50);
    surface.ResetDrawList();
    root.PrepareDraw(0, nullptr);
    // A threshold command precedes the text entry.
    EXPECT_EQ(Kinds(surface), "tT");
    QVX_DRAWTEXT* e = TextEntry(surface);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->glyphCount, t->glyphCount);
    // The entry holds its own copy of the glyph run, checked entry by entry below.
    ASSERT_NE(e->glyphs, t->glyphRun);
    for (int i = 0; i < e->glyphCount; i++) {
        EXPECT_EQ(e->glyphs[i].x, t->glyphRun[i].x);
        EXPECT_EQ(e->glyphs[i].index, t->glyphRun[i].index);
    }
    EXPECT_EQ(e->caret, 1);
    EXPECT_EQ(e->selectionEnd, 4);
    EXPECT_EQ(e->caretX, t->caretPos.x);
    EXPECT_STREQ(e->fontFile, kLatinFont);
    // No SetFont call happens here, so engine 1 is the one a frame starts on.
    EXPECT_EQ(e->engineId, 1);
    EXPECT_EQ(e->fontSize, 16);
    EXPECT_EQ(e->clip.left, kLeft);
    EXPECT_EQ(e->clip.bottom, kTop + 100);
    EXPECT_EQ(e->masked, 0);
    EXPECT_EQ(e->textColor.r, 200);
    EXPECT_EQ(e->textColor.alpha, 127); // 255 at half alpha, 8.8
    EXPECT_EQ(e->secondColor.alpha, 255);
}

TEST_F(TextFrameTest, TextEntrySequences) {
    struct Case {
        const char* name;
        const char16_t* text;
        float angle;
        short shadow;
        short caretShown;
        std::string kinds;
    } cases[] = {
        {"plain", u"ab", 0, 0, 0, "tT"},
        {"no text and no caret", nullptr, 0, 0, 0, "t"},
        {"a live caret without text", nullptr, 0, 0, 1, "tT"},
        {"rotated: masked by its clip", u"ab", 30, 0, 0, "tmtT"},
        {"shadow pass, then the text", u"ab", 0, 1, 0, "tsTsT"},
    };
    // Cases share the frame and each rebuilds the draw list. The last case, the shadow one, leaves
    // the list read after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetText(c.text);
        t->RotateTo(0, 0, c.angle);
        t->SetBmpEffect(c.shadow, 2, 3, 4, 0, 0, 0, 255);
        // A shown caret alone is enough for a text entry, as "a live caret without text" expects
        // "tT".
        t->caretShown = c.caretShown;
        surface.ResetDrawList();
        root.PrepareDraw(0, nullptr);
        EXPECT_EQ(Kinds(surface), c.kinds);
    }
    // The shadow pass is moved by the shadow's offset; the text itself is not.
    QVX_DRAWTEXT* pass = TextEntry(surface, 0);
    QVX_DRAWTEXT* text = TextEntry(surface, 1);
    ASSERT_TRUE(pass && text);
    EXPECT_EQ(pass->effectKind, 1);
    EXPECT_EQ(text->effectKind, 0);
    // m[8] and m[9] hold the translation in 16.16. The pass sits 3 and 4 pixels off the text, the
    // values given to SetBmpEffect.
    EXPECT_EQ(pass->matrix.m[8] - text->matrix.m[8], 3 * 65536);
    EXPECT_EQ(pass->matrix.m[9] - text->matrix.m[9], 4 * 65536);
}

// The caret blinks 30 updates on and 30 off while the frame has focus, and each turn repaints
// it; without focus it stays in whatever phase it had.
TEST_F(TextFrameTest, CaretBlinksOnlyWithFocus) {
    Attach();
    t->SetText(u"abc");
    Click(1);
    // Without focus the counter stays at 0 and the caret stays hidden, even with a caret placed.
    for (int i = 0; i < 45; i++) t->Update();
    EXPECT_EQ(t->blinkCounter, 0);
    EXPECT_EQ(t->caretShown, 0);

    KESTRO_HL_SetFocusFrame(&root, t);
    for (int k = 1; k <= 120; k++) {
        ClearDirty();
        t->Update();
        // The counter is non-negative in the first 30 updates of each 60 and negative in the other
        // 30. Only updates 30, 60, 90 and 120 dirty the surface, while caretShown stays 1
        // throughout.
        ASSERT_EQ(t->blinkCounter >= 0, k % 60 < 30) << k;
        ASSERT_EQ(Dirty(), k % 30 == 0) << k;
        ASSERT_EQ(t->caretShown, 1);
    }
    for (int i = 0; i < 40; i++) t->Update();
    // This is the phase after 160 focused updates; losing focus freezes it and hides the caret.
    short phase = t->blinkCounter;
    KESTRO_FRAME* other = root.AddFrame(0, "other", 250, 150, 20, 20, 100);
    KESTRO_HL_SetFocusFrame(&root, other);
    for (int i = 0; i < 45; i++) t->Update();
    EXPECT_EQ(t->blinkCounter, phase);
    EXPECT_EQ(t->caretShown, 0);
}

TEST_F(TextFrameTest, CaretHoldsStillWhileDragging) {
    Attach();
    t->SetText(u"abcdef");
    KESTRO_HL_SetFocusFrame(&root, t);
    VX_POINT_INT a = PointAt(1), b = PointAt(4);
    t->OnLButtonDown(a.x, a.y, 1);
    t->OnMouseMove(b.x, b.y, 1);
    for (int i = 0; i < 45; i++) t->Update();
    // While the button is held, the counter stays at 0. After release, 45 updates reach the
    // negative half of the cycle.
    EXPECT_EQ(t->blinkCounter, 0);
    t->OnLButtonUP(b.x, b.y, 1);
    for (int i = 0; i < 45; i++) t->Update();
    EXPECT_LT(t->blinkCounter, 0);
}

// A focused frame without a caret offers one at index 0, two pixels in from its offsets (or
// centred vertically); typing goes in there.
TEST_F(TextFrameTest, FocusedEmptyFrameOffersACaret) {
    Attach();
    struct Case {
        short alignH, alignV;
        bool caret;
        int64_t y;
    } cases[] = {
        {0, 0, true, 7 * 65536},
        {0, 1, true, 50 * 65536 - rs / 2},
        {1, 0, false, 0},
    };
    KESTRO_HL_SetFocusFrame(&root, t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignH * 10 + c.alignV);
        t->SetText(nullptr);
        t->SetTextAlignType(c.alignH, c.alignV);
        t->SetLTOffsetX(3);
        // offsetY is written directly in 16.16. x comes from SetLTOffsetX(3) plus two pixels,
        // which is the 5 * 65536 expected below.
        t->offsetY = 5 * 65536;
        t->ResetTextCursor();
        t->Update();
        EXPECT_EQ(t->caretShown, c.caret ? 1 : 0);
        if (!c.caret) {
            EXPECT_EQ(t->caretIndex, -1);
            continue;
        }
        EXPECT_EQ(t->caretIndex, 0);
        EXPECT_EQ(t->caretPos.x, 5 * 65536);
        EXPECT_EQ(t->caretPos.y, c.y);
    }
    t->SetTextAlignType(0, 0);
    t->ResetTextCursor();
    t->Update();
    root.posts = 0;
    // Typing goes in at the offered caret, index 0, and posts once.
    t->Text_Add(u"ab");
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(t->caretIndex, 2);
    EXPECT_EQ(root.posts, 1);
}

// A press through the surface places the caret and gives the frame the focus.
TEST_F(TextFrameTest, PressOnTheSurfaceFocusesAndPlacesTheCaret) {
    Attach();
    t->SetText(u"abcdef");
    VX_POINT_INT p = PointAt(3);
    // The press reaches the frame through the attached root. It places the caret at index 3 and
    // gives the frame focus, so the next Update shows the caret.
    surface.OnLButtonDown(p.x, p.y);
    surface.OnLButtonUp(p.x, p.y);
    EXPECT_EQ(t->caretIndex, 3);
    t->Update();
    EXPECT_EQ(t->caretShown, 1);
}
