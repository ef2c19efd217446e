#include "editor/ui/panels/layout_edit_frame.h"

#include "editor/model/app_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/edit_anim.h"
#include "editor/ui/main_menu.h"
#include "editor/ui/panels/panel_kit.h"
#include "editor/ui/widgets.h"
#include "editor/ui/work_area.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"

namespace {

const char* ComboName(LayoutList list) {
    switch (list) {
    case LayoutList::Libraries:
        return "layoutliblist";
    case LayoutList::Layouts:
        return "layoutlist";
    case LayoutList::Slots:
        return "layoutslotlist";
    }
    return nullptr;
}

} // namespace

CLayoutEditFrame::CLayoutEditFrame() {
    core.front = this;
}

void CLayoutEditFrame::Setup(CMainMenu_Edit* menu, QVXUI_APP_EDIT* app, CMainResouce_Edit* area) {
    if (!menu) menu = dynamic_cast<CMainMenu_Edit*>(GetParent());
    core.app = app;
    workArea = area;
    core.area = area;
    Build(menu);
    FillLibraryList();
}

void CLayoutEditFrame::Build(CMainMenu_Edit* menu) {
    float fw = 0, fh = 0;
    GetFrameSize(fw, fh);
    int e = static_cast<int>(fw) / 2;
    int left = 4, right = e + 4, w = e - 8;
    void* editSkin = menu ? menu->GetEditBoxSkin() : nullptr;
    Edit_SetScale9Skin(editSkin, this);

    EditPanel_AddButton(this, menu, "openlayout", u"打开", left, 0, w);
    EditPanel_AddButton(this, menu, "savelayout", u"保存", right, 0, w);
    if (KESTRO_EditBox* name = EditPanel_AddEdit(this, menu, "layoutlibname", left, 26, w))
        Edit_SetScale9Skin(editSkin, name);
    EditPanel_AddButton(this, menu, "addlayoutlib", u"添加", right, 26, w);
    EditPanel_AddLabel(this, menu, "lb1", u"布局库列表", left, 52, w);
    EditPanel_AddCombo(this, menu, "layoutliblist", left, 78, w, 1);
    EditPanel_AddButton(this, menu, "dellayoutlib", u"删除", right, 78, w);
    if (KESTRO_EditBox* name = EditPanel_AddEdit(this, menu, "layoutname", left, 104, w))
        Edit_SetScale9Skin(editSkin, name);
    EditPanel_AddButton(this, menu, "addlayout", u"添加", right, 104, w);
    EditPanel_AddLabel(this, menu, "lb2", u"布局列表", left, 130, w);
    EditPanel_AddCombo(this, menu, "layoutlist", left, 156, w, 1);
    EditPanel_AddButton(this, menu, "dellayout", u"删除", right, 156, w);
    EditPanel_AddSlotCombo(this, menu, "layoutslotlist", left, 182, w);
    EditPanel_AddButton(this, menu, "settolayoutslot", u"设置到布局槽", right, 182, w);
    EditPanel_AddButton(this, menu, "exportlayoutlib", u"导出布局库", left, 234, w);
    EditPanel_AddButton(this, menu, "savecurlayout", u"保存当前编辑布局", right, 234, w);
    EditPanel_AddButton(this, menu, "exportfile", u"导出文件", left, 260, w);
}

void CLayoutEditFrame::UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) {
    KESTRO_BFRAME::UserAction(info, a, b, code);
    std::string sender = EditPanel_SenderName(this, info);
    if (sender.empty()) return;
    if (code == KESTRO_MSG_COMBO_SELCHANGE) {
        if (sender == "layoutliblist") core.FillLayoutList();
        if (sender == "layoutlist") core.ShowLayout();
    } else if (code == 8) {
        OnClick(sender);
    }
}

void CLayoutEditFrame::OnClick(const std::string& name) {
    if (name == "openlayout")
        core.OpenLibraries();
    else if (name == "savelayout")
        core.SaveLibraries();
    else if (name == "exportlayoutlib")
        core.ExportLibrary();
    else if (name == "exportfile")
        core.ExportLayoutFile();
    else if (name == "savecurlayout")
        core.SaveShownLayout();
    else if (name == "addlayoutlib")
        core.AddLibrary();
    else if (name == "dellayoutlib")
        core.DeleteLibrary();
    else if (name == "addlayout")
        core.AddLayout();
    else if (name == "dellayout")
        core.DeleteLayout();
    else if (name == "settolayoutslot")
        core.SetToSlot();
}

// --- the lists, through the panel's combo boxes ---

KESTRO_ComboBox* CLayoutEditFrame::Combo(LayoutList list) {
    return dynamic_cast<KESTRO_ComboBox*>(GetChildFrame(ComboName(list)));
}

std::string CLayoutEditFrame::Text(LayoutText field) {
    const char* name = field == LayoutText::LibraryName ? "layoutlibname" : "layoutname";
    return EditPanel_Text(dynamic_cast<KESTRO_EditBox*>(GetChildFrame(name)));
}

KESTRO_BFRAME* CLayoutEditFrame::ShowContainer() {
    return workArea ? dynamic_cast<KESTRO_BFRAME*>(workArea->GetChildFrame("layoutedit")) : nullptr;
}

void CLayoutEditFrame::OnShown(int library, int layout) {
    // The tool must not keep a selection inside the form that was replaced.
    if (CET_UIEDIT* tool = workArea ? workArea->GetTool() : nullptr) {
        tool->Reset();
        if (dynamic_cast<CTransformFrame_ET*>(tool)) tool->changed = 1;
    }
    if (auto* box = dynamic_cast<CLayoutEdit*>(ShowContainer())) {
        box->library = library;
        box->layout = layout;
    }
}
