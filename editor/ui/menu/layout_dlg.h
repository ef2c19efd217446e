// CLayoutDlg (146, "编辑界面布局"): the layout-library editor with a preview canvas of its own.
// The top band holds the library, layout and slot controls; below it a 1200 x 800 canvas on
// surface slot 1 shows the chosen layout as an editable form, which the right button pans.
#pragma once

#include "editor/ui/dialogs/editor_dlg.h"
#include "editor/ui/editors/layout_editor.h"

class CMainResouce_Edit;
class QVXUI_APP_EDIT;

enum : int { IDD_LAYOUT_EDIT = 146 };

// The controls, numbered on from the first.
enum : int {
    IDC_LAYOUT_LIBRARIES = 1079,
    IDC_LAYOUT_LIBRARY_DELETE,
    IDC_LAYOUT_LIBRARY_NAME,
    IDC_LAYOUT_LIBRARY_ADD,
    IDC_LAYOUT_SAVE,
    IDC_LAYOUT_OPEN,
    IDC_LAYOUT_LIST,
    IDC_LAYOUT_DELETE,
    IDC_LAYOUT_NAME,
    IDC_LAYOUT_ADD,
    IDC_LAYOUT_SLOTS,
    IDC_LAYOUT_SLOT_SET,
    IDC_LAYOUT_EXPORT_LIBRARY,
    IDC_LAYOUT_REWRITE,
    IDC_LAYOUT_EXPORT_FILE,
    IDC_LAYOUT_SAVE_SHOWN,
    IDC_LAYOUT_CANVAS,
};
static_assert(IDC_LAYOUT_CANVAS == 1095);

class CLayoutDlg : public CEditorDlg<CLayoutEditFront, LayoutList, CLayoutEditCore> {
public:
    explicit CLayoutDlg(QVXUI_APP_EDIT* app, CEditEnv* env = nullptr);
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
