#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/library.h"
#include "core/message.h"
#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "form_builder.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "kestro/input.h"
#include "render/graphics.h"

namespace {

std::string g_input;

// Logs the keyboard and input-method records it receives.
struct InputBox : KESTRO_BFRAME {
    void GetInfoFromSender(void* source) override {
        auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
        if (auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record))
            g_input += std::string(idName) + ":key" + std::to_string(key->key) + " ";
        if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record))
            g_input += std::string(idName) + ":ime" + std::to_string(ime->text[0]) + " ";
    }
};

// A host frame that scrolls.
struct WheelFrame : KESTRO_FRAME {
    std::string* log;
    explicit WheelFrame(std::string* l) : log(l) {}
    int OnMouseWheel(unsigned int keys, short delta, int, int, int mode) override {
        *log += std::string(idName) + ":" + std::to_string(keys) + "/" + std::to_string(delta) +
                "/" + std::to_string(mode) + " ";
        return 1;
    }
};

// A root on surface 0, registered and attached as a host does it:
//   a (10,10 50x50), b (40,40 50x50) overlapping a from above,
//   box (100,100 80x80), a container holding c (box 10,10 20x20 = surface 110,110).
class Routing : public ::testing::Test {
protected:
    QVX_Graphics* s = nullptr;
    InputBox* root = nullptr;
    KESTRO_FRAME *a = nullptr, *b = nullptr, *c = nullptr;
    InputBox* box = nullptr;

    void SetUp() override {
        KESTRO_Init();
        s = KESTRO_CreateGraphics(nullptr, 200, 200, 4, 800, 0);
        root = new InputBox;
        root->InitBFrame(root, nullptr, s, 0);
        root->SetIdname("root");
        root->SetFrameSize(200, 200);
        a = root->AddFrame(0, "a", 10, 10, 50, 50, 100);
        b = root->AddFrame(0, "b", 40, 40, 50, 50, 100);
        box = new InputBox;
        root->AddCustomFrame(0, "box", 100, 100, 80, 80, 100, box, -1);
        c = box->AddFrame(0, "c", 10, 10, 20, 20, 100);
        KESTRO_HL_RegisterRootBFrame(root);
        KESTRO_HLG_AttachToRootBFrame(root, s);
        KESTRO_HLG_Draw(s);
        Flush();
    }
    void TearDown() override {
        KESTRO_HL_ReleaseRootBFrame(root);
        KESTRO_ReleaseGraphics(s);
        KESTRO_Release();
    }
    QVXUI_MouseAction* Surface() { return KESTRO_FindRootRecord(root)->tracker; }
    // Empties every queue without handling; the trackers keep their state.
    void Flush() {
        for (KESTRO_BFRAME* q :
             {static_cast<KESTRO_BFRAME*>(root), static_cast<KESTRO_BFRAME*>(box)}) {
            for (KESTRO_MSG* m : q->queue) delete m;
            q->queue.clear();
        }
    }
    void Left(int x, int y) {
        KESTRO_HL_ONLButtonDown(s, x, y);
        KESTRO_HL_ONLButtonUp(s, x, y);
    }
};

// "code:sender" of the queued messages with one of the codes, the sender resolved in the
// container ("self" for the container itself).
std::string Posted(KESTRO_BFRAME* q, std::initializer_list<int> codes) {
    std::string out;
    for (KESTRO_MSG* m : q->queue) {
        bool wanted = false;
        for (int code : codes) wanted = wanted || m->code == code;
        if (!wanted) continue;
        KESTRO_FRAME* sender = KESTRO_MsgSender(m, q);
        out += std::to_string(m->code) + ":" +
               (sender == q ? "self"
                : sender    ? sender->idName
                            : "none") +
               " ";
    }
    return out;
}

constexpr std::initializer_list<int> kMouse = {1, 2, 3, 4, 6, 7, 8, 9};
constexpr std::initializer_list<int> kButtons = {1, 2, 6, 7, 8, 9};
constexpr std::initializer_list<int> kHover = {3, 4};
constexpr std::initializer_list<int> kFocus = {12, 13};
constexpr std::initializer_list<int> kSurfaceFocus = {14, 15};

} // namespace

TEST_F(Routing, TopmostFrameTakesThePress) {
    KESTRO_HL_ONLButtonDown(s, 45, 45); // a and b overlap; b is the later slot
    EXPECT_EQ(Posted(root, kMouse), "1:b 3:b ");
    EXPECT_EQ(Surface()->leftDownHit, b);
    EXPECT_EQ(KESTRO_HL_GetLButtonDownFrame(root), b);
    KESTRO_HL_ONLButtonUp(s, 45, 45);
    EXPECT_EQ(Posted(root, kMouse), "1:b 3:b 2:b 8:b ");
    EXPECT_EQ(KESTRO_HL_GetLButtonDownFrame(root), nullptr);

    // The container handles them at its next tick.
    Flush();
    KESTRO_HL_ONRButtonDown(s, 15, 15);
    KESTRO_HL_ONRButtonUp(s, 15, 15);
    EXPECT_EQ(Posted(root, kButtons), "6:a 7:a 9:a ");
}

TEST_F(Routing, ClickOnlyOnReleaseOverThePressedFrame) {
    struct Case {
        const char* what;
        int downX, downY, upX, upY;
        const char* posted;
    } cases[] = {
        {"same frame", 15, 15, 20, 20, "1:a 2:a 8:a "},
        {"pressed a, released on b", 15, 15, 80, 80, "1:a 2:b 2:a "},
        {"pressed a, released outside", 15, 15, 150, 20, "1:a 2:a "},
        {"pressed outside, released on a", 150, 20, 15, 15, "2:a "},
    };
    for (const Case& k : cases) {
        Flush();
        KESTRO_HL_ONLButtonDown(s, k.downX, k.downY);
        KESTRO_HL_ONLButtonUp(s, k.upX, k.upY);
        EXPECT_EQ(Posted(root, kButtons), k.posted) << k.what;
    }

    // A press elsewhere while a frame is still held releases it first.
    Flush();
    KESTRO_HL_ONLButtonDown(s, 15, 15);
    KESTRO_HL_ONLButtonDown(s, 80, 80);
    EXPECT_EQ(Posted(root, kButtons), "1:a 2:a 1:b ");
    Flush();
    KESTRO_HL_ONLButtonDown(s, 150, 20); // on nothing: released, still held
    EXPECT_EQ(Posted(root, kButtons), "2:b ");
    KESTRO_HL_ONLButtonUp(s, 80, 80); // its release is already queued
    EXPECT_EQ(Posted(root, kButtons), "2:b 8:b ");
}

TEST_F(Routing, EnterAndLeavePairs) {
    KESTRO_HL_ONMouseMove(s, 15, 15);
    KESTRO_HL_ONMouseMove(s, 20, 20); // still on a: nothing new
    KESTRO_HL_ONMouseMove(s, 80, 80);
    KESTRO_HL_ONMouseMove(s, 150, 20);
    EXPECT_EQ(Posted(root, kHover), "3:a 4:a 3:b 4:b ");

    // Into the nested container: box reports c, root reports box (to root and to box itself).
    Flush();
    KESTRO_HL_ONMouseMove(s, 115, 115);
    EXPECT_EQ(Posted(box, kHover), "3:c 3:self ");
    EXPECT_EQ(Posted(root, kHover), "3:box ");
    KESTRO_HL_ONMouseMove(s, 150, 150); // still in box, off c
    EXPECT_EQ(Posted(box, kHover), "3:c 3:self 4:c ");
    EXPECT_EQ(Surface()->hover, box);
}

TEST_F(Routing, FocusAtContainerLevel) {
    KESTRO_HL_ONLButtonDown(s, 15, 15);
    EXPECT_EQ(Posted(root, kFocus), "13:self 13:a ");
    Flush();
    KESTRO_HL_ONLButtonDown(s, 80, 80); // b gains before a loses
    EXPECT_EQ(Posted(root, kFocus), "13:b 12:a ");
    Flush();
    KESTRO_HL_ONLButtonDown(s, 80, 80);
    EXPECT_EQ(Posted(root, kFocus), "");
    KESTRO_HL_ONLButtonDown(s, 150, 20); // empty space: the whole path loses focus
    EXPECT_EQ(Posted(root, kFocus), "12:self 12:b ");

    // A focused frame with a positive level keeps the focus against lower levels.
    a->focusLevel = 1;
    Flush();
    KESTRO_HL_ONLButtonDown(s, 15, 15);
    Flush();
    KESTRO_HL_ONLButtonDown(s, 80, 80);
    KESTRO_HL_ONLButtonDown(s, 150, 20);
    EXPECT_EQ(Posted(root, kFocus), "");
    EXPECT_EQ(root->mouseAction->focusPath.back(), a);
    b->focusLevel = 1;
    KESTRO_HL_ONLButtonDown(s, 80, 80);
    EXPECT_EQ(Posted(root, kFocus), "13:b 12:a ");
    // Reset does not take it either; a frame that dies does.
    root->mouseAction->Reset();
    EXPECT_EQ(root->mouseAction->focusPath.back(), b);
    b->Die();
    EXPECT_TRUE(root->mouseAction->focusPath.empty());
    EXPECT_EQ(root->mouseAction->leftPressed, nullptr);
}

TEST_F(Routing, FocusAtSurfaceLevel) {
    KESTRO_HL_ONLButtonDown(s, 115, 115);
    EXPECT_EQ(Posted(root, kSurfaceFocus), "15:self 15:box ");
    EXPECT_EQ(Posted(box, kSurfaceFocus), "15:self 15:c ");
    // Box's tracker saw c, root's saw box.
    EXPECT_EQ(Posted(box, kButtons), "1:c 1:self ");
    EXPECT_EQ(Posted(root, kButtons), "1:box ");
    EXPECT_EQ(KESTRO_HL_GetFocusFrame(root, root), box);
    EXPECT_EQ(KESTRO_HL_GetFocusFrame(root, box), c);
    EXPECT_EQ(KESTRO_HL_GetFocusFrame(root, c), nullptr);
    EXPECT_EQ(KESTRO_HL_GetFocusFrame(root, a), nullptr);

    Flush();
    KESTRO_HL_SetFocusFrame(root, a);
    EXPECT_EQ(Posted(root, kSurfaceFocus), "15:a 14:box ");
    EXPECT_EQ(Posted(box, kSurfaceFocus), "14:self 14:c ");
    Flush();
    KESTRO_HL_SetFocusFrame(root, nullptr);
    EXPECT_EQ(Posted(root, kSurfaceFocus), "14:self 14:a ");
    EXPECT_EQ(Surface()->focusPath.size(), 0u);

    // Calls with a root that is not registered do nothing.
    KESTRO_BFRAME stranger;
    KESTRO_HL_SetFocusFrame(&stranger, a);
    EXPECT_EQ(KESTRO_HL_GetFocusFrame(&stranger, &stranger), nullptr);
    EXPECT_EQ(KESTRO_HL_GetLButtonDownFrame(&stranger), nullptr);
}

TEST_F(Routing, DragFollowsTheRightButton) {
    struct Case {
        int dragMode;
        bool left; // the button used
        bool moves;
    } cases[] = {
        {1, true, true}, {1, false, false}, {2, false, true}, {2, true, false}, {0, true, false}};
    for (const Case& k : cases) {
        a->MoveTo(10, 10, 0);
        KESTRO_HLG_Draw(s);
        a->SetDragMode(k.dragMode);
        if (k.left)
            KESTRO_HL_ONLButtonDown(s, 15, 15);
        else
            KESTRO_HL_ONRButtonDown(s, 15, 15);
        KESTRO_HL_ONMouseMove(s, 25, 35);
        KESTRO_HL_ONMouseMove(s, 30, 30);
        const int64_t want = k.moves ? 25 : 10;
        EXPECT_EQ(a->x, want << 16) << k.dragMode << k.left;
        EXPECT_EQ(a->y, want << 16) << k.dragMode << k.left;
        if (k.left)
            KESTRO_HL_ONLButtonUp(s, 30, 30);
        else
            KESTRO_HL_ONRButtonUp(s, 30, 30);
        KESTRO_HL_ONMouseMove(s, 40, 40); // released: it stays
        EXPECT_EQ(a->x, want << 16);
    }
}

TEST_F(Routing, ClipDecidesWhatCanBeHit) {
    box->SetClip(1, 0, 0, 40, 40); // surface 100..140
    KESTRO_FRAME* loose = box->AddFrame(0, "loose", 50, 50, 20, 20, 100);
    box->AddFrame(0, "clipped", 50, 0, 20, 20, 100);
    loose->clippedByParent = 0;
    KESTRO_HLG_Draw(s);
    Flush();
    struct Case {
        int x, y;
        KESTRO_FRAME* hit;
    } cases[] = {{160, 160, loose}, {160, 110, nullptr}, {115, 115, c}};
    for (const Case& k : cases) {
        KESTRO_HL_ONLButtonDown(s, k.x, k.y);
        EXPECT_EQ(box->mouseAction->leftDownHit, k.hit) << k.x << "," << k.y;
        EXPECT_EQ(Surface()->leftDownHit, k.hit ? k.hit : root) << k.x << "," << k.y;
        KESTRO_HL_ONLButtonUp(s, k.x, k.y);
    }
}

// Frames added since the last tick have not been placed on the surface yet: they take no pointer
// until a tick places them, wherever the pointer is.
TEST_F(Routing, FramesNotPlacedYetTakeNoPointer) {
    auto* late = new InputBox;
    root->AddCustomFrame(0, "late", 150, 10, 40, 40, 100, late, -1);
    late->AddFrame(0, "inner", 0, 0, 20, 20, 100);
    KESTRO_FRAME* single = root->AddFrame(0, "single", 150, 60, 20, 20, 100);
    KESTRO_HL_ONMouseMove(s, 15, 15);
    KESTRO_HL_ONLButtonDown(s, 150, 100);
    KESTRO_HL_ONLButtonUp(s, 150, 100);
    EXPECT_EQ(Posted(root, kMouse), "3:a 4:a ");
    EXPECT_EQ(Posted(late, kMouse), "");
    EXPECT_EQ(Surface()->leftDownHit, root);

    // Placed, they are hit where they lie.
    KESTRO_HLG_Draw(s);
    Flush();
    KESTRO_HL_ONMouseMove(s, 155, 15);
    KESTRO_HL_ONMouseMove(s, 155, 65);
    EXPECT_EQ(Posted(late, kHover), "3:inner 3:self 4:inner 4:self ");
    EXPECT_EQ(Surface()->hover, single);
}

TEST_F(Routing, DisabledContainerPassesNothing) {
    box->Enable(0);
    Flush();
    KESTRO_HL_ONLButtonDown(s, 115, 115);
    KESTRO_HL_ONLButtonUp(s, 115, 115);
    EXPECT_EQ(Posted(box, kMouse), "");
    EXPECT_EQ(Posted(root, kMouse), "");
    EXPECT_EQ(box->mouseAction->leftPressed, nullptr);
    EXPECT_EQ(Surface()->leftDownHit, root); // the root's own area takes it
}

TEST_F(Routing, SurfaceWithoutRootAndWheel) {
    std::string log;
    auto* w1 = new WheelFrame(&log);
    auto* w2 = new WheelFrame(&log);
    root->AddCustomFrame(0, "w1", 0, 0, 5, 5, 100, w1, -1);
    root->AddCustomFrame(0, "w2", 0, 0, 5, 5, 100, w2, -1);
    KESTRO_HL_ONMouseWheel(s, 4, 0x10078, 1, 1); // the delta arrives as 16 bits
    EXPECT_EQ(log, "w2:4/120/1 ");
    EXPECT_TRUE(root->queue.empty());
    EXPECT_EQ(Surface()->lastHit, nullptr);

    QVX_Graphics* bare = KESTRO_CreateGraphics(nullptr, 20, 20, 4, 80, 1);
    KESTRO_HL_ONLButtonDown(bare, 1, 1);
    KESTRO_HL_ONMouseWheel(bare, 0, 120, 1, 1);
    KESTRO_HL_ONMouseMove(nullptr, 1, 1);
    KESTRO_HL_OnKeyDown(nullptr, 1, 0, 1);
    EXPECT_EQ(log, "w2:4/120/1 ");
    KESTRO_ReleaseGraphics(bare);
}

TEST_F(Routing, KeysAndTextFollowTheFocusPath) {
    auto* inner = new InputBox;
    box->AddCustomFrame(0, "inner", 60, 60, 10, 10, 100, inner, -1);
    KESTRO_HL_SetFocusFrame(root, c); // c is a plain frame: skipped
    g_input.clear();
    KESTRO_HL_SendKeyboardinput(root, 0x12345);
    EXPECT_EQ(g_input, "root:key9029 box:key9029 ");
    g_input.clear();
    const char16_t text[] = u"\u4e2d";
    KESTRO_HL_SendIMEStr(root, text);
    EXPECT_EQ(g_input, "root:ime20013 box:ime20013 ");

    KESTRO_HL_SetFocusFrame(root, inner);
    g_input.clear();
    KESTRO_HL_SendKeyboardinput(root, 13);
    EXPECT_EQ(g_input, "root:key13 box:key13 inner:key13 ");
    KESTRO_BFRAME stranger;
    g_input.clear();
    KESTRO_HL_SendKeyboardinput(&stranger, 13);
    EXPECT_EQ(g_input, "");
}

// Frames deleted without Die are forgotten by their parent's tracker and by the surface's,
// without posting into containers that are being torn down.
TEST_F(Routing, DeletedFramesAreForgotten) {
    KESTRO_HL_ONLButtonDown(s, 115, 115);
    KESTRO_HL_ONMouseMove(s, 116, 116);
    ASSERT_EQ(box->mouseAction->leftPressed, c);
    ASSERT_EQ(Surface()->leftPressed, c);
    Flush();
    box->children.DeleteAllSprite(); // as a shrunk or cleared list does
    EXPECT_EQ(box->mouseAction->leftPressed, nullptr);
    EXPECT_EQ(box->mouseAction->hover, nullptr);
    EXPECT_TRUE(box->mouseAction->focusPath.empty());
    EXPECT_EQ(Surface()->leftPressed, nullptr);
    EXPECT_TRUE(Surface()->focusPath.empty());
    EXPECT_TRUE(box->queue.empty());
    EXPECT_TRUE(root->queue.empty());
    KESTRO_HL_ONLButtonUp(s, 115, 115);
    KESTRO_HL_ONMouseMove(s, 10, 10);

    // A timed life that runs out.
    KESTRO_FRAME* brief = root->AddFrame(0, "brief", 0, 150, 20, 20, 100);
    KESTRO_HLG_Draw(s);
    KESTRO_HL_ONLButtonDown(s, 5, 155);
    ASSERT_EQ(root->mouseAction->leftPressed, brief);
    ASSERT_EQ(Surface()->leftPressed, brief);
    brief->ownSprite->life = 0; // its life ran out, without Die
    KESTRO_HLG_Draw(s);
    EXPECT_EQ(root->mouseAction->leftPressed, nullptr);
    EXPECT_TRUE(root->mouseAction->focusPath.empty());
    EXPECT_EQ(Surface()->leftPressed, nullptr);
    KESTRO_HL_ONLButtonUp(s, 5, 155);
}

// A container torn down with the focus inside it: its children must not reach its tracker, and
// nothing is posted into queues that are already gone.
TEST_F(Routing, ContainerDeletedWithFocusInside) {
    KESTRO_HL_ONLButtonDown(s, 115, 115);
    box->Die();
    EXPECT_TRUE(root->mouseAction->focusPath.empty());
    KESTRO_HLG_Draw(s); // box and c are destroyed here
    EXPECT_TRUE(Surface()->focusPath.empty());
    EXPECT_EQ(Surface()->leftPressed, nullptr);
    KESTRO_HL_ONLButtonUp(s, 115, 115);

    // And the whole tree with the surface focus deep inside.
    auto* deep = new InputBox;
    root->AddCustomFrame(0, "deep", 0, 0, 50, 50, 100, deep, -1);
    KESTRO_HL_SetFocusFrame(root, deep->AddFrame(0, "leaf", 0, 0, 5, 5, 100));
    EXPECT_EQ(Surface()->focusPath.size(), 3u);
}

namespace {

// A page whose creation block makes one plain frame from the record of `source`, which names it.
kz::Stream Creates(KESTRO_FRAME* source) {
    kz::Stream s;
    s.children = {kz::Child(0, source->idName, source)};
    return s;
}

} // namespace

// A click on a form's button is queued, and at the next tick the button's page for code 8 runs;
// the container's own entries run for its own messages and by name.
TEST(RoutingIntoForms, TriggersRunTheirPages) {
    KESTRO_Init();
    QVX_Graphics* s = KESTRO_CreateGraphics(nullptr, 100, 100, 4, 400, 0);
    KESTRO_BFRAME own;
    KESTRO_FRAME button, clicked, disabled, opened;
    own.SetFrameSize(100, 100);
    button.SetFrameSize(20, 20);
    button.MoveTo(10, 10, 0);
    button.SetIdname("button");
    clicked.SetIdname("clicked");
    disabled.SetIdname("disabled");
    opened.SetIdname("opened");
    kz::Form form;
    form.own = &own;
    form.init = Creates(&button);
    form.childTables = {{"button", {{8, Creates(&clicked)}}}};
    form.containerTable = {{10, 1, {}, "", Creates(&disabled)},
                           {0, 3, {}, "open", Creates(&opened)}};
    kz::Bytes bytes = form.Build();

    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, s, 0);
    EXPECT_EQ(root->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 1);
    KESTRO_HL_RegisterRootBFrame(root);
    KESTRO_HLG_AttachToRootBFrame(root, s);
    KESTRO_HLG_Draw(s);
    ASSERT_NE(root->GetChildFrame("button"), nullptr);

    KESTRO_HL_ONLButtonDown(s, 15, 15);
    KESTRO_HL_ONLButtonUp(s, 15, 15);
    EXPECT_EQ(root->GetChildFrame("clicked"), nullptr); // handled at the next tick
    KESTRO_HLG_Draw(s);
    EXPECT_NE(root->GetChildFrame("clicked"), nullptr);

    root->Enable(0);
    EXPECT_EQ(root->GetChildFrame("disabled"), nullptr);
    KESTRO_HLG_Draw(s);
    EXPECT_NE(root->GetChildFrame("disabled"), nullptr);

    root->TriggerAnimation("open");
    EXPECT_NE(root->GetChildFrame("opened"), nullptr);

    KESTRO_HL_ReleaseRootBFrame(root);
    KESTRO_ReleaseGraphics(s);
    KESTRO_Release();
}
