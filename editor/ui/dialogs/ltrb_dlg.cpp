/*
 * Lays out and runs the margin dialog: four labelled number boxes in rows 18 units apart, filled
 * from the four margins when it opens and written back on OK.
 */
#include "editor/ui/dialogs/ltrb_dlg.h"

#include "editor/ui/dialogs/dialog_util.h"

namespace {

const char* const kLabels[] = {"left", "top", "right", "bottom"};

} // namespace

EditDialogSpec CLTRBDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 144;
    spec.title = "L,T,R,B";
    spec.w = 160;
    spec.h = 110;
    for (int i = 0; i < 4; i++) {
        // Row i sits at y = 8 + 18i, so the bottom row is at 62 and the buttons at 86 sit below
        // it. Each label is 2 lower so it lines up with its box.
        const int y = 8 + i * 18;
        spec.controls.push_back({0, EditCtl::Label, kLabels[i], 8, y + 2, 40, 10});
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
    // All four fields are read before any member changes, so a refused entry leaves every margin
    // as it was.
    int read[4];
    for (int i = 0; i < 4; i++) {
        std::optional<int> n = ctx.Int(LTRB_ID_LEFT + i);
        if (!n) return Edit_RefuseField(kLabels[i], true);
        read[i] = *n;
    }
    left = read[0];
    top = read[1];
    right = read[2];
    bottom = read[3];
    return true;
}
