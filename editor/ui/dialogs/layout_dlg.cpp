/*
 * Runs the layout-library dialog. Spec lays out the control band and the canvas, and OnInit opens
 * the canvas and builds the editable root form. List changes and button clicks are passed to core,
 * which reads list controls, text fields and the container back through ListControl, Text and
 * ShowContainer. Close releases the canvas and clears root and ctx, and each handler tests root
 * first.
 */
#include "editor/ui/dialogs/layout_dlg.h"

#include "editor/ui/dialogs/dialog_util.h"
#include "editor/ui/work_area.h"
#include "render/graphics.h"

namespace {

// Maps a list named by the core to the control that shows it. A value outside the enum leaves the
// switch and gives 0.
int ListId(LayoutList list) {
    switch (list) {
    case LayoutList::Libraries:
        return IDC_LAYOUT_LIBRARIES;
    case LayoutList::Layouts:
        return IDC_LAYOUT_LIST;
    case LayoutList::Slots:
        return IDC_LAYOUT_SLOTS;
    }
    return 0;
}

} // namespace

// The core reaches this dialog's lists and text fields through front, so front must point here
// before the core runs.
CLayoutDlg::CLayoutDlg(QVXUI_APP_EDIT* app) {
    core.app = app;
    core.front = this;
}

CLayoutDlg::~CLayoutDlg() {
    Close();
}

int CLayoutDlg::CanvasTimerMs() const {
    return EDIT_DLG_CANVAS_MS;
}

EditDialogSpec CLayoutDlg::Spec() const {
    EditDialogSpec s;
    s.templateId = IDD_LAYOUT_EDIT;
    s.title = "编辑界面布局";
    // With the usual dialog font the canvas lands at client pixel (0, 130), 1200 x 800.
    s.w = 800;
    s.h = 575;
    s.maximized = true;
    const int S = -1; // static labels
    s.controls = {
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
        // The canvas; its pixel size is the surface's.
        Dlg_Ctl(IDC_LAYOUT_CANVAS, EditCtl::CanvasArea, "", 0, 80, 800, 493),
    };
    return s;
}

void CLayoutDlg::OnInit(CEditDialogCtx& c) {
    ctx = &c;
    // If the canvas cannot open, the dialog ends as cancelled while root is still null, so every
    // later handler that checks root returns at once.
    if (!canvas.Open(EDIT_DLG_CANVAS_W, EDIT_DLG_CANVAS_H, 199, 247, 172, 255)) {
        // Another modal canvas holds slot 1.
        c.End(EDIT_DLG_CANCEL);
        return;
    }
    QVX_Graphics* surface = canvas.presenter.Surface();
    // The root is handed to the canvas below and owned through it from then on.
    root = new CMainResouce_Edit;
    root->SetIdname("mainresource_edit");
    // No edit containers and no tool: the shown form is the current container.
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(1020, 800);
    root->MoveTo(0, 0, 0);
    canvas.SetRoot(root);
    // Only the library and slot lists are filled here; the layout list is filled when a library is
    // picked in OnChange.
    core.FillLibraryList();
    Dlg_FillSlotList(c, IDC_LAYOUT_SLOTS);
}

void CLayoutDlg::Close() {
    canvas.Close();
    // Root is owned through the canvas, so it is only forgotten here, not deleted. Once it is
    // null, OnChange and OnCommand ignore further events.
    root = nullptr;
    ctx = nullptr;
}

// Nothing is written back on OK: every change was already made by the buttons, so OK only closes.
bool CLayoutDlg::OnOk(CEditDialogCtx&) {
    Close();
    return true;
}

void CLayoutDlg::OnCancel(CEditDialogCtx&) {
    Close();
}

void CLayoutDlg::OnChange(int id, CEditDialogCtx& c) {
    // The context is stored before anything else so that the core's Text reads go through the live
    // dialog.
    ctx = &c;
    if (!root) return;
    if (id == IDC_LAYOUT_LIBRARIES) core.FillLayoutList();
    if (id == IDC_LAYOUT_LIST) core.ShowLayout();
}

void CLayoutDlg::OnCommand(int id, CEditDialogCtx& c) {
    ctx = &c;
    if (!root) return;
    // Each button id maps to one core action. Ids without a case, such as the lists, fall to
    // default and do nothing.
    switch (id) {
    case IDC_LAYOUT_LIBRARY_DELETE:
        core.DeleteLibrary();
        break;
    case IDC_LAYOUT_LIBRARY_ADD:
        core.AddLibrary();
        break;
    case IDC_LAYOUT_SAVE:
        core.SaveLibraries();
        break;
    case IDC_LAYOUT_OPEN:
        core.OpenLibraries();
        break;
    case IDC_LAYOUT_DELETE:
        core.DeleteLayout();
        break;
    case IDC_LAYOUT_ADD:
        core.AddLayout();
        break;
    case IDC_LAYOUT_SLOT_SET:
        core.SetToSlot();
        break;
    case IDC_LAYOUT_EXPORT_LIBRARY:
        core.ExportLibrary();
        break;
    case IDC_LAYOUT_REWRITE:
        core.RewriteAll();
        break;
    case IDC_LAYOUT_EXPORT_FILE:
        core.ExportLayoutFile();
        break;
    case IDC_LAYOUT_SAVE_SHOWN:
        core.SaveShownLayout();
        break;
    default:
        break;
    }
}

// --- the canvas ---

KESTRO_BFRAME* CLayoutDlg::CurrentContainer() const {
    return root ? root->GetCurrentContainer() : nullptr;
}

void CLayoutDlg::OnCanvasTick() {
    if (!canvas.IsOpen()) return;
    canvas.presenter.Draw();
    // The overlay pass draws the current container: nothing while no layout is shown.
    if (CurrentContainer()) root->Draw();
}

void CLayoutDlg::OnCanvasMouse(EditMouse kind, int x, int y) {
    if (!canvas.IsOpen()) return;
    // With no layout shown the root has no current container: the pointer reaches nothing.
    if (!CurrentContainer()) {
        // A right-button release still reaches the root so that a pan started while a layout was
        // shown can end.
        if (kind == EditMouse::RUp) root->StopPan(x, y);
        return;
    }
    // Left-button presses, releases and moves go to the presenter; the right button pans the root
    // instead.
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

const uint8_t* CLayoutDlg::CanvasPixels(int* w, int* h, int* pitch) const {
    return canvas.Pixels(w, h, pitch);
}

// --- the lists, through the dialog's controls ---

int CLayoutDlg::ListControl(LayoutList list) const {
    return ListId(list);
}

std::string CLayoutDlg::Text(LayoutText field) {
    // Returns empty while no dialog context is live. Any field other than the library name reads
    // the layout-name box.
    if (!ctx) return std::string();
    return ctx->Text(field == LayoutText::LibraryName ? IDC_LAYOUT_LIBRARY_NAME : IDC_LAYOUT_NAME);
}

KESTRO_BFRAME* CLayoutDlg::ShowContainer() {
    return root;
}
