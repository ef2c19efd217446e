#include "editor/ui/menu/menu_panels.h"

#include <type_traits>

#include "editor/model/aframe_edit.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_app.h"
#include "editor/ui/editors/layout_editor.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/control_box.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/layout_edit_frame.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "editor/ui/editors/skin_rect_tool.h"
#include "editor/ui/menu/work_area.h"

const char* const EDIT_PANEL_FRAME = "framepro";
const char* const EDIT_PANEL_AFRAME = "aframepro";
const char* const EDIT_PANEL_FRAMEITEM = "frameitempro";
const char* const EDIT_PANEL_CONTROLS = "controltypeframe";
const char* const EDIT_PANEL_ANILAYER = "anilayer";
const char* const EDIT_PANEL_SKINS = "skinframe";
const char* const EDIT_PANEL_LAYOUTS = "layoutframe";

namespace {

// A new panel added to the menu at (x, y) with life 100; null when the name is taken.
template <class P> P* AddPanel(CMainMenu_Edit* menu, const char* name, int x, int y, int w, int h) {
    if (!menu) return nullptr;
    auto* panel = new P;
    if constexpr (std::is_base_of_v<CEditEnvUser, P>) panel->SetEnv(menu->env);
    if (menu->AddCustomFrame(0, name, x, y, w, h, 100, panel, -1)) return panel;
    delete panel;
    return nullptr;
}

QVXUI_APP_EDIT* EditorApp() {
    return dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(EDIT_APP_INDEX));
}

// The property panels are created small and then set up at the menu's panel size.
template <class P>
KESTRO_BFRAME* NewPropertyPanel(CMainMenu_Edit* menu, const char* name, int x, int y, int w,
                                int h) {
    P* panel = AddPanel<P>(menu, name, x, y, 100, 100);
    if (panel) panel->InitPanel(w, h);
    return panel;
}

} // namespace

KESTRO_BFRAME* Edit_NewFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CFrameProFrame>(menu, EDIT_PANEL_FRAME, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewAFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CAFrameProFrame>(menu, EDIT_PANEL_AFRAME, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewFrameItemProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return NewPropertyPanel<CFrameItemProFrame>(menu, EDIT_PANEL_FRAMEITEM, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewControlBoxPanel(CMainMenu_Edit* menu, int x, int y) {
    auto* box = AddPanel<CControlBoxFrame>(menu, EDIT_PANEL_CONTROLS, x, y, 100, 100);
    if (box) box->InitPanel(menu->panelW, menu->panelH);
    return box;
}

KESTRO_BFRAME* Edit_NewAniLayerPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CAniLayerProFrame>(menu, EDIT_PANEL_ANILAYER, x, y, w, h);
    if (panel) panel->InitPanel(w);
    return panel;
}

KESTRO_BFRAME* Edit_NewSkinPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CSkinEditFrame>(menu, EDIT_PANEL_SKINS, x, y, w, h);
    QVXUI_APP_EDIT* app = EditorApp();
    if (!panel) return nullptr;
    panel->SetEnv(menu->env);
    panel->Setup(menu, app ? &app->skinManager : nullptr, menu->workArea);
    return panel;
}

KESTRO_BFRAME* Edit_NewLayoutPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    auto* panel = AddPanel<CLayoutEditFrame>(menu, EDIT_PANEL_LAYOUTS, x, y, w, h);
    if (!panel) return nullptr;
    panel->SetEnv(menu->env);
    panel->Setup(menu, EditorApp(), menu->workArea);
    return panel;
}

void Edit_PanelShowFrame(KESTRO_FRAME* panel, KESTRO_FRAME_EDIT* frame, int mode) {
    if (auto* frames = dynamic_cast<CFrameProFrame*>(panel)) {
        if (mode == 1)
            frames->Refresh(frame);
        else
            frames->Load(frame);
    } else if (auto* objects = dynamic_cast<CAFrameProFrame*>(panel)) {
        objects->Load(dynamic_cast<QVXUI_AFRAME_EDIT*>(frame));
    }
}

void Edit_PanelShowItem(KESTRO_FRAME* panel, KESTRO_FRAME_ITEM* item) {
    if (auto* items = dynamic_cast<CFrameItemProFrame*>(panel)) items->Load(item);
}

void Edit_PanelShowForm(KESTRO_FRAME* panel, KESTRO_BFRAME_EDIT* form) {
    if (auto* layers = dynamic_cast<CAniLayerProFrame*>(panel)) layers->ShowForm(form);
}

const void* Edit_PanelSubject(KESTRO_FRAME* panel) {
    if (auto* frames = dynamic_cast<CFrameProFrame*>(panel)) return frames->Shown();
    if (auto* objects = dynamic_cast<CAFrameProFrame*>(panel)) return objects->Shown();
    if (auto* items = dynamic_cast<CFrameItemProFrame*>(panel)) return items->Shown();
    return nullptr;
}

bool Edit_PanelShowsGoneForm(KESTRO_FRAME* panel) {
    auto* layers = dynamic_cast<CAniLayerProFrame*>(panel);
    return layers && layers->ShowsGoneForm();
}

void Edit_PanelShowNothing(KESTRO_FRAME* panel) {
    if (auto* properties = dynamic_cast<KESTRO_PropertyFrame*>(panel))
        properties->ShowNothing();
    else if (auto* layers = dynamic_cast<CAniLayerProFrame*>(panel))
        layers->ShowNothing();
}

void Edit_PanelShowSkin(KESTRO_FRAME* panel) {
    if (auto* skins = dynamic_cast<CSkinEditFrame*>(panel)) skins->ShowSkin(1);
}

KESTRO_BFRAME* Edit_NewLayoutContainer() {
    return new CLayoutEdit;
}

CET_UIEDIT* Edit_NewSkinRectTool(QVX_Graphics* surface, KESTRO_FRAME* skinPanel) {
    auto* tool = new CET_EDITRECT(surface);
    tool->skinPanel = dynamic_cast<CSkinEditFrame*>(skinPanel);
    tool->skinManager = tool->skinPanel ? tool->skinPanel->GetSkinManager() : nullptr;
    return tool;
}

bool Edit_SetRectToolOrigin(CET_UIEDIT* tool, int x, int y) {
    auto* rect = dynamic_cast<CET_EDITRECT*>(tool);
    if (!rect) return false;
    rect->SetOrigin(x, y);
    return true;
}
