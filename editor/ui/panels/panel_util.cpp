/*
 * These helpers serve the editor panels. They find the menu that holds a panel, read the menu's
 * skins and the selected form, read rows of a property panel by key, and tell whether a form
 * pointer is still in the work area's frame tree. That last test searches the tree depth-first and
 * compares pointers only. Every helper returns false, 0 or null when any link along its chain is
 * missing.
 */
#include "editor/ui/panels/panel_util.h"

#include "editor/model/aframe_edit.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/property_frame.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/frame_item.h"
#include "platform/codepage.h"

namespace {

// Each frame is checked alive before it is cast or compared. An edit form's sub-functions are
// searched before its children. A plain edit frame ends the descent, and any other container has
// its children searched.
bool Holds(KESTRO_FRAME* f, const KESTRO_BFRAME_EDIT* form) {
    if (!f || !Edit_FrameAlive(f)) return false;
    if (f == form) return true;
    if (auto* edit = dynamic_cast<KESTRO_BFRAME_EDIT*>(f))
        for (int i = 0; i < edit->GetSubfunCount(); i++)
            if (Holds(edit->GetSubfun(i), form)) return true;
    // Forms sit in the form container and, as child forms, in pages; frames hold none.
    if (dynamic_cast<KESTRO_FRAME_EDIT*>(f) && !dynamic_cast<KESTRO_BFRAME_EDIT*>(f)) return false;
    if (auto* c = dynamic_cast<KESTRO_BFRAME*>(f))
        for (int i = 0; i < c->children.used; i++)
            if (Holds(c->GetChildByIndex(i), form)) return true;
    return false;
}

} // namespace

// False for a null env, a missing work area or a null form.
bool Panel_IsLiveForm(CEditEnv* env, const KESTRO_BFRAME_EDIT* form) {
    CEditEnvWorkArea* area = env ? env->WorkArea() : nullptr;
    return form && area && Holds(area->AreaFrame(), form);
}

// The parent wins when it is a menu. Otherwise only a CEditEnvUser panel can reach a menu through
// its environment.
CEditEnvMenu* Panel_Menu(KESTRO_FRAME* panel) {
    if (auto* menu = dynamic_cast<CEditEnvMenu*>(panel ? panel->parent : nullptr)) return menu;
    auto* user = dynamic_cast<CEditEnvUser*>(panel);
    return user ? user->Env()->Menu() : nullptr;
}

void* Panel_Skin(KESTRO_FRAME* panel, int position) {
    CEditEnvMenu* menu = Panel_Menu(panel);
    return menu ? menu->GetSkin(position) : nullptr;
}

KESTRO_BFRAME_EDIT* Panel_GetSelectedForm(CEditEnv* env) {
    CEditEnvMenu* menu = env ? env->Menu() : nullptr;
    return menu ? menu->GetSelectedForm() : nullptr;
}

float Panel_RowFloat(KESTRO_PropertyFrame* panel, int key) {
    KESTRO_PropertyItem* row = panel ? panel->FindRow(key) : nullptr;
    return row ? row->GetFloat() : 0.0f;
}

int Panel_RowInt(KESTRO_PropertyFrame* panel, int key) {
    KESTRO_PropertyItem* row = panel ? panel->FindRow(key) : nullptr;
    return row ? row->GetInt() : 0;
}

KESTRO_ComboBox* Panel_RowCombo(KESTRO_PropertyFrame* panel, int key) {
    KESTRO_PropertyItem* row = panel ? panel->FindRow(key) : nullptr;
    return row ? row->GetCombo() : nullptr;
}

// For example, with a combo of 3 entries, index 1 selects entry 1, leaves the edit box as it is
// and returns true. Index 3 or -1 clears the selection, writes `unlisted` (converted from CP_ACP
// to wide text) into the edit box and returns false.
bool Panel_ShowChoice(KESTRO_PropertyFrame* panel, int key, int index, const char* unlisted) {
    KESTRO_ComboBox* combo = Panel_RowCombo(panel, key);
    if (!combo) return false;
    const bool listed = index >= 0 && index < combo->GetCount();
    combo->SetCursel(listed ? index : -1);
    // The text is written only when there is an edit box and a non-null `unlisted`.
    if (!listed && unlisted && combo->GetEditBox())
        combo->GetEditBox()->SetText(CP_ToWide(CP_ACP, unlisted).c_str());
    return listed;
}
