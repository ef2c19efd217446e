// The work area's file commands: save, open, export and the test run's set-up and tear-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/membuf.h"
#include "core/app.h"
#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/gitem_edit.h"
#include "editor/model/safe_file.h"
#include "editor/model/skinmgr_edit.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/view/test_window.h"
#include "fake_services.h"
#include "kestro/matrix.h"
#include "swf/gitem_swf.h"
#include "ui_view_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty folder under the system temp directory, named from the process id
// and the test name so that concurrent test processes and different tests never share files. It is
// created in SetUp and removed again in TearDown.
class WorkAreaFiles : public UiViewTest {
protected:
    // The tests read services.messages to check what the user was told, and when nothing was said
    // the list stays empty.
    FakeServices services;
    fs::path dir;

    void SetUp() override {
        UiViewTest::SetUp();
        dir = fs::temp_directory_path() /
              ("kestro_workarea_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything left by an earlier run with the same id and test name,
        // so checks such as fs::exists(work) start from a missing file.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        UiViewTest::TearDown();
        fs::remove_all(dir);
    }

    CMainResouce_Edit* Area() { return view->workArea; }
    // Returns a temporary string, so the tests call .c_str() on it only inside the call that uses
    // the path, while the temporary still lives.
    std::string At(const char* name) { return (dir / name).string(); }
    // A form with one frame in its INIT page.
    KESTRO_BFRAME_EDIT* FormWithBox(const char* name) {
        // The form is 300 by 200, as the first test checks. "box" goes into page 0, where
        // FindFrame and LoadsInEngine look it up by name. A null form is handed back unchanged,
        // and the callers assert on it.
        KESTRO_BFRAME_EDIT* form = Area()->AddForm(0, name, 10, 20, 300, 200, 100);
        if (form) form->GetSubfun(0)->AddFrame(1, 0, "box", 5, 5, 50, 40, 100, nullptr, 0);
        return form;
    }
    // The live forms of "frameedit" of that name.
    int LiveForms(const char* name) {
        // Walks every used slot of the form container and counts only sprites whose life is above
        // zero and whose frame carries the name. Entries with a life of zero or less are not
        // counted.
        KESTRO_BFRAME* forms = Area()->GetFormContainer();
        int n = 0;
        for (int i = 0; i < forms->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(forms->children.GetSprite(i));
            if (sp && sp->life > 0 && Edit_FrameNameIs(sp->frame, name)) n++;
        }
        return n;
    }
};

// The bytes of a runtime form load in the engine and build the form's frame.
bool LoadsInEngine(const std::vector<uint8_t>& bytes, QVX_Graphics* surface) {
    auto* root = new KESTRO_BFRAME;
    root->InitBFrame(root, nullptr, surface, 0);
    // The input is const, and LoadFromMem is given copy.data(), which is a writable pointer, so
    // the bytes are copied first.
    std::vector<uint8_t> copy = bytes;
    // Success needs both a nonzero load result and a child frame named "box", which is the frame
    // FormWithBox adds.
    bool ok = root->LoadFromMem(copy.data(), static_cast<uint32_t>(copy.size()), 0) != 0 &&
              root->GetChildFrame("box") != nullptr;
    delete root;
    return ok;
}

TEST_F(WorkAreaFiles, AFormSavedOpensAgainAsASecondFormAndExportsForTheEngine) {
    KESTRO_BFRAME_EDIT* form = FormWithBox("form1");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Area()->currentForm, form);
    float w = 0, h = 0;
    form->GetFrameSize(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(form->GetSubfunCount(), 1) << "the INIT page";

    std::string work = At("form1.qvxwork");
    EXPECT_FALSE(Area()->SaveWorkFile(work.c_str(), "nosuch"));
    EXPECT_FALSE(fs::exists(work));
    ASSERT_TRUE(Area()->SaveWorkFile(work.c_str(), "form1"));
    ASSERT_TRUE(Area()->OpenWorkFile(work.c_str()));
    // Opening a work file adds its form next to the existing one of the same name instead of
    // replacing it, so two live "form1" forms remain.
    EXPECT_EQ(LiveForms("form1"), 2) << "the menu's duplicate check is the only guard";
    // The form just opened becomes the current one.
    KESTRO_BFRAME_EDIT* second = Area()->currentForm;
    ASSERT_NE(second, form);
    EXPECT_NE(second->GetSubfun(0)->FindFrame("box"), nullptr);
    Ticks(2);

    // Export: ".kz" appended unless the path holds it in that case.
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {{"out", "out.kz"}, {"plain.kz", "plain.kz"}, {"caps.KZ", "caps.KZ.kz"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Area()->ExportRuntime("form1", At(c.given).c_str())) << c.given;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Edit_ReadWholeFile(At(c.written).c_str(), bytes)) << c.written;
        EXPECT_TRUE(LoadsInEngine(bytes, Surface())) << c.written;
    }
    EXPECT_FALSE(fs::exists(At("caps.KZ")));
    // An unknown form name fails without writing a file and without a message.
    EXPECT_FALSE(Area()->ExportRuntime("nosuch", At("none").c_str()));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(WorkAreaFiles, FilesThatDoNotReadChangeNothingAndAreNamed) {
    FormWithBox("form1");
    // The file exists but holds plain text, so it exercises the damaged-file path rather than the
    // missing-file path.
    std::ofstream(At("junk.qvxwork"), std::ios::binary) << "not a work file at all";
    EXPECT_FALSE(Area()->OpenWorkFile(At("missing.qvxwork").c_str()));
    EXPECT_FALSE(Area()->OpenWorkFile(At("junk.qvxwork").c_str()));
    // Neither failed open added a form, so the container still holds only "form1".
    EXPECT_EQ(Area()->GetFormContainer()->children.used, 1);
    // One message per failed open, in the order they were tried: the missing file is reported as
    // not existing, and the junk file as damaged or in the wrong format. Both messages carry the
    // full path.
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{"无法读取文件 " + At("missing.qvxwork") + ": 文件不存在",
                                        "无法读取文件 " + At("junk.qvxwork") +
                                            ": 文件已损坏或格式不对"}));
}

TEST_F(WorkAreaFiles, FailedWritesAreToldAndKeepWhatWasThere) {
    FormWithBox("form1");
    // A target that cannot be replaced: a folder holding a file.
    fs::create_directories(dir / "busy.qvxwork");
    std::ofstream(dir / "busy.qvxwork" / "keep") << "kept";
    // A directory stands where the work file should go, so the save fails and the message names
    // the path.
    EXPECT_FALSE(Area()->SaveWorkFile(At("busy.qvxwork").c_str(), "form1"));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("busy.qvxwork"), std::string::npos);
    // "busy.kz" already ends in ".kz", so the export targets that exact path, which is also a
    // directory, and it fails with a second message.
    fs::create_directories(dir / "busy.kz");
    EXPECT_FALSE(Area()->ExportRuntime("form1", At("busy.kz").c_str()));
    EXPECT_EQ(services.messages.size(), 2u);
    std::ifstream kept(dir / "busy.qvxwork" / "keep");
    std::string text;
    // The file holds a single word, so one extraction reads all of it.
    kept >> text;
    EXPECT_EQ(text, "kept");
}

// What the test window would be given, looked at while it runs.
class RecordingRun {
public:
    // Filled in by Run while the runner is active, so the test can inspect them after TestRun
    // returns.
    int runs = 0;
    int appIndex = -1;
    std::vector<std::string> skins, layouts;
    std::string skinSlot0, skinSlot3, layoutSlot1;
    int64_t eye[3] = {};
    std::vector<uint8_t> form;

    RecordingRun() {
        // The lambda captures this, so a RecordingRun must stay in place while it is installed.
        // Returning true reports the run as having succeeded.
        Edit_SetTestWindowRunner([this](const uint8_t* bytes, size_t size) {
            Run(bytes, size);
            return true;
        });
    }
    // Removing the runner on destruction keeps a dangling this out of later tests.
    ~RecordingRun() { Edit_SetTestWindowRunner(nullptr); }

    void Run(const uint8_t* bytes, size_t size) {
        runs++;
        appIndex = KESTRO_GetCurrentAppIndex();
        // Application 2 is read during the run, and afterwards the test expects KESTRO_GetApp(2)
        // to be null.
        QVXUI_APP* app = KESTRO_GetApp(2);
        if (app) {
            for (QVXUI_SKIN* s : app->skins) skins.push_back(s->name);
            for (QVXUI_LAYOUTMGR* l : app->layoutSets) layouts.push_back(l->name);
            if (app->skinSlots[0]) skinSlot0 = app->skinSlots[0]->name;
            if (app->skinSlots[3]) skinSlot3 = app->skinSlots[3]->name;
            if (app->layoutSlots[1]) layoutSlot1 = app->layoutSlots[1]->name;
        }
        KESTRO_Get3DLookat(&eye[0], &eye[1], &eye[2]);
        // The form bytes are copied so that they can be loaded and checked after TestRun has
        // returned.
        form.assign(bytes, bytes + size);
    }
};

TEST_F(WorkAreaFiles, TestRunPreparesApplicationTwoAndRestoresEverything) {
    FormWithBox("form1");
    auto* editor = dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get());
    ASSERT_NE(editor, nullptr);
    for (const char* name : {"s1", "s2", "s3"}) editor->skinManager.AddSkin(name);
    editor->skinManager.SetSkinToSkinSlot("s2", 0);
    editor->skinManager.SetSkinToSkinSlot("s3", 3);
    editor->AddLayoutSet("L1");
    editor->AddLayoutSet("L2");
    editor->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("L2")), 1);

    RecordingRun run;
    int64_t before[3];
    // The look-at and the current app index are captured before the run, to compare with their
    // values after it.
    KESTRO_Get3DLookat(&before[0], &before[1], &before[2]);
    int indexBefore = KESTRO_GetCurrentAppIndex();

    // An unknown form name never reaches the runner.
    Area()->TestRun("nosuch");
    EXPECT_EQ(run.runs, 0);
    Area()->TestRun("form1");

    ASSERT_EQ(run.runs, 1);
    EXPECT_EQ(run.appIndex, 2);
    EXPECT_EQ(run.skins, (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(run.layouts, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(run.skinSlot0, "s2");
    EXPECT_EQ(run.skinSlot3, "s3");
    EXPECT_EQ(run.layoutSlot1, "L2");
    // The eye values are fixed point with 16 fractional bits: 540 << 16 is 35389440, and -800 *
    // 65536 is -52428800.
    EXPECT_EQ(run.eye[0], int64_t{540} << 16);
    EXPECT_EQ(run.eye[1], int64_t{363} << 16);
    EXPECT_EQ(run.eye[2], int64_t{-800} * 65536);
    EXPECT_TRUE(LoadsInEngine(run.form, Surface()));

    // After the run, the current app index, the absence of app 2, the look-at and the editor's own
    // skins and slots are all as they were before.
    EXPECT_EQ(KESTRO_GetCurrentAppIndex(), indexBefore);
    EXPECT_EQ(KESTRO_GetApp(2), nullptr);
    int64_t after[3];
    KESTRO_Get3DLookat(&after[0], &after[1], &after[2]);
    for (int i = 0; i < 3; i++) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(editor->skinManager.skins.size(), 3u);
    EXPECT_EQ(editor->GetSkinInSlot(0), editor->skinManager.FindSkin("s2"));
}

// A drawing whose record comes out one byte short, as a damaged export would.
class ShortRecordSwf : public QVX_Graphics_SwfItem {
public:
    void WriteToStream(KESTRO_MEMBUF* buf) override {
        QVX_Graphics_SwfItem::WriteToStream(buf);
        // Writes the full record and then drops its last byte by shrinking used, so the skin
        // holding this drawing fails to import.
        buf->used--;
    }
};

TEST_F(WorkAreaFiles, TestRunNamesASkinThatDoesNotImport) {
    FormWithBox("form1");
    auto* editor = dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get());
    ASSERT_NE(editor, nullptr);
    editor->skinManager.AddSkin("good");
    SKINEDIT* bad = editor->skinManager.AddSkin("broken");
    auto* drawing = new ShortRecordSwf;
    drawing->bytes = {1, 2, 3};
    auto* graphic = new QVX_GITEM_EDIT;
    graphic->SetWrapped(drawing);
    graphic->SetIdName("pic");
    // The graphic goes into skin "broken", and the rect refers to it by the id "pic".
    bad->AddGraphic(graphic);
    bad->AddRect("pic", 0, 1, 0, 1, 0);
    editor->skinManager.AddSkin("after");

    RecordingRun run;
    Area()->TestRun("form1");
    ASSERT_EQ(run.runs, 1);
    // The broken skin is left out, and the others are still imported in their order, so "after"
    // follows "good".
    EXPECT_EQ(run.skins, (std::vector<std::string>{"good", "after"}));
    ASSERT_EQ(services.messages.size(), 1u);
    // A single message reports the skin import failure and names the skin.
    EXPECT_NE(services.messages[0].find("皮肤导入失败"), std::string::npos);
    EXPECT_NE(services.messages[0].find("broken"), std::string::npos);
}

// The runner opens the real test window on what the work area hands it: the form runs on
// surface slot 1 with application object 2 current, and the canvas gets its slot back.
TEST_F(WorkAreaFiles, TestRunOpensTheTestWindowThroughTheRunner) {
    FormWithBox("form1");
    FakeUiHost window;
    int children = -1, appIndex = -1;
    size_t presents = 0;
    // The lambda captures locals by reference, so it is cleared straight after TestRun. If
    // OnInitDialog fails, the runner reports false.
    Edit_SetTestWindowRunner([&](const uint8_t* form, size_t size) {
        CViewBframe test(&window);
        test.SetForm(form, size);
        if (!test.OnInitDialog()) return false;
        appIndex = KESTRO_GetCurrentAppIndex();
        children = test.root->children.used;
        // Three timer ticks give the window the chance to present frames, which are counted on the
        // next line.
        for (int i = 0; i < 3; i++) test.OnTimer(EDIT_TEST_TIMER);
        presents = window.presented.size();
        return true;
    });
    Area()->TestRun("form1");
    Edit_SetTestWindowRunner(nullptr);
    EXPECT_EQ(appIndex, 2);
    EXPECT_GT(children, 0);
    EXPECT_GT(presents, 0u);
    EXPECT_EQ(KESTRO_GetSurface(EDIT_TEST_SLOT), nullptr);
    // The canvas surface is back in slot 0 once the test window has closed.
    EXPECT_EQ(KESTRO_GetSurface(0), Surface());
}

} // namespace
