/*
 * Asks how a frame is to be copied. The OK button and the plain button both go through Read, which
 * refuses a field without a whole number and otherwise stores the converted name and the from and
 * to numbers in choice. The plain button then ends the dialog itself with plain set to 1, while OK
 * sets plain to 0.
 */
#include "editor/ui/dialogs/copy_dlg.h"

#include "editor/ui/dialogs/dialog_names.h"
#include "editor/ui/dialogs/dialog_util.h"

EditDialogSpec CCopyDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 147;
    spec.title = "复制选项";
    spec.w = 200;
    spec.h = 96;
    spec.controls = {
        {0, EditCtl::Label, "名称", 8, 10, 30, 10},
        {COPY_ID_NAME, EditCtl::EditText, "", 42, 8, 150, 14},
        {0, EditCtl::Label, "从", 8, 30, 30, 10},
        {COPY_ID_FROM, EditCtl::EditText, "", 42, 28, 50, 14, EDIT_CTL_NUMBER},
        {0, EditCtl::Label, "到", 100, 30, 20, 10},
        {COPY_ID_TO, EditCtl::EditText, "", 124, 28, 50, 14, EDIT_CTL_NUMBER},
        {EDIT_ID_OK, EditCtl::Button, "确定", 8, 72, 56, 16},
        {COPY_ID_PLAIN, EditCtl::Button, "普通", 72, 72, 56, 16},
        {EDIT_ID_CANCEL, EditCtl::Button, "取消", 136, 72, 56, 16},
    };
    return spec;
}

void CCopyDlg::OnInit(CEditDialogCtx& ctx) {
    ctx.SetText(COPY_ID_NAME, Dlg_TextFromName(choice.name.c_str()));
    ctx.SetInt(COPY_ID_FROM, choice.from);
    ctx.SetInt(COPY_ID_TO, choice.to);
}

// Both numbers are checked before anything is stored, so a refusal leaves choice untouched, name
// included.
bool CCopyDlg::Read(CEditDialogCtx& ctx) {
    auto f = ctx.Int(COPY_ID_FROM), t = ctx.Int(COPY_ID_TO);
    if (!f) return Edit_RefuseField("从", true);
    if (!t) return Edit_RefuseField("到", true);
    choice.name = Dlg_NameFromText(ctx.Text(COPY_ID_NAME));
    choice.from = *f;
    choice.to = *t;
    return true;
}

void CCopyDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    if (id != COPY_ID_PLAIN || !Read(ctx)) return;
    choice.plain = 1;
    ctx.End(EDIT_DLG_OK);
}

bool CCopyDlg::OnOk(CEditDialogCtx& ctx) {
    if (!Read(ctx)) return false;
    choice.plain = 0;
    return true;
}

// A null choice still runs the dialog and reports OK, only without copying the answer out.
bool Edit_RunCopyDialog(EditCopyChoice* choice) {
    CCopyDlg dialog;
    if (dialog.DoModal() != EDIT_DLG_OK) return false;
    if (choice) *choice = dialog.choice;
    return true;
}
