/*
 * Creates the editor's side panels as plain KESTRO_BFRAME containers. Each Edit_New...Panel
 * function passes a fixed panel name and its box to one helper, which registers the new frame with
 * the CMainMenu_Edit under that name and returns it. The helper returns null when there is no menu
 * or the menu refuses the frame. The panel names are the constants defined here, so other code can
 * look a panel up by them.
 */
#include "editor/ui/menu_panels.h"

#include "editor/ui/main_menu.h"

const char* const EDIT_PANEL_FRAME = "framepro";
const char* const EDIT_PANEL_AFRAME = "aframepro";
const char* const EDIT_PANEL_FRAMEITEM = "frameitempro";
const char* const EDIT_PANEL_CONTROLS = "controltypeframe";
const char* const EDIT_PANEL_ANILAYER = "anilayer";
const char* const EDIT_PANEL_SKINS = "skinframe";
const char* const EDIT_PANEL_LAYOUTS = "layoutframe";

namespace {

// A plain container standing for a panel whose class is not there yet.
KESTRO_BFRAME* PlainPanel(CMainMenu_Edit* menu, const char* name, int x, int y, int w, int h) {
    // Without a menu nothing is allocated.
    if (!menu) return nullptr;
    auto* panel = new KESTRO_BFRAME;
    panel->resourceOwner = panel;
    // On success the panel is returned; if the menu refuses it, it is deleted here, so a failed
    // call leaks nothing and returns null.
    if (menu->AddCustomFrame(0, name, x, y, w, h, 100, panel, -1)) return panel;
    delete panel;
    return nullptr;
}

} // namespace

KESTRO_BFRAME* Edit_NewFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_FRAME, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewAFrameProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_AFRAME, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewFrameItemProPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_FRAMEITEM, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewControlBoxPanel(CMainMenu_Edit* menu, int x, int y) {
    // The control box takes no size from the caller; it is always 100 by 100.
    return PlainPanel(menu, EDIT_PANEL_CONTROLS, x, y, 100, 100);
}

KESTRO_BFRAME* Edit_NewAniLayerPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_ANILAYER, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewSkinPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_SKINS, x, y, w, h);
}

KESTRO_BFRAME* Edit_NewLayoutPanel(CMainMenu_Edit* menu, int x, int y, int w, int h) {
    return PlainPanel(menu, EDIT_PANEL_LAYOUTS, x, y, w, h);
}

void Edit_PanelShowFrame(KESTRO_FRAME* panel, KESTRO_FRAME_EDIT* frame, int mode) {
    (void)panel;
    (void)frame;
    (void)mode;
}

void Edit_PanelShowItem(KESTRO_FRAME* panel, KESTRO_FRAME_ITEM* item) {
    (void)panel;
    (void)item;
}

void Edit_PanelShowForm(KESTRO_FRAME* panel, KESTRO_BFRAME_EDIT* form) {
    (void)panel;
    (void)form;
}

void Edit_PanelShowSkin(KESTRO_FRAME* panel) {
    (void)panel;
}

KESTRO_BFRAME* Edit_NewLayoutContainer() {
    // Unlike the panels above, this container is registered with no menu, so ownership passes to
    // the caller.
    return new KESTRO_BFRAME;
}

CET_UIEDIT* Edit_NewSkinRectTool(QVX_Graphics* surface, KESTRO_FRAME* skinPanel) {
    (void)surface;
    (void)skinPanel;
    return nullptr;
}

bool Edit_SetRectToolOrigin(CET_UIEDIT* tool, int x, int y) {
    (void)tool;
    (void)x;
    (void)y;
    return false;
}
