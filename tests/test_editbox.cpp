// The edit box: typed text through the filter, keys, the 201s that follow each change of the
// text, the caret dropped with the focus, and the multibyte entry points.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "control_fixture.h"
#include "kestro/editbox.h"

using ctl::Look;
using ctl::Make;

namespace {

class EditBoxTest : public ctl::ControlTest {
protected:
    // Builds an edit box at (10, 10) from the edit look and runs one tick, then drains the log
    // with Take so tests see only their own messages. A skipped base setup stops here.
    void SetUp() override {
        ctl::ControlTest::SetUp();
        if (IsSkipped()) return;
        look = Look::Edit();
        edit = Make<KESTRO_EditBox>(root, "edit", 10, 10, look);
        Tick();
        root->Take();
    }
    // Text and caret as a test sets them up; the edit box has the focus.
    void Prepare(const char16_t* s, int caret, int selEnd = -1) {
        // The focus is set before the text. Caret and selection end are written straight into the
        // text part after SetText, and Take then drops the messages setup caused, so Changes
        // counts only the test's own action.
        KESTRO_HL_SetFocusFrame(root, edit->GetSysText());
        edit->SetText(s);
        edit->GetSysText()->caretIndex = static_cast<int16_t>(caret);
        edit->GetSysText()->selEnd = static_cast<int16_t>(selEnd);
        root->Take();
    }
    std::u16string Text() const {
        const char16_t* t = edit->GetText();
        return t ? t : u"";
    }
    // How many 201s about the edit box reached its parent.
    int Changes() {
        std::string log = root->Take();
        // Counts each occurrence of 201:edit, searching on from one past the last hit.
        int n = 0;
        for (size_t at = log.find("201:edit"); at != std::string::npos;
             at = log.find("201:edit", at + 1))
            n++;
        return n;
    }

    kz::Bytes look;
    KESTRO_EditBox* edit = nullptr;
};

} // namespace

// Kind 0 accepts any text, even empty. Kind 1 accepts text holding at least one digit, point or
// minus anywhere, so a1 passes while a and empty fail. Kind 7 accepts nothing.
TEST(TextFilter, NumericNeedsADigitPointOrMinusSomewhere) {
    struct Case {
        int kind;
        const char16_t* text;
        short valid;
    };
    const Case cases[] = {
        {0, u"", 1},   {0, u"abc", 1}, {1, u"1", 1}, {1, u"-", 1},   {1, u".", 1},
        {1, u"a1", 1}, {1, u"a", 0},   {1, u"", 0},  {1, u"x y", 0}, {7, u"1", 0},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        KESTRO_TextFilter f;
        f.kind = cases[i].kind;
        EXPECT_EQ(f.IsTextValid(cases[i].text), cases[i].valid) << "case " << i;
    }
}

TEST_F(EditBoxTest, FilterJudgesTheTextAfterTyping) {
    struct Case {
        const char* name;
        int kind, max;
        int caret, selEnd;
        const char16_t* typed;
        const char16_t* result;
    };
    // The limit is 5. abc plus def is 6 and is refused whole; abc plus de is exactly 5. Typing
    // over the selection 0 to 3 replaces all three letters, and kind 7 leaves the filter null, so
    // nine letters go in.
    const Case cases[] = {
        {"too long", 0, 5, 3, -1, u"def", u"abc"},
        {"fits", 0, 5, 3, -1, u"de", u"abcde"},
        {"replaces the selection", 0, 5, 0, 3, u"12345", u"12345"},
        {"not numeric", 1, 5, 3, -1, u"a", u"abc"},
        {"numeric", 1, 5, 3, -1, u"1", u"abc1"},
        {"unknown kind: no filter", 7, 5, 3, -1, u"defghi", u"abcdefghi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetTextFilter(c.kind, c.max);
        EXPECT_EQ(edit->filter == nullptr, c.kind == 7);
        Prepare(u"abc", c.caret, c.selEnd);
        KESTRO_HL_SendIMEStr(root, c.typed);
        EXPECT_EQ(Text(), c.result);
    }
}

TEST_F(EditBoxTest, EveryChangeOfTheTextPostsOne201) {
    struct Case {
        const char* name;
        int caret, selEnd;
        const char16_t* typed; // else the key
        int key;
        int changes;
        const char16_t* result;
    };
    // Typing posts one 201, while typing over a selection, backspace and delete post two each;
    // keys that change nothing post none.
    const Case cases[] = {
        {"typing", 1, -1, u"x", 0, 1, u"axbc"},
        {"typing over a selection", 0, 2, u"x", 0, 2, u"xc"},
        {"backspace", 2, -1, nullptr, KESTRO_VK_BACK, 2, u"ac"},
        {"delete", 0, -1, nullptr, KESTRO_VK_DELETE, 2, u"bc"},
        {"backspace at the start", 0, -1, nullptr, KESTRO_VK_BACK, 0, u"abc"},
        {"delete at the end", 3, -1, nullptr, KESTRO_VK_DELETE, 0, u"abc"},
        {"another key", 1, -1, nullptr, 65, 0, u"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(u"abc", c.caret, c.selEnd);
        if (c.typed)
            KESTRO_HL_SendIMEStr(root, c.typed);
        else
            KESTRO_HL_SendKeyboardinput(root, c.key);
        EXPECT_EQ(Changes(), c.changes);
        EXPECT_EQ(Text(), c.result);
    }
}

TEST_F(EditBoxTest, ArrowKeysMoveTheCaret) {
    struct Case {
        int key;
        int caret;
    };
    // Down from index 1 lands on index 4, the same column on the second line after the newline at
    // index 2, and up goes back to 1.
    Prepare(u"ab\ncd", 1);
    for (Case c : {Case{KESTRO_VK_RIGHT, 2}, Case{KESTRO_VK_LEFT, 1}, Case{KESTRO_VK_DOWN, 4},
                   Case{KESTRO_VK_UP, 1}, Case{65, 1}}) {
        KESTRO_HL_SendKeyboardinput(root, c.key);
        EXPECT_EQ(edit->GetSysText()->caretIndex, c.caret) << c.key;
    }
    EXPECT_EQ(Changes(), 0);
}

TEST_F(EditBoxTest, LosingTheFocusDropsTheCaret) {
    edit->SetText(u"abc");
    Tick();
    // A click inside the box gives it the focus and a caret; the later click at (300, 250) lands
    // outside it.
    Click(15, 20);
    Tick(2);
    KESTRO_TTEXT* t = edit->GetSysText();
    ASSERT_NE(t->caretIndex, -1);
    Click(300, 250);
    EXPECT_EQ(t->caretIndex, -1);
    EXPECT_EQ(t->selEnd, -1);
    EXPECT_EQ(t->blinkCounter, -1);
}

TEST_F(EditBoxTest, WithoutItsTextPartItIgnoresEverything) {
    // Look::Edit(200, false) gives a look without the text part, so the box has no system control
    // and every call below changes nothing.
    kz::Bytes bare = Look::Edit(200, false);
    auto* lame = Make<KESTRO_EditBox>(root, "lame", 10, 50, bare);
    EXPECT_EQ(lame->bGetSysControl(), 0);
    KESTRO_HL_SetFocusFrame(root, lame);
    KESTRO_HL_SendIMEStr(root, u"typed");
    KESTRO_HL_SendKeyboardinput(root, KESTRO_VK_BACK);
    lame->SetText(u"set");
    EXPECT_EQ(lame->GetText(), nullptr);
    // Even without text, GetMultiText returns an empty string allocated with new[].
    char* multi = lame->GetMultiText();
    EXPECT_STREQ(multi, "");
    delete[] multi;
    KESTRO_VARIANT v;
    v.type = 9;
    lame->GetFrameValue(&v);
    // The variant keeps the type set before the call.
    EXPECT_EQ(v.type, 9);
    EXPECT_EQ(v.data, nullptr);
}

TEST_F(EditBoxTest, MultibyteTextGoesThroughTheActiveCodePage) {
    // The multibyte setter converts through the active code page into UTF-16, and GetMultiText
    // converts back to the same bytes.
    edit->SetText("h\xc3\xa9llo \xe4\xb8\xad");
    EXPECT_EQ(Text(), u"h\u00e9llo \u4e2d");
    char* multi = edit->GetMultiText();
    EXPECT_STREQ(multi, "h\xc3\xa9llo \xe4\xb8\xad");
    delete[] multi;
    KESTRO_VARIANT v;
    edit->GetFrameValue(&v);
    // The frame value is type 3 and holds the UTF-16 text.
    EXPECT_EQ(v.type, 3);
    EXPECT_EQ(std::u16string(static_cast<char16_t*>(v.data)), u"h\u00e9llo \u4e2d");
    v.Clear();
    // A null multibyte string leaves no text at all.
    edit->SetText(static_cast<const char*>(nullptr));
    EXPECT_EQ(edit->GetText(), nullptr);
}
