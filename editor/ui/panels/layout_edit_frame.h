// CLayoutEditFrame: the menu's layout-library panel "layoutframe". It does the layout dialog's
// work on the work area's container "layoutedit" (layout mode), where the shown layout is edited
// with the form tools like any form.
#pragma once

#include <string>

#include "editor/ui/editors/layout_editor.h"
#include "editor/ui/panels/editor_panel.h"

class QVXUI_APP_EDIT;

class CLayoutEditFrame : public CEditorPanel<CLayoutEditFront, LayoutList, CLayoutEditCore> {
public:
    // Builds the children once the panel was added and sized, then fills the lists. Null
    // arguments are found through the environment: the menu that holds the panel, the editor's
    // application object and the canvas's work area.
    void Setup(CEditEnvMenu* menu = nullptr, QVXUI_APP_EDIT* app = nullptr,
               CEditEnvWorkArea* area = nullptr);

    void FillLibraryList() { core.FillLibraryList(); }
    void FillLayoutList() { core.FillLayoutList(); }
    void ShowLayout() { core.ShowLayout(); }

private:
    void Build(CEditEnvMenu* menu);
    const std::vector<Button>& Buttons() const override;
    void OnListChange(const std::string& name) override;

    // CLayoutEditFront.
    KESTRO_ComboBox* Combo(LayoutList list) override;
    std::string Text(LayoutText field) override;
    KESTRO_BFRAME* ShowContainer() override;
    void OnShown() override;
};
