/*
 * Helpers that CEditorPanel panels use to find the menu that builds them, lay out two columns from
 * their width, look up their combo boxes by name and reach the work area's container for an edit
 * mode.
 */
#include "editor/ui/panels/editor_panel.h"

#include "editor/ui/widgets/edit_anim.h"
#include "kestro/combobox.h"

CEditEnvMenu* EditPanel_MenuFor(KESTRO_BFRAME* panel, CEditEnvMenu* given, CEditEnv* env) {
    if (given) return given;
    if (auto* menu = dynamic_cast<CEditEnvMenu*>(panel->GetParent())) return menu;
    return env ? env->Menu() : nullptr;
}

// For a 300-wide panel: half is 150, the right column starts at 154 and each column is 142 wide,
// while left stays 4. The call also sets the panel's background skin.
EditPanelColumns EditPanel_Columns(KESTRO_BFRAME* panel, CEditEnvMenu* menu) {
    float fw = 0, fh = 0;
    panel->GetFrameSize(fw, fh);
    EditPanelColumns c;
    c.half = static_cast<int>(fw) / 2;
    c.right = c.half + 4;
    c.width = c.half - 8;
    Edit_SetScale9Skin(menu ? menu->GetSkin(EDIT_SKIN_EDITBOX) : nullptr, panel);
    return c;
}

KESTRO_ComboBox* EditPanel_ComboNamed(KESTRO_BFRAME* panel, const char* name) {
    return name ? dynamic_cast<KESTRO_ComboBox*>(panel->GetChildFrame(name)) : nullptr;
}

KESTRO_BFRAME* EditPanel_WorkAreaChild(CEditEnvWorkArea* area, int mode) {
    return area ? area->EditContainer(mode) : nullptr;
}
