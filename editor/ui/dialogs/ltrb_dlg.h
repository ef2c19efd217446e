// CLTRBDlg: the four nine-patch margins of a frame item.
#pragma once

#include "editor/ui/widgets/dialog.h"

enum : int { LTRB_ID_LEFT = 1001, LTRB_ID_TOP = 1002, LTRB_ID_RIGHT = 1003, LTRB_ID_BOTTOM = 1004 };

class CLTRBDlg : public CEditDialog {
public:
    int left = 10, top = 10, right = 30, bottom = 30;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;
};
