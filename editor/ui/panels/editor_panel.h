// CEditorPanel: what the skin and layout panels of the menu share. The editor's core does the
// work; the panel's combo boxes show its lists, its buttons run the core's commands by name, and
// what the core shows goes into a container of the work area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/panels/panel_list_front.h"
#include "kestro/bframe.h"
#include "kestro/combobox.h"
#include "kestro/message.h"

class CMainMenu_Edit;
class CMainResouce_Edit;

// The two columns of a panel's rows, from its width.
struct EditPanelColumns {
    int left = 4;
    int right = 4;
    int width = 0; // of either column
    int half = 0;  // half the panel's width
};

// The menu that builds the panel: the one given, else the panel's parent, else the editor's.
CMainMenu_Edit* EditPanel_MenuFor(KESTRO_BFRAME* panel, CMainMenu_Edit* given);
// The work area given, else the editor's.
CMainResouce_Edit* EditPanel_WorkAreaOr(CMainResouce_Edit* given);
// The panel's columns; the panel takes the menu's edit-box skin as its background.
EditPanelColumns EditPanel_Columns(KESTRO_BFRAME* panel, CMainMenu_Edit* menu);
// The panel's combo box of that name; null when it has none (or the name is null).
KESTRO_ComboBox* EditPanel_ComboNamed(KESTRO_BFRAME* panel, const char* name);
// The work area's container of that name; null without a work area.
KESTRO_BFRAME* EditPanel_WorkAreaChild(CMainResouce_Edit* area, const char* name);

template <class Front, class List, class Core>
class CEditorPanel : public KESTRO_BFRAME, protected CPanelListFront<Front, List> {
public:
    Core core;
    CMainResouce_Edit* workArea = nullptr; // not owned

    CEditorPanel() { core.front = this; }

    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override {
        KESTRO_BFRAME::UserAction(info, a, b, code);
        std::string sender = EditPanel_SenderName(this, info);
        if (sender.empty()) return;
        if (code == KESTRO_MSG_COMBO_SELCHANGE)
            OnListChange(sender);
        else if (code == KESTRO_MSG_LCLICK)
            OnClick(sender);
    }

protected:
    // A button and the core's command it runs.
    struct Button {
        const char* name;
        void (Core::*run)();
    };

    virtual const std::vector<Button>& Buttons() const = 0;
    // A new pick in the combo box of that name.
    virtual void OnListChange(const std::string& name) = 0;
    virtual void OnClick(const std::string& name) {
        for (const Button& button : Buttons())
            if (name == button.name) {
                (core.*button.run)();
                return;
            }
    }
};
