// Text drawing in both engines: selection boxes, the colours of selected glyphs, the caret,
// glyphs cut by the surface's edges and transformed text. Glyph shapes depend on the FreeType
// version, so expectations are positions from FreeType's metrics and comparisons between
// drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "bitmap_fixture.h"
#include "kestro/matrix.h"
#include "render/drawlist.h"
#include "render/paint.h"
#include "text_fixture.h"

namespace {

constexpr int kDirect = 0, kBitmap = 1;

const char* EngineName(const ::testing::TestParamInfo<int>& info) {
    return info.param == kDirect ? "Direct" : "Bitmap";
}

bool IsBlack(const uint8_t* px) {
    return px[0] < 8 && px[1] < 8 && px[2] < 8;
}
bool IsGray(const uint8_t* px) {
    return px[0] == px[1] && px[1] == px[2];
}

// Where the text goes and what the entry carries besides the run.
struct Look {
    QVX_MATRIX_FIXED matrix;
    int16_t caret = -1, selectionEnd = -1;
    int32_t caretX = 0, caretY = 0;
    int16_t caretShown = -1; // the blink counter: the caret draws from 0
    int16_t alpha = 255;

    static Look At(int x, int y) {
        Look l;
        l.matrix.makeTrans(Fx(x), Fx(y));
        return l;
    }
};

// The ink of a drawing on a white surface: every pixel that is not white.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // right, bottom exclusive
    int count = 0;
};
Ink InkOf(Canvas& c) {
    Ink ink;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint8_t* px = c.Px(x, y);
            if (px[0] == 255 && px[1] == 255 && px[2] == 255) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
}

class TextDrawTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (FontMissing(kLatinFont)) GTEST_SKIP();
        NewEngine();
        t.rect = VX_RECT_INT(4, 2, 156, 46);
        m = std::make_unique<Metrics>(kLatinFont, 16);
        rs = m->RowStep();
        d = m->Descent();
    }

    // An engine of the test's kind with empty caches, for the text to be laid out with.
    void NewEngine() {
        if (GetParam() == kBitmap)
            engine = std::make_unique<KESTRO_FreeTypeEngine_BMP>();
        else
            engine = std::make_unique<QVX_FreeTypeEngine>();
        engine->Init();
        t.engine = engine.get();
    }
    void Lay(const std::u16string& s) {
        t.text = s;
        t.Relayout();
    }
    const VX_GLYPHPOS& Entry(int i) const { return t.Entry(i); }
    int64_t LineTop(const VX_GLYPHPOS& e) const { return e.y - d - rs; }
    // The caret before entry i of the run, on its line.
    void CaretAt(Look& look, int i) const {
        look.caret = Entry(i).index;
        look.caretX = Entry(i).x;
        look.caretY = static_cast<int32_t>(LineTop(Entry(i)));
    }

    // Runs one text entry of the laid-out run on the canvas, as the draw list does.
    void Draw(Canvas& c, const Look& look) {
        QVX_DRAWTEXT* e = c.g.NewDrawText();
        e->Clear();
        e->SetFontFile(t.font.c_str());
        e->fontSize = static_cast<int16_t>(t.size);
        e->engineId = reinterpret_cast<intptr_t>(engine.get());
        VX_RECT_FIXED frame;
        frame.left = Fx(t.rect.left);
        frame.top = Fx(t.rect.top);
        frame.right = Fx(t.rect.right);
        frame.bottom = Fx(t.rect.bottom);
        VX_POINT_FIXED corners[4];
        KESTRO_TransformRectCorners(look.matrix, frame, corners, &e->clip);
        e->matrix = look.matrix;
        e->textColor = FLASH_COLOR();
        e->textColor.r = e->textColor.baseR = 255;
        e->textColor.alpha = look.alpha;
        e->textColor.Prepare(c.g.raster);
        e->rowSpacing = t.rowSpacing;
        e->caret = look.caret;
        e->selectionEnd = look.selectionEnd;
        e->caretX = look.caretX;
        e->caretY = look.caretY;
        e->caretShown = look.caretShown;
        e->SetGlyphRun(t.run.data(), t.count);
        c.g.drawList.push_back(e);
        c.Run();
        c.g.ResetDrawList();
    }

    std::unique_ptr<QVX_FreeTypeEngine> engine;
    StubText t;
    std::unique_ptr<Metrics> m;
    int64_t rs = 0;
    int64_t d = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, TextDrawTest, ::testing::Values(kDirect, kBitmap), EngineName);

// A white surface, as the text tests draw on.
struct Page : Canvas {
    Page(int w = 160, int h = 48) : Canvas(w, h, 255, 255, 255, 255) {}
};

TEST_P(TextDrawTest, SelectedGlyphsAreWhiteOnBlackBoxes) {
    Lay(u"abc def");
    ASSERT_EQ(t.count, 7);
    Look look = Look::At(3, 1);
    look.caret = 1;
    look.selectionEnd = 3; // "bc"
    Page page;
    Draw(page, look);

    // The box runs from b's pen to c's advance, from the line's top to one below its bottom.
    const VX_GLYPHPOS& b = Entry(1);
    const VX_GLYPHPOS& c = Entry(2);
    int left = 3 + (b.x >> 16), right = 3 + static_cast<int>((c.x + m->Advance(u'c')) >> 16);
    int top = 1 + static_cast<int>(LineTop(b) >> 16);
    int bottom = 1 + static_cast<int>((b.y - d + 65536) >> 16);
    int black = 0, bright = 0;
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x) {
            const uint8_t* px = page.Px(x, y);
            bool inBox = x >= left && x < right && y >= top && y < bottom;
            if (inBox) {
                ASSERT_TRUE(IsGray(px)) << "selected glyphs are white: " << x << "," << y;
                black += IsBlack(px);
                bright += px[0] > 200;
            } else {
                ASSERT_FALSE(IsBlack(px)) << "black outside the box: " << x << "," << y;
            }
        }
    EXPECT_GT(black, (right - left) * (bottom - top) / 2);
    EXPECT_GT(bright, 0);

    // The glyphs around the selection keep the text colour.
    int red = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < left; ++x) red += page.Px(x, y)[2] > page.Px(x, y)[1];
    EXPECT_GT(red, 0);
}

TEST_P(TextDrawTest, SelectionBoxPerLineWithAQuarterRowForALineFeed) {
    Lay(u"ab\ncd");
    ASSERT_EQ(t.count, 5);
    Look look = Look::At(0, 0);
    look.caret = 4;
    look.selectionEnd = 1; // b, the line feed, c
    Page page;
    Draw(page, look);

    const VX_GLYPHPOS& b = Entry(1);
    const VX_GLYPHPOS& lf = Entry(2);
    const VX_GLYPHPOS& c = Entry(3);
    ASSERT_EQ(lf.character, 10);
    struct Box {
        const char* name;
        int left, right, top, bottom;
    } boxes[] = {
        {"first line", b.x >> 16, static_cast<int>((lf.x + rs / 4) >> 16),
         static_cast<int>(LineTop(b) >> 16), static_cast<int>((b.y - d + 65536) >> 16)},
        {"second line", c.x >> 16, static_cast<int>((c.x + m->Advance(u'c')) >> 16),
         static_cast<int>(LineTop(c) >> 16), static_cast<int>((c.y - d + 65536) >> 16)},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        // Rows through the box's middle: black from its left to its right edge, not beyond.
        int y = (box.top + box.bottom) / 2;
        EXPECT_TRUE(IsBlack(page.Px(box.right - 1, y)) || IsGray(page.Px(box.right - 1, y)));
        EXPECT_FALSE(IsBlack(page.Px(box.right, y)));
        if (box.left > 0) {
            EXPECT_FALSE(IsBlack(page.Px(box.left - 1, y)));
        }
        EXPECT_FALSE(IsBlack(page.Px(box.left, box.top - 1)));
        int dark = 0;
        for (int x = box.left; x < box.right; ++x) dark += IsBlack(page.Px(x, y));
        EXPECT_GT(dark, 0);
    }
    // Nothing of the second line is selected after c.
    EXPECT_FALSE(IsBlack(page.Px(boxes[1].right + 1, (boxes[1].top + boxes[1].bottom) / 2)));
}

// The caret is the only difference between a drawing with it and one without: one column of
// black pixels left of its x, one row step high from its line's top.
TEST_P(TextDrawTest, CaretIsOnePixelWideAtTheCaretPosition) {
    struct Case {
        const char* name;
        std::u16string text;
        int at; // entry before which the caret stands; -1 after the last
        int16_t blink, alpha;
        short offsetX;
        int drawn; // 1 shown, 0 not, -1 clipped away (its right edge still touches the clip)
    } cases[] = {
        {"before a glyph", u"abc", 1, 0, 255, 0, 1},
        {"at the start, moved in by the offset", u"abc", 0, 0, 255, 1, 1},
        // Left of the clip rectangle, which holds for the caret too.
        {"at the start of the clip", u"abc", 0, 0, 255, 0, -1},
        {"after the last", u"abc", -1, 5, 255, 0, 1},
        {"empty text", u"", 0, 0, 255, 1, 1},
        {"blink phase off", u"abc", 1, -1, 255, 0, 0},
        {"transparent text", u"abc", 1, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        t.run.clear();
        t.count = 0;
        t.offsetX = k.offsetX;
        Lay(k.text);
        Look look = Look::At(2, 1);
        look.alpha = k.alpha;
        if (k.text.empty()) {
            look.caret = 0;
            look.caretX = static_cast<int32_t>(Fx(t.rect.left + t.offsetX));
            look.caretY = static_cast<int32_t>(Fx(t.rect.top));
        } else if (k.at >= 0) {
            CaretAt(look, k.at);
        } else {
            const VX_GLYPHPOS& last = Entry(t.count - 1);
            look.caret = static_cast<int16_t>(k.text.size());
            look.caretX = static_cast<int32_t>(last.x + m->Advance(last.character));
            look.caretY = static_cast<int32_t>(LineTop(last));
        }
        Page without;
        Look hidden = look;
        hidden.caretShown = -1;
        Draw(without, hidden);
        look.caretShown = k.blink;
        Page with;
        Draw(with, look);
        if (k.alpha == 0) {
            EXPECT_EQ(InkOf(without).count, 0) << "nothing at all";
        }

        int column = 2 + (look.caretX >> 16) - 1;
        int top = 1 + (look.caretY >> 16);
        int bottom = top + static_cast<int>(rs >> 16);
        for (int y = 0; y < with.h; ++y)
            for (int x = 0; x < with.w; ++x) {
                const uint8_t *a = with.Px(x, y), *b = without.Px(x, y);
                bool rows = k.drawn != 0 && y >= top && y < bottom;
                if (rows && x == column && k.drawn == 1) {
                    ASSERT_TRUE(IsBlack(a)) << x << "," << y;
                } else if (rows && x == column + 1) {
                    // The rasteriser's least coverage of a pixel that an edge touches.
                    for (int i = 0; i < 3; ++i) ASSERT_NEAR(a[i], b[i], 4) << x << "," << y;
                } else {
                    ASSERT_EQ(std::memcmp(a, b, 4), 0) << x << "," << y;
                }
            }
    }
}

// Glyphs cut by the surface's edges: the pixels inside are those of the same glyphs drawn whole
// on a larger surface, and nothing is written beside or below the surface, though the text's
// clip reaches past it.
TEST_P(TextDrawTest, GlyphsCutByTheSurfaceEdges) {
    Lay(u"Wgj@");
    // Far enough from its own edges for every window the small surface shows.
    Page whole(120, 80);
    Draw(whole, Look::At(30, 24));
    const Ink full = InkOf(whole);
    ASSERT_GT(full.count, 0);

    constexpr int w = 24, h = 20, pad = 8;
    struct Case {
        const char* name;
        int x, y; // where the text goes on the small surface
    } cases[] = {
        {"right and bottom", w - (full.left + full.right) / 2 + 30,
         h - (full.top + full.bottom) / 2 + 24},
        {"left and top", -(full.left + full.right) / 2 + 30, -(full.top + full.bottom) / 2 + 24},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A host buffer with canary bytes right of every row and below the last.
        const int pitch = (w + pad) * 4;
        std::vector<uint8_t> buffer(static_cast<size_t>(pitch) * (h + pad), 0xA5);
        Canvas small(1, 1);
        ASSERT_EQ(small.g.CreateSurface(buffer.data(), w, h, 4, pitch), 1);
        small.w = w;
        small.h = h;
        small.g.SetAllDirty();
        small.g.ClipDirtyRect();
        small.g.ClearRect(255, 255, 255, 255);
        Draw(small, Look::At(k.x, k.y));

        int inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int wx = x - k.x + 30, wy = y - k.y + 24;
                const uint8_t* got = buffer.data() + static_cast<size_t>(y) * pitch + x * 4;
                ASSERT_EQ(std::memcmp(got, whole.Px(wx, wy), 4), 0) << x << "," << y;
                inside += got[0] != 255;
            }
        EXPECT_GT(inside, 0);
        for (size_t i = 0; i < buffer.size(); ++i) {
            size_t row = i / pitch, col = i % pitch;
            if (row < static_cast<size_t>(h) && col < static_cast<size_t>(w) * 4) continue;
            ASSERT_EQ(buffer[i], 0xA5) << "written outside at row " << row << ", byte " << col;
        }
    }
}

// Drawing again from the engines' caches gives the pixels of the first drawing; the direct
// engine's are those of every glyph rendered afresh by the device's glyph blit.
TEST_P(TextDrawTest, DrawingAgainFromTheCachesGivesTheSamePixels) {
    Lay(u"Cache me, twice: AVWgjy");
    Page first, second;
    Draw(first, Look::At(3, 5));
    Draw(second, Look::At(3, 5));
    ASSERT_GT(InkOf(first).count, 0);
    EXPECT_EQ(first.Pixels(), second.Pixels());
    if (GetParam() != kDirect) return;

    QVX_FTFACE* face = engine->CurrentFace();
    ASSERT_NE(face, nullptr);
    Page fresh;
    FLASH_COLOR red;
    red.r = red.baseR = 255;
    red.alpha = 255;
    red.Prepare(fresh.g.raster);
    fresh.g.raster->color = &red;
    fresh.g.raster->globalAlpha = 255;
    fresh.g.pixelFunc = KESTRO_PixelBlend;
    const VX_RECT_INT clip(t.rect.left + 3, t.rect.top + 5, t.rect.right + 3, t.rect.bottom + 5);
    for (int i = 0; i < t.count; ++i) {
        FT_UInt index = FT_Get_Char_Index(face->face, Entry(i).character);
        FT_Glyph glyph = face->glyphs[index];
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->format, FT_GLYPH_FORMAT_OUTLINE) << "the cached glyph stays an outline";
        fresh.g.BlitFreeTypeGlyph(glyph, 3 + (Entry(i).x >> 16), 5 + (Entry(i).y >> 16), clip, 0,
                                  nullptr);
    }
    EXPECT_EQ(fresh.Pixels(), second.Pixels());
}

// Turned text drawn again from what the engines keep, after text turned another way, gives the
// pixels of the first drawing of each turn.
TEST_P(TextDrawTest, TurnedTextDrawnAgainAfterAnotherTurnGivesTheSamePixels) {
    Look turns[2];
    turns[0].matrix.makeMatrix(Fx(20), Fx(30), Fx(1), Fx(1), Fx(30));
    turns[1].matrix.makeMatrix(Fx(100), Fx(4), Fx(1), Fx(1), Fx(-90));
    std::vector<uint8_t> first[2];
    for (int k = 0; k < 2; ++k) {
        NewEngine();
        Lay(u"Turn me: AVWgjy");
        Page page(160, 160);
        Draw(page, turns[k]);
        ASSERT_GT(InkOf(page).count, 0);
        first[k] = page.Pixels();
    }
    for (int k : {0, 1, 0, 1}) {
        SCOPED_TRACE(k);
        Page page(160, 160);
        Draw(page, turns[k]);
        EXPECT_EQ(page.Pixels(), first[k]);
    }
}

// Upright text of the bitmap engine draws what its glyph items draw as item entries tinted with
// the text colour, each placed at its glyph and bounded inside the text's clip: on whole and on
// part pixels, at half alpha, and cut by the surface and by the dirty rectangle.
TEST_P(TextDrawTest, UprightBitmapGlyphsDrawAsTheirItemEntries) {
    if (GetParam() != kBitmap) GTEST_SKIP() << "glyph items are the bitmap engine's";
    Lay(u"Wgj@ fox");
    struct Case {
        const char* name;
        int64_t x, y; // 16.16
        int16_t alpha;
        int w, h;
        VX_RECT_INT dirty; // empty: the whole surface
    } cases[] = {
        {"whole pixels", Fx(20), Fx(6), 255, 160, 48, {}},
        {"part pixels", Fx(20) + 0xC000, Fx(6) + 0x4000, 255, 160, 48, {}},
        {"half alpha", Fx(20) + 0x8000, Fx(6), 128, 160, 48, {}},
        {"cut by the surface", Fx(-9) + 0x2000, Fx(-4), 255, 60, 20, {}},
        {"cut by the dirty rectangle", Fx(3), Fx(1), 200, 160, 48, VX_RECT_INT(31, 17, 57, 29)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto cut = [&k](Page& page) {
            if (KESTRO_RectEmpty(k.dirty)) return;
            page.g.dirtyLeft = k.dirty.left;
            page.g.dirtyTop = k.dirty.top;
            page.g.dirtyRight = k.dirty.right;
            page.g.dirtyBottom = k.dirty.bottom;
        };
        Look look;
        look.matrix.makeTrans(k.x, k.y);
        look.alpha = k.alpha;
        Page text(k.w, k.h);
        cut(text);
        Draw(text, look);
        ASSERT_GT(InkOf(text).count, 0);

        // The text entry's clip, as Draw gives it.
        VX_RECT_FIXED frame;
        frame.left = Fx(t.rect.left);
        frame.top = Fx(t.rect.top);
        frame.right = Fx(t.rect.right);
        frame.bottom = Fx(t.rect.bottom);
        VX_POINT_FIXED corners[4];
        VX_RECT_INT clip;
        KESTRO_TransformRectCorners(look.matrix, frame, corners, &clip);
        auto* face = static_cast<QVX_FTFACE_BMP*>(engine->CurrentFace());
        Page items(k.w, k.h);
        cut(items);
        for (int i = 0; i < t.count; ++i) {
            VX_GLYPHBITMAP* glyph =
                face->bitmaps[FT_Get_Char_Index(face->face, Entry(i).character)];
            if (!glyph || !glyph->item->pixels) continue; // the space
            QVX_MATRIX_FIXED place;
            place.makeTrans(k.x + Entry(i).x + Fx(glyph->left), k.y + Entry(i).y + Fx(glyph->top));
            QVX_DRAWITEM* e = items.Item(glyph->item, place);
            KESTRO_IntersectRect(&e->bound, &clip);
            e->cxform.multR = e->cxform.multG = e->cxform.multB = 0;
            e->cxform.multA = k.alpha;
            e->cxform.addR = 255;
        }
        items.Run();
        EXPECT_EQ(text.Pixels(), items.Pixels());
    }
}

// A quarter turn draws the same glyphs turned: the ink box is the upright one's turned.
TEST_P(TextDrawTest, TurnedTextDrawsTheGlyphsTurned) {
    Lay(u"Hello");
    Page upright(160, 160);
    Draw(upright, Look::At(60, 60));
    const Ink a = InkOf(upright);
    ASSERT_GT(a.count, 0);

    // Screen x = -frame y, screen y = frame x, then moved by (100, 60).
    Look turned;
    turned.matrix.makeMatrix(Fx(100), Fx(60), Fx(1), Fx(1), Fx(-90));
    int64_t ux = Fx(1), uy = 0;
    QVX_MATRIX_FIXED linear = turned.matrix;
    linear.m[8] = linear.m[9] = 0;
    linear.TransformPoint(ux, uy);
    ASSERT_EQ(ux, 0);
    ASSERT_EQ(uy, Fx(1)) << "the frame's x axis points down the screen";
    Page page(160, 160);
    Draw(page, turned);
    const Ink b = InkOf(page);
    // Upright ink spans frame x [a.left - 60, a.right - 60), y [a.top - 60, a.bottom - 60).
    EXPECT_NEAR(b.top, 60 + (a.left - 60), 2);
    EXPECT_NEAR(b.bottom, 60 + (a.right - 60), 2);
    EXPECT_NEAR(b.left, 100 - (a.bottom - 60), 2);
    EXPECT_NEAR(b.right, 100 - (a.top - 60), 2);
    EXPECT_NEAR(b.count, a.count, a.count / 5);
}

// A 3D matrix that places the text as the plain translation does draws the same glyph boxes; a
// text at the eye's depth draws nothing.
TEST_P(TextDrawTest, ThreeDimensionalPlacement) {
    Lay(u"Hi");
    Page flat(80, 48);
    Draw(flat, Look::At(10, 8));
    const Ink a = InkOf(flat);

    int64_t ex, ey, ez;
    KESTRO_Get3DLookat(&ex, &ey, &ez);
    KESTRO_Set3DLookat(860, 437, -800);
    // Projection through the eye keeps points at the eye's own depth where they are.
    Look deep;
    deep.matrix.makeTrans_3d(Fx(10), Fx(8), Fx(-800));
    Page page(80, 48);
    Draw(page, deep);
    const Ink b = InkOf(page);
    EXPECT_NEAR(b.left, a.left, 1);
    EXPECT_NEAR(b.right, a.right, 1);
    EXPECT_NEAR(b.top, a.top, 1);
    EXPECT_NEAR(b.bottom, a.bottom, 1);

    Look behind;
    behind.matrix.makeTrans_3d(Fx(10), Fx(8), 0);
    behind.caret = 0;
    behind.caretShown = 0;
    Page none(80, 48);
    Draw(none, behind);
    EXPECT_EQ(InkOf(none).count, 0);
    KESTRO_Set3DLookat(static_cast<float>(ex / 65536.0), static_cast<float>(ey / 65536.0),
                       static_cast<float>(ez / 65536.0));
}

} // namespace
