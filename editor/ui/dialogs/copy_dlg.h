// CCopyDlg: how a frame is copied. "确定" asks for copies numbered from..to, "普通" for one
// plain copy (the frame dialog does the copying).
#pragma once

#include <string>

#include "editor/ui/widgets/dialog.h"

enum : int { COPY_ID_NAME = 1106, COPY_ID_FROM = 1107, COPY_ID_TO = 1108, COPY_ID_PLAIN = 3 };

// What the dialog answers.
struct EditCopyChoice {
    std::string name; // in the model's code page
    int from = 0, to = 0;
    int plain = 0; // 1: one copy under the next free "<name>_<n>"; 0: the range from..to
};

class CCopyDlg : public CEditDialog {
public:
    EditCopyChoice choice;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

private:
    bool Read(CEditDialogCtx& ctx);
};

// Runs the dialog: true with the choice on OK ("确定" or "普通").
bool Edit_RunCopyDialog(EditCopyChoice* choice);
