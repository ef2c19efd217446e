/*
 * The panel for layout libraries builds its children in two columns and hands their events to its
 * CLayoutEditCore, which calls back through Combo, Text, ShowContainer and OnShown to reach the
 * panel's widgets and the work area. Setup must run once the panel is added and sized: it first
 * settles the menu, application object and work area, then builds the children, then fills the
 * library list. Buttons pairs each button's child name with the core method it runs. OnListChange
 * chains the lists: picking a library refills the layout list, and picking a layout shows it.
 * OnShown clears the work-area tool's selection when that tool works on the layout container.
 */
#include "editor/ui/panels/layout_edit_frame.h"

#include "editor/model/app_edit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/widgets/panel_kit.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"

namespace {

// Gives each list the child name that Build gives its combo box; a value outside the three cases
// gives null.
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

// Null arguments are filled from the environment before anything else. The library list is filled
// last, after Build has created the combo box it goes into.
void CLayoutEditFrame::Setup(CEditEnvMenu* menu, QVXUI_APP_EDIT* app, CEditEnvWorkArea* area) {
    menu = EditPanel_MenuFor(this, menu, env);
    core.app = app ? app : env->EditorApp();
    workArea = area ? area : env->WorkArea();
    Build(menu);
    FillLibraryList();
}

// Controls sit on rows 26 pixels apart, with the left column holding the boxes, labels and lists
// and the right column holding their buttons. For example, the library row sits at y 78 and the
// layout row at y 156. The row at y 208 stays empty, so the last two rows sit at 234 and 260.
void CLayoutEditFrame::Build(CEditEnvMenu* menu) {
    EditPanelColumns c = EditPanel_Columns(this, menu);
    int left = c.left, right = c.right, w = c.width;
    void* editSkin = menu ? menu->GetSkin(EDIT_SKIN_EDITBOX) : nullptr;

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

// Both checks run on every change, and only these two names do anything. Slot-list changes are
// ignored here.
void CLayoutEditFrame::OnListChange(const std::string& name) {
    if (name == "layoutliblist") core.FillLayoutList();
    if (name == "layoutlist") core.ShowLayout();
}

// The table is built once, on the first call, and all panels of this class share it.
const std::vector<CLayoutEditFrame::Button>& CLayoutEditFrame::Buttons() const {
    using C = CLayoutEditCore;
    static const std::vector<Button> buttons = {
        {"openlayout", &C::OpenLibraries},      {"savelayout", &C::SaveLibraries},
        {"exportlayoutlib", &C::ExportLibrary}, {"exportfile", &C::ExportLayoutFile},
        {"savecurlayout", &C::SaveShownLayout}, {"addlayoutlib", &C::AddLibrary},
        {"dellayoutlib", &C::DeleteLibrary},    {"addlayout", &C::AddLayout},
        {"dellayout", &C::DeleteLayout},        {"settolayoutslot", &C::SetToSlot},
    };
    return buttons;
}

// --- the lists, through the panel's combo boxes ---

KESTRO_ComboBox* CLayoutEditFrame::Combo(LayoutList list) {
    return EditPanel_ComboNamed(this, ComboName(list));
}

// Every field other than LibraryName reads the layout-name box.
std::string CLayoutEditFrame::Text(LayoutText field) {
    const char* name = field == LayoutText::LibraryName ? "layoutlibname" : "layoutname";
    return EditPanel_Text(dynamic_cast<KESTRO_EditBox*>(GetChildFrame(name)));
}

KESTRO_BFRAME* CLayoutEditFrame::ShowContainer() {
    return EditPanel_WorkAreaChild(workArea, EDIT_MODE_LAYOUTS);
}

void CLayoutEditFrame::OnShown() {
    // The tool must not keep a selection inside the form that was replaced; a tool on the forms
    // keeps its own.
    CET_UIEDIT* tool = workArea ? workArea->GetTool() : nullptr;
    // Nothing is done without a tool, or when the tool works on another container.
    if (!tool || tool->container != ShowContainer()) return;
    tool->Reset();
    // Only the transform tool is also flagged as changed after the reset.
    if (dynamic_cast<CTransformFrame_ET*>(tool)) tool->changed = 1;
}
