// The menu's file buttons, clicked at their centres with the dialogs answered by script and the
// files in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/membuf.h"
#include "controls/frame_textinfo.h"
#include "core/library.h"
#include "core/mouse_action.h"
#include "editor/model/add_transity_et.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/runtime_export.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/copy_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/dialogs/save_form_dlg.h"
#include "editor/ui/dialogs/sprite_mgr_dlg.h"
#include "editor/ui/dialogs/transity_edit_dlg.h"
#include "editor/ui/editors/skin_rect_tool.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/view/test_window.h"
#include "fake_services.h"
#include "refused_files.h"
#include "files_form.h"
#include "kestro/checkbox.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/message.h"
#include "kestro/ttext.h"
#include "platform/codepage.h"
#include "transitions_form.h"
#include "ui_view_fixture.h"

namespace fs = std::filesystem;

namespace {

// Counts the test windows that the work area opens, while it lives.
class CountingRun {
public:
    int runs = 0;
    CountingRun() {
        Edit_SetTestWindowRunner([this](const uint8_t*, size_t) {
            runs++;
            return true;
        });
    }
    ~CountingRun() { Edit_SetTestWindowRunner(nullptr); }
};

class MenuFiles : public UiViewTest {
protected:
    FakeServices services;
    fs::path dir;

    void SetUp() override {
        UiViewTest::SetUp();
        dir = fs::temp_directory_path() /
              ("kestro_menu_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Ticks(2); // the menu's frames know where they are
    }
    void TearDown() override {
        UiViewTest::TearDown();
        fs::remove_all(dir);
    }

    CMainResouce_Edit* Area() { return view->workArea; }
    std::string At(const std::string& name) { return (dir / name).string(); }
    // A press and release at the button's centre, then the tick in which the menu handles it.
    void Press(const char* button) {
        ClickButton(button);
        Ticks(1);
    }
    // The press and release alone: buttons clicked one after the other before a tick are
    // handled in that one tick.
    void ClickButton(const char* button) {
        KESTRO_FRAME* b = Menu()->GetChildFrame(button);
        ASSERT_NE(b, nullptr) << button;
        double x = 0, y = 0, z = 0;
        b->GetTrans(x, y, z);
        float w = 0, h = 0;
        b->GetFrameSize(w, h);
        Click(static_cast<int>(x + w / 2), static_cast<int>(y + h / 2));
    }
    void AnswerNewForm(const char* name, const char* left, const char* top) {
        services.OnDialog(EDIT_DLG_BASICINFO, [=](FakeDialogCtx& ctx) {
            ctx.Type(IDC_BASIC_NAME, name);
            ctx.Type(IDC_BASIC_LEFT, left);
            ctx.Type(IDC_BASIC_TOP, top);
            ctx.PressOk();
        });
    }
    // A form added with the menu's button at (10, 10).
    KESTRO_BFRAME_EDIT* AddForm(const char* name) {
        AnswerNewForm(name, "10", "10");
        Press("frame0");
        return Area()->FindForm(name);
    }
    // Dialog 140 with the first form chosen.
    void AnswerFirstForm() {
        services.OnDialog(EDIT_DLG_SAVEFORM, [](FakeDialogCtx& ctx) { ctx.PressOk(); });
    }
    // Dialog 140 with the form listed at that place chosen.
    void AnswerListedForm(int listed) {
        services.OnDialog(EDIT_DLG_SAVEFORM, [listed](FakeDialogCtx& ctx) {
            ctx.Select(IDC_SAVEFORM_LIST, listed);
            ctx.PressOk();
        });
    }
    // A new form at (10, 10), the first of the work area, saved as "<name>.qvxwork".
    void AddSavedForm(const char* name) {
        AnswerNewForm(name, "10", "10");
        Press("frame0");
        AnswerFirstForm();
        services.savePaths.push_back(At(std::string(name) + ".qvxwork"));
        Press("frame1");
    }
    // The first form saved as "<name>.qvxwork", then cleared and opened again with 清空并打开.
    KESTRO_BFRAME_EDIT* SaveAndReopen(const std::string& name) {
        AnswerFirstForm();
        services.savePaths.push_back(At(name));
        Press("frame1");
        services.openPaths.push_back(At(name + ".qvxwork"));
        Press("frame6");
        Ticks(3);
        EXPECT_EQ(LiveForms(), 1);
        EXPECT_TRUE(services.messages.empty());
        return Area()->FindForm(name.c_str());
    }
    // 清空 with its question answered yes, and what it said forgotten.
    void ClearEveryForm() {
        services.messageAnswers.assign({EDIT_IDYES});
        Press("frame4");
        Ticks(3);
        services.messageAnswers.clear();
        services.messages.clear();
    }
    int LiveForms() {
        KESTRO_BFRAME* forms = Area()->GetFormContainer();
        int n = 0;
        for (int i = 0; i < forms->children.used; i++) {
            auto* sp = static_cast<KESTRO_FRAMESP*>(forms->children.GetSprite(i));
            if (sp && sp->life > 0) n++;
        }
        return n;
    }
    // A copy of the saved bytes cut short, opened with 打开: nothing opens, the file is named as
    // one that does not read, and the open form stays the current one.
    void ExpectACutCopyOpensNothing(const std::string& saved, KESTRO_BFRAME_EDIT* open) {
        ASSERT_TRUE(
            Edit_WriteFileSafely(At("cut.qvxwork").c_str(), saved.data(), saved.size() - 3));
        services.openPaths.push_back(At("cut.qvxwork"));
        Press("frame2");
        EXPECT_EQ(services.messages, std::vector<std::string>{"无法读取文件 " + At("cut.qvxwork") +
                                                              ": 文件已损坏或格式不对"});
        services.messages.clear();
        EXPECT_EQ(LiveForms(), 1);
        EXPECT_EQ(Area()->currentForm, open);
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A frame's point as the canvas last drew it, from its top-left corner in frame pixels.
    static VX_POINT_INT On(KESTRO_FRAME* f, int x, int y) {
        return VX_POINT_INT{static_cast<int>(f->corners[0].x >> 16) + x,
                            static_cast<int>(f->corners[0].y >> 16) + y};
    }
    CFrameProFrame* Panel() {
        return dynamic_cast<CFrameProFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
    }
    // A text frame from the toolbox, moved to (x, y) of the form's INIT page once its slide in
    // has ended.
    KESTRO_FRAME_EDIT* AddText(KESTRO_BFRAME_EDIT* form, int x, int y) {
        KESTRO_FRAME_EDIT* f = CControlBoxFrame::AddControl(form, 2, x, y);
        Ticks(40);
        if (f) f->MoveTo(x, y, 0);
        Ticks(2);
        return f;
    }
    static VX_POINT_INT Middle(KESTRO_FRAME* f) {
        return VX_POINT_INT{static_cast<int>((f->corners[0].x + f->corners[2].x) >> 17),
                            static_cast<int>((f->corners[0].y + f->corners[2].y) >> 17)};
    }
    // A click with the 属性 tab open; what the frame panel shows then.
    const KESTRO_FRAME_EDIT* ClickAt(VX_POINT_INT at) {
        Press("prof0");
        Click(at.x, at.y);
        Ticks(2);
        return Panel() ? Panel()->Shown() : nullptr;
    }
    void DoubleClick(VX_POINT_INT at) {
        view->OnLButtonDblClk(at.x, at.y);
        view->OnLButtonUp(at.x, at.y);
        Ticks(2);
    }
    // A check row of the frame panel clicked on its box.
    void ClickRow(int key) {
        ASSERT_NE(Panel(), nullptr);
        ScrollRowIntoView(Panel(), key);
        const VX_POINT_INT at = On(Panel()->FindRow(key)->Value(), 8, 12);
        Click(at.x, at.y);
        Ticks(2);
    }
    // A frame panel row's value replaced by typing: the panel turned with the wheel until the row
    // shows, a click after the value's text, backspaces and the keys. The row commits when the
    // focus goes elsewhere.
    void TypeRow(int key, const char* text) {
        auto* panel = dynamic_cast<CFrameProFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
        ASSERT_NE(panel, nullptr);
        ScrollRowIntoView(panel, key);
        const VX_POINT_INT at = On(panel->FindRow(key)->Value(), 130, 12);
        Click(at.x, at.y);
        Ticks(1);
        Backspaces(20);
        Keys(text);
    }
    // The frame dialog that 编辑 of the frame's hub (a form's: of the form hub) opens on a
    // double-click, run with the script.
    void EditFrame(KESTRO_FRAME* f, FakeServices::Script script) {
        if (dynamic_cast<KESTRO_BFRAME_EDIT*>(f))
            services.OnDialog(EDIT_DLG_FORMHUB,
                              [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_INFO); });
        else
            services.OnDialog(EDIT_DLG_FRAMEHUB,
                              [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_INFO); });
        services.OnDialog(135, std::move(script));
        const int x = static_cast<int>((f->corners[0].x + f->corners[2].x) >> 17);
        const int y = static_cast<int>((f->corners[0].y + f->corners[2].y) >> 17);
        view->OnLButtonDblClk(x, y);
        view->OnLButtonUp(x, y);
        Ticks(2);
    }
    // The hub of the form double-clicked at (x, y) of the form runs the transition dialog with the
    // script.
    void ThroughFormHub(KESTRO_BFRAME_EDIT* form, int x, int y, FakeServices::Script script) {
        services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
            ctx.Click(IDC_FORMHUB_TRANSITY);
            ctx.PressCancel();
        });
        services.OnDialog(141, std::move(script));
        const VX_POINT_INT at = On(form, x, y);
        view->OnLButtonDblClk(at.x, at.y);
        view->OnLButtonUp(at.x, at.y);
        Ticks(1);
    }
    // The transition dialog's script that adds a transition with the states, then OK.
    static FakeServices::Script AddingTransition(const char* name,
                                                 std::vector<const char*> states) {
        return [=](FakeDialogCtx& ctx) {
            ctx.Type(TRANSITY_ID_NEWNAME, name);
            ctx.Click(TRANSITY_ID_ADD);
            for (const char* state : states) {
                ctx.Type(TRANSITY_ID_NEWSTATE, state);
                ctx.Click(TRANSITY_ID_ADDSTATE);
            }
            ctx.PressOk();
        };
    }
    // The panel of the menu's tab, shown.
    KESTRO_BFRAME* Panel(const char* tab, const char* name) {
        if (Menu()->CurrentPanel() != Menu()->GetChildFrame(name)) Press(tab);
        Ticks(2);
        return dynamic_cast<KESTRO_BFRAME*>(Menu()->GetChildFrame(name));
    }
    KESTRO_BFRAME* Layouts() { return Panel("prof4", EDIT_PANEL_LAYOUTS); }
    // A click at the centre of the panel's child, as drawn.
    void ClickIn(KESTRO_BFRAME* panel, const char* child) {
        ASSERT_NE(panel, nullptr);
        KESTRO_FRAME* f = panel->GetChildFrame(child);
        ASSERT_NE(f, nullptr) << child;
        Click(static_cast<int>((f->corners[0].x + f->corners[2].x) / 2 >> 16),
              static_cast<int>((f->corners[0].y + f->corners[2].y) / 2 >> 16));
        Ticks(2);
    }
};

// Pixels darker than the canvas and the red outlines (the text is drawn black) inside a frame's
// rectangle as last drawn, 2 pixels in from its edges, on a surface of the given pixels and pitch.
int DarkPixelsIn(const uint8_t* pixels, int pitch, int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            const uint8_t* p = pixels + y * pitch + x * 4;
            if (p[0] < 0x60 && p[1] < 0x60 && p[2] < 0x60) dark++;
        }
    return dark;
}

int DarkPixels(KESTRO_FRAME* f, const uint8_t* pixels, int pitch) {
    return DarkPixelsIn(pixels, pitch, static_cast<int>(f->corners[0].x >> 16) + 2,
                        static_cast<int>(f->corners[0].y >> 16) + 2,
                        static_cast<int>(f->corners[2].x >> 16) - 2,
                        static_cast<int>(f->corners[2].y >> 16) - 2);
}

TEST_F(MenuFiles, AddSaveOpenAndExportFromTheButtons) {
    std::string preset;
    services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
        preset = ctx.Text(IDC_BASIC_NAME);
        ctx.Type(IDC_BASIC_NAME, "alpha");
        ctx.Type(IDC_BASIC_LEFT, "40");
        ctx.Type(IDC_BASIC_TOP, "30");
        ctx.PressOk();
    });
    Press("frame0");
    EXPECT_EQ(preset, "bframe10") << "named after the work area's list capacity";
    KESTRO_BFRAME_EDIT* alpha = Area()->FindForm("alpha");
    ASSERT_NE(alpha, nullptr);
    double x = 0, y = 0, z = 0;
    alpha->GetTrans(x, y, z);
    float w = 0, h = 0;
    alpha->GetFrameSize(w, h);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    // The dialog's width field follows LEFT (LEFT + 240), and the form takes that as its width.
    EXPECT_EQ(w, 280);
    EXPECT_EQ(h, 350);
    Ticks(2);
    EXPECT_EQ(Pixel(360, 200), 0xFF0000u) << "the new form's outline shows at once";
    alpha->GetSubfun(0)->AddFrame(1, 0, "box", 5, 5, 50, 40, 100, nullptr, 0);

    // Save: the form's name offered as the file name, ".qvxwork" added when missing.
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha"));
    Press("frame1");
    ASSERT_EQ(services.saveNames.size(), 1u);
    EXPECT_EQ(services.saveNames[0], "alpha");
    EXPECT_EQ(services.saveFilters[0], EDIT_WORK_FILTER);
    ASSERT_TRUE(fs::exists(At("alpha.qvxwork")));
    // A path typed in capitals is kept as typed.
    AnswerFirstForm();
    services.savePaths.push_back(At("COPY.QVXWORK"));
    Press("frame1");
    EXPECT_TRUE(fs::exists(At("COPY.QVXWORK")));
    EXPECT_FALSE(fs::exists(At("COPY.QVXWORK.qvxwork")));

    // Opening the file of a live form of that name is refused; under another name it opens as
    // a second form.
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame2");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "有重名的FRAME,请重新导入");
    EXPECT_EQ(LiveForms(), 1);
    EXPECT_EQ(services.openFilters[0], EDIT_WORK_FILTER);
    fs::copy_file(At("alpha.qvxwork"), At("alpha.QvxWork"));
    services.openPaths.push_back(At("alpha.QvxWork"));
    Press("frame2");
    EXPECT_EQ(services.messages.size(), 2u) << "the extension goes in any case";
    services.messages.resize(1);
    // The file's name is not the form's: the form it holds is live, so it is refused too.
    fs::copy_file(At("alpha.qvxwork"), At("second.qvxwork"));
    services.openPaths.push_back(At("second.qvxwork"));
    Press("frame2");
    EXPECT_EQ(services.messages.size(), 2u) << "a form named alpha is open";
    EXPECT_EQ(services.messages.back(), "有重名的FRAME,请重新导入");
    EXPECT_EQ(LiveForms(), 1);
    EXPECT_EQ(Area()->currentForm, alpha);
    services.messages.resize(1);
    // A file holding a form of a free name opens as a second form.
    alpha->SetIdname("beta");
    ASSERT_TRUE(Edit_SaveWorkFile(alpha, At("third.qvxwork").c_str()));
    alpha->SetIdname("alpha");
    services.openPaths.push_back(At("third.qvxwork"));
    Press("frame2");
    EXPECT_EQ(LiveForms(), 2);
    EXPECT_NE(Area()->currentForm, alpha);
    EXPECT_NE(Area()->FindForm("beta"), nullptr);
    EXPECT_NE(Area()->currentForm->GetSubfun(0)->FindFrame("box"), nullptr);

    // Export: the .kz file loads in the engine.
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha"));
    Press("frame5");
    EXPECT_EQ(services.saveFilters.back(), EDIT_KZ_FILTER);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Edit_ReadWholeFile(At("alpha.kz").c_str(), bytes));
    auto* loaded = new KESTRO_BFRAME;
    loaded->InitBFrame(loaded, nullptr, Surface(), 0);
    EXPECT_NE(loaded->LoadFromMem(bytes.data(), static_cast<uint32_t>(bytes.size()), 0), 0);
    EXPECT_NE(loaded->GetChildFrame("box"), nullptr);
    delete loaded;
    EXPECT_EQ(services.messages.size(), 1u);
    Ticks(2);
}

TEST_F(MenuFiles, ARefusedSaveIsReportedAndTheOldFileStays) {
    AnswerNewForm("alpha", "0", "0");
    Press("frame0");
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha.qvxwork"));
    Press("frame1");
    std::string saved = Read(At("alpha.qvxwork"));
    ASSERT_FALSE(saved.empty());

    // The same file again, while it cannot be replaced: nothing lands in it.
    Area()->FindForm("alpha")->GetSubfun(0)->AddFrame(1, 0, "later", 0, 0, 10, 10, 100, nullptr, 0);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    bool rootIgnoresModes = ::access(dir.c_str(), W_OK) == 0;
    fs::permissions(dir, fs::perms::owner_all);
    fs::create_directories(dir / "busy.qvxwork");
    AnswerFirstForm();
    services.savePaths.push_back(At("busy.qvxwork"));
    Press("frame1");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("busy.qvxwork"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "busy.qvxwork"));
    if (!rootIgnoresModes) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        AnswerFirstForm();
        services.savePaths.push_back(At("alpha.qvxwork"));
        Press("frame1");
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(services.messages.size(), 2u);
    }
    EXPECT_EQ(Read(At("alpha.qvxwork")), saved);
}

// A save or export that cannot be written names the file the user chose (with the extension the
// command adds), never the temporary file beside it, and says why in Chinese. Root writes
// anywhere a mode allows, so a missing folder and /proc stand for an unwritable one.
TEST_F(MenuFiles, AnUnwritableFolderIsToldByTheChosenFileAndTheReason) {
    AnswerNewForm("alpha", "0", "0");
    Press("frame0");
    struct Case {
        const char* button;
        std::string chosen;
        std::string message;
    } cases[] = {
        {"frame5", "/proc/forbidden", "无法写入文件 /proc/forbidden.kz: 无法在该文件夹中新建文件"},
        {"frame5", At("missing/alpha.kz"),
         "无法写入文件 " + At("missing/alpha.kz") + ": 文件夹不存在"},
        {"frame1", At("missing/alpha"),
         "无法写入文件 " + At("missing/alpha.qvxwork") + ": 文件夹不存在"},
    };
    for (const Case& c : cases) {
        services.messages.clear();
        AnswerFirstForm();
        services.savePaths.push_back(c.chosen);
        Press(c.button);
        ASSERT_EQ(services.messages.size(), 1u) << c.chosen;
        EXPECT_EQ(services.messages[0], c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(MenuFiles, ClearThenReopenTheClearedFormsFile) {
    AnswerNewForm("alpha", "10", "10");
    Press("frame0");
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha.qvxwork"));
    Press("frame1");
    ASSERT_NE(Area()->FindForm("alpha"), nullptr);

    // An armed transition-state tool holds the form that goes.
    Area()->SetTool(new CAddTransityET(Surface(), 400, Area()->FindForm("alpha"), nullptr));
    Press("frame4");
    EXPECT_NE(dynamic_cast<CTransformFrame_ET*>(Area()->GetTool()), nullptr);
    EXPECT_EQ(Area()->FindForm("alpha"), nullptr);
    EXPECT_EQ(Area()->currentForm, nullptr);
    // At once, before the cleared forms are gone: not a duplicate.
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame2");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_NE(Area()->FindForm("alpha"), nullptr);
    Ticks(3);
    EXPECT_EQ(Area()->GetFormContainer()->children.used, 1);

    // Clear and open: the same file replaces the form.
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame6");
    EXPECT_TRUE(services.messages.empty());
    Ticks(3);
    EXPECT_EQ(LiveForms(), 1);
    EXPECT_NE(Area()->FindForm("alpha"), nullptr);
}

// 清空并打开 reads the chosen file before anything goes: a file that does not read (cut short, not
// a work file, missing) leaves every form where it was and adds none, telling what 添加文件 tells
// of the same file; a file that reads replaces the forms.
TEST_F(MenuFiles, ClearAndOpenKeepsTheFormsWhenTheFileDoesNotRead) {
    AddSavedForm("alpha");
    AnswerNewForm("beta", "500", "10");
    Press("frame0");
    AnswerListedForm(1);
    services.savePaths.push_back(At("beta"));
    Press("frame1");
    KESTRO_BFRAME_EDIT* alpha = Area()->FindForm("alpha");
    KESTRO_BFRAME_EDIT* beta = Area()->FindForm("beta");
    ASSERT_TRUE(alpha && beta);

    const std::string whole = Read(At("alpha.qvxwork"));
    ASSERT_GT(whole.size(), 16u);
    ASSERT_TRUE(Edit_WriteFileSafely(At("cut.qvxwork").c_str(), whole.data(), whole.size() / 2));
    // Far more pictures than the file holds.
    const std::string junk = "\xff\xff\xff\x7f" + std::string(12, '\x01');
    ASSERT_TRUE(Edit_WriteFileSafely(At("junk.qvxwork").c_str(), junk.data(), junk.size()));
    for (const char* file : {"cut.qvxwork", "junk.qvxwork", "missing.qvxwork"}) {
        SCOPED_TRACE(file);
        services.messages.clear();
        services.openPaths.push_back(At(file));
        Press("frame2");
        const std::vector<std::string> told = services.messages;
        ASSERT_EQ(LiveForms(), 2) << "the file does not read";

        services.messages.clear();
        services.openPaths.push_back(At(file));
        Press("frame6");
        Ticks(3);
        EXPECT_EQ(services.messages, told);
        EXPECT_EQ(LiveForms(), 2);
        EXPECT_EQ(Area()->FindForm("alpha"), alpha);
        EXPECT_EQ(Area()->FindForm("beta"), beta);
        EXPECT_EQ(Area()->currentForm, beta);
    }

    services.messages.clear();
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame6");
    Ticks(3);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(LiveForms(), 1);
    KESTRO_BFRAME_EDIT* reopened = Area()->FindForm("alpha");
    EXPECT_NE(reopened, nullptr);
    EXPECT_EQ(Area()->currentForm, reopened);
    EXPECT_EQ(Area()->FindForm("beta"), nullptr);
}

// Transitions made through the form hub (a form's with two states, a child form's with one) and a
// page transition's duration come back when the saved file is cleared and opened again, and the
// hub's dialog lists them. A copy cut inside them opens nothing and leaves the form open as it is.
TEST_F(MenuFiles, TransitionsComeBackWhenTheSavedFileIsOpenedAgain) {
    KESTRO_BFRAME_EDIT* alpha = AddForm("alpha");
    ASSERT_NE(alpha, nullptr);
    alpha->GetSubfun(0)->AddFrame(1, 0, "box", 20, 20, 60, 40, 100, nullptr, 0);
    KESTRO_BFRAME_EDIT* inner = alpha->GetSubfun(0)->AddChildForm(0, "inner", 120, 20, 80, 60, 100);
    Ticks(2);
    ThroughFormHub(alpha, 150, 250, AddingTransition("t9", {"s9", "s10"}));
    ThroughFormHub(inner, 40, 40, AddingTransition("c1", {"cs"}));
    ASSERT_EQ(Edit_FormTransitions(alpha).size(), 1u);
    ASSERT_EQ(Edit_FormTransitions(inner).size(), 1u);
    // The page dialog stores 0 ms; the model keeps any duration.
    CBFRAME_EDIT_SUBFUN* click = Edit_AddMessageSubfun(alpha, 8, EDIT_SOURCE_CHILD, "box", "");
    edtrans::AddPageTransition(click, "t9", "s10", 300);
    const std::string made = edtrans::Describe(alpha);

    AnswerFirstForm();
    services.savePaths.push_back(At("alpha"));
    Press("frame1");
    const std::string saved = Read(At("alpha.qvxwork"));
    EXPECT_NE(saved.find("t9"), std::string::npos);
    EXPECT_NE(saved.find("s10"), std::string::npos);
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame6");
    Ticks(3);
    KESTRO_BFRAME_EDIT* reopened = Area()->FindForm("alpha");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(edtrans::Describe(reopened), made);
    std::vector<std::string> listed, states;
    ThroughFormHub(reopened, 150, 250, [&](FakeDialogCtx& ctx) {
        listed = ctx.At(TRANSITY_ID_LIST).items;
        states = ctx.At(TRANSITY_ID_STATES).items;
        ctx.PressCancel();
    });
    EXPECT_EQ(listed, std::vector<std::string>{"t9"});
    EXPECT_EQ(states, (std::vector<std::string>{"s9", "s10"}));

    ExpectACutCopyOpensNothing(saved, reopened);
    EXPECT_EQ(edtrans::Describe(reopened), made);
}

// Frames locked in the 属性 panel or in the hubs, the form saved with 保存 and opened again with
// 清空并打开.
class FrozenFrames : public MenuFiles {
protected:
    int Freeze() { return Panel()->FindRow(FP_FREEZE)->GetInt(); }
    // The 锁定 box of the frame's hub, opened by a double-click on it.
    bool HubLocked(KESTRO_FRAME* f) {
        bool locked = false;
        services.OnDialog(EDIT_DLG_FRAMEHUB, [&](FakeDialogCtx& ctx) {
            locked = ctx.Check(IDC_FRAMEHUB_LOCK);
            ctx.PressCancel();
        });
        DoubleClick(Middle(f));
        return locked;
    }
};

// A 3D text frame turned in x and y and frozen in the 属性 panel stays frozen when its form is
// saved and opened again: a click on it passes it by to the form, and its hub shows 锁定. Once the
// menu's 解冻 has thawed the form, the click selects it and 冻结 shows unticked.
TEST_F(FrozenFrames, AFrozen3DFrameComesBackFrozen) {
    KESTRO_BFRAME_EDIT* alpha = AddForm("alpha");
    ASSERT_NE(alpha, nullptr);
    KESTRO_FRAME_EDIT* text = AddText(alpha, 60, 80);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(ClickAt(Middle(text)), text);
    ClickRow(FP_3D);
    TypeRow(FP_ROTATE_X, "30");
    TypeRow(FP_ROTATE_Y, "20");
    Click(150, 70); // the focus leaves the panel
    Ticks(2);
    ClickRow(FP_FREEZE);
    ASSERT_EQ(text->frozen, 1u);
    ASSERT_EQ(text->mode3D, 1);
    ASSERT_EQ(text->rotX, 30 * 65536);
    ASSERT_EQ(text->rotY, 20 * 65536);
    const std::string name(text->idName);
    const int64_t z = text->z;

    KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("alpha");
    ASSERT_NE(reopened, nullptr);
    KESTRO_FRAME_EDIT* back = reopened->GetSubfun(0)->FindFrame(name.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->frozen, 1u);
    EXPECT_EQ(back->mode3D, 1);
    EXPECT_EQ(back->rotX, 30 * 65536);
    EXPECT_EQ(back->rotY, 20 * 65536);
    EXPECT_EQ(back->z, z);
    EXPECT_EQ(ClickAt(Middle(back)), reopened) << "the click passes the frozen frame by";
    EXPECT_EQ(Freeze(), 0) << "the form is not frozen";
    EXPECT_TRUE(HubLocked(back));

    ASSERT_EQ(ClickAt(Middle(back)), reopened);
    Press("nofreeze");
    EXPECT_EQ(back->frozen, 0u);
    EXPECT_EQ(ClickAt(Middle(back)), back);
    EXPECT_EQ(Freeze(), 0);
}

// A form locked whole in its hub, then one of its frames unlocked in that frame's hub, comes back
// so: a click on the form shows 冻结 ticked, one on the unlocked frame selects it with 冻结
// unticked, one on the locked frame passes it by. A copy of the file cut inside the frozen block
// opens nothing and leaves the open form as it is.
TEST_F(FrozenFrames, AFormLockedWholeWithOneFrameUnlockedComesBackSo) {
    KESTRO_BFRAME_EDIT* beta = AddForm("beta");
    ASSERT_NE(beta, nullptr);
    KESTRO_FRAME_EDIT* locked = AddText(beta, 20, 40);
    KESTRO_FRAME_EDIT* unlocked = AddText(beta, 120, 40);
    ASSERT_TRUE(locked && unlocked);
    services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FORMHUB_LOCK);
        ctx.PressCancel();
    });
    DoubleClick(On(beta, 150, 250));
    ASSERT_EQ(beta->frozen, 1u);
    ASSERT_EQ(unlocked->frozen, 1u);
    services.OnDialog(EDIT_DLG_FRAMEHUB, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FRAMEHUB_LOCK);
        ctx.PressCancel();
    });
    DoubleClick(Middle(unlocked));
    ASSERT_EQ(unlocked->frozen, 0u);
    ASSERT_EQ(locked->frozen, 1u);
    const std::string lockedName(locked->idName), unlockedName(unlocked->idName);
    const std::string made = edfiles::Frozen(beta);

    KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("beta");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(edfiles::Frozen(reopened), made);
    KESTRO_FRAME_EDIT* backLocked = reopened->GetSubfun(0)->FindFrame(lockedName.c_str());
    KESTRO_FRAME_EDIT* backUnlocked = reopened->GetSubfun(0)->FindFrame(unlockedName.c_str());
    ASSERT_TRUE(backLocked && backUnlocked);
    EXPECT_EQ(ClickAt(On(reopened, 150, 250)), reopened);
    EXPECT_EQ(Freeze(), 1);
    EXPECT_EQ(ClickAt(Middle(backUnlocked)), backUnlocked);
    EXPECT_EQ(Freeze(), 0);
    EXPECT_EQ(ClickAt(Middle(backLocked)), reopened);
    EXPECT_TRUE(HubLocked(backLocked));

    const std::string saved = Read(At("beta.qvxwork"));
    ExpectACutCopyOpensNothing(saved, reopened);
    EXPECT_EQ(edfiles::Frozen(reopened), made);
}

// Save, test and export choose a form by its name: a second form of a live form's name is
// refused in the dialog, which asks for another name (not to open the file again, as for a work
// file) and stays open with the name so that it can be changed.
TEST_F(MenuFiles, ANewFormOfALiveFormsNameIsRefusedAndTheDialogStaysOpen) {
    AnswerNewForm("login", "0", "0");
    Press("frame0");
    ASSERT_NE(Area()->FindForm("login"), nullptr);
    const std::vector<std::string> refused = {"已经存在相同标识的FRAME,请重新命名标识别"};

    // Refused, then cancelled: still one form.
    bool closed = true;
    std::string kept;
    services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
        ctx.Type(IDC_BASIC_NAME, "login");
        closed = ctx.PressOk();
        kept = ctx.Text(IDC_BASIC_NAME);
        if (!closed) ctx.PressCancel();
    });
    Press("frame0");
    EXPECT_FALSE(closed);
    EXPECT_EQ(kept, "login");
    EXPECT_EQ(services.messages, refused);
    EXPECT_EQ(LiveForms(), 1);

    // Refused, then renamed in the same dialog: the second form takes the new name.
    services.messages.clear();
    bool renamedCloses = false;
    services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
        ctx.Type(IDC_BASIC_NAME, "login");
        closed = ctx.PressOk();
        ctx.Type(IDC_BASIC_NAME, "login2");
        renamedCloses = ctx.PressOk();
    });
    Press("frame0");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(renamedCloses);
    EXPECT_EQ(services.messages, refused);
    EXPECT_EQ(LiveForms(), 2);
    ASSERT_NE(Area()->FindForm("login2"), nullptr);
    EXPECT_EQ(Area()->currentForm, Area()->FindForm("login2"));

    // The form choice names each form once.
    std::vector<std::string> offered;
    services.OnDialog(EDIT_DLG_SAVEFORM, [&](FakeDialogCtx& ctx) {
        offered = ctx.At(IDC_SAVEFORM_LIST).items;
        ctx.PressCancel();
    });
    Press("frame1");
    EXPECT_EQ(offered, (std::vector<std::string>{"login", "login2"}));
}

// Names are compared as the form stores them (bytes, cut to its field); a cleared form that
// is still in the list until the next update holds none.
TEST_F(MenuFiles, ANewFormsNameIsFreeUnlessALiveFormStoresTheSameBytes) {
    const std::string longName(40, 'n');
    struct Case {
        const char* what;
        std::string first, second;
        bool clearFirst;
        bool refused;
    };
    const Case cases[] = {
        {"the same name", "login", "login", false, true},
        {"another case", "login", "Login", false, false},
        {"the same once cut to the field", longName, longName.substr(0, 31) + "x", false, true},
        {"the same after a clear, before the update", "login", "login", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press("frame4");
        Ticks(2);
        ASSERT_EQ(Area()->GetFormContainer()->children.used, 0);
        services.messages.clear();
        AnswerNewForm(c.first.c_str(), "0", "0");
        Press("frame0");
        int held = -1;
        bool closed = false;
        services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
            held = Area()->GetFormContainer()->children.used;
            ctx.Type(IDC_BASIC_NAME, c.second);
            closed = ctx.PressOk();
        });
        if (c.clearFirst) ClickButton("frame4");
        Press("frame0");
        EXPECT_EQ(held, 1) << "the first form, live or cleared, is in the list";
        EXPECT_EQ(closed, !c.refused);
        // The clear asks about the first form, which was never saved.
        std::vector<std::string> told;
        if (c.refused) told = {"已经存在相同标识的FRAME,请重新命名标识别"};
        if (c.clearFirst) told = {"以下窗体的修改尚未保存: login\n是否放弃这些修改?"};
        EXPECT_EQ(services.messages, told);
        EXPECT_EQ(LiveForms(), c.refused || c.clearFirst ? 1 : 2);
    }
}

// Renaming a form in its basic properties (double-click, 基本属性) keeps the names apart too:
// another live form's name is refused and the dialog stays open with it; the form's own name or
// a free one is taken.
TEST_F(MenuFiles, RenamingAFormToAnotherLiveFormsNameIsRefusedAndTheDialogStaysOpen) {
    AnswerNewForm("login", "0", "0");
    Press("frame0");
    AnswerNewForm("main", "300", "0");
    Press("frame0");
    KESTRO_BFRAME_EDIT* main = Area()->FindForm("main");
    ASSERT_NE(main, nullptr);
    const std::vector<std::string> refused = {"已经存在相同标识的FRAME,请重新命名标识别"};
    struct Case {
        const char* what;
        const char* name;
        bool closes;
        const char* formName; // the form's name afterwards
    };
    const Case cases[] = {
        {"another live form's name", "login", false, "main"},
        {"its own name", "main", true, "main"},
        {"a free name", "main2", true, "main2"},
        {"its own again after a rename", "main2", true, "main2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        bool closed = false;
        std::string kept;
        services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
            ctx.Click(IDC_FORMHUB_BASIC);
            ctx.PressCancel();
        });
        services.OnDialog(EDIT_DLG_BASICINFO, [&](FakeDialogCtx& ctx) {
            ctx.Type(IDC_BASIC_NAME, c.name);
            closed = ctx.PressOk();
            kept = ctx.Text(IDC_BASIC_NAME);
        });
        Ticks(2);
        const VX_POINT_INT at = On(main, 120, 160);
        view->OnLButtonDblClk(at.x, at.y);
        view->OnLButtonUp(at.x, at.y);
        Ticks(1);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(kept, c.name);
        EXPECT_EQ(services.messages, c.closes ? std::vector<std::string>{} : refused);
        EXPECT_STREQ(main->idName, c.formName);
        EXPECT_EQ(LiveForms(), 2);
    }

    // The form choice names each form once.
    std::vector<std::string> offered;
    services.OnDialog(EDIT_DLG_SAVEFORM, [&](FakeDialogCtx& ctx) {
        offered = ctx.At(IDC_SAVEFORM_LIST).items;
        ctx.PressCancel();
    });
    Press("frame1");
    EXPECT_EQ(offered, (std::vector<std::string>{"login", "main2"}));
}

// A child form renamed in 基本属性 of its hub, opened by a double-click on it, takes the new name
// as the frame panel's 标识 row would give it, with the page of its messages; a name a frame of
// its outer form holds is refused first. The saved file holds the new name: the form opened
// again with 清空并打开 has the child form, and its page, under it.
TEST_F(MenuFiles, AChildFormRenamedInItsBasicPropertiesKeepsTheNameThroughASave) {
    KESTRO_BFRAME_EDIT* alpha = AddForm("alpha");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->GetSubfun(0)->AddFrame(1, 0, "box", 20, 20, 60, 40, 100, nullptr, 0), nullptr);
    KESTRO_BFRAME_EDIT* inner = alpha->GetSubfun(0)->AddChildForm(0, "inner", 120, 20, 80, 60, 100);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(Edit_AddMessageSubfun(alpha, 8, EDIT_SOURCE_CHILD, "inner", ""), nullptr);
    Ticks(2);
    std::vector<bool> closed;
    services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
        ctx.Click(IDC_FORMHUB_BASIC);
        ctx.PressCancel();
    });
    services.OnDialog(EDIT_DLG_BASICINFO, [&closed](FakeDialogCtx& ctx) {
        for (const char* name : {"box", "okpanel"}) {
            ctx.Type(IDC_BASIC_NAME, name);
            closed.push_back(ctx.PressOk());
            if (closed.back()) return;
        }
    });
    DoubleClick(Middle(inner));
    EXPECT_EQ(services.dialogsRun,
              (std::vector<int>{EDIT_DLG_BASICINFO, EDIT_DLG_FORMHUB, EDIT_DLG_BASICINFO}));
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"已经存在相同标识的FRAME,请重新命名标识别"});
    EXPECT_STREQ(inner->idName, "okpanel");
    EXPECT_STREQ(alpha->GetSubfun(1)->sourceName, "okpanel");
    services.messages.clear();

    KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("alpha");
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(dynamic_cast<KESTRO_BFRAME_EDIT*>(reopened->GetSubfun(0)->FindFrame("okpanel")),
              nullptr);
    EXPECT_EQ(reopened->GetSubfun(0)->FindFrame("inner"), nullptr);
    ASSERT_EQ(reopened->GetSubfunCount(), 2);
    EXPECT_STREQ(reopened->GetSubfun(1)->sourceName, "okpanel");
    EXPECT_NE(Read(At("alpha.qvxwork")).find("okpanel"), std::string::npos);
}

// A child form "inner" with a mirror in the page of its click, and on the mirror an animation
// object 100 pixels to the right. Renamed "okpanel" in the frame panel's 标识 row or in 基本属性 of
// its hub, the child form takes its mirror along, as a frame does: in the page, in the work file
// saved and opened again with 清空并打开, and in the export, where a click on the child form runs
// the page and the mirror's object moves it.
TEST_F(MenuFiles, AChildFormsMirrorTakesItsNewName) {
    struct Case {
        const char* what;
        std::function<void(KESTRO_BFRAME_EDIT*)> rename;
    };
    const Case cases[] = {
        {"the 标识 row",
         [this](KESTRO_BFRAME_EDIT* inner) {
             ASSERT_EQ(ClickAt(Middle(inner)), inner);
             TypeRow(FP_NAME, "okpanel");
             Click(150, 70); // the focus leaves the panel
             Ticks(2);
         }},
        {"基本属性",
         [this](KESTRO_BFRAME_EDIT* inner) {
             services.OnDialog(EDIT_DLG_FORMHUB, [](FakeDialogCtx& ctx) {
                 ctx.Click(IDC_FORMHUB_BASIC);
                 ctx.PressCancel();
             });
             services.OnDialog(EDIT_DLG_BASICINFO, [](FakeDialogCtx& ctx) {
                 ctx.Type(IDC_BASIC_NAME, "okpanel");
                 EXPECT_TRUE(ctx.PressOk());
             });
             DoubleClick(Middle(inner));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearEveryForm();
        KESTRO_BFRAME_EDIT* alpha = AddForm("alpha");
        ASSERT_NE(alpha, nullptr);
        KESTRO_BFRAME_EDIT* inner =
            alpha->GetSubfun(0)->AddChildForm(0, "inner", 120, 20, 80, 60, 100);
        ASSERT_NE(inner, nullptr);
        CBFRAME_EDIT_SUBFUN* click =
            Edit_AddMessageSubfun(alpha, 8, EDIT_SOURCE_CHILD, "inner", "");
        ASSERT_NE(click, nullptr);
        KESTRO_FRAME_EDIT* mirror = Edit_MirrorFormToPage(inner, 1);
        ASSERT_NE(mirror, nullptr);
        QVXUI_AFRAME_EDIT* object = Edit_CreateAnimationObject(mirror);
        ASSERT_NE(object, nullptr);
        object->MoveTo_Fixed(mirror->x + 100 * 65536, mirror->y, 0);
        Ticks(2);

        c.rename(inner);
        ASSERT_STREQ(inner->idName, "okpanel");
        EXPECT_STREQ(click->sourceName, "okpanel");
        EXPECT_STREQ(mirror->idName, "okpanel");
        EXPECT_EQ(click->FindFrame("okpanel"), mirror);
        EXPECT_EQ(click->FindFrame("inner"), nullptr);
        EXPECT_TRUE(services.messages.empty());

        KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("alpha");
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->GetSubfunCount(), 2);
        auto* child =
            dynamic_cast<KESTRO_BFRAME_EDIT*>(reopened->GetSubfun(0)->FindFrame("okpanel"));
        ASSERT_NE(child, nullptr);
        KESTRO_FRAME_EDIT* reread = reopened->GetSubfun(1)->FindFrame("okpanel");
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(reread->mirror, 1);
        EXPECT_EQ(reread->ownFlag, 0);
        EXPECT_EQ(reread->AnimationObjectCount(), 1);
        EXPECT_EQ(reopened->GetSubfun(1)->FindFrame("inner"), nullptr);

        // Exported, and run in the test window: the click moves the child form to the object.
        AnswerFirstForm();
        services.savePaths.push_back(At("alpha"));
        Press("frame5");
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Edit_ReadWholeFile(At("alpha.kz").c_str(), bytes));
        FakeUiHost window;
        CViewBframe test(&window);
        test.SetForm(bytes.data(), bytes.size());
        ASSERT_TRUE(test.OnInitDialog());
        test.OnTimer(EDIT_TEST_TIMER);
        KESTRO_FRAME* shown = test.root->GetChildFrame("okpanel");
        ASSERT_NE(shown, nullptr);
        const int64_t before = shown->x;
        const int x = static_cast<int>(shown->corners[0].x >> 16) + 10;
        const int y = static_cast<int>(shown->corners[0].y >> 16) + 10 + test.originY;
        test.OnMouseMove(x, y);
        test.OnLButtonDown(x, y);
        test.OnLButtonUp(x, y);
        for (int i = 0; i < 40; i++) test.OnTimer(EDIT_TEST_TIMER); // past the object's 500 ms
        EXPECT_EQ(shown->x, before + 100 * 65536);
        EXPECT_EQ(test.root->GetChildFrame("inner"), nullptr);
    }
}

TEST_F(MenuFiles, CancelledDialogsChangeNothingAndTestAndExportResetTheMouse) {
    AnswerNewForm("alpha", "10", "10");
    Press("frame0");
    CountingRun run;
    // No script: every dialog is cancelled.
    for (const char* button : {"frame0", "frame1", "frame2", "frame3", "frame5", "frame6"})
        Press(button);
    EXPECT_EQ(run.runs, 0);
    EXPECT_EQ(LiveForms(), 1);
    EXPECT_TRUE(services.savePaths.empty());
    EXPECT_TRUE(fs::is_empty(dir));

    AnswerFirstForm();
    Press("frame3");
    EXPECT_EQ(run.runs, 1);
    // The press that started the test does not live on after the modal window.
    QVXUI_MouseAction* tracker = Surface()->mouseAction;
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->leftPressed, nullptr);
    EXPECT_TRUE(tracker->focusPath.empty());
}

TEST_F(MenuFiles, AToolboxCheckBoxKeepsItsTextAndAMissingOneIsToldOncePerCommand) {
    CountingRun run;
    ASSERT_NE(Area()->AddForm(0, "boxes", 20, 20, 300, 200, 100), nullptr);
    Ticks(2);
    auto page = [this] { return Area()->FindForm("boxes")->GetSubfun(0); };
    // The form selected by a click on it (the work area starts at (320, 74)), then a check box
    // from the toolbox.
    auto addCheckBox = [this] {
        Click(600, 250);
        Ticks(1);
        auto* box = dynamic_cast<KESTRO_ListBox*>(Menu()->GetChildFrame(EDIT_PANEL_CONTROLS));
        ASSERT_NE(box, nullptr);
        KESTRO_FRAME* entry = box->GetItem(4); // 勾选框
        Click(static_cast<int>((entry->corners[0].x + entry->corners[2].x) / 2 >> 16),
              static_cast<int>((entry->corners[0].y + entry->corners[2].y) / 2 >> 16));
        Ticks(2);
    };
    auto text = [&](const char* frame) {
        auto* f = dynamic_cast<KESTRO_FRAME_EDIT*>(page()->GetChildFrame(frame));
        KESTRO_TTEXT* t = f ? Edit_ControlText(f->control, f->controlKind) : nullptr;
        return t;
    };
    // Save, export, test, clear and open; each shows the expected message once, or none.
    auto commands = [&](const char* expect) {
        struct Command {
            const char* button;
            bool choosesForm;
            const char* saveAs;
            const char* open;
        } list[] = {{"frame1", true, "boxes", nullptr},
                    {"frame5", true, "boxes.kz", nullptr},
                    {"frame3", true, nullptr, nullptr},
                    {"frame6", false, nullptr, "boxes.qvxwork"}};
        for (const Command& c : list) {
            SCOPED_TRACE(c.button);
            services.messages.clear();
            if (c.choosesForm) AnswerFirstForm();
            if (c.saveAs) services.savePaths.push_back(At(c.saveAs));
            if (c.open) services.openPaths.push_back(At(c.open));
            Press(c.button);
            Ticks(2);
            const std::vector<std::string> expected =
                expect ? std::vector<std::string>{expect} : std::vector<std::string>{};
            EXPECT_EQ(services.messages, expected);
        }
    };
    Press("prof1");

    // Without a layout in slot 1 the box has a text part of its own, which files keep.
    addCheckBox();
    ASSERT_NE(text("frame0"), nullptr);
    text("frame0")->SetText(u"同意");
    commands(nullptr);
    EXPECT_EQ(run.runs, 1);
    ASSERT_NE(text("frame0"), nullptr) << "reopened";
    EXPECT_EQ(std::u16string(text("frame0")->GetText()), u"同意");

    // A system layout whose text part is a slider: each command says once that the boxes'
    // texts may be lost, naming the boxes.
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get());
    ASSERT_NE(app, nullptr);
    KESTRO_BFRAME_EDIT* source = Area()->AddForm(0, "source", 900, 500, 40, 40, 100);
    ASSERT_NE(source->GetSubfun(0)->AddFrame(3, 0, "_SYS_TEXT_", 0, 0, 40, 20, 100, nullptr, 0),
              nullptr);
    KESTRO_MEMBUF work;
    Edit_SaveWorkForm(source, &work);
    source->Die();
    auto* bytes = new uint8_t[work.used];
    std::memcpy(bytes, work.data, work.used);
    app->AddLayoutSet("sys")->AddLayout(bytes, static_cast<int>(work.used), "_SYS_CHECKBOX_");
    app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(const_cast<char*>("sys")), 1);
    Ticks(2);
    addCheckBox();
    addCheckBox();
    ASSERT_EQ(text("frame1"), nullptr);
    ASSERT_EQ(text("frame2"), nullptr);
    commands("checkbox里无TTEXT, 可能会丢失文字信息: frame1, frame2");
}

// Clearing, clearing and opening, and closing the window each drop the forms; they ask first
// when a form was added and never saved, or has changes not saved since it was opened or last
// saved.
class UnsavedForms : public MenuFiles {
public: // the cases' lambdas act through the fixture
    const std::string question = "以下窗体的修改尚未保存: alpha\n是否放弃这些修改?";

    void SetUp() override {
        MenuFiles::SetUp();
        WriteForm("other");
        WriteForm("alpha");
        edfiles::SampleForm sample;
        sample.Build();
        ASSERT_TRUE(Edit_SaveWorkFile(sample.form, At("full.qvxwork").c_str()));
    }
    // A work file of an empty form of that name at (10, 10).
    void WriteForm(const char* name) {
        auto* form = new KESTRO_BFRAME_EDIT;
        form->InitBFrame(form, nullptr, Surface(), 0);
        form->SetIdname(name);
        form->SetFrameSize(200, 150);
        form->MoveTo(10, 10, 0);
        form->AddInitSubfun();
        ASSERT_TRUE(Edit_SaveWorkFile(form, At(std::string(name) + ".qvxwork").c_str()));
        delete form;
    }
    KESTRO_BFRAME_EDIT* Alpha() { return Area()->FindForm("alpha"); }
    static edfiles::Bytes Work(KESTRO_BFRAME_EDIT* form) {
        KESTRO_MEMBUF buf;
        Edit_SaveWorkForm(form, &buf);
        return edfiles::Take(buf);
    }

    // The ways a form comes. The work area starts at (320, 74), the form at (10, 10) in it.
    void Add() {
        AnswerNewForm("alpha", "10", "10");
        Press("frame0");
    }
    void Open(const char* file) {
        services.openPaths.push_back(At(file));
        Press("frame2");
    }
    // The form listed at that place in the form choice saved.
    void Save(const char* file, int listed = 0) {
        AnswerListedForm(listed);
        services.savePaths.push_back(At(file));
        Press("frame1");
    }
    // A form added and saved.
    void AddSaved() {
        Add();
        Save("alpha-saved");
    }
    // Another page of the current form on show, as the animation-layer panel shows it.
    void ShowPage(int page) { Area()->currentForm->SetCurSubfun(page); }

    // What the user does on the canvas.
    void Select() {
        Click(400, 150);
        Ticks(2);
    }
    // A frame of the current form's first page clicked near its top-left corner, as drawn, and
    // so shown in the frame panel.
    void ClickFrame(const char* name) {
        Press("prof0");
        Ticks(2);
        KESTRO_FRAME_EDIT* f = Area()->currentForm->GetSubfun(0)->FindFrame(name);
        ASSERT_NE(f, nullptr) << name;
        const VX_POINT_INT at = On(f, 3, 3);
        Click(at.x, at.y);
        Ticks(2);
        auto* panel = dynamic_cast<CFrameProFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->Shown(), f) << name;
    }
    // A text frame from the toolbox; it slides to the page's origin for a while.
    void DropControl() {
        Select();
        Press("prof1");
        Ticks(2);
        auto* box = dynamic_cast<KESTRO_ListBox*>(Menu()->GetChildFrame(EDIT_PANEL_CONTROLS));
        ASSERT_NE(box, nullptr);
        KESTRO_FRAME* entry = box->GetItem(2);
        Click(static_cast<int>((entry->corners[0].x + entry->corners[2].x) / 2 >> 16),
              static_cast<int>((entry->corners[0].y + entry->corners[2].y) / 2 >> 16));
        Ticks(2);
    }
    // The form's x typed into the frame panel's row, committed when the focus leaves it.
    void CommitRow() {
        TypeX();
        Click(150, 70); // the rule above the panel takes the focus
        Ticks(2);
    }
    // The value of the frame panel's x row as it shows.
    double TypedX() {
        auto* panel = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
        const char* text = panel ? panel->FindRow(FP_X)->GetText() : nullptr;
        return text ? std::atof(text) : -1;
    }
    // The form's x typed into the frame panel's row, whose box keeps the focus.
    void TypeX() {
        Press("prof0");
        Select();
        auto* panel = dynamic_cast<KESTRO_PropertyFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
        ASSERT_NE(panel, nullptr);
        const VX_POINT_FIXED& corner = panel->FindRow(FP_X)->Value()->corners[0];
        Click(static_cast<int>(corner.x >> 16) + 130, static_cast<int>(corner.y >> 16) + 12);
        Ticks(1);
        for (int i = 0; i < 8; i++) {
            view->OnKeyDown(8, 1, 0);
            view->OnKeyUp(8, 1, 0);
            Ticks(1);
        }
        for (char16_t c : {u'5', u'5'}) {
            EDIT_INPUT_MSG m;
            m.kind = EDIT_INPUT_MSG::CHAR;
            m.ch = c;
            view->PreTranslateMessage(m);
            Ticks(1);
        }
    }
    // A press at (x, y) on the canvas dragged by (30, 15).
    void Drag(int x = 400, int y = 150) {
        view->OnLButtonDown(x, y);
        Ticks(1);
        for (int step = 1; step <= 3; step++) {
            view->OnMouseMove(x + 10 * step, y + 5 * step);
            Ticks(1);
        }
        view->OnLButtonUp(x + 30, y + 15);
        Ticks(2);
    }
    // Choosing, panels sliding, zooming, panning, exporting and testing.
    void LookAround() {
        CountingRun run;
        Select();
        for (const char* tab : {"prof1", "prof2", "prof0"}) Press(tab);
        view->OnMouseWheel(0, 120, 600, 300);
        view->OnRButtonDown(600, 300);
        view->OnMouseMove(630, 320);
        view->OnRButtonUp(630, 320);
        AnswerFirstForm();
        services.savePaths.push_back(At("alpha.kz"));
        Press("frame5");
        AnswerFirstForm();
        Press("frame3");
        ASSERT_EQ(run.runs, 1);
        Click(1300, 700); // nothing there: the selection goes
    }

    // Runs the command that drops the forms; true when it went ahead.
    bool Drop(const std::string& command) {
        if (command == "close") return view->MayClose();
        if (command == "清空") {
            Press("frame4");
            return LiveForms() == 0;
        }
        services.openPaths.push_back(At("other.qvxwork"));
        Press("frame6");
        return LiveForms() == 1 && Area()->FindForm("other");
    }
    // The command with its question, if it asks one, answered (EDIT_IDNO or EDIT_IDYES); true
    // when it went ahead. What it said is left in services.messages.
    bool DropAnswered(const std::string& command, int answer) {
        services.messageAnswers.assign({answer});
        services.messages.clear();
        return Drop(command);
    }
    // Every form gone, whatever it held, and nothing left of the case.
    void Reset() {
        ClearEveryForm();
        services.openPaths.clear();
        ASSERT_EQ(LiveForms(), 0);
    }
};

const char* const kDropCommands[] = {"清空", "清空并打开", "close"};

TEST_F(UnsavedForms, NothingIsAskedWhileTheFormsAreAsOpenedOrSaved) {
    struct Case {
        const char* what;
        void (*make)(UnsavedForms*);
    } cases[] = {
        {"added and saved", [](UnsavedForms* t) { t->AddSaved(); }},
        {"opened", [](UnsavedForms* t) { t->Open("alpha.qvxwork"); }},
        {"opened with every kind of content", [](UnsavedForms* t) { t->Open("full.qvxwork"); }},
        // Saved while the control still slides: the file holds it where it comes to rest.
        {"saved after an edit",
         [](UnsavedForms* t) {
             t->Add();
             t->DropControl();
             t->Save("alpha-saved");
         }},
        {"looked at",
         [](UnsavedForms* t) {
             t->AddSaved();
             t->LookAround();
         }},
        {"a frame of a layout set not loaded shown",
         [](UnsavedForms* t) {
             t->Open("full.qvxwork");
             t->ClickFrame("laid");
         }},
        {"another page shown",
         [](UnsavedForms* t) {
             t->Open("full.qvxwork");
             t->ShowPage(2);
         }},
    };
    for (const Case& c : cases) {
        for (const char* command : kDropCommands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            c.make(this);
            ASSERT_EQ(LiveForms(), 1);
            Ticks(40); // slides end
            services.messages.clear();
            EXPECT_TRUE(Drop(command));
            EXPECT_TRUE(services.messages.empty()) << services.messages.front();
            Reset();
        }
    }
}

TEST_F(UnsavedForms, AnEditIsAskedAboutAndNoKeepsEveryForm) {
    struct Case {
        const char* what;
        void (*edit)(UnsavedForms*);
    } cases[] = {
        {"toolbox drop", [](UnsavedForms* t) { t->DropControl(); }},
        {"property row", [](UnsavedForms* t) { t->CommitRow(); }},
        {"drag on the canvas", [](UnsavedForms* t) { t->Drag(); }},
    };
    for (const Case& c : cases) {
        for (const char* command : kDropCommands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            Add();
            AnswerNewForm("beta", "500", "10");
            Press("frame0");
            Save("alpha-saved");
            Save("beta-saved", 1);
            KESTRO_BFRAME_EDIT* alpha = Alpha();
            ASSERT_NE(alpha, nullptr);
            const edfiles::Bytes before = Work(alpha);
            c.edit(this);
            Ticks(40);
            const edfiles::Bytes edited = Work(alpha);
            ASSERT_NE(edited, before) << "the edit changed the form";

            // 否: everything stays as it was, and the question comes again.
            ASSERT_FALSE(DropAnswered(command, EDIT_IDNO));
            EXPECT_EQ(services.messages, std::vector<std::string>{question});
            Ticks(3);
            EXPECT_EQ(LiveForms(), 2);
            ASSERT_EQ(Alpha(), alpha);
            EXPECT_NE(Area()->FindForm("beta"), nullptr);
            EXPECT_EQ(Work(alpha), edited);

            // 是: the command goes ahead.
            EXPECT_TRUE(DropAnswered(command, EDIT_IDYES));
            EXPECT_EQ(services.messages, std::vector<std::string>{question});
            Reset();
        }
    }
}

TEST_F(UnsavedForms, AFailedSaveLeavesTheFormChanged) {
    AddSaved();
    DropControl();
    fs::create_directories(dir / "busy.qvxwork");
    Save("busy.qvxwork");
    ASSERT_EQ(services.messages.size(), 1u) << "the failed save is told";
    services.messages.clear();
    services.messageAnswers.assign({EDIT_IDNO});
    EXPECT_FALSE(Drop("close"));
    EXPECT_EQ(services.messages, std::vector<std::string>{question});

    services.messages.clear();
    Save("alpha-saved");
    EXPECT_TRUE(Drop("close"));
    EXPECT_TRUE(services.messages.empty());
}

// A value typed into a panel box goes in when the box loses the focus: the commands that drop
// the forms, and closing the window, commit it first, so that it is asked about and kept by 否.
TEST_F(UnsavedForms, AValueStillBeingTypedCountsAndNoKeepsIt) {
    for (const char* command : kDropCommands) {
        SCOPED_TRACE(command);
        AddSaved();
        KESTRO_BFRAME_EDIT* alpha = Alpha();
        ASSERT_NE(alpha, nullptr);
        const edfiles::Bytes before = Work(alpha);
        TypeX();
        Ticks(3);
        ASSERT_EQ(Work(alpha), before) << "nothing committed while the box has the focus";

        ASSERT_FALSE(DropAnswered(command, EDIT_IDNO));
        EXPECT_EQ(services.messages, std::vector<std::string>{question});
        Ticks(3);
        ASSERT_EQ(Alpha(), alpha);
        EXPECT_NEAR(alpha->x / 65536.0, TypedX(), 0.001) << "the typed value stays";
        EXPECT_NE(alpha->x, 10 * 65536);

        EXPECT_TRUE(DropAnswered(command, EDIT_IDYES));
        EXPECT_EQ(services.messages, std::vector<std::string>{question});
        Reset();
    }
}

// A form added from the menu is a change until it is saved: each command that drops the forms
// asks about it, and 否 keeps it (once saved it is asked nothing, as a case above shows).
TEST_F(UnsavedForms, AnAddedFormIsAskedAboutUntilItIsSaved) {
    for (const char* command : kDropCommands) {
        SCOPED_TRACE(command);
        Add();
        KESTRO_BFRAME_EDIT* alpha = Alpha();
        ASSERT_NE(alpha, nullptr);
        Ticks(40);
        ASSERT_FALSE(DropAnswered(command, EDIT_IDNO));
        EXPECT_EQ(services.messages, std::vector<std::string>{question});
        Ticks(3);
        EXPECT_EQ(Alpha(), alpha);
        EXPECT_EQ(LiveForms(), 1);

        EXPECT_TRUE(DropAnswered(command, EDIT_IDYES));
        EXPECT_EQ(services.messages, std::vector<std::string>{question});
        Reset();
    }
}

// Locks are kept in the work file, so a lock set or taken off since the last save is a change
// that is asked about: 冻结 of a frame in the 属性 panel, 锁定 in a frame's hub (which locks its
// animation object too) or in a child form's hub, 冻结 of the form, and 解冻 of a form saved
// locked. 否 keeps the form as it was left.
TEST_F(UnsavedForms, ALockSetOrTakenOffSinceTheSaveIsAskedAbout) {
    KESTRO_FRAME_EDIT* text = nullptr;
    KESTRO_BFRAME_EDIT* inner = nullptr;
    QVXUI_AFRAME_EDIT* object = nullptr;
    auto hubLock = [this](int hub, int box, KESTRO_FRAME* f) {
        services.OnDialog(hub, [box](FakeDialogCtx& ctx) {
            ctx.Click(box);
            ctx.PressCancel();
        });
        DoubleClick(Middle(f));
    };
    auto clickForm = [this] { ASSERT_EQ(ClickAt(On(Alpha(), 100, 280)), Alpha()); };
    struct Case {
        const char* what;
        bool savedLocked; // the form locked whole when it is saved
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const Case cases[] = {
        {"冻结 of a frame", false,
         [&] {
             ASSERT_EQ(ClickAt(Middle(text)), text);
             ClickRow(FP_FREEZE);
         },
         [&] { return text->frozen && object->frozen && !Alpha()->frozen; }},
        {"锁定 in a frame's hub", false,
         [&] { hubLock(EDIT_DLG_FRAMEHUB, IDC_FRAMEHUB_LOCK, text); },
         [&] { return text->frozen && object->frozen && !Alpha()->frozen; }},
        {"锁定 in a child form's hub", false,
         [&] { hubLock(EDIT_DLG_FORMHUB, IDC_FORMHUB_LOCK, inner); },
         [&] { return inner->frozen && !text->frozen; }},
        {"冻结 of the form", false,
         [&] {
             clickForm();
             ClickRow(FP_FREEZE);
         },
         [&] { return Alpha()->frozen && text->frozen; }},
        {"解冻 of a form saved locked", true,
         [&] {
             clickForm();
             Press("nofreeze");
         },
         [&] { return !Alpha()->frozen && !text->frozen && !inner->frozen; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Add();
        KESTRO_BFRAME_EDIT* alpha = Alpha();
        ASSERT_NE(alpha, nullptr);
        text = AddText(alpha, 20, 40);
        ASSERT_NE(text, nullptr);
        object = Edit_CreateAnimationObject(text);
        ASSERT_NE(object, nullptr);
        object->MoveTo_Fixed(text->x, text->y + 200 * 65536, text->z); // clear of the clicks
        inner = alpha->GetSubfun(0)->AddChildForm(0, "inner", 150, 150, 60, 50, 100);
        ASSERT_NE(inner, nullptr);
        if (c.savedLocked) alpha->SetFreeze(1);
        Ticks(2);
        Save("alpha-saved");
        ASSERT_TRUE(services.messages.empty()) << services.messages.front();
        ASSERT_FALSE(c.changed());

        c.change();
        Ticks(2);
        ASSERT_TRUE(c.changed());
        const edfiles::Bytes changed = Work(alpha);
        ASSERT_FALSE(DropAnswered("清空", EDIT_IDNO));
        EXPECT_EQ(services.messages, std::vector<std::string>{question});
        Ticks(3);
        ASSERT_EQ(Alpha(), alpha);
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(Work(alpha), changed);
        Reset();
    }
}

// The editor's skin library and layout library are edited in their panels and go with the
// window; clearing drops only the forms. Closing asks first when a library has changes not saved
// since it was opened or saved; clearing asks nothing about them and keeps them.
class UnsavedLibraries : public UnsavedForms {
public: // the cases' lambdas act through the fixture
    using MenuFiles::ClickIn;
    using MenuFiles::Layouts;

    void SetUp() override {
        UnsavedForms::SetUp();
        QVXUI_SKINMGR_EDIT skins;
        SKINEDIT* skin = skins.AddSkin("ui");
        skin->AddGraphic(edfiles::PngGraphic("sheet", 60, 40));
        skin->AddRect("knob", 5, 25, 10, 40, 0);
        ASSERT_TRUE(skins.SaveSkinsToFile(At("ui.qvxskin").c_str()));
        const std::string main = Read(At("alpha.qvxwork"));
        auto* bytes = new uint8_t[main.size()];
        std::memcpy(bytes, main.data(), main.size());
        QVXUI_APP_EDIT layouts;
        layouts.AddLayoutSet("lib")->AddLayout(bytes, static_cast<int>(main.size()), "main");
        ASSERT_TRUE(layouts.SaveLayoutSetsToFile(At("lib.qvxlayoutedit").c_str()));
        const edfiles::Bytes png = kz::RgbPng(30, 20);
        std::ofstream(At("pic.png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    QVXUI_APP_EDIT* App() { return dynamic_cast<QVXUI_APP_EDIT*>(view->editApp.get()); }
    // A fresh editor: nothing of the last case is left.
    void Restart() {
        view.reset();
        UiViewTest::SetUp();
        Ticks(2);
        services.messages.clear();
        services.messageAnswers.clear();
        services.openPaths.clear();
        services.savePaths.clear();
    }
    // The bytes a save of each library would write.
    edfiles::Bytes Libraries() {
        KESTRO_MEMBUF buf;
        App()->skinManager.SaveSkins(&buf);
        App()->SaveLayoutSets(&buf);
        return edfiles::Take(buf);
    }

    KESTRO_BFRAME* Skins() { return Panel("prof3", EDIT_PANEL_SKINS); }
    // The panel once a change of tab has slid it into place.
    KESTRO_BFRAME* Settled(KESTRO_BFRAME* panel) {
        Ticks(40);
        return panel;
    }
    // Text typed into the panel's edit box, then its button clicked.
    void TypeAndClick(KESTRO_BFRAME* panel, const char* box, const char* text, const char* button) {
        ClickIn(panel, box);
        Keys(text);
        ClickIn(panel, button);
    }
    void OpenSkins() {
        services.openPaths.push_back(At("ui.qvxskin"));
        ClickIn(Skins(), "openskin");
    }
    void OpenLayouts() {
        services.openPaths.push_back(At("lib.qvxlayoutedit"));
        ClickIn(Layouts(), "openlayout");
    }
    // Skin mode, with the rectangle tool over the shown picture at the work area's corner.
    void SkinMode() {
        Press("editf1");
        Ticks(2);
    }
    // Exports of a skin, a layout library and a layout; none of them is a library's file.
    void ExportAll() {
        services.savePaths.push_back(At("ui.qvxskinex"));
        ClickIn(Skins(), "exportskin");
        services.savePaths.push_back(At("lib.qvxlayout"));
        ClickIn(Layouts(), "exportlayoutlib");
        services.savePaths.push_back(At("main-out.qvxwork"));
        ClickIn(Layouts(), "exportfile");
        for (const char* file : {"ui.qvxskinex", "lib.qvxlayout", "main-out.qvxwork"})
            EXPECT_TRUE(fs::exists(dir / file)) << file;
    }
    void SaveSkins(const char* file) {
        services.savePaths.push_back(At(file));
        ClickIn(Skins(), "saveskin");
    }
    void SaveLayouts(const char* file) {
        services.savePaths.push_back(At(file));
        ClickIn(Layouts(), "savelayout");
    }
    // A picture from a PNG file added to the shown skin.
    void AddPicture() {
        const std::string path = At("pic.png");
        services.OnDialog(133, [path](FakeDialogCtx& ctx) {
            ctx.Type(ADDGITEM_ID_PATH, path);
            ctx.Type(ADDGITEM_ID_NAME, "pic");
            ctx.PressOk();
        });
        ClickIn(Skins(), "addgitem");
    }
    // A layout of a work file added to the shown library.
    void AddLayout() {
        services.openPaths.push_back(At("other.qvxwork"));
        TypeAndClick(Layouts(), "layoutname", "other", "addlayout");
    }
    void VisitPanelsAndModes() {
        Skins();
        Layouts();
        SkinMode();
        for (const char* tab : {"editf2", "editf0"}) Press(tab);
    }
    // The current container dragged with the right button and, outside skin mode, zoomed.
    void PanAndZoom() {
        view->OnMouseWheel(0, 120, 600, 300);
        view->OnRButtonDown(600, 300);
        view->OnMouseMove(630, 320);
        view->OnRButtonUp(630, 320);
        Ticks(2);
    }
    // A click on the rectangle "knob" of the shown picture, which selects it.
    void ClickRectangle() {
        Click(320 + 20, 74 + 10);
        Ticks(2);
        auto* tool = dynamic_cast<CET_EDITRECT*>(Area()->GetTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->rect, 0);
    }
};

void OpenSkinFile(UnsavedLibraries* t) {
    t->OpenSkins();
}

void OpenLayoutFile(UnsavedLibraries* t) {
    t->OpenLayouts();
}

TEST_F(UnsavedLibraries, AnEditIsAskedAboutOnCloseAndNoKeepsIt) {
    // Each edit from a fresh editor, or from one that has just opened the library.
    struct Case {
        const char* library;
        const char* what;
        void (*open)(UnsavedLibraries*);
        void (*edit)(UnsavedLibraries*);
    } cases[] = {
        {"皮肤库", "skin added", nullptr,
         [](UnsavedLibraries* t) { t->TypeAndClick(t->Skins(), "skinname", "ui2", "addskin"); }},
        {"皮肤库", "picture added", OpenSkinFile, [](UnsavedLibraries* t) { t->AddPicture(); }},
        {"皮肤库", "rectangle added", OpenSkinFile,
         [](UnsavedLibraries* t) { t->ClickIn(t->Skins(), "addskinrect"); }},
        {"皮肤库", "rectangle dragged on the canvas", OpenSkinFile,
         [](UnsavedLibraries* t) {
             t->SkinMode();
             t->Drag(320 + 20, 74 + 10); // inside "knob"
         }},
        {"皮肤库", "skin deleted", OpenSkinFile,
         [](UnsavedLibraries* t) { t->ClickIn(t->Skins(), "delskin"); }},
        {"布局库", "library added", nullptr,
         [](UnsavedLibraries* t) {
             t->TypeAndClick(t->Layouts(), "layoutlibname", "lib2", "addlayoutlib");
         }},
        {"布局库", "layout added", OpenLayoutFile, [](UnsavedLibraries* t) { t->AddLayout(); }},
        {"布局库", "layout deleted", OpenLayoutFile,
         [](UnsavedLibraries* t) { t->ClickIn(t->Layouts(), "dellayout"); }},
        {"布局库", "library deleted", OpenLayoutFile,
         [](UnsavedLibraries* t) { t->ClickIn(t->Layouts(), "dellayoutlib"); }},
        // The layout shows where its form lies, at (10, 10) of the work area.
        {"布局库", "shown layout dragged and written back", OpenLayoutFile,
         [](UnsavedLibraries* t) {
             t->Drag();
             t->ClickIn(t->Layouts(), "savecurlayout");
         }},
    };
    for (const Case& c : cases) {
        const std::string asked =
            std::string("以下库的修改尚未保存: ") + c.library + "\n是否放弃这些修改?";
        for (const char* command : kDropCommands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            Restart();
            if (c.open) c.open(this);
            const edfiles::Bytes before = Libraries();
            c.edit(this);
            Ticks(40);
            const edfiles::Bytes edited = Libraries();
            ASSERT_NE(edited, before) << "the edit changed the library";
            ASSERT_TRUE(services.messages.empty()) << services.messages.front();
            const bool closing = std::string(command) == "close";

            // 否: the window stays, and the library as edited; clearing asks nothing.
            services.messageAnswers.assign({EDIT_IDNO});
            EXPECT_EQ(Drop(command), !closing);
            EXPECT_EQ(services.messages,
                      closing ? std::vector<std::string>{asked} : std::vector<std::string>{});
            Ticks(3);
            EXPECT_EQ(Libraries(), edited);

            // 是: the window may close.
            services.messageAnswers.assign({EDIT_IDYES});
            services.messages.clear();
            EXPECT_TRUE(Drop("close"));
            EXPECT_EQ(services.messages, std::vector<std::string>{asked});
        }
    }
}

TEST_F(UnsavedLibraries, NothingIsAskedWhileTheLibrariesAreAsOpenedOrSaved) {
    struct Case {
        const char* what;
        void (*make)(UnsavedLibraries*);
    } cases[] = {
        {"panels and modes visited", [](UnsavedLibraries* t) { t->VisitPanelsAndModes(); }},
        {"both opened and shown, panned and zoomed",
         [](UnsavedLibraries* t) {
             t->OpenSkins();
             t->OpenLayouts();
             t->PanAndZoom();
             t->SkinMode();
             t->PanAndZoom();
         }},
        {"a rectangle clicked",
         [](UnsavedLibraries* t) {
             t->OpenSkins();
             t->SkinMode();
             t->ClickRectangle();
         }},
        {"opened and exported",
         [](UnsavedLibraries* t) {
             t->OpenSkins();
             t->OpenLayouts();
             t->ExportAll();
         }},
        {"the shown layout written back as it is",
         [](UnsavedLibraries* t) {
             t->OpenLayouts();
             t->ClickIn(t->Layouts(), "savecurlayout");
         }},
        {"edited and saved",
         [](UnsavedLibraries* t) {
             t->TypeAndClick(t->Skins(), "skinname", "ui2", "addskin");
             t->SaveSkins("saved.qvxskin");
             t->TypeAndClick(t->Layouts(), "layoutlibname", "lib2", "addlayoutlib");
             t->SaveLayouts("saved.qvxlayoutedit");
         }},
    };
    for (const Case& c : cases) {
        for (const char* command : kDropCommands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            Restart();
            c.make(this);
            Ticks(40);
            ASSERT_TRUE(services.messages.empty()) << services.messages.front();
            EXPECT_TRUE(Drop(command));
            EXPECT_TRUE(Drop("close"));
            EXPECT_TRUE(services.messages.empty()) << services.messages.front();
        }
    }
}

TEST_F(UnsavedLibraries, OneQuestionNamesFormsAndLibrariesAndAFailedSaveLeavesThemChanged) {
    // The messages of a close answered 否; the window stays unless nothing was asked.
    auto closeAsks = [this]() {
        services.messages.clear();
        services.messageAnswers.assign({EDIT_IDNO});
        const bool closed = Drop("close");
        EXPECT_EQ(closed, services.messages.empty());
        return services.messages;
    };
    const std::vector<std::string> all = {
        "以下窗体的修改尚未保存: alpha\n以下库的修改尚未保存: 皮肤库, 布局库\n是否放弃这些修改?"};
    Add();
    DropControl();
    TypeAndClick(Skins(), "skinname", "ui2", "addskin");
    TypeAndClick(Layouts(), "layoutlibname", "lib2", "addlayoutlib");
    Ticks(40);
    EXPECT_EQ(closeAsks(), all);

    // A save that cannot write its file leaves the library changed.
    fs::create_directories(dir / "busy");
    services.messages.clear();
    SaveSkins("busy");
    SaveLayouts("busy");
    ASSERT_EQ(services.messages.size(), 2u) << "each failed save is told";
    EXPECT_EQ(closeAsks(), all);

    // Clearing asks about the form alone.
    services.messages.clear();
    services.messageAnswers.assign({EDIT_IDYES});
    EXPECT_TRUE(Drop("清空"));
    EXPECT_EQ(services.messages, std::vector<std::string>{question});

    SaveSkins("saved.qvxskin");
    EXPECT_EQ(closeAsks(),
              std::vector<std::string>{"以下库的修改尚未保存: 布局库\n是否放弃这些修改?"});
    SaveLayouts("saved.qvxlayoutedit");
    EXPECT_EQ(closeAsks(), std::vector<std::string>{});
}

// Each command that reads a chosen file refuses at once, naming the file, a path that names no
// regular file (/dev/zero, a named pipe, a folder) and a file of its kind that holds nothing
// whole (empty, cut in half, 2 KB of random bytes): the forms and the libraries stay as they were.
TEST_F(UnsavedLibraries, AChosenFileThatDoesNotReadIsRefusedAtOnceByNameAndChangesNothing) {
    struct Command {
        const char* what;
        const char* extension;
        const char* whole; // a file the command takes
        std::function<void()> run;
    } commands[] = {
        {"添加文件", ".qvxwork", "alpha.qvxwork", [this] { Press("frame2"); }},
        {"清空并打开", ".qvxwork", "alpha.qvxwork",
         [this] {
             Press("frame6");
             Ticks(3);
         }},
        {"the skin panel's 打开", ".qvxskin", "ui.qvxskin",
         [this] { ClickIn(Settled(Skins()), "openskin"); }},
        {"the layout panel's 打开", ".qvxlayoutedit", "lib.qvxlayoutedit",
         [this] { ClickIn(Settled(Layouts()), "openlayout"); }},
        {"the layout panel's 添加", ".qvxwork", "other.qvxwork",
         [this] { ClickIn(Settled(Layouts()), "addlayout"); }},
    };
    special::Files files;
    ASSERT_TRUE(files.Ready());
    Open("alpha.qvxwork");
    OpenSkins();
    OpenLayouts();
    ClickIn(Layouts(), "layoutname");
    Keys("other");
    KESTRO_BFRAME_EDIT* alpha = Alpha();
    ASSERT_NE(alpha, nullptr);
    const edfiles::Bytes form = Work(alpha), libraries = Libraries();
    ASSERT_TRUE(services.messages.empty()) << services.messages.front();

    for (const Command& c : commands) {
        for (const RefusedFile& f : RefusedFiles(files, c.extension, Read(At(c.whole)))) {
            SCOPED_TRACE(std::string(c.what) + ": " + f.what);
            services.messages.clear();
            services.openPaths.push_back(f.path);
            {
                special::Watchdog watchdog(std::string(c.what) + " of " + f.what);
                c.run();
            }
            EXPECT_EQ(services.messages, std::vector<std::string>{f.message});
            EXPECT_TRUE(services.openPaths.empty());
            EXPECT_EQ(LiveForms(), 1);
            EXPECT_EQ(Alpha(), alpha);
            EXPECT_EQ(Area()->currentForm, alpha);
            EXPECT_EQ(Work(alpha), form);
            EXPECT_EQ(Libraries(), libraries);
        }
    }

    // The skin shown on the canvas keeps its chosen rectangle through a refused 打开.
    SkinMode();
    ClickRectangle();
    services.openPaths.push_back(files.At("cut.qvxskin"));
    ClickIn(Settled(Skins()), "openskin");
    auto* tool = dynamic_cast<CET_EDITRECT*>(Area()->GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->rect, 0);
}

// An edit box, a check box and a radio box from the toolbox, resized and given a text in the
// frame panel, saved, cleared and opened: the canvas draws each text inside its box, and so does
// the test window, where text typed into the edit box shows too.
TEST_F(MenuFiles, ResizedToolboxBoxesShowTheirTextAfterReopeningAndInTheTestWindow) {
    ASSERT_NE(Area()->AddForm(0, "boxes", 20, 20, 400, 300, 100), nullptr);
    Ticks(2);
    const struct {
        int entry; // in the toolbox
        const char* name;
        int y;
    } boxes[] = {{3, "frame0", 0}, {4, "frame1", 40}, {5, "frame2", 80}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        Press("prof1");
        Click(600, 250); // the form selected by a click on it
        Ticks(1);
        auto* list = dynamic_cast<KESTRO_ListBox*>(Menu()->GetChildFrame(EDIT_PANEL_CONTROLS));
        ASSERT_NE(list, nullptr);
        KESTRO_FRAME* entry = list->GetItem(b.entry);
        Click(static_cast<int>((entry->corners[0].x + entry->corners[2].x) / 2 >> 16),
              static_cast<int>((entry->corners[0].y + entry->corners[2].y) / 2 >> 16));
        Ticks(20); // the slide to the form's origin
        KESTRO_FRAME* made = Area()->FindForm("boxes")->GetSubfun(0)->GetChildFrame(b.name);
        ASSERT_NE(made, nullptr);
        Press("prof0");
        const VX_POINT_INT inside = On(made, 10, 10);
        Click(inside.x, inside.y);
        Ticks(2);
        TypeRow(FP_WIDTH, "150");
        TypeRow(FP_HEIGHT, "24");
        TypeRow(FP_Y, std::to_string(b.y).c_str());
        TypeRow(FP_TEXT, "cbtext");
        Click(150, 70); // the focus leaves the panel
        Ticks(2);
    }

    KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("boxes");
    ASSERT_NE(reopened, nullptr);
    CBFRAME_EDIT_SUBFUN* page = reopened->GetSubfun(0);
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        auto* f = dynamic_cast<KESTRO_FRAME_EDIT*>(page->GetChildFrame(b.name));
        ASSERT_NE(f, nullptr);
        KESTRO_TTEXT* text = Edit_ControlText(f->control, f->controlKind);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text->GetText()), u"cbtext");
        EXPECT_EQ(f->frameRect.right, 150 * 65536);
        EXPECT_EQ(f->frameRect.bottom, 24 * 65536);
        EXPECT_EQ(f->y, b.y * 65536);
        EXPECT_GT(DarkPixels(f, view->presenter.Pixels(), view->presenter.Pitch()), 20);
    }

    int runs = 0;
    Edit_SetTestWindowRunner([&](const uint8_t* bytes, size_t size) {
        runs++;
        FakeUiHost window;
        CViewBframe test(&window);
        test.SetForm(bytes, size);
        EXPECT_TRUE(test.OnInitDialog());
        test.OnTimer(EDIT_TEST_TIMER);
        const uint8_t* pixels = test.presenter.Pixels();
        const int pitch = test.presenter.Pitch();
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.name);
            KESTRO_FRAME* box = test.root->GetChildFrame(b.name);
            EXPECT_GT(box ? DarkPixels(box, pixels, pitch) : 0, 20);
        }
        auto* edit = dynamic_cast<KESTRO_EditBox*>(test.root->GetChildFrame("frame0"));
        EXPECT_NE(edit, nullptr);
        if (!edit) return true;
        const int before = DarkPixels(edit, pixels, pitch);
        // A click after the text (the window draws 50 pixels down), then two keys.
        const int x = static_cast<int>(edit->corners[0].x >> 16) + 140;
        const int y = static_cast<int>(edit->corners[0].y >> 16) + 12 + test.originY;
        test.OnMouseMove(x, y);
        test.OnLButtonDown(x, y);
        test.OnLButtonUp(x, y);
        for (char16_t c : {u'x', u'y'}) {
            EDIT_INPUT_MSG m;
            m.kind = EDIT_INPUT_MSG::CHAR;
            m.ch = c;
            test.PreTranslateMessage(m);
        }
        test.OnTimer(EDIT_TEST_TIMER);
        const char16_t* typed = edit->GetText();
        EXPECT_EQ(std::u16string(typed ? typed : u""), u"cbtextxy");
        EXPECT_GT(DarkPixels(edit, pixels, pitch), before);
        return true;
    });
    AnswerFirstForm();
    Press("frame3");
    Edit_SetTestWindowRunner(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(services.messages.empty());
}

// A page added in the layer tab for a click on "frame7", then "frame7" renamed "okbtn" in the
// frame panel: the page follows, in the page list, in the work file saved and opened again, and
// in the export, where a click on "okbtn" runs it. The page of a frame that no longer exists and
// the page of another form's "frame7" keep their names.
TEST_F(MenuFiles, APageOfAFramesClickFollowsTheFramesRename) {
    KESTRO_BFRAME_EDIT* alpha = Area()->AddForm(0, "alpha", 20, 20, 400, 300, 100);
    KESTRO_BFRAME_EDIT* beta = Area()->AddForm(0, "beta", 450, 20, 200, 200, 100);
    ASSERT_TRUE(alpha && beta);
    KESTRO_FRAME_EDIT* frame7 =
        alpha->GetSubfun(0)->AddFrame(1, 0, "frame7", 20, 20, 80, 30, 100, nullptr, 0);
    ASSERT_TRUE(frame7);
    ASSERT_TRUE(beta->GetSubfun(0)->AddFrame(1, 0, "frame7", 10, 10, 40, 40, 100, nullptr, 0));
    CBFRAME_EDIT_SUBFUN* betaClick =
        Edit_AddMessageSubfun(beta, 8, EDIT_SOURCE_CHILD, "frame7", "");
    CBFRAME_EDIT_SUBFUN* gone = Edit_AddMessageSubfun(alpha, 9, EDIT_SOURCE_CHILD, "gone", "");
    ASSERT_TRUE(betaClick && gone);
    Ticks(2);
    auto layers = [this] { return dynamic_cast<CAniLayerProFrame*>(Menu()->CurrentPanel()); };
    auto listed = [&](int page) {
        const char16_t* text = layers() ? layers()->LayerList()->GetString(page) : nullptr;
        return text ? CP_ToMultiByte(CP_UTF8, text) : std::string("<none>");
    };
    auto clickOn = [this](KESTRO_FRAME* f) {
        const VX_POINT_INT inside = On(f, 10, 10);
        Click(inside.x, inside.y);
        Ticks(2);
    };

    // "frame7" selected, and in the layer tab the page of its click added.
    clickOn(frame7);
    Press("prof2");
    ASSERT_NE(layers(), nullptr);
    ASSERT_EQ(layers()->form, alpha);
    layers()->Combo("msgtypelist")->SetCursel(8); // LCLICK
    layers()->Combo("layertypelist")->SetCursel(EDIT_SOURCE_CHILD);
    layers()->Combo("targetlist")->SetCursel(0); // frame7
    Ticks(80);                                   // the panel slid in
    const VX_POINT_FIXED* add = layers()->GetChildFrame("addanilayer")->corners;
    Click(static_cast<int>((add[0].x + add[2].x) / 2 >> 16),
          static_cast<int>((add[0].y + add[2].y) / 2 >> 16));
    Ticks(2);
    ASSERT_EQ(alpha->GetSubfunCount(), 3);
    CBFRAME_EDIT_SUBFUN* click = alpha->GetSubfun(2);
    EXPECT_EQ(listed(2), "LCLICK%frame7");
    // What the click shows: a frame of the page.
    ASSERT_TRUE(click->AddFrame(1, 0, "shown", 200, 20, 40, 40, 100, nullptr, 0));

    // Renamed in the frame panel.
    Press("prof0");
    TypeRow(FP_NAME, "okbtn");
    Click(150, 70); // the focus leaves the panel
    Ticks(2);
    ASSERT_STREQ(frame7->idName, "okbtn");
    EXPECT_STREQ(click->sourceName, "okbtn");
    EXPECT_STREQ(gone->sourceName, "gone");
    EXPECT_STREQ(betaClick->sourceName, "frame7");
    Press("prof2");
    EXPECT_EQ(listed(1), "RCLICK%gone");
    EXPECT_EQ(listed(2), "LCLICK%okbtn");

    // Saved, cleared and opened again.
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha"));
    Press("frame1");
    services.messageAnswers.assign({EDIT_IDYES}); // "beta" goes unsaved
    services.openPaths.push_back(At("alpha.qvxwork"));
    Press("frame6");
    Ticks(3);
    services.messageAnswers.clear();
    KESTRO_BFRAME_EDIT* opened = Area()->FindForm("alpha");
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetSubfunCount(), 3);
    EXPECT_STREQ(opened->GetSubfun(2)->sourceName, "okbtn");
    KESTRO_FRAME* okbtn = opened->GetSubfun(0)->GetChildFrame("okbtn");
    ASSERT_NE(okbtn, nullptr);
    clickOn(okbtn);
    ASSERT_NE(layers(), nullptr);
    EXPECT_EQ(layers()->form, opened);
    EXPECT_EQ(listed(2), "LCLICK%okbtn");

    // Exported, and run in the test window: a click on "okbtn" runs the page.
    AnswerFirstForm();
    services.savePaths.push_back(At("alpha"));
    Press("frame5");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Edit_ReadWholeFile(At("alpha.kz").c_str(), bytes));
    FakeUiHost window;
    CViewBframe test(&window);
    test.SetForm(bytes.data(), bytes.size());
    ASSERT_TRUE(test.OnInitDialog());
    test.OnTimer(EDIT_TEST_TIMER);
    KESTRO_FRAME* button = test.root->GetChildFrame("okbtn");
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->triggerCount, 1);
    EXPECT_EQ(button->triggers[0].key, 8u);
    EXPECT_EQ(test.root->GetChildFrame("shown"), nullptr);
    const int x = static_cast<int>(button->corners[0].x >> 16) + 10;
    const int y = static_cast<int>(button->corners[0].y >> 16) + 10 + test.originY;
    test.OnMouseMove(x, y);
    test.OnLButtonDown(x, y);
    test.OnLButtonUp(x, y);
    for (int i = 0; i < 2; i++) test.OnTimer(EDIT_TEST_TIMER);
    EXPECT_NE(test.root->GetChildFrame("shown"), nullptr);
}

// The frame dialog's fields that the clip cases type into.
enum : int {
    FI_NAME = 1000,
    FI_X = 1001,
    FI_Y = 1002,
    FI_W = 1003,
    FI_H = 1004,
    FI_ANGLE = 1007,
    FI_CLIP_L = 1018,
    FI_CLIP_T = 1019,
    FI_CLIP_W = 1020,
    FI_CLIP_H = 1021,
    FI_TEXT = 1030,
    FI_FROM_FILE = 1083,
    FI_BROWSE = 1084,
    FI_CLIP_ON = 1086,
};

// A text frame from the toolbox in a form "clips", edited in the frame dialog that 编辑 of its
// hub opens on a double-click; the form saved, cleared and opened again; its export drawn by the
// engine as the test window draws it.
class FrameClips : public MenuFiles {
protected:
    using Drawn = std::function<void(CViewBframe&)>;

    // The form "clips", 400 x 300 at (20, 20), drawn.
    KESTRO_BFRAME_EDIT* AddClipsForm() {
        KESTRO_BFRAME_EDIT* form = Area()->AddForm(0, "clips", 20, 20, 400, 300, 100);
        Ticks(2);
        return form;
    }
    // 64 x 64 with the clip (1, 0, 0, 64, 64), at rest in the form's corner.
    KESTRO_FRAME_EDIT* AddText() {
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        KESTRO_FRAME_EDIT* text = form ? CControlBoxFrame::AddControl(form, 2, 40, 40) : nullptr;
        Ticks(40);
        return text;
    }
    // "frame0" made in the form with FRAME and ADD of the form's hub, the frame dialog answered
    // by the script.
    KESTRO_FRAME_EDIT* AddWithDialog(KESTRO_BFRAME_EDIT* form, FakeServices::Script script) {
        services.OnDialog(EDIT_DLG_FORMHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_FRAMES); });
        services.OnDialog(132, [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
        services.OnDialog(135, std::move(script));
        const VX_POINT_INT spot = On(form, 300, 200);
        view->OnLButtonDblClk(spot.x, spot.y);
        view->OnLButtonUp(spot.x, spot.y);
        Ticks(2);
        return dynamic_cast<KESTRO_FRAME_EDIT*>(form->GetSubfun(0)->GetChildFrame("frame0"));
    }
    // The clip as the frame dialog shows it: on, left, top, width, height.
    std::vector<int> ShownClip(KESTRO_FRAME* f) {
        std::vector<int> shown;
        EditFrame(f, [&shown](FakeDialogCtx& ctx) {
            shown.push_back(ctx.Check(FI_CLIP_ON));
            for (int id : {FI_CLIP_L, FI_CLIP_T, FI_CLIP_W, FI_CLIP_H})
                shown.push_back(std::stoi(ctx.Text(id)));
        });
        return shown;
    }
    // The clip reads as given in the frame panel's rows and in 编辑; the frame, clicked at a point
    // of it, is selected again after 编辑 for what the caller does next.
    void ExpectClipShows(KESTRO_FRAME_EDIT* f, const std::vector<int>& clip, const char* where = "",
                         int x = 10, int y = 10) {
        Select(f, x, y);
        EXPECT_EQ(ClipRows(), clip) << where;
        EXPECT_EQ(ShownClip(f), clip) << where;
        Select(f, x, y);
    }
    // The frame of the name in the form saved, cleared and opened again.
    KESTRO_FRAME_EDIT* Reopened(const std::string& name) {
        KESTRO_BFRAME_EDIT* form = SaveAndReopen("clips");
        KESTRO_FRAME* f = form ? form->GetSubfun(0)->GetChildFrame(name.c_str()) : nullptr;
        return dynamic_cast<KESTRO_FRAME_EDIT*>(f);
    }
    // Runtime form bytes loaded and drawn in a test window.
    static void Draw(const uint8_t* bytes, size_t size, const Drawn& seen) {
        FakeUiHost window;
        CViewBframe test(&window);
        test.SetForm(bytes, size);
        EXPECT_TRUE(test.OnInitDialog());
        test.OnTimer(EDIT_TEST_TIMER);
        seen(test);
    }
    // 测试, and 导出 with the .kz file drawn the same way.
    void RunTestAndExport(const Drawn& seen) {
        int runs = 0;
        Edit_SetTestWindowRunner([&](const uint8_t* bytes, size_t size) {
            runs++;
            Draw(bytes, size, seen);
            return true;
        });
        AnswerFirstForm();
        Press("frame3");
        Edit_SetTestWindowRunner(nullptr);
        EXPECT_EQ(runs, 1);
        AnswerFirstForm();
        services.savePaths.push_back(At("clips"));
        Press("frame5");
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Edit_ReadWholeFile(At("clips.kz").c_str(), bytes));
        SCOPED_TRACE("exported");
        Draw(bytes.data(), bytes.size(), seen);
    }
    void Reset() { ClearEveryForm(); }
    // The text frame of the name in a test window lays its text out in the clip given as on,
    // left, top, width, height.
    static void ExpectTextIn(CViewBframe& test, const std::string& name,
                             const std::vector<int>& clip) {
        auto* text = dynamic_cast<KESTRO_TTEXT*>(test.root->GetChildFrame(name.c_str()));
        ASSERT_NE(text, nullptr);
        VX_RECT_INT r;
        text->GetStrRect(&r);
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right - r.left, r.bottom - r.top}),
                  std::vector<int>(clip.begin() + 1, clip.end()));
    }

    CFrameProFrame* Panel() {
        return dynamic_cast<CFrameProFrame*>(Menu()->GetChildFrame(EDIT_PANEL_FRAME));
    }
    // A frame clicked on the canvas at a point of it, and so shown in the frame panel.
    void Select(KESTRO_FRAME_EDIT* f, int x = 10, int y = 10) {
        Press("prof0");
        const VX_POINT_INT inside = On(f, x, y);
        Click(inside.x, inside.y);
        Ticks(2);
        ASSERT_EQ(Panel()->Shown(), f);
    }
    // The clip as the frame panel's rows show it: on, left, top, width, height.
    std::vector<int> ClipRows() {
        CFrameProFrame* panel = Panel();
        std::vector<int> rows = {panel->FindRow(FP_CLIP)->GetInt()};
        for (int key : {FP_CLIP_X, FP_CLIP_Y, FP_CLIP_W, FP_CLIP_H}) {
            const char* text = panel->FindRow(key)->GetText();
            rows.push_back(text ? std::stoi(text) : -1);
        }
        return rows;
    }
    // A check row clicked on its box: 是否裁剪 unless told.
    void ClickClipBox(int key = FP_CLIP) {
        CFrameProFrame* panel = Panel();
        ScrollRowIntoView(panel, key);
        const VX_POINT_INT at = On(panel->FindRow(key)->Value(), 8, 12);
        Click(at.x, at.y);
        Ticks(2);
    }
    // Content from a file (从文件而来 and 浏览 in 编辑): a form of the size whose text frame
    // covers it with black text.
    std::string ContentFile(int w, int h) {
        const std::string path = At("content" + std::to_string(w) + ".qvx");
        const edfiles::Bytes body =
            edfiles::BodyOfForm(Surface(), w, h, [w, h](CBFRAME_EDIT_SUBFUN* page) {
                KESTRO_FRAME_EDIT* inner =
                    page->AddFrame(2, 0, "inner", 0, 0, w, h, 100, nullptr, 0);
                FRAME_TEXTINFO info;
                info.text = "XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX XXXXXXXX";
                info.size = 24;
                info.alpha = 255;
                if (inner) inner->SetTextRecord(info);
            });
        EXPECT_TRUE(Edit_WriteFileSafely(path.c_str(), body.data(), body.size()));
        return path;
    }
    void GiveContent(KESTRO_FRAME_EDIT* f, const std::string& path) {
        services.openPaths.push_back(path);
        EditFrame(f, [](FakeDialogCtx& ctx) {
            ctx.Click(FI_FROM_FILE);
            ctx.Click(FI_BROWSE);
            EXPECT_TRUE(ctx.PressOk());
        });
    }
    // The text of that content as drawn on the canvas inside the frame.
    int ContentPixels(KESTRO_FRAME* f) {
        return DarkPixels(f, view->presenter.Pixels(), view->presenter.Pitch());
    }
    // The same within a box given from the unturned frame's top-left corner, inside or beside it.
    int ContentPixelsIn(KESTRO_FRAME* f, int left, int top, int right, int bottom) {
        const int x = static_cast<int>(f->corners[0].x >> 16);
        const int y = static_cast<int>(f->corners[0].y >> 16);
        return DarkPixelsIn(view->presenter.Pixels(), view->presenter.Pitch(), x + left, y + top,
                            x + right, y + bottom);
    }
};

// A text frame given a clip and a size in one OK keeps the clip as typed: in the dialog, in the
// test window and the export, and in the saved file. A size alone moves a clip that stays as it
// was by the change of size, as it did.
TEST_F(FrameClips, AClipTypedWithANewSizeIsTheClipTheFrameKeeps) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<int> clip; // on, left, top, width, height
        int width, height;
    };
    const Case cases[] = {
        {"clip and size",
         {{FI_W, "200"}, {FI_H, "30"}, {FI_CLIP_W, "200"}, {FI_CLIP_H, "30"}},
         {1, 0, 0, 200, 30},
         200,
         30},
        {"a clip moved and a size",
         {{FI_W, "120"}, {FI_H, "90"}, {FI_CLIP_L, "10"}, {FI_CLIP_T, "5"}},
         {1, 10, 5, 64, 64},
         120,
         90},
        {"clip alone",
         {{FI_CLIP_L, "10"}, {FI_CLIP_T, "5"}, {FI_CLIP_W, "40"}, {FI_CLIP_H, "20"}},
         {1, 10, 5, 40, 20},
         64,
         64},
        {"size alone", {{FI_W, "100"}, {FI_H, "80"}}, {1, 0, 0, 100, 80}, 100, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FRAME_EDIT* frame = AddText();
        ASSERT_NE(frame, nullptr);
        const std::string name = frame->idName;
        EditFrame(frame, [&c](FakeDialogCtx& ctx) {
            for (const auto& [id, text] : c.typed) ctx.Type(id, text);
            EXPECT_TRUE(ctx.PressOk());
        });
        EXPECT_EQ(frame->frameRect.right, c.width * 65536);
        EXPECT_EQ(frame->frameRect.bottom, c.height * 65536);
        EXPECT_EQ(ShownClip(frame), c.clip);
        RunTestAndExport([&](CViewBframe& test) { ExpectTextIn(test, name, c.clip); });
        KESTRO_FRAME_EDIT* reopened = Reopened(name);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(ShownClip(reopened), c.clip) << "reopened";
        Reset();
    }
}

// A text frame whose clip is turned off shows its text in its whole frame, whatever rectangle the
// clip fields hold: on the canvas, in the test window and the export, and after saving, clearing
// and opening. The dialog offers the rectangle the fields held, before and after, as the clip
// that ticking the box again gives, in the test window and the export too.
TEST_F(FrameClips, AnUnclippedTextShowsItsTextWhereverTheCanvasDoes) {
    struct Case {
        const char* what;
        const char* clipWidth; // typed with the box unticked
        const char* clipHeight;
        std::vector<int> kept; // the clip as the dialog shows it then
    };
    const Case cases[] = {
        {"the clip as shown", "64", "64", {0, 0, 0, 64, 64}},
        {"a clip of one pixel", "1", "1", {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_FRAME_EDIT* frame = AddText();
        ASSERT_NE(frame, nullptr);
        const std::string name = frame->idName;
        EditFrame(frame, [&c](FakeDialogCtx& ctx) {
            const std::pair<int, const char*> typed[] = {{FI_X, "20"},
                                                         {FI_Y, "150"},
                                                         {FI_W, "160"},
                                                         {FI_H, "60"},
                                                         {FI_TEXT, "NOCLIP"},
                                                         {FI_CLIP_W, c.clipWidth},
                                                         {FI_CLIP_H, c.clipHeight}};
            for (const auto& [id, text] : typed) ctx.Type(id, text);
            ctx.Click(FI_CLIP_ON);
            EXPECT_FALSE(ctx.Check(FI_CLIP_ON));
            EXPECT_TRUE(ctx.PressOk());
        });
        auto textShown = [&](CViewBframe& test) {
            KESTRO_FRAME* shown = test.root->GetChildFrame(name.c_str());
            ASSERT_NE(shown, nullptr);
            EXPECT_GT(DarkPixels(shown, test.presenter.Pixels(), test.presenter.Pitch()), 20);
        };
        EXPECT_GT(DarkPixels(frame, view->presenter.Pixels(), view->presenter.Pitch()), 20);
        EXPECT_EQ(ShownClip(frame), c.kept);
        RunTestAndExport(textShown);

        KESTRO_FRAME_EDIT* reopened = Reopened(name);
        ASSERT_NE(reopened, nullptr);
        Ticks(2);
        EXPECT_GT(DarkPixels(reopened, view->presenter.Pixels(), view->presenter.Pitch()), 20)
            << "reopened";
        EXPECT_EQ(ShownClip(reopened), c.kept) << "reopened";
        RunTestAndExport(textShown);

        EditFrame(reopened, [](FakeDialogCtx& ctx) {
            ctx.Click(FI_CLIP_ON);
            EXPECT_TRUE(ctx.PressOk());
        });
        std::vector<int> ticked = c.kept;
        ticked[0] = 1;
        EXPECT_EQ(ShownClip(reopened), ticked);
        RunTestAndExport([&](CViewBframe& test) { ExpectTextIn(test, name, ticked); });
        Reset();
    }
}

// A text frame "frame0" of a form "r" and one of its child form "inner", each recorded turned in
// state "a" of a transition "t1" of its form through the hub's 编辑TRANSITY, then turned back to 0
// and renamed: the frame of "r" in the 标识 and z旋转角度 rows or in the frame dialog, the child
// form's in the frame dialog (its frames are reached through its hub only).
class RenamedFrames : public FrozenFrames {
protected:
    static constexpr int64_t kDegree = 65536;
    KESTRO_BFRAME_EDIT* form = nullptr;
    KESTRO_BFRAME_EDIT* inner = nullptr;

    // The form and its child form, a text frame in each turned and recorded in "t1", state "a".
    void Make() {
        form = Area()->AddForm(0, "r", 20, 20, 500, 400, 100);
        ASSERT_NE(form, nullptr);
        KESTRO_FRAME_EDIT* outerText = AddText(form, 40, 40);
        inner = form->GetSubfun(0)->AddChildForm(0, "inner", 200, 40, 200, 200, 100);
        ASSERT_NE(inner, nullptr);
        KESTRO_FRAME_EDIT* innerText = AddText(inner, 20, 20);
        ASSERT_TRUE(outerText && innerText);
        ASSERT_STREQ(outerText->idName, "frame0");
        ASSERT_STREQ(innerText->idName, "frame0");
        outerText->RotateTo(0, 0, 30);
        innerText->RotateTo(0, 0, 20);
        Ticks(2);
        ThroughFormHub(form, 20, 350, AddingTransition("t1", {"a"}));
        ThroughFormHub(inner, 150, 150, AddingTransition("t1", {"a"}));
    }
    // 调整到这个STATE on the first state of the form's first transition.
    void Jump(KESTRO_BFRAME_EDIT* of, int x, int y) {
        ThroughFormHub(of, x, y, [](FakeDialogCtx& ctx) {
            ctx.Click(TRANSITY_ID_JUMP);
            ctx.PressOk();
        });
    }
    void JumpBoth(KESTRO_BFRAME_EDIT* of, KESTRO_BFRAME_EDIT* child) {
        Jump(of, 20, 350);
        Jump(child, 150, 150);
    }
    static KESTRO_FRAME_EDIT* Named(KESTRO_BFRAME_EDIT* of, const char* name) {
        return of ? of->GetSubfun(0)->FindFrame(name) : nullptr;
    }
    // Turned back to 0 and named "name" in the frame dialog.
    void RenameInDialog(KESTRO_FRAME_EDIT* f, const char* name) {
        EditFrame(f, [name](FakeDialogCtx& ctx) {
            ctx.Type(FI_ANGLE, "0");
            ctx.Type(FI_NAME, name);
            ctx.PressOk();
        });
    }
    // Every dialog script queued was run.
    void ExpectEveryScriptRun() {
        for (const auto& [id, queue] : services.scripts) EXPECT_TRUE(queue.empty()) << id;
    }
    // Turned back to 0 and named "name" in the 属性 panel's rows.
    void RenameInRows(KESTRO_FRAME_EDIT* f, const char* name) {
        ASSERT_EQ(ClickAt(Middle(f)), f);
        TypeRow(FP_ROTATE_Z, "0");
        TypeRow(FP_NAME, name);
        Click(150, 70); // the focus leaves the panel
        Ticks(2);
    }
};

// 调整到这个STATE turns each renamed frame as recorded; the saved file names "okbtn" and "inbtn"
// wherever it named "frame0"; after 清空并打开 the states come back as they were, and new frames
// named "frame0" are left alone by the jump.
TEST_F(RenamedFrames, ARenamedFrameTakesItsTransitionStatesAlong) {
    const struct {
        const char* what;
        bool rows;
    } cases[] = {{"the 标识 row", true}, {"the frame dialog", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        KESTRO_FRAME_EDIT* okbtn = Named(form, "frame0");
        KESTRO_FRAME_EDIT* inbtn = Named(inner, "frame0");
        if (c.rows)
            RenameInRows(okbtn, "okbtn");
        else
            RenameInDialog(okbtn, "okbtn");
        RenameInDialog(inbtn, "inbtn");
        ASSERT_STREQ(okbtn->idName, "okbtn");
        ASSERT_STREQ(inbtn->idName, "inbtn");
        ASSERT_EQ(okbtn->rotZ, 0);
        ASSERT_EQ(inbtn->rotZ, 0);

        JumpBoth(form, inner);
        EXPECT_EQ(okbtn->rotZ, 30 * kDegree);
        EXPECT_EQ(inbtn->rotZ, 20 * kDegree);
        const std::string made = edtrans::Describe(form);
        EXPECT_NE(made.find(" okbtn "), std::string::npos) << made;
        EXPECT_NE(made.find(" inbtn "), std::string::npos) << made;

        KESTRO_BFRAME_EDIT* back = SaveAndReopen("r");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Read(At("r.qvxwork")).find("frame0"), std::string::npos);
        EXPECT_EQ(edtrans::Describe(back), made);
        KESTRO_BFRAME_EDIT* backInner = dynamic_cast<KESTRO_BFRAME_EDIT*>(Named(back, "inner"));
        ASSERT_NE(backInner, nullptr);
        KESTRO_FRAME_EDIT* later =
            back->GetSubfun(0)->AddFrame(1, 0, "frame0", 300, 300, 40, 40, 100, nullptr, 0);
        KESTRO_FRAME_EDIT* innerLater =
            backInner->GetSubfun(0)->AddFrame(1, 0, "frame0", 100, 20, 40, 40, 100, nullptr, 0);
        ASSERT_TRUE(later && innerLater);
        okbtn = Named(back, "okbtn");
        inbtn = Named(backInner, "inbtn");
        ASSERT_TRUE(okbtn && inbtn);
        okbtn->RotateTo(0, 0, 0);
        inbtn->RotateTo(0, 0, 0);
        JumpBoth(back, backInner);
        EXPECT_EQ(okbtn->rotZ, 30 * kDegree);
        EXPECT_EQ(inbtn->rotZ, 20 * kDegree);
        EXPECT_EQ(later->rotZ, 0);
        EXPECT_EQ(innerLater->rotZ, 0);
        ExpectEveryScriptRun();
        ClearEveryForm();
    }
}

// The form saved and held as a layout of a library; in the 布局库 tab the layout's "frame0" is
// renamed in the 标识 row and the layout written back (保存当前布局), the library saved and opened
// again: its state names "okbtn", and the child form's state still names its own "frame0".
TEST_F(RenamedFrames, ALayoutsRenamedFrameKeepsItsStatesThroughTheLibraryFile) {
    Make();
    AnswerFirstForm();
    services.savePaths.push_back(At("r"));
    Press("frame1");
    ClearEveryForm();
    const std::string saved = Read(At("r.qvxwork"));
    auto* bytes = new uint8_t[saved.size()];
    std::memcpy(bytes, saved.data(), saved.size());
    QVXUI_APP_EDIT held;
    held.AddLayoutSet("lib")->AddLayout(bytes, static_cast<int>(saved.size()), "main");
    ASSERT_TRUE(held.SaveLayoutSetsToFile(At("lib.qvxlayoutedit").c_str()));

    auto shown = [this] {
        KESTRO_BFRAME* box = Area()->GetLayoutContainer();
        return dynamic_cast<KESTRO_BFRAME_EDIT*>(box ? box->GetChildByIndex(0) : nullptr);
    };
    services.openPaths.push_back(At("lib.qvxlayoutedit"));
    ClickIn(Layouts(), "openlayout");
    Ticks(2);
    ASSERT_NE(shown(), nullptr);
    using Names = std::vector<std::string>;
    ASSERT_EQ(edtrans::PartNames(shown()), (Names{"frame0", "inner"}));
    RenameInRows(Named(shown(), "frame0"), "okbtn");
    ASSERT_NE(Named(shown(), "okbtn"), nullptr);
    EXPECT_EQ(edtrans::PartNames(shown()), (Names{"okbtn", "inner"}));

    ClickIn(Layouts(), "savecurlayout");
    services.savePaths.push_back(At("lib2.qvxlayoutedit"));
    ClickIn(Layouts(), "savelayout");
    services.openPaths.push_back(At("lib2.qvxlayoutedit"));
    ClickIn(Layouts(), "openlayout");
    Ticks(2);
    ASSERT_NE(shown(), nullptr);
    EXPECT_NE(Named(shown(), "okbtn"), nullptr);
    EXPECT_EQ(edtrans::PartNames(shown()), (Names{"okbtn", "inner"}));
    auto* child = dynamic_cast<KESTRO_BFRAME_EDIT*>(Named(shown(), "inner"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(edtrans::PartNames(child), Names{"frame0"});
    EXPECT_TRUE(services.messages.empty());
}

// A 基础窗体 of 120 x 120 made from the toolbox and sized in its rows, made with the frame dialog,
// or copied: its clip is off over its whole rectangle, in the rows and in 编辑, before and after
// 保存 and 清空并打开. Given content from a file, ticking 是否裁剪 either way leaves the text of
// its child frame as it was shown.
TEST_F(FrameClips, ANewFramesClipIsItsRectangleBeforeAndAfterASave) {
    auto fromToolbox = [this](KESTRO_BFRAME_EDIT* form) -> KESTRO_FRAME_EDIT* {
        Press("prof1");
        const VX_POINT_INT spot = On(form, 300, 200);
        Click(spot.x, spot.y); // the form selected by a click on it
        Ticks(1);
        auto* list = dynamic_cast<KESTRO_ListBox*>(Menu()->GetChildFrame(EDIT_PANEL_CONTROLS));
        KESTRO_FRAME* entry = list ? list->GetItem(0) : nullptr; // "基础窗体"
        if (!entry) return nullptr;
        Click(static_cast<int>((entry->corners[0].x + entry->corners[2].x) / 2 >> 16),
              static_cast<int>((entry->corners[0].y + entry->corners[2].y) / 2 >> 16));
        Ticks(20); // the slide to the form's origin
        auto* made = dynamic_cast<KESTRO_FRAME_EDIT*>(form->GetSubfun(0)->GetChildFrame("frame0"));
        if (!made) return nullptr;
        Select(made);
        TypeRow(FP_WIDTH, "120");
        TypeRow(FP_HEIGHT, "120");
        Click(150, 70); // the focus leaves the panel
        Ticks(2);
        return made;
    };
    auto fromDialog = [this](KESTRO_BFRAME_EDIT* form) {
        return AddWithDialog(form, [](FakeDialogCtx& ctx) {
            for (const auto& [id, text] : {std::pair<int, const char*>{FI_X, "30"},
                                           {FI_Y, "30"},
                                           {FI_W, "120"},
                                           {FI_H, "120"}})
                ctx.Type(id, text);
            EXPECT_TRUE(ctx.PressOk());
        });
    };
    auto copied = [&](KESTRO_BFRAME_EDIT* form) -> KESTRO_FRAME_EDIT* {
        KESTRO_FRAME_EDIT* source = fromToolbox(form);
        if (!source) return nullptr;
        services.OnDialog(EDIT_DLG_FRAMEHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FRAMEHUB_COPY); });
        services.OnDialog(147, [](FakeDialogCtx& ctx) { ctx.Click(COPY_ID_PLAIN); });
        const VX_POINT_INT inside = On(source, 60, 60);
        view->OnLButtonDblClk(inside.x, inside.y);
        view->OnLButtonUp(inside.x, inside.y);
        Ticks(2);
        auto* copy =
            dynamic_cast<KESTRO_FRAME_EDIT*>(form->GetSubfun(0)->GetChildFrame("frame0_0"));
        if (!copy) return nullptr;
        // Away from the frame it was copied from.
        Select(copy);
        TypeRow(FP_X, "200");
        Click(150, 70);
        Ticks(2);
        return copy;
    };
    const struct {
        const char* what;
        std::function<KESTRO_FRAME_EDIT*(KESTRO_BFRAME_EDIT*)> make;
    } cases[] = {
        {"the toolbox, sized in the rows", fromToolbox},
        {"the frame dialog", fromDialog},
        {"a copy", copied},
    };
    const std::vector<int> off = {0, 0, 0, 120, 120}, on = {1, 0, 0, 120, 120};
    const std::string content = ContentFile(120, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        ASSERT_NE(form, nullptr);
        KESTRO_FRAME_EDIT* frame = c.make(form);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->frameRect.right, 120 * 65536);
        ASSERT_EQ(frame->frameRect.bottom, 120 * 65536);
        const std::string name = frame->idName;
        ExpectClipShows(frame, off);
        GiveContent(frame, content);
        Select(frame);
        EXPECT_EQ(ClipRows(), off);
        const int unclipped = ContentPixels(frame);
        EXPECT_GT(unclipped, 500);
        ClickClipBox();
        EXPECT_EQ(ClipRows(), on);
        EXPECT_EQ(ContentPixels(frame), unclipped);
        ClickClipBox();
        EXPECT_EQ(ClipRows(), off);

        KESTRO_FRAME_EDIT* reopened = Reopened(name);
        ASSERT_NE(reopened, nullptr);
        ExpectClipShows(reopened, off, "reopened");
        ClickClipBox();
        EXPECT_EQ(ClipRows(), on) << "reopened";
        EXPECT_EQ(ContentPixels(reopened), unclipped) << "reopened";
        Reset();
    }
}

// A frame made with the frame dialog from a file whose form is 40 x 30, at 120 x 120: the clip
// typed in the same OK, or none, is the clip it has, not one that the content's size moved; in
// the rows, in 编辑, and after 保存 and 清空并打开.
TEST_F(FrameClips, ANewFrameKeepsTheClipOfItsDialogWhateverSizeItsContentHas) {
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> typed;
        bool tick;
        std::vector<int> clip; // on, left, top, width, height
    } cases[] = {
        {"a clip typed",
         {{FI_CLIP_L, "10"}, {FI_CLIP_T, "5"}, {FI_CLIP_W, "50"}, {FI_CLIP_H, "40"}},
         true,
         {1, 10, 5, 50, 40}},
        {"no clip typed", {}, false, {0, 0, 0, 120, 120}},
    };
    const std::string content = ContentFile(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        ASSERT_NE(form, nullptr);
        services.openPaths.push_back(content);
        KESTRO_FRAME_EDIT* frame = AddWithDialog(form, [&c](FakeDialogCtx& ctx) {
            ctx.Type(FI_W, "120");
            ctx.Type(FI_H, "120");
            for (const auto& [id, text] : c.typed) ctx.Type(id, text);
            if (c.tick) ctx.Click(FI_CLIP_ON);
            ctx.Click(FI_FROM_FILE);
            ctx.Click(FI_BROWSE);
            EXPECT_TRUE(ctx.PressOk());
        });
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->embedded, 1);
        EXPECT_EQ(frame->frameRect.right, 120 * 65536);
        EXPECT_EQ(frame->frameRect.bottom, 120 * 65536);
        ExpectClipShows(frame, c.clip);

        KESTRO_FRAME_EDIT* reopened = Reopened("frame0");
        ASSERT_NE(reopened, nullptr);
        ExpectClipShows(reopened, c.clip, "reopened");
        Reset();
    }
}

// A form from 添加 and a child form from BFRAME in its hub, each holding a text frame from the
// toolbox: the form's clip is off over its whole rectangle, in the rows and in 编辑, also after a
// wider size typed in 编辑, and after 保存 and 清空并打开; ticking 是否裁剪 either way leaves its
// text frame as it was shown.
TEST_F(FrameClips, ANewFormsClipIsItsRectangleBeforeAndAfterASave) {
    auto added = [this]() -> KESTRO_BFRAME_EDIT* {
        AnswerNewForm("clips", "10", "10");
        Press("frame0");
        Ticks(2);
        return Area()->FindForm("clips");
    };
    auto child = [this]() -> KESTRO_BFRAME_EDIT* {
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        if (!form) return nullptr;
        services.OnDialog(EDIT_DLG_FORMHUB,
                          [](FakeDialogCtx& ctx) { ctx.Click(IDC_FORMHUB_CHILDFORMS); });
        services.OnDialog(132, [](FakeDialogCtx& ctx) { ctx.Click(SPRITEMGR_ID_ADD); });
        services.OnDialog(135, [](FakeDialogCtx& ctx) {
            for (const auto& [id, text] : {std::pair<int, const char*>{FI_X, "30"},
                                           {FI_Y, "30"},
                                           {FI_W, "160"},
                                           {FI_H, "160"}})
                ctx.Type(id, text);
            EXPECT_TRUE(ctx.PressOk());
        });
        const VX_POINT_INT spot = On(form, 300, 250);
        view->OnLButtonDblClk(spot.x, spot.y);
        view->OnLButtonUp(spot.x, spot.y);
        Ticks(2);
        return dynamic_cast<KESTRO_BFRAME_EDIT*>(form->GetSubfun(0)->GetChildFrame("frame0"));
    };
    const struct {
        const char* what;
        std::function<KESTRO_BFRAME_EDIT*()> make;
    } cases[] = {{"a form from 添加", added}, {"a child form", child}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_BFRAME_EDIT* form = c.make();
        ASSERT_NE(form, nullptr);
        const bool root = Area()->FindForm(form->idName) == form;
        const std::string name = form->idName;
        KESTRO_FRAME_EDIT* text = CControlBoxFrame::AddControl(form, 2, 10, 10);
        ASSERT_NE(text, nullptr);
        const std::string textName = text->idName;
        FRAME_TEXTINFO info;
        info.text = "XXXXXXXX XXXXXXXX XXXXXXXX";
        info.size = 24;
        info.alpha = 255;
        text->SetTextRecord(info);
        Ticks(40); // the slide to the form's origin
        const int w = static_cast<int>(form->frameRect.right >> 16);
        const int h = static_cast<int>(form->frameRect.bottom >> 16);
        const std::vector<int> off = {0, 0, 0, w, h}, on = {1, 0, 0, w, h};
        ExpectClipShows(form, off, "", w - 20, h - 20);
        const int shown = ContentPixels(text);
        EXPECT_GT(shown, 100);
        ClickClipBox();
        EXPECT_EQ(ClipRows(), on);
        EXPECT_EQ(ContentPixels(text), shown);
        ClickClipBox();

        EditFrame(form, [w](FakeDialogCtx& ctx) {
            ctx.Type(FI_W, std::to_string(w + 20).c_str());
            EXPECT_TRUE(ctx.PressOk());
        });
        const std::vector<int> wider = {0, 0, 0, w + 20, h};
        Select(form, w - 20, h - 20);
        EXPECT_EQ(ClipRows(), wider);

        KESTRO_BFRAME_EDIT* reopened = SaveAndReopen("clips");
        ASSERT_NE(reopened, nullptr);
        if (!root) {
            reopened = dynamic_cast<KESTRO_BFRAME_EDIT*>(
                reopened->GetSubfun(0)->GetChildFrame(name.c_str()));
            ASSERT_NE(reopened, nullptr);
        }
        KESTRO_FRAME* reopenedText = reopened->GetSubfun(0)->GetChildFrame(textName.c_str());
        ASSERT_NE(reopenedText, nullptr);
        Ticks(2);
        ExpectClipShows(reopened, wider, "reopened", w - 20, h - 20);
        ClickClipBox();
        EXPECT_EQ(ClipRows(), (std::vector<int>{1, 0, 0, w + 20, h})) << "reopened";
        EXPECT_EQ(ContentPixels(reopenedText), shown) << "reopened";
        Reset();
    }
}

// A 基础窗体 of 120 x 120 with content from a file, whose clip is typed in the rows and then
// turned off, or typed while it is off: the rows and 编辑 show the clip's rectangle before and
// after 保存 and 清空并打开, and ticking 是否裁剪 either way clips the content alike.
TEST_F(FrameClips, AClipThatIsOffKeepsItsRectangleThroughASave) {
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> typed;
        bool ticked; // while typed, then unticked
        std::vector<int> clip;
    } cases[] = {
        {"typed, then turned off", {{FP_CLIP_W, "50"}, {FP_CLIP_H, "40"}}, true, {0, 0, 0, 50, 40}},
        {"typed while off", {{FP_CLIP_X, "10"}, {FP_CLIP_Y, "5"}}, false, {0, 10, 5, 120, 120}},
    };
    const std::string content = ContentFile(120, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        ASSERT_NE(form, nullptr);
        services.openPaths.push_back(content);
        KESTRO_FRAME_EDIT* frame = AddWithDialog(form, [](FakeDialogCtx& ctx) {
            ctx.Type(FI_W, "120");
            ctx.Type(FI_H, "120");
            ctx.Click(FI_FROM_FILE);
            ctx.Click(FI_BROWSE);
            EXPECT_TRUE(ctx.PressOk());
        });
        ASSERT_NE(frame, nullptr);
        Select(frame);
        const int unclipped = ContentPixels(frame);
        if (c.ticked) ClickClipBox();
        for (const auto& [key, text] : c.typed) TypeRow(key, text);
        Click(150, 70); // the focus leaves the panel
        Ticks(2);
        if (c.ticked) ClickClipBox();
        std::vector<int> on = c.clip;
        on[0] = 1;
        EXPECT_EQ(ClipRows(), c.clip);
        EXPECT_EQ(ContentPixels(frame), unclipped);
        ClickClipBox();
        EXPECT_EQ(ClipRows(), on);
        const int clipped = ContentPixels(frame);
        EXPECT_LT(clipped, unclipped);
        ClickClipBox();

        KESTRO_FRAME_EDIT* reopened = Reopened("frame0");
        ASSERT_NE(reopened, nullptr);
        ExpectClipShows(reopened, c.clip, "reopened");
        EXPECT_EQ(ContentPixels(reopened), unclipped) << "reopened";
        ClickClipBox();
        EXPECT_EQ(ClipRows(), on) << "reopened";
        EXPECT_EQ(ContentPixels(reopened), clipped) << "reopened";
        Reset();
    }
}

// A 基础窗体 of 120 x 120 given content from a file of another size in 编辑, then OK twice more
// without a change: its clip, off over its rectangle or on as typed, reads as it did in the rows
// and in 编辑 after every OK, and after 保存 and 清空并打开; ticked, it clips the content to that
// rectangle, not to one that the content's size moved.
TEST_F(FrameClips, AnOkWithContentOfAnotherSizeLeavesTheClipAsShown) {
    const struct {
        const char* what;
        int contentW, contentH;
        bool typed; // the clip ticked and typed before the content came
        std::vector<int> clip;
    } cases[] = {
        {"larger content, clip off", 300, 200, false, {0, 0, 0, 120, 120}},
        {"smaller content, clip off", 40, 30, false, {0, 0, 0, 120, 120}},
        {"larger content, clip on", 300, 200, true, {1, 0, 0, 100, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KESTRO_BFRAME_EDIT* form = AddClipsForm();
        ASSERT_NE(form, nullptr);
        KESTRO_FRAME_EDIT* frame = CControlBoxFrame::AddControl(form, 0, 40, 40);
        ASSERT_NE(frame, nullptr);
        Ticks(40); // the slide to the form's origin
        Select(frame);
        TypeRow(FP_WIDTH, "120");
        TypeRow(FP_HEIGHT, "120");
        if (c.typed) {
            ClickClipBox();
            TypeRow(FP_CLIP_W, "100");
            TypeRow(FP_CLIP_H, "90");
        }
        Click(150, 70); // the focus leaves the panel
        Ticks(2);
        const std::string name = frame->idName;
        GiveContent(frame, ContentFile(c.contentW, c.contentH));
        for (int ok = 0; ok < 3; ok++) {
            SCOPED_TRACE(ok);
            if (ok) EditFrame(frame, [](FakeDialogCtx& ctx) { EXPECT_TRUE(ctx.PressOk()); });
            ExpectClipShows(frame, c.clip);
        }
        std::vector<int> on = c.clip;
        on[0] = 1;
        // The content's text in the clip's rectangle of the frame, and none beside it.
        auto inside = [this, &on](KESTRO_FRAME* f) {
            return ContentPixelsIn(f, 2, 2, on[3] - 2, on[4] - 2);
        };
        auto beside = [this, &on](KESTRO_FRAME* f) {
            return ContentPixelsIn(f, on[3] + 4, 2, 200, on[4] - 2);
        };
        Select(frame);
        if (!c.typed) {
            // Unclipped, larger content runs on beside the frame.
            EXPECT_EQ(beside(frame) > 0, c.contentW > 120);
            ClickClipBox();
        }
        EXPECT_EQ(ClipRows(), on);
        const int clipped = inside(frame);
        EXPECT_GT(clipped, 20);
        EXPECT_EQ(beside(frame), 0);

        KESTRO_FRAME_EDIT* reopened = Reopened(name);
        ASSERT_NE(reopened, nullptr);
        ExpectClipShows(reopened, on, "reopened");
        EXPECT_EQ(inside(reopened), clipped) << "reopened";
        EXPECT_EQ(beside(reopened), 0) << "reopened";
        Reset();
    }
}

// A 基础窗体 from the toolbox bound in its rows to a layout whose form clips to 10 x 10: its own
// clip stays off over its whole rectangle, before and after 保存 and 清空并打开.
TEST_F(FrameClips, ALayoutBoundLeavesTheClipThatIsOff) {
    auto* app = dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(1));
    ASSERT_NE(app, nullptr);
    {
        auto* clipped = new KESTRO_BFRAME_EDIT;
        clipped->InitBFrame(clipped, nullptr, Surface(), 0);
        clipped->SetIdname("clipped");
        clipped->SetFrameSize(40, 30);
        clipped->AddInitSubfun();
        clipped->SetClip(1, 0, 0, 10, 10);
        KESTRO_MEMBUF bytes;
        Edit_WriteRuntimeForm(clipped, &bytes);
        delete clipped;
        QVXUI_LAYOUTMGR* set = app->AddLayoutSet("layouts");
        auto data = new uint8_t[bytes.used];
        std::memcpy(data, bytes.data, bytes.used);
        set->AddLayout(data, static_cast<int>(bytes.used), "clipped");
        app->SetLayoutToLayoutSlot(reinterpret_cast<unsigned char*>(set->name), 2);
    }
    KESTRO_BFRAME_EDIT* form = AddClipsForm();
    ASSERT_NE(form, nullptr);
    KESTRO_FRAME_EDIT* frame = CControlBoxFrame::AddControl(form, 0, 40, 40);
    ASSERT_NE(frame, nullptr);
    Ticks(40);
    Select(frame);
    Panel()->FindRow(FP_LAYOUT_SLOT)->GetCombo()->SetCursel(2);
    Ticks(1);
    ClickClipBox(FP_LAYOUT);
    Panel()->FindRow(FP_LAYOUT_NAME)->GetCombo()->SetCursel(0);
    Ticks(2);
    ASSERT_STREQ(frame->layoutName, "clipped");
    const std::vector<int> off = {0, 0, 0, 64, 64};
    ExpectClipShows(frame, off);

    KESTRO_FRAME_EDIT* reopened = Reopened(frame->idName);
    ASSERT_NE(reopened, nullptr);
    ASSERT_STREQ(reopened->layoutName, "clipped");
    ExpectClipShows(reopened, off, "reopened");
}

} // namespace

namespace {

TEST(MenuFormName, TheWorkFileExtensionGoesInAnyCaseElseTheFileNameStays) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"/work/forms/abc.qvxwork", "abc"},
        {"ABC.QVXWORK", "ABC"},
        {"/x/Mixed.QvxWork", "Mixed"},
        {"/x/ab", "ab"}, // shorter than the extension
        {"/x/form.kz", "form.kz"},
        {"/x/.qvxwork", ".qvxwork"}, // nothing would be left
        {"/x/a.qvxwork.bak", "a.qvxwork.bak"},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit_FormNameFromPath(c.path), c.name) << c.path;
}

} // namespace
