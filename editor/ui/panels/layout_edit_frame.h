// CLayoutEditFrame: the menu's layout-library panel "layoutframe". It does the layout dialog's
// work on the work area's container "layoutedit" (layout mode), where the shown layout is edited
// with the form tools like any form.
#pragma once

#include <string>

#include "editor/ui/layout_editor.h"
#include "editor/ui/panels/panel_list_front.h"
#include "kestro/bframe.h"

class CMainMenu_Edit;
class CMainResouce_Edit;
class KESTRO_ComboBox;
class QVXUI_APP_EDIT;

class CLayoutEditFrame : public KESTRO_BFRAME,
                         private CPanelListFront<CLayoutEditFront, LayoutList> {
public:
    CLayoutEditCore core;
    CMainResouce_Edit* workArea = nullptr; // not owned

    CLayoutEditFrame();

    // Builds the children once the panel was added and sized, then fills the lists. The
    // menu, when null, is the panel's parent; the other arguments are handed by the maker.
    void Setup(CMainMenu_Edit* menu = nullptr, QVXUI_APP_EDIT* app = nullptr,
               CMainResouce_Edit* area = nullptr);

    void FillLibraryList() { core.FillLibraryList(); }
    void FillLayoutList() { core.FillLayoutList(); }
    void ShowLayout() { core.ShowLayout(); }
    void SetToLayoutSlot() { core.SetToSlot(); }

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;

private:
    void Build(CMainMenu_Edit* menu);
    void OnClick(const std::string& name);

    // CLayoutEditFront.
    KESTRO_ComboBox* Combo(LayoutList list) override;
    std::string Text(LayoutText field) override;
    KESTRO_BFRAME* ShowContainer() override;
    void OnShown(int library, int layout) override;
};
