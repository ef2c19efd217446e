/*
 * Runs the skin editor. Spec lays out the controls above the canvas, and MakeRoot builds the bare
 * form the canvas shows. Clicks run core actions through the Commands table, and list changes
 * switch what the core shows. The rectangle tool shares the canvas surface and the core's skin
 * manager. Each tick the core follows its picture, the presenter draws, then DrawRects outlines
 * the rectangles. Close detaches the tool and the wrapper before the base class closes.
 */
#include "editor/ui/dialogs/skin_edit_dlg.h"

#include "editor/ui/dialogs/dialog_util.h"
#include "editor/model/edit_ops.h"
#include "editor/model/edit_overlay.h"
#include "editor/model/skinmgr_edit.h"
#include "kestro/bframe.h"
#include "render/graphics.h"

namespace {

// Maps a list to its control. RectNames, like any value outside the enum, ends at 0.
int ListId(SkinList list) {
    switch (list) {
    case SkinList::Skins:
        return IDC_SKIN_LIST;
    case SkinList::Pictures:
        return IDC_SKIN_PICTURES;
    case SkinList::CopySkins:
        return IDC_SKIN_COPY_SKINS;
    case SkinList::CopyPictures:
        return IDC_SKIN_COPY_PICTURES;
    case SkinList::Slots:
        return IDC_SKIN_SLOTS;
    case SkinList::RectNames:
        break;
    }
    return 0; // the dialog shows no list of rectangle names
}

} // namespace

// The core and the rectangle tool are given the same skin manager.
CSkinEditDlg::CSkinEditDlg(QVXUI_SKINMGR_EDIT* manager, CEditEnv* env) : CEditorDlg(env) {
    core.manager = manager;
    tool.skinManager = manager;
}

CSkinEditDlg::~CSkinEditDlg() {
    Close();
}

EditDialogSpec CSkinEditDlg::Spec() const {
    const int S = -1; // static labels
    return EditorSpec(
        IDD_SKIN_EDIT, "编辑皮肤", IDC_SKIN_CANVAS,
        {
            Dlg_Ctl(S, EditCtl::Label, "皮肤列表", 4, 6, 40),
            Dlg_Ctl(IDC_SKIN_LIST, EditCtl::ComboList, "", 46, 4, 90, 80),
            Dlg_Ctl(IDC_SKIN_NAME, EditCtl::EditText, "", 140, 4, 70),
            Dlg_Ctl(IDC_SKIN_ADD, EditCtl::Button, "增加皮肤", 214, 4, 50),
            Dlg_Ctl(IDC_SKIN_DELETE, EditCtl::Button, "删除皮肤", 268, 4, 50),
            Dlg_Ctl(IDC_SKIN_OPEN, EditCtl::Button, "打开皮肤", 322, 4, 50),
            Dlg_Ctl(IDC_SKIN_SAVE, EditCtl::Button, "保存皮肤", 376, 4, 50),
            Dlg_Ctl(IDC_SKIN_EXPORT, EditCtl::Button, "导出皮肤", 430, 4, 50),
            Dlg_Ctl(S, EditCtl::Label, "图形列表", 4, 22, 40),
            Dlg_Ctl(IDC_SKIN_PICTURES, EditCtl::ComboList, "", 46, 20, 90, 80),
            Dlg_Ctl(IDC_SKIN_BROWSE, EditCtl::Button, "浏览", 140, 20, 40),
            Dlg_Ctl(IDC_SKIN_PICTURE_DELETE, EditCtl::Button, "删除图形", 184, 20, 50),
            Dlg_Ctl(IDC_SKIN_SLOTS, EditCtl::ComboList, "", 238, 20, 30, 80),
            Dlg_Ctl(IDC_SKIN_SLOT_SET, EditCtl::Button, "设置到皮肤插槽", 272, 20, 70),
            Dlg_Ctl(IDC_SKIN_RECT_NAME, EditCtl::EditText, "", 4, 38, 90),
            Dlg_Ctl(IDC_SKIN_RECT_ADD, EditCtl::Button, "增加皮肤矩形", 98, 38, 60),
            Dlg_Ctl(IDC_SKIN_RECT_DELETE, EditCtl::Button, "删除皮肤矩形", 162, 38, 60),
            Dlg_Ctl(IDC_SKIN_COPY_SKINS, EditCtl::ComboList, "", 226, 38, 70, 80),
            Dlg_Ctl(IDC_SKIN_COPY_PICTURES, EditCtl::ComboList, "", 300, 38, 70, 80),
            Dlg_Ctl(IDC_SKIN_RECT_COPY, EditCtl::Button, "复制皮肤矩形", 374, 38, 60),
        });
}

KESTRO_BFRAME* CSkinEditDlg::MakeRoot(QVX_Graphics* surface) {
    auto* root = new KESTRO_BFRAME;
    // The root is its own container and takes the canvas size. The tool keeps the surface until
    // Close clears it.
    root->InitBFrame(root, nullptr, surface, 0);
    root->SetFrameSize(EDIT_DLG_CANVAS_W, EDIT_DLG_CANVAS_H);
    tool.surface = surface;
    return root;
}

void CSkinEditDlg::Close() {
    // The tool must not reach into a released surface or a shown skin afterwards.
    tool.SetList(nullptr);
    tool.surface = nullptr;
    // The wrapper is emptied before the base Close releases the canvas, while the skin it shows
    // still exists.
    core.wrapper.SetSkin(nullptr, -1);
    CEditorDlg::Close();
}

void CSkinEditDlg::OnListChange(int id) {
    // The skin list calls ShowSkin(1) and the picture list ShowSkin(0); changes to the other lists
    // do nothing here.
    if (id == IDC_SKIN_LIST) core.ShowSkin(1);
    if (id == IDC_SKIN_PICTURES) core.ShowSkin(0);
}

const std::vector<CSkinEditDlg::Command>& CSkinEditDlg::Commands() const {
    using C = CSkinEditCore;
    // Built once on the first call and shared by every instance. Each entry binds a button id to a
    // core member function.
    static const std::vector<Command> commands = {
        {IDC_SKIN_ADD, &C::AddSkin},         {IDC_SKIN_DELETE, &C::DeleteSkin},
        {IDC_SKIN_BROWSE, &C::AddPicture},   {IDC_SKIN_PICTURE_DELETE, &C::DeletePicture},
        {IDC_SKIN_RECT_ADD, &C::AddRect},    {IDC_SKIN_RECT_DELETE, &C::DeleteRect},
        {IDC_SKIN_RECT_COPY, &C::CopyRects}, {IDC_SKIN_SLOT_SET, &C::SetToSlot},
        {IDC_SKIN_OPEN, &C::OpenSkins},      {IDC_SKIN_SAVE, &C::SaveSkins},
        {IDC_SKIN_EXPORT, &C::ExportSkin},
    };
    return commands;
}

// --- the canvas ---

void CSkinEditDlg::OnCanvasTick() {
    if (!canvas.IsOpen()) return;
    core.FollowPicture();
    canvas.presenter.Draw();
    // The outlines are drawn after the presenter, so they lie on top of the picture.
    DrawRects();
}

void CSkinEditDlg::DrawRects() {
    // Nothing is drawn without a chosen skin, a picture index of 0 or more, and a picture in the
    // wrapper.
    if (!core.SelectedSkin() || core.SelectedPicture() < 0 || !core.wrapper.Picture()) return;
    CCanvasPainter& dc = canvas.presenter.Painter();
    SKINRECT_ET_WRAPPER& w = core.wrapper;
    int half = tool.handleHalf;
    // Traces a closed box through the four corners, ending back at (l, t).
    auto outline = [&dc](int l, int t, int r, int b) {
        dc.MoveTo(l, t);
        dc.LineTo(r, t);
        dc.LineTo(r, b);
        dc.LineTo(l, b);
        dc.LineTo(l, t);
    };
    for (int i = 0; i < w.GetRectCount(); i++) {
        int l = 0, t = 0, r = 0, b = 0;
        // Point 0 gives the left-top corner and point 2 the right-bottom corner of rectangle i.
        w.GetPoint(&l, &t, 0, i);
        w.GetPoint(&r, &b, 2, i);
        dc.SetPen(EDIT_RED, 1);
        outline(l, t, r, b);
        dc.SetPen(EDIT_GREEN, 1);
        for (int j = 0; j < w.GetPointCount(i); j++) {
            int x = 0, y = 0;
            w.GetPoint(&x, &y, j, i);
            // The box is centred on the point. For example, handleHalf 3 and a point at (50, 40)
            // give a green box from (47, 37) to (53, 43).
            outline(x - half, y - half, x + half, y + half);
        }
    }
}

void CSkinEditDlg::OnCanvasMouse(EditMouse kind, int x, int y) {
    if (!canvas.IsOpen()) return;
    CMFC_GRAPHICS& p = canvas.presenter;
    switch (kind) {
    case EditMouse::LDown: {
        // The presenter sees the press first, then the tool picks a rectangle. That rectangle's
        // name, or an empty string when none is returned, goes into the name box.
        p.OnLButtonDown(x, y);
        tool.OnLButtonDown(x, y);
        const char* name = core.wrapper.GetRectName(tool.rect);
        if (ctx) ctx->SetText(IDC_SKIN_RECT_NAME, name ? name : "");
        break;
    }
    case EditMouse::LUp:
        p.OnLButtonUp(x, y);
        tool.OnLButtonUp(x, y);
        break;
    case EditMouse::Move:
        p.OnMouseMove(x, y);
        tool.OnMouseMove(x, y);
        // Each move redraws everything on the presenter's surface, so a dragged point shows at
        // once.
        Edit_DoneRedrawAll(nullptr, nullptr, p.Surface());
        break;
    case EditMouse::RDown:
        p.OnRButtonDown(x, y);
        break;
    case EditMouse::RUp:
        p.OnRButtonUp(x, y);
        break;
    }
}

// --- the lists, through the dialog's controls ---

int CSkinEditDlg::ListControl(SkinList list) const {
    return ListId(list);
}

std::string CSkinEditDlg::Text(SkinText field) {
    // Returns empty while no dialog context is live. Any field other than the new skin name reads
    // the rectangle-name box.
    if (!ctx) return std::string();
    return ctx->Text(field == SkinText::NewSkinName ? IDC_SKIN_NAME : IDC_SKIN_RECT_NAME);
}
