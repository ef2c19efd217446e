// CAddGItemDlg: picks an image file and names a new graphic; a name that the owner's graphics
// list already holds is refused.
#pragma once

#include <string>

#include "editor/model/gitem_edit.h"
#include "editor/ui/widgets/dialog.h"

class KESTRO_BFRAME;

enum : int {
    ADDGITEM_ID_NAME = 1000,
    ADDGITEM_ID_BROWSE = 1003,
    ADDGITEM_ID_PATH = 1004,
    ADDGITEM_ID_SELFREDRAW = 1065,
};

extern const char kAddGraphicFilter[];
extern const char kDuplicateGraphicName[];

class CAddGItemDlg : public CEditDialog {
public:
    KESTRO_BFRAME* owner = nullptr; // whose graphics list must not hold the name; may be null
    std::string path;               // UTF-8, as chosen
    std::string name;               // in the model's code page
    int selfRedraw = 0;

    EditDialogSpec Spec() const override;
    void OnInit(CEditDialogCtx& ctx) override;
    void OnCommand(int id, CEditDialogCtx& ctx) override;
    bool OnOk(CEditDialogCtx& ctx) override;

    // The file name with its extension: what follows the last '/' or '\'.
    static std::string FileNameOf(const std::string& path);
    // The owner's graphics list holds a graphic of the name as it would be stored.
    bool NameTaken(const std::string& utf8) const;
};

// Runs dialog 133 for a graphic of the owner's list; false on Cancel. This answers
// KESTRO_EditHost::AddGraphicDialog.
bool Edit_RunAddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice);

// The same dialog wherever the model's graphic-from-file operation takes a dialog (the skin
// editor's "浏览").
class CAddGraphicDialogRunner : public Edit_AddGraphicDialog {
public:
    bool Run(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override {
        return Edit_RunAddGraphicDialog(owner, choice);
    }
};
