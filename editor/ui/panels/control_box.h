// CControlBoxFrame: the control toolbox ("controltypeframe", the tab "控件" of the menu), one
// entry per control kind. A click on an entry makes a 64 x 64 editable frame of that kind in
// the INIT page of the selected form at the pointer, named "frame" plus the first free number;
// the frame slides to the page origin, and the library's controls are bound to their system
// layout of the editor's layout slot 1, so that they look and work like the control at once.
#pragma once

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/panels/panel_util.h"
#include "kestro/listbox.h"

class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;

// One toolbox entry: its caption, the control kind it makes and the system layout it binds.
struct ControlBoxEntry {
    const char16_t* text;
    int kind;
    const char* layout; // "" binds none
};
constexpr int CONTROL_BOX_ENTRIES = 10;
extern const ControlBoxEntry kControlBoxEntries[CONTROL_BOX_ENTRIES];

// The side of a new frame and the layout slot the toolbox binds from.
constexpr int CONTROL_BOX_FRAME_SIZE = 64;
constexpr int CONTROL_BOX_LAYOUT_SLOT = 1;

class CControlBoxFrame : public KESTRO_ListBox, public CEditEnvUser {
public:
    int entryHeight = 24;

    // Builds the list with the menu's skins and adds the ten entries. Call it after the box
    // was added to the menu.
    void InitPanel(int width = EDIT_PANEL_WIDTH, int height = EDIT_PANEL_HEIGHT);
    void AddTextItem(const char16_t* text, int width, int height);
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;

    // The entry's frame made in the form's INIT page at (x, y) in form pixels; null when the
    // entry is unknown (an entry the table lacks would make a frame without a control) or the
    // form has no INIT page.
    static KESTRO_FRAME_EDIT* AddControl(KESTRO_BFRAME_EDIT* form, int entry, int x, int y);
    // Every control of the form (and of the forms on its pages) still sliding in from where it
    // was dropped is put where its slide ends: what is saved is the form at rest.
    static void SettleDroppedControls(KESTRO_BFRAME_EDIT* form);
};
