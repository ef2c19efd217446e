/*
 * Builds named children of a panel with one template. The template allocates the widget and hands
 * it to AddCustomFrame. Each Add function then builds the child with skins looked up on the menu
 * by position. The list and text helpers wrap combo-box and edit-box calls with null checks, so
 * editor fronts can pass a missing combo box and get neutral answers. SenderName turns a message's
 * sender into its identifier name.
 */
#include "editor/ui/widgets/panel_kit.h"

#include <memory>

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/sys_builders.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/combobox.h"
#include "kestro/editbox.h"
#include "kestro/listbox.h"
#include "kestro/message.h"

namespace {

// Every child is one row high (EDIT_PANEL_ROW_H). A child the panel refuses is still ours, so it
// is deleted here and null is returned; the caller's Build step is then skipped.
template <class W> W* Add(KESTRO_BFRAME* panel, const char* name, int x, int y, int w) {
    auto* child = new W;
    if (!panel->AddCustomFrame(0, name, x, y, w, EDIT_PANEL_ROW_H, 100, child, -1)) {
        delete child;
        return nullptr;
    }
    return child;
}

// Without a menu every position gives null, and the builders receive null skins.
void* Skin(CEditEnvMenu* menu, int position) {
    return menu ? menu->GetSkin(position) : nullptr;
}

} // namespace

CMNButton* EditPanel_AddButton(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                               const char16_t* text, int x, int y, int w) {
    CMNButton* button = Add<CMNButton>(panel, name, x, y, w);
    if (button) button->Build(Skin(menu, EDIT_SKIN_NBUTTON), text);
    return button;
}

// The same button class as EditPanel_AddButton, differing only in the label skin.
CMNButton* EditPanel_AddLabel(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                              const char16_t* text, int x, int y, int w) {
    CMNButton* label = Add<CMNButton>(panel, name, x, y, w);
    if (label) label->Build(Skin(menu, EDIT_SKIN_LABEL), text);
    return label;
}

KESTRO_EditBox* EditPanel_AddEdit(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name, int x,
                                  int y, int w) {
    KESTRO_EditBox* box = Add<KESTRO_EditBox>(panel, name, x, y, w);
    if (box) Edit_BuildEditBox(box, Skin(menu, EDIT_SKIN_EDITBOX));
    return box;
}

KESTRO_ComboBox* EditPanel_AddCombo(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                                    int x, int y, int w, int readOnly) {
    // The concrete CMComboBox is created, but only its KESTRO_ComboBox base is returned to
    // callers.
    KESTRO_ComboBox* combo = Add<CMComboBox>(panel, name, x, y, w);
    if (combo)
        Edit_BuildComboBox(combo, Skin(menu, EDIT_SKIN_EDITBOX), Skin(menu, EDIT_SKIN_DOWNBUTTON),
                           Skin(menu, EDIT_SKIN_EDITBOX), Skin(menu, EDIT_SKIN_SLIDERBLOCK),
                           readOnly);
    return combo;
}

// The selection is set on the inner list. The edit field is then rewritten from GetCurSel, so an
// index that leaves no selection (GetCurSel below 0) empties the field.
void EditPanel_SelectQuietly(KESTRO_ComboBox* combo, int index) {
    if (!combo || !combo->bGetSysControl()) return;
    combo->list->SetCursel(index);
    const char16_t* text = combo->GetCurSel() >= 0 ? combo->GetString(combo->GetCurSel()) : nullptr;
    if (KESTRO_EditBox* box = combo->GetEditBox()) box->SetText(text ? text : u"");
}

KESTRO_ComboBox* EditPanel_AddSlotCombo(KESTRO_BFRAME* panel, CEditEnvMenu* menu, const char* name,
                                        int x, int y, int w) {
    // The combo is read-only (readOnly 1). For example, after the five entries are added, index 0
    // is chosen and the field reads "0".
    KESTRO_ComboBox* slots = EditPanel_AddCombo(panel, menu, name, x, y, w, 1);
    if (slots) {
        for (const char* slot : {"0", "1", "2", "3", "4"}) slots->AddString(slot);
        EditPanel_SelectQuietly(slots, 0);
    }
    return slots;
}

void EditPanel_ListClear(KESTRO_ComboBox* combo) {
    if (combo) combo->ClearAllItem();
}

void EditPanel_ListAdd(KESTRO_ComboBox* combo, const std::string& text) {
    if (combo) combo->AddString(text.c_str());
}

void EditPanel_ListRemove(KESTRO_ComboBox* combo, int index) {
    if (combo) combo->DeleteItem(index);
}

// Without a combo this gives a count of 0 and a selection of -1, the same answers as an empty list
// with nothing chosen.
int EditPanel_ListCount(KESTRO_ComboBox* combo) {
    return combo ? combo->GetCount() : 0;
}

int EditPanel_ListSel(KESTRO_ComboBox* combo) {
    return combo ? combo->GetCurSel() : -1;
}

// GetMultiText's array is freed here with delete[] through unique_ptr<char[]>; a null array gives
// "".
std::string EditPanel_Text(KESTRO_EditBox* box) {
    if (!box) return std::string();
    std::unique_ptr<char[]> text(box->GetMultiText());
    return text ? std::string(text.get()) : std::string();
}

std::string EditPanel_ComboText(KESTRO_ComboBox* combo) {
    return combo ? EditPanel_Text(combo->GetEditBox()) : std::string();
}

// The void pointer is taken as the message's info, and the sender is looked up relative to the
// panel.
std::string EditPanel_SenderName(KESTRO_FRAME* panel, void* info) {
    auto* msgInfo = static_cast<KESTRO_MSGINFO*>(info);
    KESTRO_FRAME* sender = msgInfo ? msgInfo->GetSender(panel) : nullptr;
    return sender ? std::string(sender->idName) : std::string();
}
