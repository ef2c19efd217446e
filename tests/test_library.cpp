/*
 * Tests the library's global state as a host drives it. One test runs init, surface creation, root
 * registration and attachment, three ticks and release twice, checking that release returns the
 * library to a state where init works again. Another test covers the root registry, where each
 * registered root has one record with its own tracker and attaching only works for registered
 * roots. The last two tests cover application slots, the default text name, string conversions and
 * text-engine selectors.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/library.h"
#include "core/mouse_action.h"
#include "kestro/api.h"
#include "kestro/bframe.h"
#include "render/graphics.h"
#include "render/text_engine.h"

namespace {

// Filled by HostRoot: one "update" per tick of the root and "root deleted" from its destructor.
std::vector<std::string> g_events;

// A root that reports its ticks and its destruction.
struct HostRoot : KESTRO_BFRAME {
    void Update() override {
        g_events.push_back("update");
        KESTRO_BFRAME::Update();
    }
    ~HostRoot() override { g_events.push_back("root deleted"); }
};

} // namespace

// The Overview's start-up, tick and shut-down orders, as a host calls them; then once more, since
// the library returns to its load state on release.
TEST(LibraryState, StartTickShutDownTwice) {
    // The second round only passes if release left no state that blocks or changes a fresh init.
    for (int round = 0; round < 2; round++) {
        g_events.clear();
        KESTRO_Set3DLookat(860, 437, -800);
        ASSERT_EQ(KESTRO_Init(), 1);
        EXPECT_NE(KESTRO_GetCurrentApp(), nullptr);
        std::vector<uint8_t> pixels(64 * 48 * 4);
        QVX_Graphics* s = KESTRO_CreateGraphics(pixels.data(), 64, 48, 4, 64 * 4, 0);
        ASSERT_NE(s, nullptr);
        KESTRO_HLG_SetClearColor(s, 255, 0, 0, 255);
        KESTRO_SetDefaultTextName("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        HostRoot* root = new HostRoot;
        root->InitBFrame(root, nullptr, s, 0);
        root->SetFrameSize(64, 48);
        root->AddFrame(0, "child", 4, 4, 10, 10, 100);
        KESTRO_HL_RegisterRootBFrame(root);
        KESTRO_HLG_AttachToRootBFrame(root, s);
        EXPECT_EQ(s->root, root);

        for (int tick = 0; tick < 3; tick++) KESTRO_HLG_Draw(s);
        // Three draws give exactly three entries, so each draw ticks the attached root once and
        // nothing is deleted yet.
        EXPECT_EQ(g_events.size(), 3u);
        EXPECT_EQ(pixels[2], 255); // red channel of B, G, R, A

        KESTRO_HL_ReleaseRootBFrame(root);
        // Releasing a registered root deletes it, which is the last event the destructor logs.
        EXPECT_EQ(g_events.back(), "root deleted");
        EXPECT_EQ(s->root, nullptr);
        EXPECT_EQ(s->mouseAction, nullptr);
        KESTRO_HLG_Draw(s); // safe without a root
        s->OnLButtonDown(5, 5);
        KESTRO_ReleaseGraphics(s);
        KESTRO_Release();
        // Release also drops the default text name set during the round.
        EXPECT_EQ(KESTRO_GetDefaultTextName(), nullptr);
        EXPECT_EQ(KESTRO_GetCurrentApp(), nullptr);
    }
    KESTRO_Set3DLookat(0, 0, 0);
}

TEST(LibraryState, RootRegistry) {
    KESTRO_Init();
    QVX_Graphics* s = KESTRO_CreateGraphics(nullptr, 20, 20, 4, 80, 0);
    KESTRO_BFRAME* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, s, 0);

    // Attaching an unregistered root does nothing; input then does nothing either.
    KESTRO_HLG_AttachToRootBFrame(root, s);
    EXPECT_EQ(s->root, nullptr);
    s->OnLButtonDown(1, 1);

    KESTRO_HL_RegisterRootBFrame(root);
    QVXUI_MouseAction* tracker = KESTRO_FindRootRecord(root)->tracker;
    EXPECT_EQ(tracker->surfaceLevel, 1);
    // A second registration of the same root keeps its existing record and tracker.
    KESTRO_HL_RegisterRootBFrame(root);
    EXPECT_EQ(KESTRO_FindRootRecord(root)->tracker, tracker);
    KESTRO_HLG_AttachToRootBFrame(root, s);
    EXPECT_EQ(s->mouseAction, tracker);

    // A frame destroyed under the root is dropped from the surface-level tracker.
    root->SetFrameSize(20, 20);
    KESTRO_FRAME* child = root->AddFrame(0, "c", 0, 0, 10, 10, 100);
    KESTRO_HLG_Draw(s);
    s->OnLButtonDown(5, 5);
    EXPECT_EQ(tracker->leftDownHit, child); // the deepest frame hit
    child->Die();
    KESTRO_HLG_Draw(s);
    // The dead child is gone from the tracker after the draw that destroys it.
    EXPECT_EQ(tracker->lastHit, nullptr);

    KESTRO_HL_ReleaseRootBFrame(root);
    EXPECT_EQ(KESTRO_FindRootRecord(root), nullptr);
    // Releasing null reports failure with 0.
    EXPECT_EQ(KESTRO_HL_ReleaseRootBFrame(nullptr), 0);
    KESTRO_Release();
}

TEST(LibraryState, ApplicationsAndSettings) {
    EXPECT_EQ(KESTRO_AppInit(0, 5), 0); // before KESTRO_Init there is no application 0
    KESTRO_Init();
    // The variable's own address is used as a distinctive nonzero value to store as application
    // data.
    intptr_t value = reinterpret_cast<intptr_t>(&value);
    EXPECT_EQ(KESTRO_AppInit(0, value), value);
    EXPECT_EQ(KESTRO_GetApp(0)->appData, value);
    // Slots 1 and 9 hold no application after init, so they return 0.
    EXPECT_EQ(KESTRO_AppInit(1, 7), 0);
    EXPECT_EQ(KESTRO_AppInit(9, 7), 0);

    QVXUI_APP host;
    KESTRO_RegisterApp(&host, 2);
    KESTRO_RegisterApp(&host, 5); // out of range: ignored
    KESTRO_SetCurrentApp(2);
    EXPECT_EQ(KESTRO_GetCurrentApp(), &host);
    // Selecting an empty slot leaves no current application.
    KESTRO_SetCurrentApp(7);
    EXPECT_EQ(KESTRO_GetCurrentApp(), nullptr);
    KESTRO_SetCurrentApp(0);

    KESTRO_SetDefaultTextName("a.ttf");
    // Neither an empty name nor null replaces the current name.
    KESTRO_SetDefaultTextName("");
    KESTRO_SetDefaultTextName(nullptr);
    EXPECT_STREQ(KESTRO_GetDefaultTextName(), "a.ttf");
    KESTRO_SetDefaultTextName("b.ttf");
    EXPECT_STREQ(KESTRO_GetDefaultTextName(), "b.ttf");

    EXPECT_EQ(KESTRO_GetFramePeriod(), 2621440);
    KESTRO_RegisterApp(nullptr, 2);
    KESTRO_Release();
}

TEST(LibraryState, StringHelpers) {
    char* copy = nullptr;
    EXPECT_EQ(KESTRO_DupString(&copy, nullptr), 0);
    // The returned count includes the terminator: 3 characters plus 1 is 4.
    EXPECT_EQ(KESTRO_DupString(&copy, "abc"), 4);
    EXPECT_STREQ(copy, "abc");
    // The copy is allocated with new[], so the caller frees it with delete[].
    delete[] copy;

    EXPECT_EQ(KESTRO_WideToAnsi(nullptr), nullptr);
    EXPECT_EQ(KESTRO_AnsiToWide(nullptr), nullptr);
    // Narrow strings are treated as UTF-8, so the two-byte sequence becomes one UTF-16 unit and
    // converts back unchanged.
    char16_t* wide = KESTRO_AnsiToWide("h\xc3\xa9!");
    EXPECT_EQ(std::u16string(wide), u"h\u00e9!");
    char* back = KESTRO_WideToAnsi(wide);
    EXPECT_STREQ(back, "h\xc3\xa9!");
    delete[] wide;
    delete[] back;

    // Text-engine selectors: a slot, or an engine pointer carried as an integer.
    KESTRO_Init();
    EXPECT_NE(KESTRO_GetTextEngine(0), nullptr);
    EXPECT_NE(KESTRO_GetTextEngine(1), nullptr);
    // After init only slots 0 and 1 hold engines.
    EXPECT_EQ(KESTRO_GetTextEngine(3), nullptr);
    KESTRO_Release();
    EXPECT_EQ(KESTRO_GetTextEngine(0), nullptr);
    int dummy;
    // A value that is not a slot number is returned unchanged as an engine pointer, even after
    // release.
    EXPECT_EQ(KESTRO_GetTextEngine(reinterpret_cast<intptr_t>(&dummy)),
              reinterpret_cast<QVX_TextEngine*>(&dummy));
}
