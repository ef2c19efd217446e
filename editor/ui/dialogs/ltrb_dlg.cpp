#include "editor/ui/dialogs/ltrb_dlg.h"

EditDialogSpec CLTRBDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 144;
    spec.title = "L,T,R,B";
    spec.w = 160;
    spec.h = 110;
    const char* labels[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; i++) {
        const int y = 8 + i * 18;
        spec.controls.push_back({0, EditCtl::Label, labels[i], 8, y + 2, 40, 10});
        spec.controls.push_back(
            {LTRB_ID_LEFT + i, EditCtl::EditText, "", 52, y, 100, 14, EDIT_CTL_NUMBER});
    }
    spec.controls.push_back({EDIT_ID_OK, EditCtl::Button, "OK", 40, 86, 50, 16});
    spec.controls.push_back({EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 100, 86, 50, 16});
    return spec;
}

void CLTRBDlg::OnInit(CEditDialogCtx& ctx) {
    ctx.SetInt(LTRB_ID_LEFT, left);
    ctx.SetInt(LTRB_ID_TOP, top);
    ctx.SetInt(LTRB_ID_RIGHT, right);
    ctx.SetInt(LTRB_ID_BOTTOM, bottom);
}

bool CLTRBDlg::OnOk(CEditDialogCtx& ctx) {
    auto l = ctx.Int(LTRB_ID_LEFT), t = ctx.Int(LTRB_ID_TOP);
    auto r = ctx.Int(LTRB_ID_RIGHT), b = ctx.Int(LTRB_ID_BOTTOM);
    if (!l || !t || !r || !b) return false;
    left = *l;
    top = *t;
    right = *r;
    bottom = *b;
    return true;
}
