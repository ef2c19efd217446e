// The combo box: the button slides the list open and closed with one reused animation, a
// choice closes it and posts 501, a press elsewhere closes it silently, and the item operations
// reach the list.
#include <gtest/gtest.h>

#include <string>

#include "control_fixture.h"
#include "core/sprite_wrappers.h"
#include "kestro/animation_kinds.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/movetype.h"

using ctl::Look;
using ctl::Make;

namespace {

// Positions and sizes are kept in 16.16 fixed point, so 24 * ONE is 24 pixels; SetFrameSize(300,
// 24) giving a right edge of 300 * ONE shows this.
constexpr int64_t ONE = 65536;
// The name under which the combo box keeps its sliding animation; the tests find the slide by this
// name.
const char* const kSlide = "_SYS_LISTB0X_MOVE_";

// The combo box at (20, 20); its list hangs from y 24 when open and waits at -86 when closed.
class ComboBoxTest : public ctl::ControlTest {
protected:
    // Leaves a combo box holding one, two and three, plus a frame well away from it for presses
    // elsewhere. The final Take empties the log, so each test sees only its own posts.
    void SetUp() override {
        ctl::ControlTest::SetUp();
        if (IsSkipped()) return;
        look = Look::Combo();
        combo = Make<KESTRO_ComboBox>(root, "combo", 20, 20, look);
        ASSERT_EQ(combo->bGetSysControl(), 1);
        other = root->AddFrame(0, "other", 300, 200, 50, 50, 100);
        for (const char16_t* s : {u"one", u"two", u"three"}) combo->AddString(s);
        Tick();
        root->Take();
    }
    void PressButton() {
        KESTRO_HL_ONLButtonDown(surface, 205, 32);
        KESTRO_HL_ONLButtonUp(surface, 205, 32);
    }
    void Open() {
        PressButton();
        // The slide lasts 12 frames, so 13 ticks see it end.
        Tick(13);
        root->Take();
    }
    void ClickItem(int index) {
        KESTRO_FRAME* item = combo->GetItem(index);
        // Clicks the middle of an item: combo top 20, plus 24 where the open list hangs, plus the
        // item's y and half its height, shifted down 16 bits to pixels.
        Click(120, 20 + 24 + static_cast<int>((item->y + item->frameRect.bottom / 2) >> 16));
    }
    std::u16string EditText() const {
        const char16_t* t = combo->GetEditBox()->GetText();
        return t ? t : u"";
    }
    // Counts the combo box's animations that carry the slide's name, so a press that added a
    // second slide instead of reusing the first would show as 2.
    int Slides() const {
        int n = 0;
        for (int i = 0; i < combo->animations.used; i++) {
            auto* sp = static_cast<KESTRO_ANIMATIONSP*>(combo->animations.GetSprite(i));
            if (sp && std::string(sp->animation->GetidnamePointer()) == kSlide) n++;
        }
        return n;
    }

    kz::Bytes look;
    KESTRO_ComboBox* combo = nullptr;
    KESTRO_FRAME* other = nullptr;
};

} // namespace

TEST_F(ComboBoxTest, ButtonTogglesTheListWithOneReusedSlide) {
    KESTRO_ListBox* list = combo->list;
    EXPECT_EQ(list->IsEnable(), 0);
    struct Step {
        short state;
        int64_t listY;   // when the slide has ended
        int enabledNow;  // right after the press
        int enabledLate; // when the slide has ended
    };
    KESTRO_ANIMATION* first = nullptr;
    // The steps are open, close, open. The list is disabled at each press and enabled only once an
    // opening slide has ended; when closed it rests at y -86.
    for (Step s : {Step{1, 24 * ONE, 0, 1}, Step{0, -86 * ONE, 0, 0}, Step{1, 24 * ONE, 0, 1}}) {
        SCOPED_TRACE(s.state);
        PressButton();
        EXPECT_EQ(combo->GetListState(), s.state);
        EXPECT_EQ(list->IsEnable(), s.enabledNow);
        KESTRO_ANIMATION* slide = combo->GetAnimation(kSlide);
        ASSERT_NE(slide, nullptr);
        // The first press's slide is kept, and every later press must hand back that same
        // animation.
        if (!first) first = slide;
        EXPECT_EQ(slide, first);
        EXPECT_EQ(Slides(), 1);
        EXPECT_EQ(slide->GetSumFrame(), 12); // 500 ms
        EXPECT_EQ(slide->GetMoveType()->GetMoveType(), KESTRO_MOVETYPE::SINUSOIDAL);
        EXPECT_EQ(slide->GetMoveType()->GetEaseType(), KESTRO_MOVETYPE::EASE_OUT);
        Tick(13);
        EXPECT_EQ(list->y, s.listY);
        EXPECT_EQ(list->IsEnable(), s.enabledLate);
    }
    // Opening brought the combo box to the front.
    EXPECT_EQ(root->GetChildByIndex(root->children.used - 1), combo);
    EXPECT_EQ(root->Take(), "");
}

TEST_F(ComboBoxTest, ChoosingClosesTheListAndPosts501) {
    // A second round checks that the reused slide opens and closes again after a choice.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        Open();
        ClickItem(1);
        EXPECT_EQ(combo->GetListState(), 0);
        EXPECT_EQ(combo->list->IsEnable(), 0);
        EXPECT_EQ(combo->GetAnimation(kSlide)->GetSumFrame(), 10); // 400 ms
        EXPECT_EQ(EditText(), u"two");
        EXPECT_EQ(combo->GetCurSel(), 1);
        std::string log = root->Take();
        EXPECT_NE(log.find("501:combo"), std::string::npos) << log;
        // The 10-frame closing slide has ended after 11 ticks.
        Tick(11);
        EXPECT_EQ(combo->list->y, -86 * ONE);
    }
    KESTRO_VARIANT v;
    combo->GetFrameValue(&v);
    // The value is type 3, holding the chosen item's text as char16_t.
    EXPECT_EQ(v.type, 3);
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(v.data)), u"two");
    v.Clear();
}

TEST_F(ComboBoxTest, PressElsewhereClosesSilently) {
    Open();
    // A press inside the open list leaves it open.
    KESTRO_HL_ONLButtonDown(surface, 120, 60);
    EXPECT_EQ(combo->GetListState(), 1);
    // The release happens over the other frame, and the log is then cleared before the press that
    // should close the list.
    KESTRO_HL_ONMouseMove(surface, 320, 220);
    KESTRO_HL_ONLButtonUp(surface, 320, 220);
    root->Take();
    KESTRO_HL_ONLButtonDown(surface, 320, 220); // on the other frame
    EXPECT_EQ(combo->GetListState(), 0);
    EXPECT_EQ(combo->list->IsEnable(), 0);
    EXPECT_EQ(root->Take(), "");
}

TEST_F(ComboBoxTest, SetCurselShowsTheChoiceAndAlwaysPosts501) {
    struct Case {
        int index;
        const char16_t* text;
    };
    // The out-of-range indexes -1 and 7 leave the edit text empty yet still post 501.
    for (Case c : {Case{2, u"three"}, Case{-1, u""}, Case{0, u"one"}, Case{7, u""}}) {
        SCOPED_TRACE(c.index);
        combo->SetCursel(c.index);
        EXPECT_EQ(EditText(), c.text);
        std::string log = root->Take();
        EXPECT_NE(log.find("501:combo"), std::string::npos) << log;
    }
}

TEST_F(ComboBoxTest, EmptyingTheListEmptiesTheEditText) {
    combo->SetCursel(0);
    // Deleting items other than the chosen one keeps its text; deleting the last item empties it.
    combo->DeleteItem(2);
    combo->DeleteItem(1);
    EXPECT_EQ(EditText(), u"one");
    combo->DeleteItem(0);
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(EditText(), u"");

    combo->AddString(u"again");
    combo->SetCursel(0);
    combo->ClearAllItem();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(EditText(), u"");
}

TEST_F(ComboBoxTest, MultibyteStringsGoThroughTheActiveCodePage) {
    combo->ClearAllItem();
    // A byte string is decoded through the active code page, which is UTF-8 in the C locale the
    // tests run in.
    combo->AddString("h\xc3\xa9");
    EXPECT_EQ(std::u16string(combo->GetString(0)), u"h\u00e9");
    for (int index : {0, 5}) {
        // GetMultiString returns a buffer the caller frees with delete[]. At index 5, past the
        // end, it is an empty string rather than nullptr.
        char* s = combo->GetMultiString(index);
        EXPECT_STREQ(s, index == 0 ? "h\xc3\xa9" : "");
        delete[] s;
    }
}

TEST_F(ComboBoxTest, ResizingMovesTheLineTheListAndItsClip) {
    KESTRO_FRAME* line = combo->GetChildFrame("_SYS_LINE_");
    combo->SetFrameSize(300, 24);
    EXPECT_EQ(combo->frameRect.right, 300 * ONE);
    EXPECT_EQ(line->frameRect.right, 300 * ONE);
    EXPECT_EQ(line->frameRect.bottom, 1 * ONE);
    EXPECT_EQ(combo->list->frameRect.right, 300 * ONE);
    VX_RECT_INT clip;
    combo->listContainer->GetClipRect(&clip);
    EXPECT_EQ(clip.left, 0);
    // The clip starts below the combo box's 24-pixel height and is 100 pixels tall.
    EXPECT_EQ(clip.top, 24);
    EXPECT_EQ(clip.right, 300);
    EXPECT_EQ(clip.bottom, 124);

    // A shorter list keeps its bottom edge; the clip follows it.
    combo->SetListHeight(60);
    EXPECT_EQ(combo->list->frameRect.bottom, 60 * ONE);
    // When closed, the 100-pixel list sat at -86 with its bottom edge at 14. At 60 pixels the same
    // bottom gives y -46, and the clip ends at 24 + 60 = 84.
    EXPECT_EQ(combo->list->y, -46 * ONE);
    combo->listContainer->GetClipRect(&clip);
    EXPECT_EQ(clip.bottom, 84);
}

TEST_F(ComboBoxTest, WithoutItsPartsItForwardsNothing) {
    kz::Bytes bare = Look::Edit();
    auto* lame = Make<KESTRO_ComboBox>(root, "lame", 20, 200, bare);
    // An edit look lacks the combo box's parts, so it binds none and every call below does
    // nothing.
    EXPECT_EQ(lame->bGetSysControl(), 0);
    lame->AddString(u"x");
    lame->SetCursel(0);
    lame->SetListHeight(50);
    EXPECT_EQ(lame->GetCount(), 0);
    EXPECT_EQ(lame->GetCurSel(), -1);
    EXPECT_EQ(lame->GetString(0), nullptr);
    EXPECT_EQ(lame->GetItem(0), nullptr);
    EXPECT_EQ(root->Take(), "");
}
