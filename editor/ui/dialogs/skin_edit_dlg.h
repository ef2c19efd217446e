// CSkinEditDlg (145, "编辑皮肤"): the skin editor with a canvas of its own. The top band holds the
// skin, picture, slot and rectangle controls; below it a 1200 x 800 canvas on surface slot 1
// shows the chosen picture with its rectangles, which the rectangle tool drags with the left
// button; the right button drags the picture. The close box ends it.
#pragma once

#include "editor/ui/dialogs/editor_dlg.h"
#include "editor/ui/editors/skin_editor.h"

class QVXUI_SKINMGR_EDIT;

enum : int { IDD_SKIN_EDIT = 145 };

// The controls, numbered on from the first.
enum : int {
    IDC_SKIN_PICTURES = 1073,
    IDC_SKIN_BROWSE,
    IDC_SKIN_LIST,
    IDC_SKIN_NAME,
    IDC_SKIN_ADD,
    IDC_SKIN_RECT_NAME,
    IDC_SKIN_RECT_ADD,
    IDC_SKIN_DELETE,
    IDC_SKIN_PICTURE_DELETE,
    IDC_SKIN_OPEN,
    IDC_SKIN_SAVE,
    IDC_SKIN_SLOTS,
    IDC_SKIN_SLOT_SET,
    IDC_SKIN_EXPORT,
    IDC_SKIN_COPY_PICTURES,
    IDC_SKIN_COPY_SKINS,
    IDC_SKIN_RECT_COPY,
    IDC_SKIN_RECT_DELETE,
    IDC_SKIN_CANVAS,
};
static_assert(IDC_SKIN_CANVAS == 1091);

class CSkinEditDlg : public CEditorDlg<CSkinEditFront, SkinList, CSkinEditCore> {
public:
    CET_EDITRECT tool;

    explicit CSkinEditDlg(QVXUI_SKINMGR_EDIT* manager, CEditEnv* env = nullptr);
    ~CSkinEditDlg() override;

    EditDialogSpec Spec() const override;
    void OnCanvasTick() override;
    void OnCanvasMouse(EditMouse kind, int x, int y) override;

    KESTRO_BFRAME* Root() const { return canvas.Root(); }

private:
    KESTRO_BFRAME* MakeRoot(QVX_Graphics* surface) override;
    void FillLists() override { core.FillSkinLists(); }
    const std::vector<Command>& Commands() const override;
    void OnListChange(int id) override;
    void Close() override;
    void DrawRects();

    // CSkinEditFront.
    int ListControl(SkinList list) const override;
    std::string Text(SkinText field) override;
    KESTRO_BFRAME* ShowContainer() override { return canvas.Root(); }
    CET_EDITRECT* RectTool() override { return &tool; }
};
