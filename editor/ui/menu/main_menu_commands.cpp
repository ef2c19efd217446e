// The menu's file commands: add, save, open, test, clear, export, clear and open.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "core/mouse_action.h"
#include "core/sprite_wrappers.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/model/edit_host.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

namespace {

constexpr const char* kWorkExtension = ".qvxwork";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ChooseForm(CMainResouce_Edit* area, std::string* name) {
    return area && Edit_AskFormName(area->GetFormContainer(), name) && !name->empty();
}

} // namespace

std::string Edit_FormNameFromPath(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t n = std::char_traits<char>::length(kWorkExtension);
    if (base.size() > n && Lower(base.substr(base.size() - n)) == kWorkExtension)
        base.resize(base.size() - n);
    return base;
}

void CMainMenu_Edit::ResetMouseTracker() {
    if (surface && surface->mouseAction) surface->mouseAction->Reset();
}

void CMainMenu_Edit::AddFormCommand() {
    if (!workArea) return;
    char preset[32];
    std::snprintf(preset, sizeof(preset), "bframe%d", workArea->children.capacity);
    EditNewForm form;
    form.name = preset;
    if (!Edit_AskNewForm(&form, workArea->GetFormContainer())) return;
    workArea->AddForm(0, form.name.c_str(), form.left, form.top, form.width, form.height, 100);
}

void CMainMenu_Edit::SaveCommand() {
    std::string name, path;
    if (!workArea || !ChooseForm(workArea, &name)) return;
    if (!Edit_Host()->SaveFile(EDIT_WORK_FILTER, name, &path)) return;
    // The test is made on a lower-case copy: a path typed in capitals stays as typed.
    if (Lower(path).find(kWorkExtension) == std::string::npos) path += kWorkExtension;
    workArea->SaveWorkFile(path.c_str(), name.c_str());
}

void CMainMenu_Edit::OpenChosenFile(const std::string& path) {
    if (!workArea) return;
    std::string name = Edit_FormNameFromPath(path);
    if (workArea->FindForm(name.c_str())) {
        Edit_Host()->Message(kDuplicateFormName, false);
        return;
    }
    AddReadForm(workArea->ReadWorkFile(path.c_str()));
}

void CMainMenu_Edit::AddReadForm(KESTRO_BFRAME_EDIT* form) {
    if (!workArea || !form) return;
    // A file need not be named after the form it holds (saved under another name, or a name
    // longer than a form's): the form's own name must be free too.
    if (workArea->FindForm(form->idName)) {
        delete form;
        Edit_Host()->Message(kDuplicateFormName, false);
        return;
    }
    workArea->ShowOpenedForm(form);
}

void CMainMenu_Edit::OpenCommand() {
    std::string path;
    if (!Edit_Host()->OpenFile(EDIT_WORK_FILTER, &path)) return;
    OpenChosenFile(path);
}

void CMainMenu_Edit::TestCommand() {
    std::string name;
    if (workArea && ChooseForm(workArea, &name)) workArea->TestRun(name.c_str());
    ResetMouseTracker();
}

void CMainMenu_Edit::ClearCommand() {
    if (!workArea || !workArea->MayDropForms()) return;
    ClearForms();
}

void CMainMenu_Edit::ClearContainer(KESTRO_BFRAME* container) {
    for (int i = 0; container && i < container->children.used; i++)
        if (auto* sp = static_cast<KESTRO_FRAMESP*>(container->children.GetSprite(i)))
            sp->frame->Die();
}

void CMainMenu_Edit::ClearForms() {
    if (!workArea) return;
    ClearContainer(workArea->GetFormContainer());
    workArea->currentForm = nullptr;
    Edit_DoneRedrawAll(nullptr, workArea, surface);
    workArea->ResetTool();
    // Another tool of the forms (an armed transition-state tool) holds a form that is going:
    // a fresh transform tool takes its place.
    if (workArea->GetMode() == EDIT_MODE_FORMS &&
        !dynamic_cast<CTransformFrame_ET*>(workArea->GetTool()))
        workArea->NewTransformTool(workArea->GetFormContainer());
}

void CMainMenu_Edit::ExportCommand() {
    std::string name, path;
    if (workArea && ChooseForm(workArea, &name) &&
        Edit_Host()->SaveFile(EDIT_KZ_FILTER, name, &path))
        workArea->ExportRuntime(name.c_str(), path.c_str());
    ResetMouseTracker();
}

void CMainMenu_Edit::ClearAndOpenCommand() {
    std::string path;
    if (!workArea || !Edit_Host()->OpenFile(EDIT_WORK_FILTER, &path)) return;
    if (!workArea->MayDropForms()) return;
    // The file is read before anything goes: one that does not read leaves the forms as they
    // are. Once they are cleared no live form holds a name, the new one's included.
    KESTRO_BFRAME_EDIT* form = workArea->ReadWorkFile(path.c_str());
    if (!form) return;
    ClearForms();
    AddReadForm(form);
}
