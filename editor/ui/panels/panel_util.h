// Small lookups that the panels share: the menu that holds a panel (and so its skins), the form
// that holds the transform tool's selection, and a property panel's rows by key.
#pragma once

class CEditEnv;
class CEditEnvMenu;
class KESTRO_BFRAME_EDIT;
class KESTRO_ComboBox;
class KESTRO_FRAME;
class KESTRO_PropertyFrame;

// Panel geometry given by the menu.
constexpr int EDIT_PANEL_WIDTH = 300;
constexpr int EDIT_PANEL_HEIGHT = 480;

// The menu that holds the panel: its parent when that is the menu, else its environment's menu.
CEditEnvMenu* Panel_Menu(KESTRO_FRAME* panel);
// The menu's skin at a position after its skin base (EDIT_SKIN_*); null without a menu.
void* Panel_Skin(KESTRO_FRAME* panel, int position);

// The environment's menu's selected form; null without a menu.
KESTRO_BFRAME_EDIT* Panel_GetSelectedForm(CEditEnv* env);

// True when the form lives in the work area (a live form or a live child form of one); the
// pointer is compared, never followed, until it is found.
bool Panel_IsLiveForm(CEditEnv* env, const KESTRO_BFRAME_EDIT* form);

// A property panel's row read by key: its value, or 0 (no combo box) when the panel has no such
// row.
float Panel_RowFloat(KESTRO_PropertyFrame* panel, int key);
int Panel_RowInt(KESTRO_PropertyFrame* panel, int key);
KESTRO_ComboBox* Panel_RowCombo(KESTRO_PropertyFrame* panel, int key);
// A combo row set to its entry `index`. A value that is none of its entries leaves no entry
// chosen and the row shows `unlisted` (active code page) in its place, so that a value stored in
// a file is seen as it is. False in that case, and when the panel has no such row.
bool Panel_ShowChoice(KESTRO_PropertyFrame* panel, int key, int index, const char* unlisted);
