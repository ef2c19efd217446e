/*
 * Runs the pages dialog for one form. The left list shows each page through Edit_PageLabel, and
 * the right list shows the transitions of the selected page. The combos below describe a new page
 * by event, source kind and frame. Adding or deleting pages and transitions writes to the form at
 * once and patches the lists in place, while OnOk only makes the selected page current. OnInit
 * fills frameNames in step with the frame combo, and AddPage reads it by the combo's index.
 */
#include "editor/ui/dialogs/subfun_info_dlg.h"

#include "editor/ui/dialogs/transity_edit_dlg.h"

#include <cstdio>
#include <cstring>

#include "editor/model/bframe_edit.h"
#include "editor/model/edit_names.h"
#include "editor/ui/dialogs/frame_dialogs_common.h"
#include "editor/model/edit_host.h"

namespace {

// Control IDs of template 136; they match the ids given to DlgRows in Spec.
enum : int {
    ID_PAGES = 1017,
    ID_TRANSITIES = 1019,
    ID_DELETE_PAGE = 1022,
    ID_EVENT = 1023,
    ID_FRAME = 1024,
    ID_ADD_PAGE = 1025,
    ID_ADD_TRANSITY = 1026,
    ID_DELETE_TRANSITY = 1027,
    ID_SOURCE_KIND = 1028,
    ID_HAS_FROM = 1050,
    ID_PARAMETER = 1065,
};

constexpr int kEventCount = 10; // INIT .. RCLICK
// These are added to the type combo in this order, and AddPage uses the combo index directly as a
// source kind.
constexpr const char* kSourceKinds[] = {"子FRAME消息", "自身消息", "其他FRAME消息", "自定义"};

} // namespace

// Example: a page named "CLICK" with a path source and path {3, 7} gives "CLICK%3`7"; with a child
// source and sourceName "btn" it gives "CLICK%btn".
std::string Edit_PageLabel(CBFRAME_EDIT_SUBFUN* page) {
    if (!page) return {};
    std::string name = page->idName;
    switch (page->sourceKind) {
    case EDIT_SOURCE_CHILD:
        return name + "%" + page->sourceName;
    case EDIT_SOURCE_PATH: {
        std::string label = name + "%";
        for (size_t i = 0; i < page->path.size(); i++) {
            if (i) label += "`";
            label += std::to_string(page->path[i]);
        }
        return label;
    }
    case EDIT_SOURCE_NAMED:
        return page->sourceName;
    default:
        return name;
    }
}

// Builds the same shapes as Edit_PageLabel, but the event name stands where the page's name would
// be, and a path is the parameter text as typed.
std::string Edit_NewPageLabel(int eventCode, int sourceKind, const std::string& frameName,
                              const std::string& parameter) {
    std::string event = Edit_EventName(eventCode);
    switch (sourceKind) {
    case EDIT_SOURCE_CHILD:
        return event + "%" + frameName;
    case EDIT_SOURCE_PATH:
        return event + "%" + parameter;
    case EDIT_SOURCE_NAMED:
        return parameter;
    default:
        return event;
    }
}

// Examples: "" and "3`7" pass; "37" fails for lacking a separator; "`3" and "3`" fail for a
// separator at an end.
bool Edit_IsValidIdPath(const std::string& parameter) {
    if (parameter.empty()) return true;
    return parameter.find('`') != std::string::npos && parameter.front() != '`' &&
           parameter.back() != '`';
}

std::string Edit_TransityLabel(const ANIM_TRANSITYINFO& info) {
    // The records' fields are 32 bytes that a file may fill without a terminator.
    auto field = [](const char* f) { return std::string(f, strnlen(f, EDIT_NAME_FIELD)); };
    // Example: name "fade", fromState "a" and toState "b" give "fade:a to b".
    return field(info.name) + ":" + field(info.fromState) + " to " + field(info.toState);
}

EditDialogSpec CSubFunInfoDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 136;
    spec.title = "编辑用户接口";
    DlgRows r(spec);
    r.Add(ID_PAGES, EditCtl::ListBox, "", 130, 0, 120);
    r.Add(ID_TRANSITIES, EditCtl::ListBox, "", 130, 0, 120);
    r.NextRow(126);
    r.Field(ID_EVENT, EditCtl::ComboList, "用户接口名称", 80);
    r.Field(ID_SOURCE_KIND, EditCtl::ComboList, "类型", 70);
    r.NextRow();
    r.Field(ID_FRAME, EditCtl::ComboList, "对应FRAME", 80);
    r.Field(ID_PARAMETER, EditCtl::EditText, "参数", 80);
    r.NextRow();
    r.Add(ID_ADD_PAGE, EditCtl::Button, "增加", 50, 0, 14);
    r.Add(ID_DELETE_PAGE, EditCtl::Button, "删除", 50, 0, 14);
    r.Add(ID_ADD_TRANSITY, EditCtl::Button, "增加组合变换", 60, 0, 14);
    r.Add(ID_DELETE_TRANSITY, EditCtl::Button, "删除组合变换", 60, 0, 14);
    // The check starts disabled, and OnInit also unchecks it and keeps it disabled.
    r.Add(ID_HAS_FROM, EditCtl::Check, "has from", 40, EDIT_CTL_DISABLED);
    r.NextRow(20);
    r.Add(EDIT_ID_OK, EditCtl::Button, "OK", 50, 0, 14);
    r.Finish();
    return spec;
}

void CSubFunInfoDlg::OnInit(CEditDialogCtx& ctx) {
    ctx.ItemsClear(ID_PAGES);
    if (form)
        for (int p = 0; p < form->GetSubfunCount(); p++)
            ctx.ItemAdd(ID_PAGES, Dlg_TextFromName(Edit_PageLabel(form->GetSubfun(p)).c_str()));
    // The current page is selected first, so ShowTransities below lists that page's transitions.
    if (form) ctx.SetSel(ID_PAGES, form->curPage);
    ShowTransities(ctx);

    ctx.ItemsClear(ID_EVENT);
    for (int e = 0; e < kEventCount; e++) ctx.ItemAdd(ID_EVENT, Edit_EventName(e));
    ctx.SetSel(ID_EVENT, 0);
    ctx.ItemsClear(ID_SOURCE_KIND);
    for (const char* kind : kSourceKinds) ctx.ItemAdd(ID_SOURCE_KIND, kind);
    ctx.SetSel(ID_SOURCE_KIND, 0);

    // Every frame of its own, page by page: mirrors send their source's messages.
    frameNames.clear();
    // frameNames is cleared together with the combo, so entry i of frameNames matches combo row i,
    // which AddPage reads.
    ctx.ItemsClear(ID_FRAME);
    for (int p = 0; form && p < form->GetSubfunCount(); p++) {
        CBFRAME_EDIT_SUBFUN* page = form->GetSubfun(p);
        for (int i = 0; page && i < page->children.used; i++) {
            KESTRO_FRAME_EDIT* f = Edit_FrameAt(page, i);
            // Mirrors and frames whose ownFlag is not 1 are skipped, so they appear neither in the
            // combo nor in frameNames.
            if (!f || f->mirror || f->ownFlag != 1) continue;
            frameNames.push_back(f->idName);
            ctx.ItemAdd(ID_FRAME, Dlg_TextFromName(f->idName));
        }
    }
    // With no frames the combo is empty, and AddPage then refuses because the selection is not
    // below frameNames.size().
    ctx.SetSel(ID_FRAME, 0);
    ctx.SetCheck(ID_HAS_FROM, false);
    ctx.Enable(ID_HAS_FROM, false);
}

// OnInit lists the pages in GetSubfun order, so a list row is taken as a page index.
CBFRAME_EDIT_SUBFUN* CSubFunInfoDlg::SelectedPage(CEditDialogCtx& ctx) {
    return form ? form->GetSubfun(ctx.Sel(ID_PAGES)) : nullptr;
}

void CSubFunInfoDlg::ShowTransities(CEditDialogCtx& ctx) {
    ctx.ItemsClear(ID_TRANSITIES);
    if (CBFRAME_EDIT_SUBFUN* page = SelectedPage(ctx))
        for (const ANIM_TRANSITYINFO& t : page->transitions)
            ctx.ItemAdd(ID_TRANSITIES, Dlg_TextFromName(Edit_TransityLabel(t).c_str()));
}

void CSubFunInfoDlg::OnChange(int id, CEditDialogCtx& ctx) {
    // Only a change of page selection refreshes the transitions; the other combos are read when a
    // button is pressed.
    if (id == ID_PAGES) ShowTransities(ctx);
}

void CSubFunInfoDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    if (!form) return;
    switch (id) {
    case ID_ADD_PAGE:
        AddPage(ctx);
        break;
    case ID_DELETE_PAGE:
        DeletePage(ctx);
        break;
    case ID_ADD_TRANSITY:
        AddTransity(ctx);
        break;
    case ID_DELETE_TRANSITY:
        DeleteTransity(ctx);
        break;
    default:
        break;
    }
}

void CSubFunInfoDlg::AddPage(CEditDialogCtx& ctx) {
    // Any combo with no selection, a negative index, stops the add before anything is written.
    int event = ctx.Sel(ID_EVENT), kind = ctx.Sel(ID_SOURCE_KIND), frame = ctx.Sel(ID_FRAME);
    if (event < 0 || kind < 0 || frame < 0 || frame >= static_cast<int>(frameNames.size())) return;
    std::string parameter = Dlg_NameFromText(ctx.Text(ID_PARAMETER));
    // Event 0 is the first entry of the event combo; a child-frame source is refused for it with a
    // message.
    if (kind == EDIT_SOURCE_CHILD && event == 0) {
        Edit_Host()->Message("子FRAME无INIT消息", false);
        return;
    }
    if (kind == EDIT_SOURCE_PATH && !Edit_IsValidIdPath(parameter)) {
        Edit_Host()->Message("格式不支持", false);
        return;
    }
    // The form's own INIT is the INIT page's trigger.
    int sourceKind = event == 0 && kind == EDIT_SOURCE_SELF ? EDIT_SOURCE_CHILD : kind;
    const std::string& frameName = frameNames[frame];
    // If the model refuses the page, the list is left unchanged and no message is shown here.
    if (!Edit_AddMessageSubfun(form, event, sourceKind, frameName.c_str(), parameter.c_str()))
        return;
    // The label is built from kind as chosen, not from the stored sourceKind. A self-sourced INIT
    // page is stored as a child source but shows as the event name alone.
    std::string label = Edit_NewPageLabel(event, kind, frameName, parameter);
    ctx.ItemAdd(ID_PAGES, Dlg_TextFromName(label.c_str()));
}

void CSubFunInfoDlg::DeletePage(CEditDialogCtx& ctx) {
    int n = ctx.Sel(ID_PAGES);
    // Row 0, the first page, cannot be deleted here, and no selection falls out too; the row is
    // removed only after the form agreed to the deletion.
    if (n <= 0 || !form->DeleteSubfun(n)) return;
    ctx.ItemRemove(ID_PAGES, n);
    // The selection left after the removal decides which page's transitions are listed next.
    ShowTransities(ctx);
}

void CSubFunInfoDlg::AddTransity(CEditDialogCtx& ctx) {
    CBFRAME_EDIT_SUBFUN* page = SelectedPage(ctx);
    if (!page) return;
    std::string name, state;
    int t = ctx.Sel(ID_TRANSITIES);
    // A selected transition prefills the picker with its name and target state, so picking again
    // starts from it.
    if (t >= 0 && t < static_cast<int>(page->transitions.size())) {
        const ANIM_TRANSITYINFO& held = page->transitions[t];
        name.assign(held.name, strnlen(held.name, EDIT_NAME_FIELD));
        state.assign(held.toState, strnlen(held.toState, EDIT_NAME_FIELD));
    }
    // Opens the transition editor with those values preselected. A cancel, no state chosen there,
    // or an empty name or state adds nothing.
    if (!Edit_PickTransityState(form, &name, &state, workArea) || name.empty() || state.empty())
        return;
    ANIM_TRANSITYINFO info;
    Edit_JoinName(info.name, name.c_str(), "");
    Edit_JoinName(info.toState, state.c_str(), "");
    // Names are unique per page: a second transition with the same stored name is refused with a
    // message, whatever its target state.
    for (const ANIM_TRANSITYINFO& held : page->transitions)
        if (strncmp(held.name, info.name, EDIT_NAME_FIELD) == 0) {
            Edit_Host()->Message("已经有相同TRANSITY,不能添加", false);
            return;
        }
    page->transitions.push_back(info);
    ctx.ItemAdd(ID_TRANSITIES, Dlg_TextFromName(Edit_TransityLabel(info).c_str()));
}

void CSubFunInfoDlg::DeleteTransity(CEditDialogCtx& ctx) {
    CBFRAME_EDIT_SUBFUN* page = SelectedPage(ctx);
    int t = ctx.Sel(ID_TRANSITIES);
    if (!page || t < 0 || t >= static_cast<int>(page->transitions.size())) return;
    // The model and the list are both erased at row t, keeping list rows equal to the vector's
    // indices.
    page->transitions.erase(page->transitions.begin() + t);
    ctx.ItemRemove(ID_TRANSITIES, t);
}

bool CSubFunInfoDlg::OnOk(CEditDialogCtx& ctx) {
    int n = ctx.Sel(ID_PAGES);
    // Without a valid selected page, OnOk returns false and the current page is not changed.
    if (!form || !form->GetSubfun(n)) return false;
    form->SetCurSubfun(n);
    return true;
}

int Edit_EditSubfuns(KESTRO_BFRAME_EDIT* form, CEditEnvWorkArea* area) {
    // A null form returns EDIT_DLG_CANCEL without showing the dialog.
    if (!form) return EDIT_DLG_CANCEL;
    CSubFunInfoDlg dialog;
    dialog.form = form;
    dialog.workArea = area;
    return dialog.DoModal();
}
