// The work area's file commands: adding a form, work files, runtime export and the test run.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/cursor.h"
#include "base/membuf.h"
#include "core/app.h"
#include "core/library.h"
#include "core/sprite_wrappers.h"
#include "editor/model/app_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_warnings.h"
#include "editor/model/runtime_export.h"
#include "editor/model/safe_file.h"
#include "editor/model/work_file.h"
#include "editor/ui/widgets/edit_context.h"
#include "editor/model/edit_host.h"
#include "editor/ui/menu/test_window_runner.h"
#include "editor/ui/menu/work_area.h"
#include "editor/ui/panels/control_box.h"
#include "kestro/matrix.h"
#include "platform/codepage.h"
#include "render/graphics.h"

namespace {

constexpr int kTestApp = 2;

// The test run's application object for the length of the run: registered in slot 2 and
// current, filled with the editor's skins and layout sets, gone again at the end.
class TestRunApp {
public:
    explicit TestRunApp(QVXUI_APP_EDIT* editor) : app(std::make_unique<QVXUI_APP>()) {
        KESTRO_RegisterApp(app.get(), kTestApp);
        if (editor) Fill(editor);
    }
    ~TestRunApp() { KESTRO_RegisterApp(nullptr, kTestApp); }

private:
    // The engine's import replaces what an object held, so each skin and set is added. One that
    // does not come through is named to the user; the run goes on without it.
    void Fill(QVXUI_APP_EDIT* editor) {
        for (SKINEDIT* skin : editor->skinManager.skins) {
            if (!skin) continue;
            KESTRO_MEMBUF buf;
            bool ok = editor->skinManager.ExportSkin(&buf, skin->name) >= 0;
            KESTRO_CURSOR cur(reinterpret_cast<const uint8_t*>(buf.data), buf.used);
            if (!ok || !app->AddSkinFromStream(cur)) ReportRefused("皮肤导入失败: ", skin->name);
        }
        Edit_CopySkinSlots(app.get(), editor);
        for (QVXUI_LAYOUTMGR* set : editor->layoutSets) {
            if (!set) continue;
            KESTRO_MEMBUF buf;
            bool ok = editor->ExportLayoutSet(&buf, set->name);
            KESTRO_CURSOR cur(reinterpret_cast<const uint8_t*>(buf.data), buf.used);
            if (!ok || !app->AddLayoutFromStream(cur)) ReportRefused("布局库导入失败: ", set->name);
        }
        Edit_CopyLayoutSlots(app.get(), editor);
    }

    static void ReportRefused(const char* what, const char* name) {
        std::string text =
            std::string("测试运行: ") + what + CP_ToMultiByte(CP_UTF8, Edit_AnsiToWide(name));
        Edit_Host()->Message(text, false);
    }

    std::unique_ptr<QVXUI_APP> app;
};

// The eye point moved by minus the work area's top-left corner, so that a form drawn at the
// test surface's origin projects as it did in the work area; put back at the end.
class ShiftedEye {
public:
    explicit ShiftedEye(const VX_RECT_INT& area) {
        KESTRO_Get3DLookat(&x, &y, &z);
        KESTRO_Set3DLookat(static_cast<float>((x >> 16) - area.left),
                           static_cast<float>((y >> 16) - area.top), static_cast<float>(z >> 16));
    }
    ~ShiftedEye() {
        KESTRO_Set3DLookat(static_cast<float>(x >> 16), static_cast<float>(y >> 16),
                           static_cast<float>(z >> 16));
    }

private:
    int64_t x = 0, y = 0, z = 0;
};

} // namespace

KESTRO_BFRAME_EDIT* CMainResouce_Edit::FindForm(const char* name) {
    KESTRO_BFRAME* forms = GetFormContainer();
    return forms && name ? dynamic_cast<KESTRO_BFRAME_EDIT*>(forms->GetChildFrame(name)) : nullptr;
}

KESTRO_BFRAME_EDIT* CMainResouce_Edit::AddForm(int value, const char* name, int x, int y, int w,
                                               int h, int64_t lifeMs) {
    KESTRO_BFRAME* forms = GetFormContainer();
    if (!forms) return nullptr;
    auto* form = new KESTRO_BFRAME_EDIT;
    form->timedLife = 0;
    form->InitBFrame(form, forms, surface, value);
    form->SetIdname(name);
    form->SetFrameSize(static_cast<float>(w), static_cast<float>(h));
    form->MoveTo_Fixed(int64_t{x} * 65536, int64_t{y} * 65536, 0);
    form->AddInitSubfun();
    forms->children.AddSprite(KESTRO_LifeFromMs(lifeMs), new KESTRO_FRAMESP(form));
    // A new form has no pictures that would mark its area: its outline shows at the next tick
    // only when the canvas is redrawn.
    Edit_DoneRedrawAll(nullptr, forms, surface);
    currentForm = form;
    // No work record is kept for it: a form that was never saved is a change until it is.
    return form;
}

bool CMainResouce_Edit::SaveWorkFile(const char* path, const char* name) {
    EditWarningHold warnings;
    KESTRO_BFRAME_EDIT* form = FindForm(name);
    if (!form || !path) return false;
    CControlBoxFrame::SettleDroppedControls(form);
    std::string error;
    if (Edit_SaveWorkFile(form, path, &error)) return true;
    Edit_ReportWriteFailure(path, error);
    return false;
}

bool CMainResouce_Edit::OpenWorkFile(const char* path) {
    KESTRO_BFRAME_EDIT* form = ReadWorkFile(path);
    if (!form) return false;
    ShowOpenedForm(form);
    return true;
}

KESTRO_BFRAME_EDIT* CMainResouce_Edit::ReadWorkFile(const char* path) {
    EditWarningHold warnings;
    KESTRO_BFRAME* forms = GetFormContainer();
    std::vector<uint8_t> bytes;
    if (!forms || !path || !Edit_ReadChosenFile(path, bytes)) return nullptr;
    KESTRO_BFRAME_EDIT* form = Edit_LoadWorkForm(bytes.data(), bytes.size(), forms, surface);
    if (!form) Edit_ReportReadFailure(path, kEditFileDoesNotRead);
    return form;
}

void CMainResouce_Edit::ShowOpenedForm(KESTRO_BFRAME_EDIT* form) {
    KESTRO_BFRAME* forms = GetFormContainer();
    if (!form || !forms) return;
    auto* sp = new KESTRO_FRAMESP(form);
    sp->loaded = 0;
    forms->children.AddSprite(100, sp);
    Edit_DoneRedrawAll(nullptr, form, surface);
    currentForm = form;
    Edit_MarkWorkSaved(form);
}

std::vector<KESTRO_BFRAME_EDIT*> CMainResouce_Edit::UnsavedForms() {
    std::vector<KESTRO_BFRAME_EDIT*> list;
    KESTRO_BFRAME* forms = GetFormContainer();
    for (int i = 0; forms && i < forms->children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(forms->children.GetSprite(i));
        auto* form = sp && sp->life > 0 ? dynamic_cast<KESTRO_BFRAME_EDIT*>(sp->frame) : nullptr;
        if (form && Edit_WorkChanged(form)) list.push_back(form);
    }
    return list;
}

bool CMainResouce_Edit::MayDropForms() {
    return AskToDrop(nullptr);
}

bool CMainResouce_Edit::MayDropFormsAndLibraries(QVXUI_APP_EDIT* app) {
    return AskToDrop(app);
}

namespace {

// The names, separated by ", ".
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The libraries with unsaved changes, by the names of their tabs.
std::vector<std::string> UnsavedLibraries(QVXUI_APP_EDIT* app) {
    std::vector<std::string> names;
    if (app && app->skinManager.Changed()) names.push_back("皮肤库");
    if (app && app->LayoutsChanged()) names.push_back("布局库");
    return names;
}

} // namespace

bool CMainResouce_Edit::AskToDrop(QVXUI_APP_EDIT* app) {
    // A value typed into a panel box goes in when the box loses the focus, which the command
    // or the close would take from it only after the question: it counts as an edit now.
    CommitTypedText();
    std::vector<std::string> forms;
    for (KESTRO_BFRAME_EDIT* form : UnsavedForms())
        forms.push_back(CP_ToMultiByte(CP_UTF8, CP_ToWide(CP_ACP, form->idName)));
    const std::vector<std::string> libraries = UnsavedLibraries(app);
    if (forms.empty() && libraries.empty()) return true;
    std::string question;
    if (!forms.empty()) question += "以下窗体的修改尚未保存: " + Joined(forms) + "\n";
    if (!libraries.empty()) question += "以下库的修改尚未保存: " + Joined(libraries) + "\n";
    question += "是否放弃这些修改?";
    return Edit_AskYesNo(question.c_str());
}

bool CMainResouce_Edit::ExportRuntime(const char* name, const char* path) {
    EditWarningHold warnings;
    KESTRO_BFRAME_EDIT* form = FindForm(name);
    if (!form || !path) return false;
    std::string target = path;
    if (target.find(".kz") == std::string::npos) target += ".kz";
    std::string error;
    if (Edit_ExportRuntimeFile(form, target.c_str(), &error)) return true;
    Edit_ReportWriteFailure(target, error);
    return false;
}

void CMainResouce_Edit::TestRun(const char* name) {
    KESTRO_BFRAME_EDIT* form = FindForm(name);
    if (!form) return;
    std::vector<uint8_t> bytes;
    std::unique_ptr<TestRunApp> app;
    {
        // What the form and the layouts it may use would lose is told once, before the run.
        EditWarningHold warnings;
        KESTRO_MEMBUF buf;
        Edit_WriteRuntimeForm(form, &buf);
        bytes.assign(buf.data, buf.data + buf.used);
        app = std::make_unique<TestRunApp>(
            dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(EDIT_APP_INDEX)));
    }
    ShiftedEye eye(areaRect);
    KESTRO_CurrentAppGuard current(kTestApp);
    Edit_RunTestWindow(bytes.data(), bytes.size());
}
