// The dialogs that the menu's file commands open.
#include "editor/ui/main_menu.h"

bool Edit_AskNewForm(EditNewForm* form) {
    (void)form;
    return false;
}

bool Edit_AskFormName(KESTRO_BFRAME* container, std::string* name) {
    (void)container;
    (void)name;
    return false;
}
