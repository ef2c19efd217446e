// CCopyDlg: how a frame is copied. "确定" asks for copies numbered from..to, "普通" for one
// plain copy (the frame dialog does the copying).
#pragma once

#include <string>

#include "editor/ui/dialog.h"

enum : int { COPY_ID_NAME = 1106, COPY_ID_FROM = 1107, COPY_ID_TO = 1108, COPY_ID_PLAIN = 3 };

class CCopyDlg : public CEditDialog {
public:
    std::string name; // in the model's code page
    int from = 0, to = 0;
    int plain = 0;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    bool Read(CEditDialogCtx& ctx);
};
