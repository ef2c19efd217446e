// CLayoutDlg (146, "编辑界面布局"): the layout-library editor with a preview canvas of its own.
// The top band holds the library, layout and slot controls; below it a 1200 x 800 canvas on
// surface slot 1 shows the chosen layout as an editable form, which the right button pans.
#pragma once

#include "editor/ui/dialogs/editor_dlg.h"
#include "editor/ui/layout_editor.h"

class CMainResouce_Edit;
class QVXUI_APP_EDIT;

enum : int {
    IDD_LAYOUT_EDIT = 146,
    IDC_LAYOUT_LIBRARIES = 1079,
    IDC_LAYOUT_LIBRARY_DELETE = 1080,
    IDC_LAYOUT_LIBRARY_NAME = 1081,
    IDC_LAYOUT_LIBRARY_ADD = 1082,
    IDC_LAYOUT_SAVE = 1083,
    IDC_LAYOUT_OPEN = 1084,
    IDC_LAYOUT_LIST = 1085,
    IDC_LAYOUT_DELETE = 1086,
    IDC_LAYOUT_NAME = 1087,
    IDC_LAYOUT_ADD = 1088,
    IDC_LAYOUT_SLOTS = 1089,
    IDC_LAYOUT_SLOT_SET = 1090,
    IDC_LAYOUT_EXPORT_LIBRARY = 1091,
    IDC_LAYOUT_REWRITE = 1092,
    IDC_LAYOUT_EXPORT_FILE = 1093,
    IDC_LAYOUT_SAVE_SHOWN = 1094,
    IDC_LAYOUT_CANVAS = 1095,
};

class CLayoutDlg : public CEditorDlg<CLayoutEditFront, LayoutList, CLayoutEditCore> {
public:
    explicit CLayoutDlg(QVXUI_APP_EDIT* app);
    ~CLayoutDlg() override;

    EditDialogSpec Spec() const override;
    void OnCanvasTick() override;
    void OnCanvasMouse(EditMouse kind, int x, int y) override;

    CMainResouce_Edit* Root() const { return root; }
    // The form shown, which clicks and panning reach; null when nothing is shown.
    KESTRO_BFRAME* CurrentContainer() const;

private:
    CMainResouce_Edit* root = nullptr; // owned through the canvas

    KESTRO_BFRAME* MakeRoot(QVX_Graphics* surface) override;
    void FillLists() override { core.FillLibraryList(); }
    const std::vector<Command>& Commands() const override;
    void OnListChange(int id) override;
    void Close() override;

    // CLayoutEditFront.
    int ListControl(LayoutList list) const override;
    std::string Text(LayoutText field) override;
    KESTRO_BFRAME* ShowContainer() override;
    bool RemoveAtOnce() override { return true; }
};
