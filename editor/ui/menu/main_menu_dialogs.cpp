// The dialogs that the menu's file commands open.
#include "editor/ui/dialogs/basic_info_dlg.h"
#include "editor/ui/dialogs/save_form_dlg.h"
#include "editor/ui/menu/main_menu.h"

// A null `form` returns false without opening the dialog. On cancel, `form` keeps its preset
// values.
bool Edit_AskNewForm(EditNewForm* form, KESTRO_BFRAME* forms) {
    if (!form) return false;
    CBFRAME_BASICINFO_DLG dlg;
    dlg.forms = forms;
    dlg.name = form->name;
    dlg.left = form->left;
    dlg.top = form->top;
    dlg.width = form->width;
    dlg.height = form->height;
    if (dlg.DoModal() != EDIT_DLG_OK) return false;
    // The dialog hands back the right and bottom edges.
    form->name = dlg.name;
    form->left = dlg.left;
    form->top = dlg.top;
    // ResultWidth and ResultHeight turn the returned edges back into a size.
    form->width = dlg.ResultWidth();
    form->height = dlg.ResultHeight();
    return true;
}

// The name is written only on OK. A null `name` still shows the dialog but returns false.
bool Edit_AskFormName(KESTRO_BFRAME* container, std::string* name) {
    CSaveBFrameEditDlg dlg;
    dlg.container = container;
    if (dlg.DoModal() != EDIT_DLG_OK || !name) return false;
    *name = dlg.name;
    return true;
}
