// CSkinEditFrame: the menu's skin-library panel "skinframe". It does the skin dialog's work on
// the work area's container "skinedit" (skin mode), with the work area's rectangle tool, and
// also puts a skin rectangle on the frame selected in the form editor and gives a drawing its
// nine-patch grid.
#pragma once

#include <string>

#include "editor/ui/panels/editor_panel.h"
#include "editor/ui/editors/skin_editor.h"

class QVXUI_SKINMGR_EDIT;

class CSkinEditFrame : public CEditorPanel<CSkinEditFront, SkinList, CSkinEditCore>,
                       public CSkinRectNameView {
public:
    // Builds the children once the panel was added and sized, then fills the skin list. Null
    // arguments are found through the environment: the menu that holds the panel, the skins of the
    // editor's application object and the canvas's work area.
    void Setup(CEditEnvMenu* menu = nullptr, QVXUI_SKINMGR_EDIT* manager = nullptr,
               CEditEnvWorkArea* area = nullptr);
    QVXUI_SKINMGR_EDIT* GetSkinManager() const { return core.manager; }

    void FillSkinList() { core.FillSkinLists(); }
    // Shows the selected skin (refill 1: with its pictures refilled) in "skinedit".
    void ShowSkin(int refill) { core.ShowSkin(refill); }
    // The rectangle-name box shows a rectangle's name.
    void ShowRectName(const char* name) override;

    // "添加皮肤到当前窗口" and "生成9宫格".
    void SetToCurrentFrame();
    void CreateScale9();

private:
    void Build(CEditEnvMenu* menu);
    const std::vector<Button>& Buttons() const override;
    void OnListChange(const std::string& name) override;
    void OnClick(const std::string& name) override;
    int Number(const char* name);

    // CSkinEditFront.
    KESTRO_ComboBox* Combo(SkinList list) override;
    std::string Text(SkinText field) override;
    KESTRO_BFRAME* ShowContainer() override;
    CET_EDITRECT* RectTool() override;
};
