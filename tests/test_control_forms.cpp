// Forms create every control from its frame record: the control's class by frame type, its look
// from the embedded form, and for the edit, check and radio boxes their text from the record's
// type block.
#include <gtest/gtest.h>

#include <string>

#include "control_fixture.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/radiobox.h"
#include "kestro/slider.h"

using ctl::Look;

namespace {

// A control loaded from its look outside any tree, to write a child record with its text.
template <class T> T* Loaded(const kz::Bytes& look) {
    auto* c = new T;
    c->InitBFrame(c, nullptr, nullptr, 0);
    c->LoadFromMem(const_cast<unsigned char*>(look.data()), static_cast<uint32_t>(look.size()), 0);
    return c;
}

// An edit, a check and a radio box loaded from their looks, each with a text for its record.
struct BoxRecords {
    KESTRO_EditBox* edit;
    KESTRO_CheckBox* check;
    KESTRO_RadioBox* radio;

    BoxRecords(const kz::Bytes& editLook, const kz::Bytes& boxLook)
        : edit(Loaded<KESTRO_EditBox>(editLook)), check(Loaded<KESTRO_CheckBox>(boxLook)),
          radio(Loaded<KESTRO_RadioBox>(boxLook)) {
        edit->SetText(u"typed");
        check->SetText(u"check me");
        radio->SetText(u"pick me");
    }
};

std::u16string TextOf(KESTRO_TTEXT* t) {
    return t && t->GetText() ? t->GetText() : u"";
}

class ControlFormTest : public ctl::ControlTest {};

} // namespace

TEST_F(ControlFormTest, EveryControlTypeIsBuiltFromItsRecord) {
    kz::Bytes box = Look::Box(), edit = Look::Edit(), slider = Look::Slider(), list = Look::List(),
              combo = Look::Combo();
    BoxRecords records(edit, box);

    Look form(400, 300);
    form.Embed(KESTRO_FRAMETYPE_SLIDER, "slider", 350, 10, slider, nullptr, 20, 200);
    form.Embed(KESTRO_FRAMETYPE_EDITBOX, "edit", 10, 10, edit, records.edit, 200, 24);
    form.Embed(KESTRO_FRAMETYPE_CHECKBOX, "check", 10, 40, box, records.check, 100, 20);
    form.Embed(KESTRO_FRAMETYPE_RADIOBOX, "radio", 10, 70, box, records.radio, 100, 20);
    form.Embed(KESTRO_FRAMETYPE_LISTBOX, "list", 10, 100, list, nullptr, 200, 100);
    form.Embed(KESTRO_FRAMETYPE_COMBOBOX, "combo", 10, 210, combo, nullptr, 200, 24);
    kz::Bytes bytes = form.Build();
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);

    auto* s = dynamic_cast<KESTRO_Slider*>(root->GetChildFrame("slider"));
    auto* e = dynamic_cast<KESTRO_EditBox*>(root->GetChildFrame("edit"));
    auto* c = dynamic_cast<KESTRO_CheckBox*>(root->GetChildFrame("check"));
    auto* r = dynamic_cast<KESTRO_RadioBox*>(root->GetChildFrame("radio"));
    auto* l = dynamic_cast<KESTRO_ListBox*>(root->GetChildFrame("list"));
    auto* cb = dynamic_cast<KESTRO_ComboBox*>(root->GetChildFrame("combo"));
    ASSERT_TRUE(s && e && c && r && l && cb);
    EXPECT_EQ(s->frameType, KESTRO_FRAMETYPE_SLIDER);
    EXPECT_EQ(e->frameType, KESTRO_FRAMETYPE_EDITBOX);
    EXPECT_EQ(c->frameType, KESTRO_FRAMETYPE_CHECKBOX);
    EXPECT_EQ(r->frameType, KESTRO_FRAMETYPE_RADIOBOX);
    EXPECT_EQ(l->frameType, KESTRO_FRAMETYPE_LISTBOX);
    EXPECT_EQ(cb->frameType, KESTRO_FRAMETYPE_COMBOBOX);
    for (int bound : {s->bGetSysControl(), e->bGetSysControl(), c->bGetSysControl(),
                      r->bGetSysControl(), l->bGetSysControl(), cb->bGetSysControl()})
        EXPECT_EQ(bound, 1);
    EXPECT_EQ(TextOf(e->GetSysText()), u"typed");
    EXPECT_EQ(TextOf(c->GetSysText()), u"check me");
    EXPECT_EQ(TextOf(r->GetSysText()), u"pick me");
    // Placed and sized by their records.
    EXPECT_EQ(l->x, 10 * 65536);
    EXPECT_EQ(l->y, 100 * 65536);
    EXPECT_EQ(cb->frameRect.right, 200 * 65536);

    // The controls work in the loaded tree.
    Tick();
    Click(15, 45);
    EXPECT_EQ(c->GetCheck(), 1);
    cb->AddString(u"x");
    cb->SetCursel(0);
    EXPECT_NE(root->Take().find("501:combo"), std::string::npos);
}

// A box that its record alone makes has no look to bring its text part: it gets one of its own
// size that follows it, so the text of its record shows and an edit box takes what is typed. A
// look that leaves the label out is kept as it is.
TEST_F(ControlFormTest, ABoxMadeByItsRecordAloneGetsATextPartOfItsSize) {
    kz::Bytes box = Look::Box(), edit = Look::Edit();
    BoxRecords records(edit, box);
    Look form(400, 300);
    form.Record(KESTRO_FRAMETYPE_EDITBOX, "edit", 10, 10, records.edit, 150, 24);
    form.Record(KESTRO_FRAMETYPE_CHECKBOX, "check", 10, 40, records.check, 120, 30);
    form.Record(KESTRO_FRAMETYPE_RADIOBOX, "radio", 10, 80, records.radio, 90, 20);
    form.Embed(KESTRO_FRAMETYPE_CHECKBOX, "bare", 10, 110, Look::Box(false), nullptr, 100, 20);
    kz::Bytes bytes = form.Build();
    root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);

    auto* e = dynamic_cast<KESTRO_EditBox*>(root->GetChildFrame("edit"));
    auto* c = dynamic_cast<KESTRO_CheckBox*>(root->GetChildFrame("check"));
    auto* r = dynamic_cast<KESTRO_RadioBox*>(root->GetChildFrame("radio"));
    auto* bare = dynamic_cast<KESTRO_CheckBox*>(root->GetChildFrame("bare"));
    ASSERT_TRUE(e && c && r && bare);
    struct Case {
        KESTRO_TTEXT* text;
        const char16_t* expect;
        int w, h;
    } cases[] = {{e->GetSysText(), u"typed", 150, 24},
                 {c->GetSysText(), u"check me", 120, 30},
                 {r->GetSysText(), u"pick me", 90, 20}};
    for (const Case& k : cases) {
        ASSERT_NE(k.text, nullptr);
        EXPECT_EQ(TextOf(k.text), k.expect);
        EXPECT_EQ(k.text->frameRect.right, k.w * 65536);
        EXPECT_EQ(k.text->frameRect.bottom, k.h * 65536);
        VX_RECT_INT clip;
        k.text->GetStrRect(&clip);
        EXPECT_EQ(clip.right - clip.left, k.w);
        EXPECT_EQ(clip.bottom - clip.top, k.h);
        EXPECT_EQ(k.text->x, 0);
        EXPECT_EQ(k.text->y, 0);
    }
    e->SetFrameSize(200, 40);
    VX_RECT_INT clip;
    e->GetSysText()->GetStrRect(&clip);
    EXPECT_EQ(clip.right, 200);
    EXPECT_EQ(clip.bottom, 40);
    EXPECT_EQ(e->GetSysText()->GetIsHasCursor(), 1);
    EXPECT_EQ(bare->GetSysText(), nullptr);
    EXPECT_EQ(bare->GetChildFrame("_SYS_TEXT_"), nullptr);

    // Typed text reaches the edit box's part at its caret.
    KESTRO_HL_SetFocusFrame(root, e->GetSysText());
    e->GetSysText()->caretIndex = 5;
    KESTRO_HL_SendIMEStr(root, u"!");
    EXPECT_EQ(TextOf(e->GetSysText()), u"typed!");
}
