// CSaveBFrameEditDlg: picks the form that the main menu saves, by name, from the forms of the
// work area's form container in child order.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/widgets/dialog.h"

class KESTRO_BFRAME;

enum : int { EDIT_DLG_SAVEFORM = 140, IDC_SAVEFORM_LIST = 1024 };

class CSaveBFrameEditDlg : public CEditDialog {
public:
    KESTRO_BFRAME* container = nullptr; // the work area's form container; not owned
    std::string name;                   // after OK: the chosen form's name ("" when none)

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;
};

// The names of the forms among the container's children, in child order.
std::vector<std::string> Edit_FormNames(KESTRO_BFRAME* container);
