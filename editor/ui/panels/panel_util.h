// Small lookups that the animation panels and the control toolbox share: the menu that holds a
// panel (and so its skins), and the form that holds the transform tool's selection.
#pragma once

class CMainMenu_Edit;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME;

// Panel geometry given by the menu.
constexpr int EDIT_PANEL_WIDTH = 300;
constexpr int EDIT_PANEL_HEIGHT = 480;

// The menu that holds the panel: its parent when that is the menu, else the canvas's menu.
CMainMenu_Edit* Panel_Menu(KESTRO_FRAME* panel);
// The menu's skin at a position after its skin base (EDIT_SKIN_*); null without a menu.
void* Panel_Skin(KESTRO_FRAME* panel, int position);

// The canvas menu's CMainMenu_Edit::GetSelectedForm; null without a menu.
KESTRO_BFRAME_EDIT* Panel_GetSelectedForm();

// True when the form lives in the work area (a live form or a live child form of one); the
// pointer is compared, never followed, until it is found.
bool Panel_IsLiveForm(const KESTRO_BFRAME_EDIT* form);
