// CAboutDlg: the About box, with no title and the application's icon as its only content.
#pragma once

#include "editor/ui/widgets/dialog.h"

enum : int { ABOUT_ID_ICON = 1000 };

class CAboutDlg : public CEditDialog {
public:
    EditDialogSpec Spec() const override;
};
