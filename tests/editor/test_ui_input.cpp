// The root holder's filter and keys: which window messages reach the focused controls as text
// or keys.
#include "core/library.h"
#include "kestro/input.h"
#include "kestro/message.h"
#include "ui_view_fixture.h"

namespace {

// A container on the root's focus path that records the input records it is given.
class InputProbe : public KESTRO_BFRAME {
public:
    std::vector<std::u16string> texts;
    std::vector<int> keys;
    std::vector<std::pair<int, int>> keyCalls; // (key, down) of OnKeyDown

    // Records come in as void* and are sorted by dynamic type: an IME record adds its text to
    // texts, a keyboard record adds its key to keys, and a record of any other kind is ignored.
    void GetInfoFromSender(void* source) override {
        auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
        if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record)) texts.push_back(ime->text);
        if (auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record)) keys.push_back(key->key);
    }
    // Each call is logged as (key, down) and then passed to the base, so the probe still acts as
    // an ordinary container on the focus path.
    int OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) override {
        keyCalls.emplace_back(key, static_cast<int>(down));
        return KESTRO_BFRAME::OnKeyDown(key, flags, down);
    }
};

// Builds a CHAR message; echo marks it as the input method's own echo, which the filter drops.
EDIT_INPUT_MSG Char(char16_t c, bool echo = false) {
    EDIT_INPUT_MSG m;
    m.kind = EDIT_INPUT_MSG::CHAR;
    m.ch = c;
    m.imeEcho = echo;
    return m;
}

EDIT_INPUT_MSG Key(int vk, bool ctrl) {
    EDIT_INPUT_MSG m;
    m.kind = EDIT_INPUT_MSG::KEY_DOWN;
    m.key = vk;
    m.ctrl = ctrl;
    return m;
}

EDIT_INPUT_MSG Ime(const std::u16string& text) {
    EDIT_INPUT_MSG m;
    m.kind = EDIT_INPUT_MSG::IME_RESULT;
    m.text = text;
    return m;
}

class UiInputTest : public UiViewTest {
protected:
    InputProbe* probe = nullptr;

    // The base SetUp must run first, since it makes the view and its root. The probe is then given
    // KESTRO_FF_KEYS and made the root's focus frame, so that the filter's records are sent to it.
    void SetUp() override {
        UiViewTest::SetUp();
        probe = AddToRoot<InputProbe>("input", 400, 300, 100, 30);
        ASSERT_NE(probe, nullptr);
        probe->SetFrameFlags(KESTRO_FF_KEYS, 1);
        KESTRO_HL_SetFocusFrame(view->root, probe);
    }
};

} // namespace

TEST_F(UiInputTest, FilterSendsCharactersResultsAndPastes) {
    struct Case {
        const char* what;
        EDIT_INPUT_MSG msg;
        bool clipboard;
        std::u16string clip;
        std::vector<std::u16string> sent;
    };
    // Only printable ASCII from 33 to 126 passes as text. Space, control characters, 127 and a
    // non-ASCII char are dropped. A non-empty IME result passes whole. Ctrl+V (86) sends the
    // clipboard only when it holds text; V alone and Ctrl+C (67) send nothing.
    const Case cases[] = {
        {"a letter", Char(u'a'), false, u"", {u"a"}},
        {"the first printable", Char(33), false, u"", {u"!"}},
        {"the last printable", Char(126), false, u"", {u"~"}},
        {"space", Char(u' '), false, u"", {}},
        {"a control character", Char(13), false, u"", {}},
        {"beyond 126", Char(127), false, u"", {}},
        {"a Chinese character as a char", Char(u'中'), false, u"", {}},
        {"the input method's echo", Char(u'a', true), false, u"", {}},
        {"an input-method result", Ime(u"中文"), false, u"", {u"中文"}},
        {"an empty result", Ime(u""), false, u"", {}},
        {"Ctrl+V with text", Key(86, true), true, u"粘贴", {u"粘贴"}},
        {"Ctrl+V with an empty clipboard", Key(86, true), false, u"", {}},
        {"V without Ctrl", Key(86, false), true, u"粘贴", {}},
        {"Ctrl+C", Key(67, true), true, u"粘贴", {}},
    };
    for (const Case& c : cases) {
        // The probe's texts and the fake host's clipboard are reset for every case, so each
        // expectation sees only its own message.
        probe->texts.clear();
        host.hasClipboard = c.clipboard;
        host.clipboard = c.clip;
        view->PreTranslateMessage(c.msg);
        EXPECT_EQ(probe->texts, c.sent) << c.what;
    }
}

TEST_F(UiInputTest, KeysReachTheFocusPathAndTheTreeAsNumbers) {
    view->OnKeyDown(37, 1, 0); // left arrow
    view->OnKeyUp(37, 1, 0);
    view->OnKeyDown(0x10046, 1, 0); // only the low 16 bits travel as a record
    // The key-up adds no keyboard record, so keys has one entry per key-down; 0x10046 arrives as
    // 0x46.
    EXPECT_EQ(probe->keys, (std::vector<int>{37, 0x46}));
    ASSERT_GE(probe->keyCalls.size(), 2u);
    // OnKeyDown is called with down = 1 for the press and down = 0 for the release.
    EXPECT_EQ(probe->keyCalls[0], std::make_pair(37, 1));
    EXPECT_EQ(probe->keyCalls[1], std::make_pair(37, 0));
}

TEST_F(UiInputTest, ReleasingTheRootDeletesItsTree) {
    KESTRO_RootFrame_Wrapper holder;
    auto* root = new KESTRO_BFRAME;
    holder.AttachRoot(root);
    EXPECT_NE(KESTRO_FindRootRecord(root), nullptr);
    auto* second = new KESTRO_BFRAME;
    // After the swap FindRootRecord no longer finds the first root, which shows its record is
    // gone.
    holder.AttachRoot(second); // the first is released and deleted
    EXPECT_EQ(KESTRO_FindRootRecord(root), nullptr);
    EXPECT_EQ(holder.Root(), second);
    holder.ReleaseRoot();
    EXPECT_EQ(KESTRO_FindRootRecord(second), nullptr);
    // With nothing held, input is dropped.
    holder.OnKeyDown(37, 1, 0);
    // With no root attached, both calls must simply return.
    holder.PreTranslateMessage(Char(u'a'), &host);
}
