/*
 * Runs the add-graphic dialog: Browse fills the path and a name taken from the chosen file, the
 * self-redraw box sets selfRedraw, and OK refuses a name the owner's graphics list holds before
 * storing the path and the converted name, which Edit_RunAddGraphicDialog copies into the caller's
 * choice.
 */
#include "editor/ui/dialogs/add_gitem_dlg.h"

#include "core/sprite_wrappers.h"
#include "editor/model/gitem_edit.h"
#include "editor/ui/dialogs/dialog_names.h"
#include "editor/model/edit_host.h"
#include "kestro/bframe.h"

const char kAddGraphicFilter[] = "SWF文件(*.swf)|*.swf|PNG文件(*.png)|*.png|BMP文件(*.BMP)|*.BMP|";
const char kDuplicateGraphicName[] = "已经存在相同标识的图形,请重新命名标识别";

EditDialogSpec CAddGItemDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 133;
    spec.title = "增加图形";
    spec.w = 240;
    spec.h = 96;
    spec.controls = {
        {ADDGITEM_ID_PATH, EditCtl::EditText, "", 8, 8, 170, 14},
        {ADDGITEM_ID_BROWSE, EditCtl::Button, "浏览", 184, 8, 48, 14},
        {0, EditCtl::Label, "名称", 8, 30, 30, 10},
        {ADDGITEM_ID_NAME, EditCtl::EditText, "", 42, 28, 136, 14},
        {ADDGITEM_ID_SELFREDRAW, EditCtl::Check, "是否自身重绘", 8, 48, 100, 12},
        {EDIT_ID_OK, EditCtl::Button, "OK", 120, 72, 50, 16},
        {EDIT_ID_CANCEL, EditCtl::Button, "Cancel", 180, 72, 50, 16},
    };
    return spec;
}

void CAddGItemDlg::OnInit(CEditDialogCtx& ctx) {
    // Each run starts unchecked, whatever selfRedraw held; the name is shown converted from the
    // model's code page.
    selfRedraw = 0;
    ctx.SetText(ADDGITEM_ID_PATH, path);
    ctx.SetText(ADDGITEM_ID_NAME, Dlg_TextFromName(name.c_str()));
    ctx.SetCheck(ADDGITEM_ID_SELFREDRAW, false);
}

std::string CAddGItemDlg::FileNameOf(const std::string& p) {
    size_t cut = p.find_last_of("/\\");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

void CAddGItemDlg::OnCommand(int id, CEditDialogCtx& ctx) {
    if (id == ADDGITEM_ID_SELFREDRAW) {
        selfRedraw = ctx.Check(ADDGITEM_ID_SELFREDRAW) ? 1 : 0;
        return;
    }
    if (id != ADDGITEM_ID_BROWSE) return;
    std::string chosen;
    // A cancelled file pick leaves both fields as they were.
    if (!Edit_Host()->OpenFile(kAddGraphicFilter, &chosen)) return;
    ctx.SetText(ADDGITEM_ID_PATH, chosen);
    // The suggested name keeps the extension: C:\img\logo.png gives logo.png.
    ctx.SetText(ADDGITEM_ID_NAME, FileNameOf(chosen));
}

bool CAddGItemDlg::NameTaken(const std::string& utf8) const {
    if (!owner) return false;
    // A null owner has nothing to clash with; sprites that are not graphic items or hold no item
    // are skipped, and names are compared in stored form.
    for (int i = 0; i < owner->graphicsItems.used; i++) {
        auto* sp = dynamic_cast<QVX_Graphics_ItemSP*>(owner->graphicsItems.GetSprite(i));
        if (sp && sp->item && Dlg_SameStoredName(utf8, sp->item->name)) return true;
    }
    return false;
}

bool CAddGItemDlg::OnOk(CEditDialogCtx& ctx) {
    const std::string typed = ctx.Text(ADDGITEM_ID_NAME);
    if (NameTaken(typed)) {
        // On a clash OnOk returns false before path and name are touched.
        Edit_Host()->Message(kDuplicateGraphicName, false);
        return false;
    }
    path = ctx.Text(ADDGITEM_ID_PATH);
    name = Dlg_NameFromText(typed);
    return true;
}

bool Edit_RunAddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) {
    CAddGItemDlg dialog;
    dialog.owner = owner;
    if (dialog.DoModal() != EDIT_DLG_OK) return false;
    if (choice) {
        choice->path = dialog.path;
        choice->name = dialog.name;
        // The self-redraw choice travels as param; a null choice still reports OK.
        choice->param = dialog.selfRedraw;
    }
    return true;
}
