// The menu's tabs and the panel on show: which panel each tab and selection calls for, and the
// slide-out of the panel that goes.
#include <cstdio>
#include <type_traits>

#include "core/sprite_wrappers.h"
#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_app.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/edit_ops.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_anim.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "kestro/frame_item.h"

namespace {

// The outgoing panel's move and fade both last this long.
constexpr int kSlideMs = 1000;

// Each panel is added to the menu at (x, y) with life 100 and set up for the size (w, h); null
// when the menu already holds a live child of that name.

// A new panel added to the menu at (x, y) with life 100; null when the name is taken.
template <class P> P* AddPanel(CMainMenu_Edit* menu, const char* name, int x, int y, int w, int h) {
    if (!menu) return nullptr;
    auto* panel = new P;
    // Decided at compile time: only panels derived from CEditEnvUser get the menu's environment
    // here.
    if constexpr (std::is_base_of_v<CEditEnvUser, P>) panel->SetEnv(menu->env);
    // Deleting on failure means at most one live child holds each panel name. This is why
    // RemovePanel renames a panel that is leaving.
    if (menu->AddCustomFrame(0, name, x, y, w, h, 100, panel, -1)) return panel;
    delete panel;
    return nullptr;
}

// Null when the app at EDIT_APP_INDEX is not the editor app. NewSkinPanel then passes a null skin
// manager, and NewLayoutPanel passes null to Setup.
QVXUI_APP_EDIT* EditorApp() {
    return dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(EDIT_APP_INDEX));
}

// The property panels are created small and then set up at the menu's panel size.
template <class P>
KESTRO_BFRAME* NewPropertyPanel(CMainMenu_Edit* menu, const char* name, int x, int y, int w,
                                int h) {
    // The panel is added at 100 x 100, and InitPanel then lays it out for w x h, which is 300 x
    // 480 from NewPanel.
    P* panel = AddPanel<P>(menu, name, x, y, 100, 100);
    if (panel) panel->InitPanel(w, h);
    return panel;
}

KESTRO_BFRAME* NewFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CFrameProFrame>(menu, EDIT_PANEL_FRAME, x, y, w, h);
}

KESTRO_BFRAME* NewAFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CAFrameProFrame>(menu, EDIT_PANEL_AFRAME, x, y, w, h);
}

KESTRO_BFRAME* NewFrameItemProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CFrameItemProFrame>(menu, EDIT_PANEL_FRAMEITEM, x, y, w, h);
}

KESTRO_BFRAME* NewControlBoxPanel(CMainMenu_Edit* menu, int x, int y) {
    // The w and h that NewPanel has do not reach this panel; it reads the menu's panel size
    // itself.
    auto* box = AddPanel<CControlBoxFrame>(menu, EDIT_PANEL_CONTROLS, x, y, 100, 100);
    if (box) box->InitPanel(menu->panelW, menu->panelH);
    return box;
}

KESTRO_BFRAME* NewAniLayerPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CAniLayerProFrame>(menu, EDIT_PANEL_ANILAYER, x, y, w, h);
    // The layer panel is set up from the width alone.
    if (panel) panel->InitPanel(w);
    return panel;
}

KESTRO_BFRAME* NewSkinPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CSkinEditFrame>(menu, EDIT_PANEL_SKINS, x, y, w, h);
    QVXUI_APP_EDIT* app = EditorApp();
    if (!panel) return nullptr;
    panel->SetEnv(menu->env);
    // The skin panel is wired to the menu, the skin manager and the work area, so it can report
    // back and draw into the work area.
    panel->Setup(menu, app ? &app->skinManager : nullptr, menu->workArea);
    return panel;
}

KESTRO_BFRAME* NewLayoutPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CLayoutEditFrame>(menu, EDIT_PANEL_LAYOUTS, x, y, w, h);
    if (!panel) return nullptr;
    panel->SetEnv(menu->env);
    panel->Setup(menu, EditorApp(), menu->workArea);
    return panel;
}

} // namespace

// A linear scan of the child sprites. currentPanel and outgoingPanel are plain pointers, so they
// are used only while the menu still lists them as children.
bool CMainMenu_Edit::HoldsChild(KESTRO_FRAME* frame) {
    if (!frame) return false;
    for (int i = 0; i < children.used; i++) {
        auto* sp = static_cast<KESTRO_FRAMESP*>(children.GetSprite(i));
        if (sp && sp->frame == frame) return true;
    }
    return false;
}

KESTRO_BFRAME* CMainMenu_Edit::CurrentPanel() {
    // A panel no longer among the children clears the remembered pointer, so later calls see null.
    if (!HoldsChild(currentPanel)) currentPanel = nullptr;
    return currentPanel;
}

KESTRO_BFRAME* CMainMenu_Edit::NewPanel(const char* name) {
    KESTRO_BFRAME* panel = nullptr;
    // An unknown name makes no panel and returns null, leaving currentPanel and outgoingPanel
    // untouched.
    if (Edit_StrEqual(name, EDIT_PANEL_FRAME))
        panel = NewFrameProPanel(this, panelX, panelY, panelW, panelH);
    else if (Edit_StrEqual(name, EDIT_PANEL_AFRAME))
        panel = NewAFrameProPanel(this, panelX, panelY, panelW, panelH);
    else if (Edit_StrEqual(name, EDIT_PANEL_FRAMEITEM))
        panel = NewFrameItemProPanel(this, panelX, panelY, panelW, panelH);
    else if (Edit_StrEqual(name, EDIT_PANEL_CONTROLS))
        panel = NewControlBoxPanel(this, panelX, panelY);
    else if (Edit_StrEqual(name, EDIT_PANEL_ANILAYER))
        panel = NewAniLayerPanel(this, panelX, panelY, panelW, panelH);
    else if (Edit_StrEqual(name, EDIT_PANEL_SKINS))
        panel = NewSkinPanel(this, panelX, panelY, panelW, panelH);
    else if (Edit_StrEqual(name, EDIT_PANEL_LAYOUTS))
        panel = NewLayoutPanel(this, panelX, panelY, panelW, panelH);
    if (!panel) return nullptr;
    // The outgoing panel slides away above the new one.
    if (HoldsChild(outgoingPanel)) SetForeground(outgoingPanel);
    // Cleared, so a later NewPanel does not raise a panel that is already behind it.
    outgoingPanel = nullptr;
    currentPanel = panel;
    return panel;
}

void CMainMenu_Edit::RemovePanel() {
    KESTRO_BFRAME* panel = CurrentPanel();
    if (!panel) return;
    // The layout panel is kept, hidden, for its next showing; any other goes once it is out.
    bool keep = Edit_FrameNameIs(panel, EDIT_PANEL_LAYOUTS);
    if (!keep) {
        // Renaming frees the panel's name, so a new panel of the same name can be added at once
        // while this one is still sliding.
        panel->SetIdname("delframe");
        panel->Enable(0);
    }
    float w = 0, h = 0;
    panel->GetFrameSize(w, h);
    double x = 0, y = 0, z = 0;
    panel->GetTrans(x, y, z);
    // The panel slides left to x = -w at its current y. For example, a 300-wide panel moves from x
    // 1 to x -300 over 1000 ms while the fade below takes it to alpha 0.
    Edit_PlayMoveAnim("delmv", panel, kSlideMs, 0, -static_cast<int>(w), static_cast<int>(y), panel,
                      keep ? 0 : 1, 0);
    Edit_PlayAlphaAnim("delaa", panel, kSlideMs, 0, 0, panel, 0);
    outgoingPanel = panel;
    currentPanel = nullptr;
}

void CMainMenu_Edit::ShowLayoutPanel() {
    // If no layout panel exists, the one made next slides in while the previous panel leaves above
    // it.
    RemovePanel();
    auto* kept = dynamic_cast<KESTRO_BFRAME*>(GetChildFrame(EDIT_PANEL_LAYOUTS));
    if (!kept) {
        NewPanel(EDIT_PANEL_LAYOUTS);
        return;
    }
    // Back from where its exit stopped, at full opacity.
    Edit_StopAnim(kept, "delaa", 0);
    Edit_StopAnim(kept, "delmv", 0);
    kept->MoveTo(panelX, panelY, 0);
    kept->AlphaTo(100);
    // The kept panel itself is never raised as the outgoing one.
    if (HoldsChild(outgoingPanel) && outgoingPanel != kept) SetForeground(outgoingPanel);
    outgoingPanel = nullptr;
    currentPanel = kept;
}

void CMainMenu_Edit::SelectTab(int tab) {
    // Choosing the current tab again does nothing, and so does an index outside 0 .. 4.
    if (tab == currentTab || tab < 0 || tab >= EDIT_TAB_COUNT) return;
    char name[16];
    std::snprintf(name, sizeof(name), "prof%d", tab);
    if (auto* button = dynamic_cast<CMLabelButton*>(GetChildFrame(name))) button->SetCheck(1);
    currentTab = tab;
    CTransformFrame_ET* tool = Tool();
    switch (tab) {
    case EDIT_TAB_PROPERTIES:
        // Without a transform tool, the properties tab changes no panel.
        if (!tool) break;
        if (tool->selected) {
            ShowProperties(tool->selected, 0);
        } else if (tool->selectedItem) {
            ShowFrameItemProperties(tool->selectedItem);
        } else {
            // With nothing selected, an empty frame property panel replaces the previous one.
            RemovePanel();
            NewPanel(EDIT_PANEL_FRAME);
        }
        break;
    case EDIT_TAB_CONTROLS:
        RemovePanel();
        NewPanel(EDIT_PANEL_CONTROLS);
        break;
    case EDIT_TAB_ANILAYERS:
        RemovePanel();
        // If the panel cannot be made, or no live form holds the selection, nothing is shown in
        // it.
        if (KESTRO_BFRAME* panel = NewPanel(EDIT_PANEL_ANILAYER))
            if (KESTRO_BFRAME_EDIT* form = GetSelectedForm()) Edit_PanelShowForm(panel, form);
        break;
    case EDIT_TAB_SKINS:
        RemovePanel();
        NewPanel(EDIT_PANEL_SKINS);
        break;
    case EDIT_TAB_LAYOUTS:
        ShowLayoutPanel();
        if (workArea) {
            // The layouts tab also switches the work area to layout mode. The skins tab leaves the
            // mode as it is.
            workArea->SetMode(EDIT_MODE_LAYOUTS);
            Edit_Done(nullptr, workArea);
        }
        break;
    }
    // The forms' tabs leave skin editing.
    if (tab <= EDIT_TAB_ANILAYERS && workArea && workArea->GetMode() == EDIT_MODE_SKINS)
        workArea->SetMode(EDIT_MODE_FORMS);
}

void CMainMenu_Edit::Update() {
    KESTRO_BFRAME::Update();
    // Runs on every update after the children have updated, so the panel catches selections that
    // were deleted or changed since.
    FollowSelection();
}

void CMainMenu_Edit::FollowSelection() {
    KESTRO_BFRAME* panel = CurrentPanel();
    if (!panel) return;
    CTransformFrame_ET* tool = Tool();
    if (currentTab == EDIT_TAB_ANILAYERS) {
        // A layer panel keeps following its form while that form lives. Once the form is gone, the
        // panel moves to the selected form, or to nothing.
        if (!Edit_PanelShowsGoneForm(panel))
            Edit_PanelFollowForm(panel);
        else if (KESTRO_BFRAME_EDIT* form = GetSelectedForm())
            Edit_PanelShowForm(panel, form);
        else
            Edit_PanelShowNothing(panel);
        return;
    }
    if (currentTab != EDIT_TAB_PROPERTIES) return;
    // The comparison is by address. The frame is preferred over the item, as in SelectTab, and a
    // match means the panel is already current.
    const void* shown = Edit_PanelSubject(panel);
    // Nothing shown and nothing selected: no need to look further.
    if (!shown && !(tool && (tool->selected || tool->selectedItem))) return;
    // A selection deleted elsewhere is cleared here, so the panel is never given a dead frame.
    // With nothing left, the panel is emptied.
    if (tool) tool->DropStaleSelection();
    KESTRO_FRAME_EDIT* frame = tool ? tool->selected : nullptr;
    KESTRO_FRAME_ITEM* item = tool ? tool->selectedItem : nullptr;
    const void* selected = frame ? static_cast<const void*>(frame) : item;
    if (shown == selected) return;
    if (frame)
        ShowProperties(frame, 0);
    else if (item)
        ShowFrameItemProperties(item);
    else
        Edit_PanelShowNothing(panel);
}

void CMainMenu_Edit::LibrariesChanged(EditLibrary library) {
    if (library == EditLibrary::Layouts) {
        // The layout panel may be hidden but still alive, so it is refilled as well.
        if (auto* panel = dynamic_cast<CLayoutEditFrame*>(GetChildFrame(EDIT_PANEL_LAYOUTS)))
            panel->core.RefillLists();
        return;
    }
    // A skin-library change refills an existing skin panel. With no skin panel, the skin container
    // is cleared instead.
    if (auto* panel = dynamic_cast<CSkinEditFrame*>(GetChildFrame(EDIT_PANEL_SKINS)))
        panel->core.RefillLists();
    else if (workArea)
        // The picture that a skin panel gone with its tab left there may belong to a skin that
        // is gone: the next skin panel shows its own.
        ClearContainer(workArea->GetSkinContainer());
}

void CMainMenu_Edit::ShowProperties(KESTRO_FRAME_EDIT* frame, int showMode) {
    if (!frame) return;
    if (currentTab == EDIT_TAB_PROPERTIES) {
        bool animation = dynamic_cast<QVXUI_AFRAME_EDIT*>(frame) != nullptr;
        // An animation object gets its own panel. An existing panel of that name is reused in
        // place, without a slide.
        const char* name = animation ? EDIT_PANEL_AFRAME : EDIT_PANEL_FRAME;
        KESTRO_FRAME* panel = GetChildFrame(name);
        if (!panel) {
            RemovePanel();
            panel = NewPanel(name);
        }
        // The animation-object panel always loads every row.
        if (panel) Edit_PanelShowFrame(panel, frame, animation ? 0 : showMode);
    } else if (currentTab == EDIT_TAB_ANILAYERS) {
        KESTRO_FRAME* panel = GetChildFrame(EDIT_PANEL_ANILAYER);
        // Animation objects do not change the form shown by the layer panel.
        if (!panel || dynamic_cast<QVXUI_AFRAME_EDIT*>(frame)) return;
        if (KESTRO_BFRAME_EDIT* form = Edit_FormHolding(frame)) Edit_PanelShowForm(panel, form);
    }
}

void CMainMenu_Edit::ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) {
    if (currentTab == EDIT_TAB_PROPERTIES) {
        KESTRO_FRAME* panel = GetChildFrame(EDIT_PANEL_FRAMEITEM);
        if (!panel) {
            RemovePanel();
            panel = NewPanel(EDIT_PANEL_FRAMEITEM);
        }
        // On the properties tab a null item is still passed on, so the item panel shows nothing.
        if (panel) Edit_PanelShowItem(panel, item);
    } else if (currentTab == EDIT_TAB_ANILAYERS && item) {
        // The tool calls this for its own selection: the form it belongs to is the selected one.
        KESTRO_FRAME* panel = GetChildFrame(EDIT_PANEL_ANILAYER);
        if (KESTRO_BFRAME_EDIT* form = panel ? GetSelectedForm() : nullptr)
            Edit_PanelShowForm(panel, form);
    }
}
