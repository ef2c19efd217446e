// The behaviours in which the editor's build of the engine differs from the library, switched by
// the process-wide editor profile: each row runs under both profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_fixture.h"
#include "core/profile.h"
#include "kestro/animation_kinds.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"

namespace {

// Records what the engine shows while it lives.
struct MessageLog {
    std::vector<std::string> shown;
    KESTRO_MessageSink before;
    MessageLog() {
        before = KESTRO_SetMessageSink([this](const std::string& t) { shown.push_back(t); });
    }
    ~MessageLog() { KESTRO_SetMessageSink(before); }
};

class ProfileTest : public ctl::ControlTest {};

} // namespace

TEST_F(ProfileTest, EditorAndLibraryBehaviours) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "library");
        KESTRO_ProfileGuard profile(editor);
        MessageLog log;
        root->children.DeleteAllSprite();

        // A taken name: refused either way; only the editor says so.
        ASSERT_NE(root->AddFrame(0, "dup", 0, 0, 10, 10, 100), nullptr);
        EXPECT_EQ(root->AddFrame(0, "dup", 0, 0, 10, 10, 100), nullptr);
        auto* spare = new KESTRO_FRAME;
        EXPECT_EQ(root->AddCustomFrame(0, "dup", 0, 0, 10, 10, 100, spare, -1), nullptr);
        delete spare;
        EXPECT_EQ(root->children.used, 1);
        std::vector<std::string> shown;
        if (editor) shown = {"dup exist", "dup exist"};
        EXPECT_EQ(log.shown, shown);

        // A tick that draws nothing: the editor reports an empty rectangle, the library the
        // last one it redrew.
        Tick();
        Tick();
        int x = -1, y = -1, w = -1, h = -1;
        KESTRO_HL_GetDirtyRect(surface, &x, &y, &w, &h);
        if (editor) {
            EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 0, 0}));
        } else {
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
        }

        // List items go in above the list's first two parts in the editor.
        KESTRO_ListBox list;
        EXPECT_EQ(list.itemsDepth, editor ? 2 : 0);

        // A read-only edit box takes no typing in the editor; the library keeps the flag only.
        kz::Bytes look = ctl::Look::Edit();
        auto* edit = ctl::Make<KESTRO_EditBox>(root, "edit", 10, 100, look);
        edit->SetEditBoxFlags(KESTRO_EDITBOX_READONLY, 1);
        KESTRO_HL_SetFocusFrame(root, edit->GetSysText());
        KESTRO_HL_SendIMEStr(root, u"typed");
        const char16_t* text = edit->GetText();
        EXPECT_EQ(std::u16string(text ? text : u""), editor ? u"" : u"typed");

        // Move apply mode 2: the editor sets the origin to the value (the picture stays, the
        // position follows); the library moves the pivot so that the picture moves by the value
        // while the position stays.
        KESTRO_FRAME* f = root->AddFrame(0, "moved", 50, 40, 10, 10, 100);
        auto* move = new KESTRO_MOVE_ANIM;
        move->Init(0, 0, 20, 10, 80, root);
        move->SetIsUseOri(2);
        move->SetTarget(f);
        move->Play();
        root->AddAnimation(move);
        for (int i = 0; i < 6; i++) root->Update();
        EXPECT_EQ(f->x, (editor ? 70 : 50) * 65536);
        EXPECT_EQ(f->y, (editor ? 50 : 40) * 65536);
        EXPECT_EQ(f->oriX, (editor ? 20 : 30) * 65536);
        EXPECT_EQ(f->oriY, (editor ? 10 : 30) * 65536);
        root->animations.DeleteAllSprite();
    }
}

// Messages raised while a tick draws wait until it has ended; outside the editor nothing is
// shown at all.
TEST(MessageSink, HeldDuringATickAndDroppedByTheLibrary) {
    MessageLog log;
    {
        KESTRO_ProfileGuard profile(true);
        {
            KESTRO_MessageHold hold;
            KESTRO_ShowMessagef("%s %d", "held", 1);
            EXPECT_TRUE(log.shown.empty());
            { KESTRO_MessageHold inner; }
            EXPECT_TRUE(log.shown.empty());
        }
        EXPECT_EQ(log.shown, std::vector<std::string>{"held 1"});
    }
    KESTRO_ShowMessage("library");
    EXPECT_EQ(log.shown.size(), 1u);
    EXPECT_FALSE(KESTRO_IsEditorProfile());
}
