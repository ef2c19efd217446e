/*
 * Lists the container's form children by idName in a combo box, selects the first, and on OK
 * returns the selected name.
 */
#include "editor/ui/dialogs/save_form_dlg.h"

#include "editor/model/bframe_edit.h"

std::vector<std::string> Edit_FormNames(KESTRO_BFRAME* container) {
    std::vector<std::string> names;
    if (!container) return names;
    // Only children that are KESTRO_BFRAME_EDIT are listed, so a name's position in the list need
    // not match its child index.
    for (int i = 0; i < container->children.used; i++)
        if (auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(container->GetChildByIndex(i)))
            names.push_back(form->idName);
    return names;
}

EditDialogSpec CSaveBFrameEditDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = EDIT_DLG_SAVEFORM;
    spec.title = "保存BFRAME_EDIT";
    spec.w = 186;
    spec.h = 64;
    spec.controls = {
        {-1, EditCtl::Label, "BFRAME_EDIT", 7, 10, 50, 8},
        {IDC_SAVEFORM_LIST, EditCtl::ComboList, "", 60, 8, 119, 100},
        {EDIT_ID_OK, EditCtl::Button, "确定", 72, 43, 50, 14},
        {EDIT_ID_CANCEL, EditCtl::Button, "取消", 129, 43, 50, 14},
    };
    return spec;
}

void CSaveBFrameEditDlg::OnInit(CEditDialogCtx& ctx) {
    ctx.ItemsClear(IDC_SAVEFORM_LIST);
    for (const std::string& n : Edit_FormNames(container)) ctx.ItemAdd(IDC_SAVEFORM_LIST, n);
    // With no forms there is no selection, and OK then yields an empty name.
    if (ctx.ItemCount(IDC_SAVEFORM_LIST) > 0) ctx.SetSel(IDC_SAVEFORM_LIST, 0);
}

bool CSaveBFrameEditDlg::OnOk(CEditDialogCtx& ctx) {
    int sel = ctx.Sel(IDC_SAVEFORM_LIST);
    // A selection below 0 means nothing was picked. OK still returns true, so callers must check
    // for an empty name.
    name = sel >= 0 ? ctx.ItemText(IDC_SAVEFORM_LIST, sel) : std::string();
    return true;
}
