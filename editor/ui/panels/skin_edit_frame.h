// CSkinEditFrame: the menu's skin-library panel "skinframe". It does the skin dialog's work on
// the work area's container "skinedit" (skin mode), with the work area's rectangle tool, and
// also puts a skin rectangle on the frame selected in the form editor and gives a drawing its
// nine-patch grid.
#pragma once

#include <string>

#include "editor/ui/skin_editor.h"
#include "editor/ui/panels/panel_list_front.h"
#include "kestro/bframe.h"

class CMainMenu_Edit;
class CMainResouce_Edit;
class CMaCheckBox;
class KESTRO_ComboBox;
class KESTRO_EditBox;
class QVXUI_SKINMGR_EDIT;

class CSkinEditFrame : public KESTRO_BFRAME, private CPanelListFront<CSkinEditFront, SkinList> {
public:
    CSkinEditCore core;
    CMainResouce_Edit* workArea = nullptr; // not owned

    CSkinEditFrame();

    // Builds the children once the panel was added and sized, then fills the skin list. The
    // menu, when null, is the panel's parent; the other arguments are handed by the maker.
    void Setup(CMainMenu_Edit* menu = nullptr, QVXUI_SKINMGR_EDIT* manager = nullptr,
               CMainResouce_Edit* area = nullptr);
    QVXUI_SKINMGR_EDIT* GetSkinManager() const { return core.manager; }

    void FillSkinList() { core.FillSkinLists(); }
    // Shows the selected skin (refill 1: with its pictures refilled) in "skinedit".
    void ShowSkin(int refill) { core.ShowSkin(refill); }
    // The rectangle-name box shows a rectangle's name.
    void ShowRectName(const char* name);

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;

    // "添加皮肤到当前窗口" and "生成9宫格".
    void SetToCurrentFrame();
    void CreateScale9();

private:
    void Build(CMainMenu_Edit* menu);
    void OnClick(const std::string& name);
    int Number(const char* name);

    // CSkinEditFront.
    KESTRO_ComboBox* Combo(SkinList list) override;
    std::string Text(SkinText field) override;
    KESTRO_BFRAME* ShowContainer() override;
    CET_EDITRECT* RectTool() override;
};
