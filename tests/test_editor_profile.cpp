// The behaviours in which the editor's build of the engine differs from the library, switched by
// the process-wide editor profile: each row runs under both profiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "core/library.h"
#include "core/profile.h"
#include "kestro/animation_kinds.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "platform/codepage.h"
#include "render/gitem_bitmap.h"
#include "render/graphics.h"
#include "render/text_engine.h"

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

namespace {

// A root that paints one pixel of the surface from its Draw pass, as the editor's frames paint
// their overlays.
struct OverlayRoot : KESTRO_BFRAME {
    int draws = 0;
    int px = 0, py = 0;
    void Draw() override {
        draws++;
        uint8_t* p = surface->pixels + static_cast<size_t>(py) * surface->pitch + px * 4;
        p[0] = 1;
        p[1] = 2;
        p[2] = 3;
    }
};

} // namespace

// The editor's tick runs the root's Draw after the dirty area is cleared and before the draw
// list, and only in ticks that redraw something.
TEST(EditorTick, RootDrawRunsBetweenClearingAndTheDrawList) {
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "library");
        KESTRO_ProfileGuard profile(editor);
        QVX_Graphics surface;
        surface.CreateSurface(nullptr, 40, 20, 4, 160);
        surface.SetClearColor(0, 0, 0, 255);
        OverlayRoot root;
        root.InitBFrame(&root, nullptr, &surface, 0);
        root.SetFrameSize(40, 20);
        surface.root = &root;
        auto* red = new QVX_Graphics_BMPAItem;
        red->CreatePixels(10, 10);
        for (int i = 0; i < 100; i++) std::memcpy(red->pixels + i * 4, "\xFF\0\0\xFF", 4);
        root.AddGraphicsItem(red);
        KESTRO_FRAME* f = root.AddFrame(0, "red", 0, 0, 10, 10, 100);
        f->AddFrameItem(red, nullptr, 0, 0, 0, 1, 1, 1);

        root.px = 5; // under the picture: the draw list paints over the overlay
        surface.Draw();
        EXPECT_EQ(root.draws, editor ? 1 : 0);
        const uint8_t* under = surface.pixels + 5 * 4;
        EXPECT_EQ(under[2], 255); // red, B,G,R order
        root.px = 30;
        f->SetIsTransform(1);
        surface.AddDirtyRect(0, 0, 40, 20);
        surface.Draw();
        const uint8_t* beside = surface.pixels + 30 * 4;
        EXPECT_EQ(beside[0], editor ? 1 : 0); // the overlay stays where nothing else draws
        surface.Draw();                       // nothing dirty: no overlay pass
        EXPECT_EQ(root.draws, editor ? 2 : 0);
        surface.root = nullptr;
    }
}

// FreeType's refusals reach the user in the editor only.
TEST(EditorTick, FontErrorsAreShownInTheEditor) {
    KESTRO_Init();
    QVX_TextEngine* engine = KESTRO_GetTextEngine(0);
    ASSERT_NE(engine, nullptr);
    std::string notAFont = std::string(KESTRO_TEST_DATA) + "/swf/shape1_solid.swf";
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "library");
        KESTRO_ProfileGuard profile(editor);
        MessageLog log;
        EXPECT_NE(engine->SetFont(notAFont.c_str(), 12), 0);
        EXPECT_NE(engine->SetFont("/nonexistent/font.ttf", 12), 0);
        std::vector<std::string> shown;
        if (editor) shown = {"ttf not support", "not write or read, or corrupt"};
        EXPECT_EQ(log.shown, shown);
    }
    KESTRO_Release();
}

// Items from multibyte text; the editor inserts them above the list's first two parts.
TEST_F(ProfileTest, ListItemsFromMultibyteText) {
    if (std::strcmp(CP_CharsetName(CP_ACP), "UTF-8") != 0) GTEST_SKIP() << "locale not UTF-8";
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "library");
        KESTRO_ProfileGuard profile(editor);
        kz::Bytes look = ctl::Look::List();
        auto* list = ctl::Make<KESTRO_ListBox>(root, editor ? "e" : "l", 10, 10, look);
        ASSERT_EQ(list->bGetSysControl(), 1);
        list->AddItem("中文");
        ASSERT_EQ(list->GetCount(), 1);
        auto* item = dynamic_cast<KESTRO_TTEXT*>(list->GetItem(0));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::u16string(item->GetText()), u"中文");
        EXPECT_EQ(item->ownSprite->index, editor ? 2 : 0);
    }
}
