/*
 * Connects the layout editor core to a dialog. Spec lays out the controls, Commands maps button
 * ids to core member functions, and OnListChange refills the layout list or shows a layout when a
 * selection changes. MakeRoot builds the canvas root; ticks draw the presenter and then the root,
 * and mouse input reaches the presenter only while the root has a current container, with the
 * right button panning. Close clears the root pointer after the base class closes, so later ticks
 * and lookups find no root.
 */
#include "editor/ui/menu/layout_dlg.h"

#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

namespace {

int ListId(LayoutList list) {
    switch (list) {
    case LayoutList::Libraries:
        return IDC_LAYOUT_LIBRARIES;
    case LayoutList::Layouts:
        return IDC_LAYOUT_LIST;
    case LayoutList::Slots:
        return IDC_LAYOUT_SLOTS;
    }
    // An enum value outside the switch falls through to 0.
    return 0;
}

} // namespace

CLayoutDlg::CLayoutDlg(QVXUI_APP_EDIT* app, CEditEnv* env) : CEditorDlg(env) {
    core.app = app;
}

CLayoutDlg::~CLayoutDlg() {
    // Closing here ends the canvas even when the dialog was never closed by hand.
    Close();
}

EditDialogSpec CLayoutDlg::Spec() const {
    const int S = -1; // static labels
    // Controls sit in three rows at y 4, 20 and 38, with labels two units lower in the first two
    // rows.
    return EditorSpec(
        IDD_LAYOUT_EDIT, "编辑界面布局", IDC_LAYOUT_CANVAS,
        {
            Dlg_Ctl(S, EditCtl::Label, "布局库列表", 4, 6, 46),
            Dlg_Ctl(IDC_LAYOUT_LIBRARIES, EditCtl::ComboList, "", 52, 4, 90, 80),
            Dlg_Ctl(IDC_LAYOUT_LIBRARY_DELETE, EditCtl::Button, "删除布局库", 146, 4, 50),
            Dlg_Ctl(IDC_LAYOUT_LIBRARY_NAME, EditCtl::EditText, "", 200, 4, 70),
            Dlg_Ctl(IDC_LAYOUT_LIBRARY_ADD, EditCtl::Button, "增加布局库", 274, 4, 50),
            Dlg_Ctl(IDC_LAYOUT_SAVE, EditCtl::Button, "保存", 328, 4, 40),
            Dlg_Ctl(IDC_LAYOUT_OPEN, EditCtl::Button, "打开", 372, 4, 40),
            Dlg_Ctl(IDC_LAYOUT_EXPORT_LIBRARY, EditCtl::Button, "导出布局库", 416, 4, 50),
            Dlg_Ctl(IDC_LAYOUT_REWRITE, EditCtl::Button, "重新读写", 470, 4, 50),
            Dlg_Ctl(S, EditCtl::Label, "布局列表", 4, 22, 46),
            Dlg_Ctl(IDC_LAYOUT_LIST, EditCtl::ComboList, "", 52, 20, 90, 80),
            Dlg_Ctl(IDC_LAYOUT_DELETE, EditCtl::Button, "删除布局", 146, 20, 50),
            Dlg_Ctl(IDC_LAYOUT_NAME, EditCtl::EditText, "", 200, 20, 70),
            Dlg_Ctl(IDC_LAYOUT_ADD, EditCtl::Button, "增加布局", 274, 20, 50),
            Dlg_Ctl(IDC_LAYOUT_EXPORT_FILE, EditCtl::Button, "导出文件", 328, 20, 50),
            Dlg_Ctl(IDC_LAYOUT_SAVE_SHOWN, EditCtl::Button, "保存当前布局", 382, 20, 60),
            Dlg_Ctl(IDC_LAYOUT_SLOTS, EditCtl::ComboList, "", 4, 38, 30, 80),
            Dlg_Ctl(IDC_LAYOUT_SLOT_SET, EditCtl::Button, "设置到布局插槽", 38, 38, 70),
        });
}

KESTRO_BFRAME* CLayoutDlg::MakeRoot(QVX_Graphics* surface) {
    // A new root replaces any earlier one each time the canvas is made.
    root = new CMainResouce_Edit;
    root->SetIdname("mainresource_edit");
    // No edit containers and no tool: the shown form is the current container.
    root->InitBFrame(root, nullptr, surface, 0);
    // 1020 x 800 placed at (0, 0).
    root->SetFrameSize(1020, 800);
    root->MoveTo(0, 0, 0);
    return root;
}

void CLayoutDlg::Close() {
    CEditorDlg::Close();
    // With root null, CurrentContainer and ShowContainer give null until MakeRoot runs again.
    root = nullptr;
}

void CLayoutDlg::OnListChange(int id) {
    // Both checks run independently: a library change refills the layouts, a layout change shows
    // the chosen one.
    if (id == IDC_LAYOUT_LIBRARIES) core.FillLayoutList();
    if (id == IDC_LAYOUT_LIST) core.ShowLayout();
}

const std::vector<CLayoutDlg::Command>& CLayoutDlg::Commands() const {
    using C = CLayoutEditCore;
    // Built once on first call and shared by every dialog; each entry names a member of the core
    // to run on that button.
    static const std::vector<Command> commands = {
        {IDC_LAYOUT_LIBRARY_DELETE, &C::DeleteLibrary},
        {IDC_LAYOUT_LIBRARY_ADD, &C::AddLibrary},
        {IDC_LAYOUT_SAVE, &C::SaveLibraries},
        {IDC_LAYOUT_OPEN, &C::OpenLibraries},
        {IDC_LAYOUT_DELETE, &C::DeleteLayout},
        {IDC_LAYOUT_ADD, &C::AddLayout},
        {IDC_LAYOUT_SLOT_SET, &C::SetToSlot},
        {IDC_LAYOUT_EXPORT_LIBRARY, &C::ExportLibrary},
        {IDC_LAYOUT_REWRITE, &C::RewriteAll},
        {IDC_LAYOUT_EXPORT_FILE, &C::ExportLayoutFile},
        {IDC_LAYOUT_SAVE_SHOWN, &C::SaveShownLayout},
    };
    return commands;
}

// --- the canvas ---

KESTRO_BFRAME* CLayoutDlg::CurrentContainer() const {
    return root ? root->GetCurrentContainer() : nullptr;
}

void CLayoutDlg::OnCanvasTick() {
    if (!canvas.IsOpen()) return;
    // The presenter draws first, and the overlay pass goes over it.
    canvas.presenter.Draw();
    // The overlay pass draws the current container: nothing while no layout is shown.
    if (CurrentContainer()) root->Draw();
}

void CLayoutDlg::OnCanvasMouse(EditMouse kind, int x, int y) {
    if (!canvas.IsOpen()) return;
    // With no layout shown the root has no current container: the pointer reaches nothing.
    if (!CurrentContainer()) {
        // A right release still ends a pan begun while a layout was shown, so the pan does not
        // stay on.
        if (kind == EditMouse::RUp) root->StopPan(x, y);
        return;
    }
    // Left button and movement go to the presenter; the right button pans the root.
    CMFC_GRAPHICS& p = canvas.presenter;
    switch (kind) {
    case EditMouse::LDown:
        p.OnLButtonDown(x, y);
        break;
    case EditMouse::LUp:
        p.OnLButtonUp(x, y);
        break;
    case EditMouse::Move:
        p.OnMouseMove(x, y);
        break;
    case EditMouse::RDown:
        root->StartPan(x, y);
        break;
    case EditMouse::RUp:
        root->StopPan(x, y);
        break;
    }
}

// --- the lists, through the dialog's controls ---

int CLayoutDlg::ListControl(LayoutList list) const {
    return ListId(list);
}

std::string CLayoutDlg::Text(LayoutText field) {
    if (!ctx) return std::string();
    // LibraryName reads the library name box; any other field reads the layout name box.
    return ctx->Text(field == LayoutText::LibraryName ? IDC_LAYOUT_LIBRARY_NAME : IDC_LAYOUT_NAME);
}

KESTRO_BFRAME* CLayoutDlg::ShowContainer() {
    // Null before MakeRoot and after Close.
    return root;
}
