// Property rows on a panel of the started canvas's menu: each kind's writers and readers, the
// colour row's percent and floor conversions and its clamping, and the lookup by key.
#include <cstring>
#include <string>

#include "controls/control.h"
#include "editor/ui/widgets/color_trans_frame.h"
#include "editor/ui/widgets/property_frame.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/slider.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "ui_view_fixture.h"

namespace {

enum : int { kEdit = 1, kCombo, kCheck, kText, kColor, kShadow, kTwin };

std::string Utf8(const char16_t* s) {
    return s ? CP_ToMultiByte(CP_UTF8, s) : std::string();
}

class PropRowTest : public UiViewTest {
protected:
    KESTRO_PropertyFrame* panel = nullptr;

    void SetUp() override {
        UiViewTest::SetUp();
        panel = new KESTRO_PropertyFrame;
        panel->SetEnv(view.get());
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "proptest", 1, 78, 100, 100, 100, panel, -1));
        panel->InitPanel(300, 480);
        ASSERT_TRUE(panel->AddRow(kEdit, "编辑", "", PROP_FILTER_NUMERIC, 14, PROP_KIND_EDIT, 14));
        KESTRO_ComboBox* combo = panel->AddComboRow(kCombo, "下拉", 1, 501);
        ASSERT_TRUE(combo);
        for (const char16_t* s : {u"无", u"阴影", u"third"}) combo->AddString(s);
        ASSERT_TRUE(panel->AddRow(kCheck, "勾选", "勾选", 0, 0, PROP_KIND_CHECK, 8));
        ASSERT_TRUE(panel->AddRow(kText, "只读", "start", 0, 0, PROP_KIND_TEXT, 14));
        ASSERT_TRUE(
            panel->AddRow(kColor, "透明度", "", 0, COLOR_MODE_TRANSFORM, PROP_KIND_COLOR, 14));
        ASSERT_TRUE(panel->AddRow(kShadow, "颜色", "", 1, COLOR_MODE_SHADOW, PROP_KIND_COLOR, 14));
    }

    KESTRO_PropertyItem* Row(int key) { return panel->FindRow(key); }
    std::string ValueText(int key) {
        KESTRO_FRAME* v = Row(key)->Value();
        if (auto* box = dynamic_cast<KESTRO_EditBox*>(v)) return Utf8(box->GetText());
        if (auto* t = dynamic_cast<KESTRO_TTEXT*>(v)) return Utf8(t->GetText());
        return "<no text>";
    }
    std::string TextOf(const char* s) { return s ? s : "<none>"; }
};

TEST_F(PropRowTest, RowsAreLaidOutAsLabelAndValue) {
    ASSERT_EQ(panel->GetCount(), 6);
    float w = 0, h = 0;
    Row(kEdit)->GetFrameSize(w, h);
    EXPECT_EQ(w, 280);
    EXPECT_EQ(h, 24);
    auto* label = dynamic_cast<KESTRO_TTEXT*>(Row(kEdit)->GetChildFrame("c0"));
    ASSERT_TRUE(label);
    EXPECT_EQ(Utf8(label->GetText()), "编辑");
    EXPECT_EQ(Row(kEdit)->Value()->x, 140 * 65536);
    EXPECT_TRUE(dynamic_cast<KESTRO_EditBox*>(Row(kEdit)->Value()));
    EXPECT_TRUE(dynamic_cast<KESTRO_ComboBox*>(Row(kCombo)->Value()));
    EXPECT_TRUE(dynamic_cast<CMaCheckBox*>(Row(kCheck)->Value()));
    EXPECT_TRUE(dynamic_cast<KESTRO_TTEXT*>(Row(kText)->Value()));
    EXPECT_TRUE(dynamic_cast<CColorTransFrame*>(Row(kColor)->Value()));
    EXPECT_EQ(ValueText(kText), "start");
    // Edit rows take the panel as their receiver, so their commits reach it.
    EXPECT_EQ(Row(kEdit)->Value()->receivers.size(), 1u);
    EXPECT_EQ(Row(kCheck)->Value()->receivers.size(), 1u);
    EXPECT_EQ(Row(kCombo)->Value()->receivers.size(), 1u);
}

TEST_F(PropRowTest, EachRowHasTheSizeOfItsKindWhateverCameBefore) {
    // A combo row is as wide as its label: its value lies outside it.
    const struct {
        int key;
        float width;
    } rows[] = {{kEdit, 280}, {kCombo, 140}, {kCheck, 280}, {kText, 280}, {kColor, 280}};
    for (int i = 0; i < 5; i++) {
        float w = 0, h = 0;
        Row(rows[i].key)->GetFrameSize(w, h);
        EXPECT_EQ(w, rows[i].width) << rows[i].key;
        EXPECT_EQ(h, 24) << rows[i].key;
        EXPECT_EQ(Row(rows[i].key)->y, int64_t{24} * i * 65536) << rows[i].key;
    }
}

TEST_F(PropRowTest, WritersAndReadersByKind) {
    struct Case {
        const char* what;
        int key;
        void (*write)(KESTRO_PropertyFrame*, int);
        const char* shown; // text in the value control, null: not a text control
        const char* text;  // GetText, null: none
        float asFloat;
        int asInt;
    };
    const Case cases[] = {
        {"float six decimals", kEdit, [](KESTRO_PropertyFrame* p, int k) { p->SetFloat(k, 1.5f); },
         "1.500000", "1.500000", 1.5f, 1},
        {"int", kEdit, [](KESTRO_PropertyFrame* p, int k) { p->SetInt(k, -7); }, "-7", "-7", -7,
         -7},
        {"negative truncates toward zero", kEdit,
         [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "-2.7"); }, "-2.7", "-2.7", -2.7f, -2},
        {"empty reads 0", kEdit, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, ""); }, "", "",
         0, 0},
        {"letters read 0", kEdit, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "abc"); },
         "abc", "abc", 0, 0},
        {"utf-8 text", kEdit, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "文字"); }, "文字",
         "文字", 0, 0},
        {"combo selection", kCombo, [](KESTRO_PropertyFrame* p, int k) { p->SetInt(k, 1); },
         nullptr, "阴影", 0, 1},
        {"combo by text", kCombo, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "2"); },
         nullptr, "third", 0, 2},
        {"check on", kCheck, [](KESTRO_PropertyFrame* p, int k) { p->SetInt(k, 1); }, nullptr,
         nullptr, 0, 1},
        {"check off", kCheck, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "0"); }, nullptr,
         nullptr, 0, 0},
        {"read-only text", kText, [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "12"); }, "12",
         nullptr, 0, 0},
        {"colour row ignores text", kColor,
         [](KESTRO_PropertyFrame* p, int k) { p->SetText(k, "55"); }, nullptr, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write(panel, c.key);
        KESTRO_PropertyItem* row = Row(c.key);
        if (c.shown) {
            EXPECT_EQ(ValueText(c.key), c.shown);
        }
        EXPECT_EQ(TextOf(row->GetText()), TextOf(c.text));
        EXPECT_FLOAT_EQ(row->GetFloat(), c.asFloat);
        EXPECT_EQ(row->GetInt(), c.asInt);
    }
    EXPECT_EQ(Row(kCombo)->GetComboText(), "third");
    EXPECT_EQ(Row(kEdit)->GetComboText(), "");
    EXPECT_EQ(Row(kCombo)->GetCombo(), Row(kCombo)->Value());
    EXPECT_EQ(Row(kEdit)->GetCombo(), nullptr);
}

TEST_F(PropRowTest, LongTextIsReadWhole) {
    // 256 characters of three bytes each: more than the 260 bytes a fixed buffer would hold.
    std::string text;
    for (int i = 0; i < 256; i++) text += "字";
    panel->SetText(kEdit, text.c_str());
    EXPECT_EQ(TextOf(Row(kEdit)->GetText()), text);
}

TEST_F(PropRowTest, ColourRowsConvertAndClamp) {
    constexpr int64_t ONE = 65536;
    struct Case {
        const char* what;
        int key;
        int64_t terms[8]; // four multipliers, four offsets (16.16); unused for ints
        int ints[8];
        bool useInts;
        int expect[8];
    };
    const Case cases[] = {
        {"nearest percent, offsets floor",
         kColor,
         {ONE, ONE / 2, ONE - 1, ONE / 100, -ONE * 3 / 2, ONE * 3 / 2, -1, 0},
         {},
         false,
         {100, 50, 100, 1, -2, 1, -1, 0}},
        {"a percent written by the engine reads back whole",
         kColor,
         {80 * ONE / 100, 33 * ONE / 100, 1 * ONE / 100, 99 * ONE / 100, 0, 0, 0, 0},
         {},
         false,
         {80, 33, 1, 99, 0, 0, 0, 0}},
        {"multipliers above 100% clamp to the slider's range",
         kColor,
         {2 * ONE, ONE, ONE, ONE, 0, 0, 0, 0},
         {},
         false,
         {100, 100, 100, 100, 0, 0, 0, 0}},
        {"ints outside the range clamp",
         kColor,
         {},
         {150, -5, 50, 100, -300, 300, 0, 10},
         true,
         {100, 0, 50, 100, -255, 255, 0, 10}},
        {"shadow alpha up to 1024",
         kShadow,
         {},
         {2000, 300, -1, 128, 9, 9, 9, 9},
         true,
         {1024, 255, 0, 128, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.useInts)
            panel->SetColorTransInts(c.key, c.ints);
        else
            panel->SetColorTrans(c.key, c.terms[0], c.terms[1], c.terms[2], c.terms[3], c.terms[4],
                                 c.terms[5], c.terms[6], c.terms[7]);
        int got[8] = {};
        Row(c.key)->GetColorTrans(got);
        for (int i = 0; i < 8; i++) EXPECT_EQ(got[i], c.expect[i]) << "value " << i;
    }
    int defaults[8] = {};
    Row(kEdit)->GetColorTrans(defaults);
    const int expected[8] = {100, 100, 100, 100, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(defaults, expected, sizeof defaults), 0);
}

TEST_F(PropRowTest, ColourTextsFollowTheSliders) {
    auto* color = dynamic_cast<CColorTransFrame*>(Row(kColor)->Value());
    auto* shadow = dynamic_cast<CColorTransFrame*>(Row(kShadow)->Value());
    ASSERT_TRUE(color && shadow);
    // A fresh transform control holds its offsets at the bottom of their range.
    int fresh[8] = {};
    color->GetValues(fresh);
    EXPECT_EQ(fresh[4], -255);
    EXPECT_EQ(fresh[7], -255);

    const int values[8] = {80, 70, 60, 50, 5, -6, 7, -8};
    color->SetValues(values);
    shadow->SetValues(values);
    auto text = [](CColorTransFrame* c, const char* name) {
        KESTRO_FRAME* f = c->GetChildFrame(name);
        if (!f)
            f = dynamic_cast<KESTRO_BFRAME*>(c->GetChildFrame("colorframe"))->GetChildFrame(name);
        auto* t = dynamic_cast<KESTRO_TTEXT*>(f);
        return t ? Utf8(t->GetText()) : std::string("<none>");
    };
    EXPECT_EQ(text(color, "text"), "80");
    EXPECT_EQ(text(color, "cft0"), "a * 80%");
    EXPECT_EQ(text(color, "cft5"), "r + -6");
    EXPECT_EQ(text(shadow, "text"), "80 70 60 50 ");
    EXPECT_EQ(text(shadow, "cft2"), "g: 60%");
    EXPECT_EQ(text(shadow, "cft4"), "a + 0"); // the last four carry no meaning here
}

TEST_F(PropRowTest, FindRowTakesTheFirstOfAKey) {
    ASSERT_TRUE(panel->AddRow(kTwin, "first", "", 0, 0, PROP_KIND_EDIT, 14));
    ASSERT_TRUE(panel->AddRow(kTwin, "second", "", 0, 0, PROP_KIND_EDIT, 14));
    KESTRO_PropertyItem* first = panel->FindRow(kTwin);
    ASSERT_TRUE(first);
    EXPECT_EQ(Utf8(dynamic_cast<KESTRO_TTEXT*>(first->GetChildFrame("c0"))->GetText()), "first");
    panel->SetInt(kTwin, 9);
    auto* second = dynamic_cast<KESTRO_PropertyItem*>(panel->GetItem(panel->GetCount() - 1));
    ASSERT_TRUE(second && second != first);
    EXPECT_EQ(first->GetInt(), 9);
    EXPECT_EQ(second->GetInt(), 0);

    // Missing keys are ignored by every writer.
    EXPECT_EQ(panel->FindRow(99), nullptr);
    panel->SetInt(99, 1);
    panel->SetFloat(99, 1);
    panel->SetText(99, "x");
    const int v[8] = {};
    panel->SetColorTransInts(99, v);
}

TEST_F(PropRowTest, PressingARowBringsItToTheFront) {
    Ticks(2);
    auto topmost = [this] { return panel->GetChildByIndex(panel->children.used - 1); };
    // The panel's own background, below the rows: nothing moves.
    KESTRO_FRAME* before = topmost();
    Click(1 + 100, 78 + 400);
    Ticks(2);
    EXPECT_EQ(topmost(), before);
    const struct {
        const char* pressed;
        int x, y, key;
    } cases[] = {
        // Outside the combo row's own rectangle, which is as wide as its label.
        {"the combo row's button", 1 + 140 + 128, 78 + 24 + 12, kCombo},
        {"the edit row's value", 1 + 150, 78 + 12, kEdit},
        {"the combo row's box", 1 + 140 + 50, 78 + 24 + 12, kCombo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        Click(c.x, c.y);
        Ticks(2);
        EXPECT_EQ(topmost(), Row(c.key));
        Click(900, 600); // closes an opened list
        Ticks(2);
    }
}

// A combo row at the foot of its panel, which clips it, opens its list upward inside the panel,
// over the rows above it, and takes the click on an entry there.
TEST_F(PropRowTest, AComboRowAtThePanelsFootOpensUpward) {
    auto* p = new KESTRO_PropertyFrame;
    p->SetEnv(view.get());
    ASSERT_TRUE(Menu()->AddCustomFrame(0, "foot", 1, 300, 100, 100, 100, p, -1));
    p->InitPanel(300, 144);
    for (int key = 10; key < 15; key++)
        ASSERT_TRUE(p->AddRow(key, "编辑", "", PROP_FILTER_NUMERIC, 14, PROP_KIND_EDIT, 14));
    KESTRO_ComboBox* combo = p->AddComboRow(kCombo, "下拉", 1, 501); // at y 120 of the panel
    ASSERT_TRUE(combo);
    for (const char16_t* s : {u"一", u"二", u"三", u"四"}) combo->AddString(s);
    Ticks(2);
    auto top = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[0].y >> 16); };
    auto bottom = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[2].y >> 16); };
    Click(1 + 140 + 128, 300 + 120 + 12); // its button
    for (int i = 0; i < 100 && !combo->list->enabled; i++) Ticks(1);
    ASSERT_EQ(combo->GetListState(), 1);
    EXPECT_GE(top(combo->list), top(p));
    EXPECT_LE(bottom(combo->list), top(combo));
    KESTRO_FRAME* last = combo->GetItem(3);
    EXPECT_TRUE(last->clipActive && top(last) >= last->clipBounds.top &&
                bottom(last) <= last->clipBounds.bottom);
    Click(1 + 140 + 20, (top(last) + bottom(last)) / 2);
    Ticks(2);
    EXPECT_EQ(combo->GetCurSel(), 3);
}

// A panel inside a region that clips it closer than the panel reaches: a combo row there opens its
// list inside the clip, above the box where below has less room. When even that side is short of
// the entries, the list shows only the whole entries that fit and scrolls to the others; an entry
// shown is chosen by a click.
TEST_F(PropRowTest, AComboRowInsideAClippedRegionShowsWholeEntriesInsideTheClip) {
    auto top = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[0].y >> 16); };
    auto bottom = [](KESTRO_FRAME* f) { return static_cast<int>(f->corners[2].y >> 16); };
    // The clip shows rows 14 to 178 of the region, at canvas 314 to 478; the combo row lies at
    // 444 to 468 (the seventh row of a panel at the region's top): 130 rows above it, 10 below.
    constexpr int kRegionY = 300, kClipTop = 314, kClipBottom = 478, kBoxTop = 444;
    // Entries are 21 rows high: 6 fit in 130 rows.
    const struct { int entries, whole; } cases[] = {{4, 4}, {8, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries");
        auto* region = new KESTRO_BFRAME;
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "region", 1, kRegionY, 300, 400, 100, region, -1));
        region->SetClip(1, 0, kClipTop - kRegionY, 300, kClipBottom - kClipTop);
        auto* p = new KESTRO_PropertyFrame;
        p->SetEnv(view.get());
        ASSERT_TRUE(region->AddCustomFrame(0, "clipped", 0, 0, 100, 100, 100, p, -1));
        p->InitPanel(300, 400);
        for (int key = 10; key < 16; key++)
            ASSERT_TRUE(p->AddRow(key, "编辑", "", PROP_FILTER_NUMERIC, 14, PROP_KIND_EDIT, 14));
        KESTRO_ComboBox* combo = p->AddComboRow(kCombo, "下拉", 1, 501);
        ASSERT_TRUE(combo);
        for (int i = 0; i < c.entries; i++) combo->AddString(std::to_string(i).c_str());
        Ticks(2);
        ASSERT_EQ(top(combo), kBoxTop);
        Click(1 + 140 + 128, kBoxTop + 12); // its button
        for (int i = 0; i < 100 && !combo->list->enabled; i++) Ticks(1);
        ASSERT_EQ(combo->GetListState(), 1);
        EXPECT_GE(top(combo->list), kClipTop);
        EXPECT_LE(bottom(combo->list), kBoxTop);
        // Each entry shows whole or not at all; the first ones show.
        auto shown = [&](int i) {
            KESTRO_FRAME* entry = combo->GetItem(i);
            const VX_RECT_INT& seen = entry->clipBounds;
            const bool whole = top(entry) >= seen.top && bottom(entry) <= seen.bottom;
            EXPECT_TRUE(whole || bottom(entry) <= seen.top || top(entry) >= seen.bottom)
                << "entry " << i << " at " << top(entry) << ".." << bottom(entry) << " is cut at "
                << seen.top << ".." << seen.bottom;
            return whole;
        };
        for (int i = 0; i < c.entries; i++) EXPECT_EQ(shown(i), i < c.whole) << "entry " << i;
        // Turned with the wheel to its end, the list shows its last entry whole.
        const int x = 1 + 140 + 20;
        for (int i = 0; i < 10; i++) {
            view->OnMouseWheel(0, -120, x, (top(combo->list) + bottom(combo->list)) / 2);
            Ticks(1);
        }
        KESTRO_FRAME* last = combo->GetItem(c.entries - 1);
        ASSERT_TRUE(shown(c.entries - 1));
        Click(x, (top(last) + bottom(last)) / 2);
        Ticks(2);
        EXPECT_EQ(combo->GetCurSel(), c.entries - 1);
        region->Die();
        Ticks(2);
    }
}

} // namespace

namespace {

using ColourControlTest = PropRowTest;

TEST_F(ColourControlTest, TheFieldOpensAndClosesItsSliders) {
    auto* color = dynamic_cast<CColorTransFrame*>(Row(kColor)->Value());
    ASSERT_TRUE(color);
    KESTRO_FRAME* drop = color->GetChildFrame("colorframe");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->enabled, 0);
    // The colour row is the panel's fifth: its field lies at x 141-280, y 174-198.
    Ticks(2);
    Click(210, 186);
    Ticks(2);
    EXPECT_EQ(color->open, 1);
    EXPECT_EQ(drop->enabled, 1);
    Click(210, 186);
    Ticks(2);
    EXPECT_EQ(color->open, 0);
    EXPECT_EQ(drop->enabled, 0);

    // Opened, then a click elsewhere on the canvas takes the focus away.
    Click(210, 186);
    Ticks(2);
    ASSERT_EQ(color->open, 1);
    Click(900, 600);
    Ticks(2);
    EXPECT_EQ(color->open, 0);
    EXPECT_EQ(drop->enabled, 0);
}

TEST_F(ColourControlTest, TheSlidersOpenWhereTheyFitAndTakeClicksBeyondThePanel) {
    struct Case {
        int panelY;
        int key; // kColor opens downward by choice, kShadow upward
        bool up;
    };
    const Case cases[] = {
        {78, kColor, false}, {600, kColor, true}, {400, kShadow, true}, {78, kShadow, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel at " << c.panelY << ", row " << c.key);
        // A panel of its own above the others, with a transform row and a shadow row.
        auto* p = new KESTRO_PropertyFrame;
        p->SetEnv(view.get());
        ASSERT_TRUE(Menu()->AddCustomFrame(0, "fits", 1, c.panelY, 100, 100, 100, p, -1));
        p->InitPanel(300, 120);
        ASSERT_TRUE(p->AddRow(kColor, "透明度", "", 0, COLOR_MODE_TRANSFORM, PROP_KIND_COLOR, 14));
        ASSERT_TRUE(p->AddRow(kShadow, "颜色", "", 1, COLOR_MODE_SHADOW, PROP_KIND_COLOR, 14));
        auto* color = dynamic_cast<CColorTransFrame*>(p->FindRow(c.key)->Value());
        ASSERT_TRUE(color && color->Slider(3));
        KESTRO_FRAME* drop = color->GetChildFrame("colorframe");
        Ticks(2);
        const int fieldTop = static_cast<int>(color->corners[0].y >> 16);
        // The fourth slider near its far end, past the panel's right edge.
        const int sliderY = (c.up ? fieldTop - 192 : fieldTop + 24) + 3 * 24 + 12;
        const uint32_t before = Pixel(390, sliderY);
        Click(210, fieldTop + 12);
        Ticks(2);
        ASSERT_EQ(color->open, 1);
        const int dropTop = static_cast<int>(drop->corners[0].y >> 16);
        EXPECT_EQ(dropTop, c.up ? fieldTop - 192 : fieldTop + 24);
        EXPECT_GE(dropTop, 0);
        EXPECT_LE(dropTop + 192, 800);
        EXPECT_NE(Pixel(390, sliderY), before) << "drawn there";
        Click(390, sliderY);
        Ticks(2);
        int v[8] = {};
        color->GetValues(v);
        EXPECT_GT(v[3], c.key == kColor ? 90 : 230);
        p->Die();
        Click(900, 600); // closes it
        Ticks(2);
    }
}

TEST_F(ColourControlTest, DraggingShowsTheTip) {
    auto* color = dynamic_cast<CColorTransFrame*>(Row(kColor)->Value());
    ASSERT_TRUE(color && color->tip && color->Slider(2));
    auto size = [](KESTRO_FRAME* f) {
        float w = 0, h = 0;
        f->GetFrameSize(w, h);
        return std::to_string(int(w)) + "x" + std::to_string(int(h));
    };
    EXPECT_EQ(size(color->tip), "5x5");
    KESTRO_PostControlCode(color->Slider(2), KESTRO_MSG_SLIDER_DRAG_START);
    Ticks(30);
    EXPECT_EQ(color->dragging, 1);
    EXPECT_EQ(size(color->tip), "40x24");
    EXPECT_EQ(color->tip->cxform[0], 65536);
    KESTRO_PostControlCode(color->Slider(2), KESTRO_MSG_SLIDER_DRAG_END);
    Ticks(30);
    EXPECT_EQ(color->dragging, 0);
    EXPECT_EQ(size(color->tip), "5x5");
    EXPECT_EQ(color->tip->cxform[0], 0);
}

} // namespace

namespace {

TEST_F(ColourControlTest, ASliderLaidOnItsSideFollowsThePointer) {
    auto* color = dynamic_cast<CColorTransFrame*>(Row(kColor)->Value());
    ASSERT_TRUE(color && color->Slider(0));
    Ticks(2);
    Click(210, 186);
    Ticks(2);
    ASSERT_EQ(color->open, 1);
    // Slider 0 lies under the field's left edge: x 81-401, y 198-222 on the canvas.
    view->OnLButtonDown(241, 210);
    Ticks(1);
    view->OnMouseMove(300, 210);
    Ticks(1);
    view->OnLButtonUp(300, 210);
    Ticks(2);
    int v[8] = {};
    color->GetValues(v);
    EXPECT_GT(v[0], 50);
    EXPECT_LT(v[0], 90);
    EXPECT_EQ(v[1], 0);
}

} // namespace
