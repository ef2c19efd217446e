/*
 * Lays out the About box as dialog template 100, 236 by 56, holding only the icon control.
 */
#include "editor/ui/dialogs/about_dlg.h"

EditDialogSpec CAboutDlg::Spec() const {
    EditDialogSpec spec;
    spec.templateId = 100;
    spec.w = 236;
    spec.h = 56;
    spec.controls.push_back({ABOUT_ID_ICON, EditCtl::Icon, "", 11, 17, 20, 20});
    return spec;
}
