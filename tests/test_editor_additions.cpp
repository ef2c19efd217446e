// What the engine adds for the editor: frame records that follow the frame's class and that the
// editor's classes end themselves, the edit-time mask placeholder, text attributes of a control,
// additive imports and layout lookups, the current application index, form bodies, easing
// modes written back, released bitmap buffers and names cut between characters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/frame_textinfo.h"
#include "core/app.h"
#include "core/form.h"
#include "core/library.h"
#include "core/message.h"
#include "core/movetype.h"
#include "core/profile.h"
#include "core/sprite_wrappers.h"
#include "form_builder.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/framemask.h"
#include "kestro/framemask_foredit.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "render/gitem_bitmap.h"

namespace {

using kz::Bytes;

// Stands for an editor class: a container that keeps an edit kind (2) in its frame-type field.
struct EditLike : KESTRO_BFRAME {
    EditLike() { frameType = KESTRO_FRAMETYPE_TEXT; }
};

// An editor class that ends its record with a block of its own.
struct OwnTail : KESTRO_BFRAME {
    int32_t value = 0;
    void WriteRecordKind(KESTRO_MEMBUF* buf) override { KESTRO_AppendI32(value, buf); }
    bool ReadRecordKind(KESTRO_CURSOR& cur, KESTRO_BFRAME*) override {
        value = cur.I32();
        return cur.Ok();
    }
};

struct MessageLog {
    std::vector<std::string> shown;
    KESTRO_MessageSink before;
    MessageLog() {
        before = KESTRO_SetMessageSink([this](const std::string& t) { shown.push_back(t); });
    }
    ~MessageLog() { KESTRO_SetMessageSink(before); }
};

Bytes Record(KESTRO_FRAME& f, int withKind = 1) {
    KESTRO_MEMBUF m;
    KESTRO_WriteFrameRecord(&f, &m, withKind);
    return kz::FromMembuf(m);
}

int32_t At(const Bytes& b, size_t offset) {
    return static_cast<int32_t>(LE_GetU32(b.data() + offset));
}

} // namespace

TEST(EditorRecord, KindFollowsTheFramesClassNotItsTypeField) {
    EditLike edit;
    edit.SetIdname("edit");
    Bytes rec = Record(edit);
    EXPECT_EQ(At(rec, rec.size() - 8), KESTRO_FRAMETYPE_BFRAME); // not the text type
    EXPECT_EQ(At(rec, rec.size() - 4), 0);

    // A text frame's record read into it: the text block is stepped over, and only the editor
    // says that the frame is not a text frame.
    KESTRO_TTEXT text;
    text.SetText(u"hello");
    Bytes textRec = Record(text);
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "library");
        KESTRO_ProfileGuard profile(editor);
        MessageLog log;
        EditLike into;
        KESTRO_CURSOR cur(textRec.data(), textRec.size());
        ASSERT_TRUE(KESTRO_ReadFrameRecord(&into, cur, nullptr));
        EXPECT_EQ(cur.Left(), 0u);
        EXPECT_EQ(log.shown,
                  editor ? std::vector<std::string>{"居然TTEXT=NULL"} : std::vector<std::string>());
    }
}

TEST(EditorRecord, RecordsCanEndAfterTheReceiverPaths) {
    KESTRO_FRAME f;
    f.SetIdname("head");
    f.x = 12 * 65536;
    KESTRO_FRAME_PATH_ID* path = new KESTRO_FRAME_PATH_ID;
    path->count = 2;
    path->ids = new int[2]{-1, 7};
    f.receivers.push_back(path);
    Bytes full = Record(f), head = Record(f, 0);
    ASSERT_EQ(head.size() + 8, full.size()); // no frame type, no block size
    EXPECT_TRUE(std::equal(head.begin(), head.end(), full.begin()));

    KESTRO_FRAME back;
    KESTRO_CURSOR cur(head.data(), head.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&back, cur, nullptr, 0));
    EXPECT_EQ(cur.Left(), 0u);
    EXPECT_EQ(back.x, 12 * 65536);
    ASSERT_EQ(back.receivers.size(), 1u);
    EXPECT_EQ(Record(back, 0), head);

    // A class with an end of its own writes and reads it in place of type and block.
    OwnTail own;
    own.value = 42;
    Bytes ownRec = Record(own);
    ASSERT_EQ(ownRec.size(), Record(own, 0).size() + 4);
    OwnTail ownBack;
    KESTRO_CURSOR ownCur(ownRec.data(), ownRec.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&ownBack, ownCur, nullptr));
    EXPECT_EQ(ownCur.Left(), 0u);
    EXPECT_EQ(ownBack.value, 42);
}

TEST(EditorRecord, MaskPlaceholderWritesAMaskFramesRecord) {
    KESTRO_FRAMEMASK_FOREDIT placeholder;
    placeholder.maskValue = 3;
    Bytes rec = Record(placeholder);
    EXPECT_EQ(At(rec, rec.size() - 12), KESTRO_FRAMETYPE_MASK);
    EXPECT_EQ(At(rec, rec.size() - 8), 4);
    EXPECT_EQ(At(rec, rec.size() - 4), 3);
    KESTRO_FRAMEMASK mask;
    KESTRO_CURSOR cur(rec.data(), rec.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&mask, cur, nullptr));
    EXPECT_EQ(mask.maskCount, 3);
    KESTRO_FRAMEMASK_FOREDIT again;
    KESTRO_CURSOR cur2(rec.data(), rec.size());
    ASSERT_TRUE(KESTRO_ReadFrameRecord(&again, cur2, nullptr));
    EXPECT_EQ(again.maskValue, 3);
    char layout[] = "any";
    again.SetLayout(1, 0, layout);
    EXPECT_EQ(again.layoutFlag, 0);
}

// A page's child record of the text type for a name that an editor class holds: the editable
// frame is replaced by a text frame, never read as one.
TEST(EditorRecord, PagesJudgeExistingChildrenByTheirClass) {
    KESTRO_TTEXT text;
    text.SetIdname("x");
    text.SetText(u"new");
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    form.init.children = {kz::Child(KESTRO_FRAMETYPE_TEXT, "x", &text)};
    Bytes bytes = form.Build();
    delete form.own;

    KESTRO_BFRAME root;
    root.InitBFrame(&root, nullptr, nullptr, 0);
    auto* edit = new EditLike;
    ASSERT_NE(root.AddCustomFrame(0, "x", 0, 0, 10, 10, 100, edit, -1), nullptr);
    ASSERT_EQ(root.LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    KESTRO_FRAME* now = root.GetChildFrame("x");
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, edit);
    EXPECT_NE(dynamic_cast<KESTRO_TTEXT*>(now), nullptr);
    EXPECT_LE(edit->ownSprite->life, 0); // dies at the next update
}

TEST(EditorAdditions, TextAttributesOfAControlByKind) {
    KESTRO_BFRAME control; // kind 2: a container whose only child is the text frame
    control.InitBFrame(&control, nullptr, nullptr, 0);
    auto* text = new KESTRO_TTEXT;
    control.AddCustomFrame(0, "ttext", 0, 0, 50, 20, 100, text, -1);
    FRAME_TEXTINFO set;
    set.text = "héllo";
    set.size = 18;
    set.red = 10;
    set.green = 20;
    set.blue = 30;
    set.alpha = 200;
    set.alignH = 1;
    set.alignV = 1;
    Edit_SetFrameTextInfo(&control, 2, &set);
    FRAME_TEXTINFO got;
    ASSERT_EQ(Edit_GetFrameTextInfo(&control, 2, &got), 1);
    EXPECT_EQ(got.text, "héllo");
    EXPECT_EQ(got.size, 18);
    EXPECT_EQ(std::vector<int>({got.red, got.green, got.blue, got.alpha}),
              std::vector<int>({10, 20, 30, 200}));
    EXPECT_EQ(got.alignH, 1);
    EXPECT_EQ(got.alignV, 1);
    // An empty text keeps the frame's own.
    set.text.clear();
    Edit_SetFrameTextInfo(&control, 2, &set);
    EXPECT_EQ(std::u16string(text->GetText()), u"héllo");

    // Kinds without a text frame give nothing and take nothing.
    KESTRO_BFRAME plain;
    EXPECT_EQ(Edit_GetFrameTextInfo(&plain, 2, &got), 0);
    EXPECT_EQ(Edit_GetFrameTextInfo(&control, 4, &got), 0);
    EXPECT_EQ(Edit_GetFrameTextInfo(&control, 7, &got), 0);
    Edit_SetFrameTextInfo(&plain, 5, &set);

    KESTRO_FRAMEMASK_FOREDIT mask;
    set.maskValue = 4;
    Edit_SetFrameTextInfo(&mask, 9, &set);
    EXPECT_EQ(mask.maskValue, 4);
    FRAME_TEXTINFO maskInfo;
    ASSERT_EQ(Edit_GetFrameTextInfo(&mask, 9, &maskInfo), 1);
    EXPECT_EQ(maskInfo.maskValue, 4);
}

TEST(EditorAdditions, ImportsAddUpAndLayoutsAreFoundBySlot) {
    QVXUI_APP app;
    Bytes first = kz::Skin("a", {kz::BitmapRecord("p", 1, 1)});
    Bytes second = kz::Skin("b", {kz::BitmapRecord("q", 1, 1)});
    KESTRO_CURSOR c1(first.data(), first.size()), c2(second.data(), second.size());
    app.AddSkinFromStream(c1);
    app.AddSkinFromStream(c2);
    ASSERT_EQ(app.skins.size(), 2u);

    Bytes form = {0, 0, 0, 0};
    Bytes lib1 = kz::LayoutLibrary("set1", {{"one", form}, {"two", form}});
    Bytes lib2 = kz::LayoutLibrary("set2", {{"three", form}});
    KESTRO_CURSOR l1(lib1.data(), lib1.size()), l2(lib2.data(), lib2.size());
    app.AddLayoutFromStream(l1);
    app.AddLayoutFromStream(l2);
    ASSERT_EQ(app.layoutSets.size(), 2u);
    unsigned char set1[] = "set1";
    app.SetLayoutToLayoutSlot(set1, 1);
    EXPECT_EQ(app.GetLayoutCount(1), 2);
    EXPECT_EQ(app.FindLayoutIndex(1, "two"), 1);
    EXPECT_EQ(app.FindLayoutIndex(1, "three"), -1);
    for (int slot : {0, -1, 5}) {
        EXPECT_EQ(app.GetLayoutCount(slot), 0);
        EXPECT_EQ(app.FindLayoutIndex(slot, "one"), -1);
    }
    // An import still replaces everything of its kind.
    KESTRO_CURSOR again(lib2.data(), lib2.size());
    app.ImportLayoutFromStream(again);
    EXPECT_EQ(app.layoutSets.size(), 1u);
    EXPECT_EQ(app.GetLayoutCount(1), 0);
}

TEST(EditorAdditions, CurrentApplicationIndex) {
    KESTRO_Init();
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), 0);
    QVXUI_APP mine;
    KESTRO_RegisterApp(&mine, 1);
    KESTRO_SetCurrentApp(1);
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), 1);
    EXPECT_EQ(KESTRO_GetCurrentApp(), &mine);
    {
        KESTRO_CurrentAppGuard during(2);
        EXPECT_EQ(KESTRO_GetCurrentAppIndex(), 2);
        EXPECT_EQ(KESTRO_GetCurrentApp(), nullptr); // nothing registered there
    }
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), 1);
    KESTRO_SetCurrentApp(0);
    KESTRO_RegisterApp(nullptr, 1);
    KESTRO_Release();
}

TEST(EditorAdditions, FormBodyLoadsBehindAHeaderOfItsOwn) {
    KESTRO_FRAME child;
    child.SetIdname("inner");
    kz::Form form;
    form.own = new KESTRO_BFRAME;
    form.own->SetFrameSize(40, 30);
    form.init.children = {kz::Child(0, "inner", &child)};
    Bytes whole = form.Build();
    delete form.own;
    Bytes body(whole.begin() + 12, whole.end()); // no graphics: the body follows the header

    KESTRO_BFRAME box;
    box.InitBFrame(&box, nullptr, nullptr, 0);
    ASSERT_EQ(KESTRO_LoadFormBody(&box, body.data(), static_cast<uint32_t>(body.size())), 1);
    EXPECT_NE(box.GetChildFrame("inner"), nullptr);
    EXPECT_EQ(box.frameRect.right, 40 * 65536);
    EXPECT_GE(box.GetFrameIDCount(), 5000u);
}

TEST(EditorAdditions, EaseModeWrittenAsOpenReadsIt) {
    KESTRO_MOVETYPE curve(KESTRO_MOVETYPE::CUBIC);
    curve.SetEaseType(KESTRO_MOVETYPE::EASE_INOUT);
    KESTRO_MEMBUF buf;
    curve.Save(&buf);
    ASSERT_EQ(buf.used, 4u);
    KESTRO_MOVETYPE back(KESTRO_MOVETYPE::CUBIC);
    KESTRO_CURSOR cur(buf.data, buf.used);
    back.Open(&cur);
    EXPECT_EQ(back.GetEaseType(), KESTRO_MOVETYPE::EASE_INOUT);
}

TEST(EditorAdditions, ReleasedBitmapLoadsAgain) {
    Bytes png = kz::RgbPng(3, 2);
    QVX_Graphics_BMPAItem item;
    item.LoadPNGFromMem(png.data(), png.size());
    ASSERT_NE(item.pixels, nullptr);
    item.ReleaseBuffers();
    EXPECT_EQ(item.pixels, nullptr);
    EXPECT_EQ(item.pngData, nullptr);
    EXPECT_EQ(item.pngSize, 0u);
    item.ReleaseBuffers();
    item.LoadPNGFromMem(png.data(), png.size());
    EXPECT_NE(item.pixels, nullptr);
    EXPECT_EQ(item.pngSize, png.size());
}

// Names cut to a 32-byte field keep whole characters and their terminator.
TEST(EditorAdditions, NamesAreCutBetweenCharacters) {
    std::string utf8(30, 'a');
    utf8 += "中"; // 3 bytes: bytes 30-32 do not fit in 31
    EXPECT_EQ(CP_FitBytes(CP_UTF8, utf8.c_str(), 31), 30u);
    std::string gbk(30, 'a');
    gbk += "\xD6\xD0"; // one GBK character over bytes 30-31
    EXPECT_EQ(CP_FitBytes(CP_GBK, gbk.c_str(), 31), 30u);
    EXPECT_EQ(CP_FitBytes(CP_GBK, gbk.c_str(), 32), 32u);

    if (std::strcmp(CP_CharsetName(CP_ACP), "UTF-8") != 0) GTEST_SKIP() << "locale not UTF-8";
    KESTRO_FRAME f;
    f.SetIdname(utf8.c_str());
    EXPECT_EQ(std::string(f.idName), std::string(30, 'a'));
    KESTRO_MEMBUF buf;
    KESTRO_AppendName(utf8.c_str(), &buf);
    ASSERT_EQ(buf.used, 32u);
    EXPECT_EQ(buf.data[29], 'a');
    EXPECT_EQ(buf.data[30], 0);
}
