/*
 * Forwards each request from the menu and the work area to the panel class that handles it, found
 * by dynamic_cast on the generic panel pointer. A panel of another class, or a null one, is left
 * untouched, and a query then gives nullptr or false. The name constants are the panels' child
 * names. The two factories build the work area's layout container and a skin-mode rectangle tool
 * bound to the skin panel.
 */
#include "editor/ui/menu/menu_panels.h"

#include "editor/model/aframe_edit.h"
#include "editor/ui/editors/layout_editor.h"
#include "editor/ui/panels/aframe_panel.h"
#include "editor/ui/panels/anilayer_panel.h"
#include "editor/ui/panels/frame_pro_frame.h"
#include "editor/ui/panels/skin_edit_frame.h"
#include "editor/ui/editors/skin_rect_tool.h"

const char* const EDIT_PANEL_FRAME = "framepro";
const char* const EDIT_PANEL_AFRAME = "aframepro";
const char* const EDIT_PANEL_FRAMEITEM = "frameitempro";
const char* const EDIT_PANEL_CONTROLS = "controltypeframe";
const char* const EDIT_PANEL_ANILAYER = "anilayer";
const char* const EDIT_PANEL_SKINS = "skinframe";
const char* const EDIT_PANEL_LAYOUTS = "layoutframe";

void Edit_PanelShowFrame(KESTRO_FRAME* panel, KESTRO_FRAME_EDIT* frame, int mode) {
    if (auto* frames = dynamic_cast<CFrameProFrame*>(panel)) {
        // Any mode other than 1 loads every row, not only mode 0.
        if (mode == 1)
            frames->Refresh(frame);
        else
            frames->Load(frame);
    } else if (auto* objects = dynamic_cast<CAFrameProFrame*>(panel)) {
        // The frame reaches the animation-object panel only as an animation object: a frame of
        // another class is passed as null.
        objects->Load(dynamic_cast<QVXUI_AFRAME_EDIT*>(frame));
    }
}

void Edit_PanelShowItem(KESTRO_FRAME* panel, KESTRO_FRAME_ITEM* item) {
    if (auto* items = dynamic_cast<CFrameItemProFrame*>(panel)) items->Load(item);
}

void Edit_PanelShowForm(KESTRO_FRAME* panel, KESTRO_BFRAME_EDIT* form) {
    if (auto* layers = dynamic_cast<CAniLayerProFrame*>(panel)) layers->ShowForm(form);
}

// The first matching class answers, so a panel of none of the three gives nullptr.
const void* Edit_PanelSubject(KESTRO_FRAME* panel) {
    if (auto* frames = dynamic_cast<CFrameProFrame*>(panel)) return frames->Shown();
    if (auto* objects = dynamic_cast<CAFrameProFrame*>(panel)) return objects->Shown();
    if (auto* items = dynamic_cast<CFrameItemProFrame*>(panel)) return items->Shown();
    return nullptr;
}

bool Edit_PanelShowsGoneForm(KESTRO_FRAME* panel) {
    auto* layers = dynamic_cast<CAniLayerProFrame*>(panel);
    // The short-circuit means a non-layer panel answers false without calling into it.
    return layers && layers->ShowsGoneForm();
}

void Edit_PanelFollowForm(KESTRO_FRAME* panel) {
    if (auto* layers = dynamic_cast<CAniLayerProFrame*>(panel)) layers->FollowForm();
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
    auto* panel = dynamic_cast<CSkinEditFrame*>(skinPanel);
    tool->skinPanel = panel;
    // A skinPanel that is null or not a skin panel leaves both links null.
    tool->skinManager = panel ? panel->GetSkinManager() : nullptr;
    return tool;
}

bool Edit_SetRectToolOrigin(CET_UIEDIT* tool, int x, int y) {
    auto* rect = dynamic_cast<CET_EDITRECT*>(tool);
    if (!rect) return false;
    rect->SetOrigin(x, y);
    return true;
}
