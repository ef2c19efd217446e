// Children of the skin and layout panels: buttons, labels, edit boxes and combo boxes in two
// columns, built with the menu's skins. Each returns the child, or null when the panel already
// holds a live child of that name.
#pragma once

#include <string>

class CEditEnvMenu;
class CMNButton;
class KESTRO_BFRAME;
class KESTRO_ComboBox;
class KESTRO_EditBox;
class KESTRO_FRAME;

constexpr int EDIT_PANEL_ROW_H = 24;

CMNButton* EditPanel_AddButton(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                               const char16_t* text, int x, int y, int w);
// A button that shows a caption on the menu's label skin.
CMNButton* EditPanel_AddLabel(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                              const char16_t* text, int x, int y, int w);
KESTRO_EditBox* EditPanel_AddEdit(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name, int x,
                                  int y, int w);
KESTRO_ComboBox* EditPanel_AddCombo(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                                    int x, int y, int w, int readOnly);

// Selects a combo box's item (-1: none) and shows it, without reporting a change: the panel's
// own refills must not come back to it as the user's choices.
void EditPanel_SelectQuietly(KESTRO_ComboBox* combo, int index);

// A surface-slot combo box: slots "0" to "4", the first chosen quietly.
KESTRO_ComboBox* EditPanel_AddSlotCombo(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                                        int x, int y, int w);

// A combo box's list as the editors' fronts reach it: nothing happens (and the answer is empty)
// without a combo box.
void EditPanel_ListClear(KESTRO_ComboBox* combo);
void EditPanel_ListAdd(KESTRO_ComboBox* combo, const std::string& text);
void EditPanel_ListRemove(KESTRO_ComboBox* combo, int index);
int EditPanel_ListCount(KESTRO_ComboBox* combo);
int EditPanel_ListSel(KESTRO_ComboBox* combo);

// The edit box's text in the active code page; "" without one.
std::string EditPanel_Text(KESTRO_EditBox* box);
// The text in a combo box's edit field.
std::string EditPanel_ComboText(KESTRO_ComboBox* combo);
// The identifier name of the message's sender as seen from the panel; "" when none.
std::string EditPanel_SenderName(KESTRO_FRAME* panel, void* info);
