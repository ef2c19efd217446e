#include "editor/ui/panels/editor_panel.h"

#include "editor/ui/edit_anim.h"
#include "editor/ui/edit_context.h"
#include "editor/ui/main_menu.h"
#include "editor/ui/widgets.h"
#include "editor/ui/work_area.h"
#include "kestro/combobox.h"

CMainMenu_Edit* EditPanel_MenuFor(KESTRO_BFRAME* panel, CMainMenu_Edit* given) {
    if (given) return given;
    if (auto* menu = dynamic_cast<CMainMenu_Edit*>(panel->GetParent())) return menu;
    return Edit_FindMainMenu();
}

CMainResouce_Edit* EditPanel_WorkAreaOr(CMainResouce_Edit* given) {
    return given ? given : Edit_GetWorkArea();
}

EditPanelColumns EditPanel_Columns(KESTRO_BFRAME* panel, CMainMenu_Edit* menu) {
    float fw = 0, fh = 0;
    panel->GetFrameSize(fw, fh);
    EditPanelColumns c;
    c.half = static_cast<int>(fw) / 2;
    c.right = c.half + 4;
    c.width = c.half - 8;
    Edit_SetScale9Skin(menu ? menu->GetEditBoxSkin() : nullptr, panel);
    return c;
}

KESTRO_ComboBox* EditPanel_ComboNamed(KESTRO_BFRAME* panel, const char* name) {
    return name ? dynamic_cast<KESTRO_ComboBox*>(panel->GetChildFrame(name)) : nullptr;
}

KESTRO_BFRAME* EditPanel_WorkAreaChild(CMainResouce_Edit* area, const char* name) {
    return area ? dynamic_cast<KESTRO_BFRAME*>(area->GetChildFrame(name)) : nullptr;
}
