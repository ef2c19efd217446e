// The menu's panels as the menu and the work area reach them without knowing their classes: their
// names, the Show functions that hand a panel what it must show (a panel of another class ignores
// it), and the parts of the skin and layout editors that the work area makes. The menu makes the
// panels themselves.
#pragma once

class CET_UIEDIT;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class QVX_Graphics;

// Panel names.
extern const char* const EDIT_PANEL_FRAME;     // "framepro"
extern const char* const EDIT_PANEL_AFRAME;    // "aframepro"
extern const char* const EDIT_PANEL_FRAMEITEM; // "frameitempro"
extern const char* const EDIT_PANEL_CONTROLS;  // "controltypeframe"
extern const char* const EDIT_PANEL_ANILAYER;  // "anilayer"
extern const char* const EDIT_PANEL_SKINS;     // "skinframe"
extern const char* const EDIT_PANEL_LAYOUTS;   // "layoutframe"

// The frame panel (or animation-object panel) shows the frame: mode 0 loads every row, 1
// refreshes the type and transform rows.
void Edit_PanelShowFrame(KESTRO_FRAME* panel, KESTRO_FRAME_EDIT* frame, int mode);
void Edit_PanelShowItem(KESTRO_FRAME* panel, KESTRO_FRAME_ITEM* item);
// The animation-layer panel shows the form's pages.
void Edit_PanelShowForm(KESTRO_FRAME* panel, KESTRO_BFRAME_EDIT* form);
// What the panel shows, compared and never followed: the frame panel's frame, the
// animation-object panel's object, the frame-item panel's item; null for nothing or another
// panel.
const void* Edit_PanelSubject(KESTRO_FRAME* panel);
// The animation-layer panel shows a form that has left the work area.
bool Edit_PanelShowsGoneForm(KESTRO_FRAME* panel);
// The animation-layer panel lists the pages and frames its form has now.
void Edit_PanelFollowForm(KESTRO_FRAME* panel);
// The property or animation-layer panel shows nothing.
void Edit_PanelShowNothing(KESTRO_FRAME* panel);
// The skin panel shows its selected skin again with its lists refilled.
void Edit_PanelShowSkin(KESTRO_FRAME* panel);

// The work area's layout container "layoutedit" (not yet initialised or added).
KESTRO_BFRAME* Edit_NewLayoutContainer();
// The skin mode's rectangle tool on the surface, told the skin panel and its skin manager (none
// without a skin panel). It points into the panel's rectangle list: it must go before the panel.
CET_UIEDIT* Edit_NewSkinRectTool(QVX_Graphics* surface, KESTRO_FRAME* skinPanel);
// Moves a rectangle tool's origin; false for any other tool.
bool Edit_SetRectToolOrigin(CET_UIEDIT* tool, int x, int y);
