// The test window's host logic over a fake window, opened over a running canvas: the form on
// surface slot 1, the samples, pointer positions without the drawing origin, presenting only
// what was drawn, and a close that deletes the tree first and leaves the canvas as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "core/library.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/menu/test_window_runner.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/view/test_window.h"
#include "kestro/api.h"
#include "kestro/combobox.h"
#include "kestro/input.h"
#include "kestro/listbox.h"
#include "kestro/matrix.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "fake_services.h"
#include "testwin_forms.h"
#include "ui_view_fixture.h"

namespace {

// The window: counts presents (FakeUiHost) and vertical-blank waits.
class FakeTestWindow : public FakeUiHost {
public:
    int waits = 0;
    bool WaitVerticalBlank() override {
        waits++;
        return true;
    }
};

// A container laid over the form that records where the engine's input arrives and what keys and
// texts reach it on the focus path; when destroyed, whether surface slot 1 still existed.
class Probe : public KESTRO_BFRAME {
public:
    std::vector<std::string> log;
    bool* surfaceAtDeath = nullptr;

    ~Probe() override {
        if (surfaceAtDeath) *surfaceAtDeath = KESTRO_GetSurface(EDIT_TEST_SLOT) != nullptr;
    }
    int OnLButtonDown(int px, int py, int mode) override { return Note("ldown", px, py, mode); }
    int OnLButtonUP(int px, int py, int mode) override { return Note("lup", px, py, mode); }
    int OnMouseMove(int px, int py, int mode) override { return Note("move", px, py, mode); }
    int OnRButtonDown(int px, int py, int mode) override { return Note("rdown", px, py, mode); }
    int OnRButtonUP(int px, int py, int mode) override { return Note("rup", px, py, mode); }
    int OnMouseWheel(unsigned, short, int px, int py, int mode) override {
        return Note("wheel", px, py, mode);
    }
    void GetInfoFromSender(void* source) override {
        auto* record = static_cast<KESTRO_INFO_SOURCE*>(source);
        if (auto* key = dynamic_cast<KESTRO_KEYBOARDINFO_SOURCE*>(record))
            log.push_back("key " + std::to_string(key->key));
        if (auto* ime = dynamic_cast<KESTRO_IMEINFO_SOURCE*>(record))
            log.push_back("text " +
                          std::to_string(std::u16string(ime->text ? ime->text : u"").size()));
    }
    std::string Last() const { return log.empty() ? "" : log.back(); }

private:
    int Note(const char* what, int px, int py, int mode) {
        if (mode == 1)
            log.push_back(std::string(what) + " " + std::to_string(px) + "," + std::to_string(py));
        return 1;
    }
};

class TestWindowHost : public UiViewTest {
protected:
    FakeTestWindow window;
    std::unique_ptr<CViewBframe> test;
    testwin::Bytes form;

    bool Open(const testwin::Bytes& bytes) {
        form = bytes;
        test = std::make_unique<CViewBframe>(&window);
        test->SetForm(form.data(), form.size());
        return test->OnInitDialog();
    }
    void TearDown() override {
        test.reset();
        UiViewTest::TearDown();
    }
    // A probe over the whole surface, topmost, on the root's focus path.
    Probe* AddProbe() {
        auto* probe = new Probe;
        if (!test->root->AddCustomFrame(0, "probe", 0, 0, EDIT_TEST_WIDTH, EDIT_TEST_HEIGHT, 100,
                                        probe, -1)) {
            delete probe;
            return nullptr;
        }
        KESTRO_HL_SetFocusFrame(test->root, probe);
        return probe;
    }
    void TestTicks(int n) {
        for (int i = 0; i < n; i++) test->OnTimer(EDIT_TEST_TIMER);
    }
    uint32_t TestPixel(int x, int y) {
        const uint8_t* p = test->presenter.Pixels() + y * test->presenter.Pitch() + x * 4;
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
};

std::u16string ListText(KESTRO_ListBox* list, int i) {
    const char16_t* s = list->GetString(i);
    return s ? s : u"<none>";
}

} // namespace

TEST_F(TestWindowHost, TheFormRunsOnSurfaceOneWithTheSamples) {
    ASSERT_TRUE(Open(testwin::SampleForm()));
    QVX_Graphics* surface = test->presenter.Surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), surface);
    EXPECT_EQ(KESTRO_GetSurface(0), Surface()); // the canvas keeps slot 0
    EXPECT_EQ(test->presenter.Width(), 1400);
    EXPECT_EQ(test->presenter.Height(), 800);
    EXPECT_EQ(window.timers.at(EDIT_TEST_TIMER), 15);
    EXPECT_EQ(test->originX, 0);
    EXPECT_EQ(test->originY, 50);
    // A plain container, not an editable form.
    const KESTRO_BFRAME& root = *test->root;
    EXPECT_EQ(typeid(root), typeid(KESTRO_BFRAME));

    auto* list = dynamic_cast<KESTRO_ListBox*>(test->root->GetChildFrame("listbox"));
    auto* combo = dynamic_cast<KESTRO_ComboBox*>(test->root->GetChildFrame("combobox"));
    KESTRO_FRAME* depth = test->root->GetChildFrame("3DFRAME");
    ASSERT_TRUE(list && combo && depth);
    ASSERT_EQ(list->GetCount(), EDIT_TEST_SAMPLE_COUNT);
    ASSERT_EQ(combo->GetCount(), EDIT_TEST_SAMPLE_COUNT);
    for (int i = 0; i < EDIT_TEST_SAMPLE_COUNT; i++) {
        EXPECT_EQ(ListText(list, i), EDIT_TEST_SAMPLES[i]) << i;
        const char16_t* c = combo->GetString(i);
        EXPECT_EQ(std::u16string(c ? c : u""), EDIT_TEST_SAMPLES[i]) << i;
    }
    EXPECT_EQ(std::u16string(EDIT_TEST_SAMPLES[8]), u"巴巴多斯岛  "); // trailing blanks kept
    EXPECT_EQ(depth->GetFrameFlags(KESTRO_FF_DEPTH_ORDER), 1);
    EXPECT_EQ(list->GetFrameFlags(KESTRO_FF_DEPTH_ORDER), 0);

    // Beyond the form the surface shows the test window's clear colour.
    TestTicks(1);
    EXPECT_EQ(TestPixel(1300, 700), 0x879DA8u);
}

TEST_F(TestWindowHost, SamplesFollowTheListsOwnItemsAndOtherKindsGetNone) {
    ASSERT_TRUE(Open(testwin::SampleForm()));
    auto* list = dynamic_cast<KESTRO_ListBox*>(test->root->GetChildFrame("listbox"));
    auto* combo = dynamic_cast<KESTRO_ComboBox*>(test->root->GetChildFrame("combobox"));
    ASSERT_TRUE(list && combo);
    list->ClearAllItem();
    combo->ClearAllItem();
    list->AddItem(u"own", nullptr);
    combo->AddString(u"own");
    Edit_PrepareTestForm(test->root);
    ASSERT_EQ(list->GetCount(), 1 + EDIT_TEST_SAMPLE_COUNT);
    ASSERT_EQ(combo->GetCount(), 1 + EDIT_TEST_SAMPLE_COUNT);
    EXPECT_EQ(ListText(list, 0), u"own");
    EXPECT_EQ(ListText(list, 1), EDIT_TEST_SAMPLES[0]);
    EXPECT_EQ(ListText(list, 10), EDIT_TEST_SAMPLES[9]);
    EXPECT_EQ(std::u16string(combo->GetString(1)), EDIT_TEST_SAMPLES[0]);

    // "listbox" as a plain frame, no "combobox", no "3DFRAME": nothing added, nothing flagged.
    test.reset();
    ASSERT_TRUE(Open(testwin::SampleForm(true)));
    KESTRO_FRAME* plain = test->root->GetChildFrame("listbox");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFrameFlags(KESTRO_FF_DEPTH_ORDER), 0);
    Edit_PrepareTestForm(nullptr);
}

TEST_F(TestWindowHost, PointerPositionsArriveWithoutTheDrawingOrigin) {
    ASSERT_TRUE(Open(testwin::SampleForm()));
    Probe* probe = AddProbe();
    ASSERT_NE(probe, nullptr);
    struct Case {
        void (*send)(CViewBframe&, int, int);
        int x, y;
        const char* expect;
    };
    const Case cases[] = {
        {[](CViewBframe& t, int x, int y) { t.OnLButtonDown(x, y); }, 10, 60, "ldown 10,10"},
        {[](CViewBframe& t, int x, int y) { t.OnLButtonUp(x, y); }, 10, 60, "lup 10,10"},
        {[](CViewBframe& t, int x, int y) { t.OnLButtonDblClk(x, y); }, 33, 95, "ldown 33,45"},
        {[](CViewBframe& t, int x, int y) { t.OnLButtonUp(x, y); }, 33, 95, "lup 33,45"},
        {[](CViewBframe& t, int x, int y) { t.OnMouseMove(x, y); }, 70, 250, "move 70,200"},
        {[](CViewBframe& t, int x, int y) { t.OnRButtonDown(x, y); }, 5, 51, "rdown 5,1"},
        {[](CViewBframe& t, int x, int y) { t.OnRButtonUp(x, y); }, 5, 51, "rup 5,1"},
        // The wheel goes to the root itself with surface coordinates.
        {[](CViewBframe& t, int x, int y) { t.OnMouseWheel(0, -120, x, y); }, 30, 80,
         "wheel 30,30"},
    };
    for (const Case& c : cases) {
        c.send(*test, c.x, c.y);
        EXPECT_EQ(probe->Last(), c.expect) << c.expect;
    }
}

TEST_F(TestWindowHost, KeyPressesAndTextReachTheFormKeyReleasesDoNot) {
    ASSERT_TRUE(Open(testwin::SampleForm()));
    Probe* probe = AddProbe();
    ASSERT_NE(probe, nullptr);
    test->OnKeyDown(0x10041); // the key is its low 16 bits
    EXPECT_EQ(probe->Last(), "key 65");

    EDIT_INPUT_MSG ch;
    ch.kind = EDIT_INPUT_MSG::CHAR;
    ch.ch = u'a';
    test->PreTranslateMessage(ch);
    EXPECT_EQ(probe->Last(), "text 1");
    EDIT_INPUT_MSG ime;
    ime.kind = EDIT_INPUT_MSG::IME_RESULT;
    ime.text = u"中文字";
    test->PreTranslateMessage(ime);
    EXPECT_EQ(probe->Last(), "text 3");
    window.hasClipboard = true;
    window.clipboard = u"粘贴";
    EDIT_INPUT_MSG paste;
    paste.key = 86;
    paste.ctrl = true;
    test->PreTranslateMessage(paste);
    EXPECT_EQ(probe->Last(), "text 2");
    EXPECT_EQ(window.clipboardReads, 1);
}

TEST_F(TestWindowHost, OnlyTicksThatDrewPresentAndWait) {
    ASSERT_TRUE(Open(testwin::ClickForm()));
    TestTicks(1);
    ASSERT_EQ(window.presented.size(), 1u);
    EXPECT_EQ(window.waits, 1);
    // The whole surface; the window puts it at the origin.
    EXPECT_EQ(window.presented[0].right - window.presented[0].left, 1400);
    EXPECT_EQ(window.presented[0].bottom - window.presented[0].top, 800);

    // Nothing moves: no copy, no wait.
    TestTicks(30);
    size_t settled = window.presented.size();
    int waits = window.waits;
    TestTicks(5);
    EXPECT_EQ(window.presented.size(), settled);
    EXPECT_EQ(window.waits, waits);

    // Something to redraw.
    KESTRO_HL_SetDirtyRect(test->presenter.Surface(), 10, 10, 20, 20);
    TestTicks(1);
    EXPECT_EQ(window.presented.size(), settled + 1);
    EXPECT_EQ(window.waits, waits + 1);
}

TEST_F(TestWindowHost, AClickOnAButtonRunsItsPage) {
    ASSERT_TRUE(Open(testwin::ClickForm()));
    TestTicks(2);
    ASSERT_NE(test->root->GetChildFrame("btn"), nullptr);
    EXPECT_EQ(test->root->GetChildFrame("shown"), nullptr);
    // "btn" lies at (20, 20) on the surface: 50 pixels lower in the client area.
    test->OnMouseMove(40, 80);
    test->OnLButtonDown(40, 80);
    test->OnLButtonUp(40, 80);
    TestTicks(2);
    EXPECT_NE(test->root->GetChildFrame("shown"), nullptr);
}

TEST_F(TestWindowHost, ClosingDeletesTheTreeFirstAndLeavesTheCanvasAsItWas) {
    Ticks(2);
    int64_t ex = 0, ey = 0, ez = 0;
    KESTRO_Get3DLookat(&ex, &ey, &ez);
    int current = KESTRO_GetCurrentAppIndex();
    QVXUI_APP* editApp = KESTRO_GetApp(1);
    size_t bytes = static_cast<size_t>(view->presenter.Pitch()) * view->presenter.Height();
    std::vector<uint8_t> canvas(view->presenter.Pixels(), view->presenter.Pixels() + bytes);

    ASSERT_TRUE(Open(testwin::SampleForm()));
    Probe* probe = AddProbe();
    ASSERT_NE(probe, nullptr);
    bool surfaceAtDeath = false;
    probe->surfaceAtDeath = &surfaceAtDeath;
    TestTicks(5);
    test->OnLButtonDown(40, 80);
    test->OnLButtonUp(40, 80);
    TestTicks(5);
    test.reset();

    EXPECT_TRUE(surfaceAtDeath);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), nullptr);
    EXPECT_EQ(window.timers.count(EDIT_TEST_TIMER), 0u);
    int64_t x = 0, y = 0, z = 0;
    KESTRO_Get3DLookat(&x, &y, &z);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
    EXPECT_EQ(z, ez);
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), current);
    EXPECT_EQ(KESTRO_GetApp(1), editApp);
    EXPECT_EQ(KESTRO_GetSurface(0), Surface());
    EXPECT_EQ(std::memcmp(canvas.data(), view->presenter.Pixels(), bytes), 0);
    // The canvas goes on ticking, and slot 1 opens again.
    Ticks(2);
    ASSERT_TRUE(Open(testwin::ClickForm()));
}

TEST_F(TestWindowHost, ATakenSlotOrAHugeFormOpensNothing) {
    CMFC_GRAPHICS other;
    ASSERT_TRUE(other.Create(16, 16, EDIT_TEST_SLOT));
    EXPECT_FALSE(Open(testwin::ClickForm()));
    EXPECT_EQ(test->root, nullptr);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), other.Surface());
    EXPECT_TRUE(window.timers.empty());
    // Input and ticks of a window that did not open do nothing.
    test->OnLButtonDown(10, 60);
    test->OnMouseWheel(0, 120, 10, 60);
    test->OnKeyDown(65);
    TestTicks(1);
    EXPECT_TRUE(window.presented.empty());
    test.reset();
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), other.Surface());
    other.Release();

    test = std::make_unique<CViewBframe>(&window);
    test->SetForm(form.data(), size_t{UINT32_MAX} + 1);
    EXPECT_FALSE(test->OnInitDialog());
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), nullptr);
}

// A form cut short anywhere still opens and ticks with what was read. A tick of a closed window,
// or of one that did not open, draws and presents nothing.
TEST_F(TestWindowHost, ACutFormTicksAndAClosedWindowDrawsNothing) {
    const testwin::Bytes whole = testwin::SampleForm();
    const size_t step = std::max<size_t>(1, whole.size() / 40);
    for (size_t cut = 0; cut < whole.size(); cut += step) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(Open(testwin::Bytes(whole.begin(), whole.begin() + cut)));
        TestTicks(2);
        test->Tick();
        test.reset();
    }
    ASSERT_TRUE(Open(whole));
    TestTicks(1);
    test->Close();
    const size_t presented = window.presented.size();
    test->Tick();
    TestTicks(1);
    EXPECT_EQ(window.presented.size(), presented);
    EXPECT_EQ(test->presenter.Surface(), nullptr);
}

TEST(TestWindowRunner, TheInstalledRunnerGetsTheFormAndItsSize) {
    Edit_SetTestWindowRunner(nullptr);
    const uint8_t bytes[3] = {1, 2, 3};
    EXPECT_FALSE(Edit_RunTestWindow(bytes, sizeof bytes));
    const uint8_t* seen = nullptr;
    size_t seenSize = 0;
    Edit_SetTestWindowRunner([&](const uint8_t* form, size_t size) {
        seen = form;
        seenSize = size;
        return true;
    });
    EXPECT_TRUE(Edit_RunTestWindow(bytes, sizeof bytes));
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(seenSize, 3u);
    Edit_SetTestWindowRunner(nullptr);
}

// Form "f" at (100, 100) gets a text frame from the toolbox, which slides to the form's corner,
// and a child form "panel"; each is given its pivot at its centre and an animation object from
// its hub's 添加动画对象 with the dialog's values. The object is drawn on the frame, and in the
// test window the frame ends where it stood, turned as the object was.
TEST_F(TestWindowHost, AnAnimationObjectFromTheDialogLeavesItsFrameInPlace) {
    struct Case {
        const char* what;
        bool text; // else the child form
        const char* angle;
        int hub, add; // the hub dialog and its 添加动画对象
    };
    const Case cases[] = {
        {"text frame, the dialog's defaults", true, "0", EDIT_DLG_FRAMEHUB,
         IDC_FRAMEHUB_ANIMOBJECT},
        {"text frame turned 30", true, "30", EDIT_DLG_FRAMEHUB, IDC_FRAMEHUB_ANIMOBJECT},
        {"child form, the dialog's defaults", false, "0", EDIT_DLG_FORMHUB, IDC_FORMHUB_ANIMOBJECT},
    };
    FakeServices services;
    for (const Case& c : cases) {
        KESTRO_BFRAME_EDIT* form = view->workArea->AddForm(0, "f", 100, 100, 400, 300, 100);
        ASSERT_NE(form, nullptr) << c.what;
        KESTRO_FRAME_EDIT* frame = nullptr;
        if (c.text) {
            frame = CControlBoxFrame::AddControl(form, 2, 40, 40);
            ASSERT_NE(frame, nullptr) << c.what;
            frame->TextChild()->SetText(u"Hello");
            Ticks(40); // the slide to the form's corner
        } else {
            frame = form->GetSubfun(0)->AddChildForm(0, "panel", 150, 100, 120, 80, 100);
            ASSERT_NE(frame, nullptr) << c.what;
            frame->SetOri(60 * 65536, 40 * 65536, 0);
        }
        Ticks(2);
        auto doubleClick = [&] {
            const int x = static_cast<int>((frame->corners[0].x + frame->corners[2].x) >> 17);
            const int y = static_cast<int>((frame->corners[0].y + frame->corners[2].y) >> 17);
            view->OnLButtonDown(x, y);
            view->OnLButtonUp(x, y);
            view->OnLButtonDblClk(x, y);
            view->OnLButtonUp(x, y);
            Ticks(2);
        };
        if (c.text) {
            services.OnDialog(EDIT_DLG_FRAMEHUB,
                              [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_CENTER); });
            doubleClick();
            ASSERT_EQ(frame->oriX, 32 * 65536) << c.what;
        }
        services.OnDialog(c.hub, [&c](FakeDialogCtx& ctx) { ctx.Click(c.add); });
        services.OnDialog(139, [&c](FakeDialogCtx& ctx) {
            ctx.Type(ANIMDLG_ID_NAME, "a1");
            ctx.Type(ANIMDLG_ID_ANGLE, c.angle);
            // Reused by name: one-shot animations would take the frame away as they end.
            if (!ctx.Check(ANIMDLG_ID_REUSE)) ctx.Click(ANIMDLG_ID_REUSE);
            EXPECT_TRUE(ctx.PressOk());
        });
        doubleClick();
        ASSERT_EQ(frame->AnimationObjectCount(), 1) << c.what;
        QVXUI_AFRAME_EDIT* object = frame->AnimationObjectAt(0);
        if (std::string(c.angle) == "0") {
            for (int i = 0; i < 4; i++) {
                EXPECT_EQ(object->corners[i].x >> 16, frame->corners[i].x >> 16) << c.what;
                EXPECT_EQ(object->corners[i].y >> 16, frame->corners[i].y >> 16) << c.what;
            }
        }

        bool ran = false;
        Edit_SetTestWindowRunner([&](const uint8_t* bytes, size_t size) {
            if (!Open(testwin::Bytes(bytes, bytes + size))) return false;
            TestTicks(40); // past the object's 500 ms
            KESTRO_FRAME* shown = test->root->GetChildFrame(frame->idName);
            EXPECT_NE(shown, nullptr) << c.what;
            if (!shown) return true;
            ran = true;
            EXPECT_EQ(shown->x, frame->x) << c.what;
            EXPECT_EQ(shown->y, frame->y) << c.what;
            EXPECT_EQ(shown->oriX, frame->oriX) << c.what;
            EXPECT_EQ(shown->oriY, frame->oriY) << c.what;
            EXPECT_EQ(shown->rotZ, std::stoi(c.angle) * 65536) << c.what;
            test.reset();
            return true;
        });
        view->workArea->TestRun("f");
        Edit_SetTestWindowRunner(nullptr);
        EXPECT_TRUE(ran) << c.what;
        view->workArea->GetFormContainer()->children.DeleteAllSprite();
        Ticks(2);
    }
}

// A text frame of 64 x 64 at (100, 100) of form "f", its origin in its middle, with an animation
// object on it; the object is dragged by its middle, then again by its new middle, where the
// origin lies. Both drags move the object, and the frame keeps its place and origin: in the
// editor, in the test window, and in the work file saved and opened again.
TEST_F(TestWindowHost, DraggingAnAnimationObjectByItsOriginLeavesItsFrameAlone) {
    FakeServices services;
    KESTRO_BFRAME_EDIT* form = view->workArea->AddForm(0, "f", 100, 100, 400, 300, 100);
    ASSERT_NE(form, nullptr);
    KESTRO_FRAME_EDIT* frame =
        form->GetSubfun(0)->AddFrame(2, 0, "frame0", 100, 100, 64, 64, 100, nullptr, 0);
    ASSERT_NE(frame, nullptr);
    frame->SetOri(32 << 16, 32 << 16, 0);
    QVXUI_AFRAME_EDIT* object = Edit_CreateAnimationObject(frame);
    ASSERT_NE(object, nullptr);
    Ticks(2);
    auto dragByMiddle = [&](int dx) {
        const int x = static_cast<int>((object->corners[0].x + object->corners[2].x) >> 17);
        const int y = static_cast<int>((object->corners[0].y + object->corners[2].y) >> 17);
        view->OnLButtonDown(x, y);
        view->OnMouseMove(x + 1, y);
        view->OnMouseMove(x + dx, y);
        view->OnLButtonUp(x + dx, y);
        Ticks(2);
    };
    struct Place {
        int64_t x, y, oriX, oriY;
    };
    auto placeOf = [](const KESTRO_FRAME* f) { return Place{f->x, f->y, f->oriX, f->oriY}; };
    auto expectPlace = [](const Place& got, int x, int y, int ori, const char* where) {
        EXPECT_EQ(got.x, int64_t{x} << 16) << where;
        EXPECT_EQ(got.y, int64_t{y} << 16) << where;
        EXPECT_EQ(got.oriX, int64_t{ori} << 16) << where;
        EXPECT_EQ(got.oriY, int64_t{ori} << 16) << where;
    };
    dragByMiddle(50);
    ASSERT_EQ(view->TransformTool()->selected, object);
    ASSERT_EQ(object->x, int64_t{182} << 16);
    dragByMiddle(30);
    expectPlace(placeOf(object), 212, 132, 32, "the object");
    expectPlace(placeOf(frame), 132, 132, 32, "the frame");
    EXPECT_EQ(frame->corners[0].x >> 16, 420 + 100);

    bool ran = false;
    Edit_SetTestWindowRunner([&](const uint8_t* bytes, size_t size) {
        if (!Open(testwin::Bytes(bytes, bytes + size))) return false;
        TestTicks(40); // past the object's 500 ms
        KESTRO_FRAME* shown = test->root->GetChildFrame("frame0");
        ran = shown != nullptr;
        // The run takes the frame to the object, about the frame's own origin.
        if (shown) expectPlace(placeOf(shown), 212, 132, 32, "the test window");
        test.reset();
        return true;
    });
    view->workArea->TestRun("f");
    Edit_SetTestWindowRunner(nullptr);
    EXPECT_TRUE(ran);

    const std::string path =
        ::testing::TempDir() + "kestro_origin_" + std::to_string(::getpid()) + ".qvxwork";
    ASSERT_TRUE(view->workArea->SaveWorkFile(path.c_str(), "f"));
    ASSERT_TRUE(view->workArea->OpenWorkFile(path.c_str()));
    std::remove(path.c_str());
    KESTRO_BFRAME_EDIT* opened = view->workArea->currentForm;
    ASSERT_NE(opened, form);
    KESTRO_FRAME_EDIT* reread = opened->GetSubfun(0)->FindFrame("frame0");
    ASSERT_NE(reread, nullptr);
    expectPlace(placeOf(reread), 132, 132, 32, "the work file");
    ASSERT_EQ(reread->AnimationObjectCount(), 1);
    expectPlace(placeOf(reread->AnimationObjectAt(0)), 212, 132, 32, "the work file's object");
}
