// CEditorPanel: what the skin and layout panels of the menu share. The editor's core does the
// work; the panel's combo boxes show its lists, its buttons run the core's commands by name, and
// what the core shows goes into a container of the work area.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/panel_list_front.h"
#include "kestro/bframe.h"
#include "kestro/combobox.h"
#include "kestro/message.h"

// The two columns of a panel's rows, from its width.
struct EditPanelColumns {
    int left = 4;
    int right = 4;
    int width = 0; // of either column
    int half = 0;  // half the panel's width
};

// The menu that builds the panel: the one given, else the panel's parent, else the
// environment's.
CEditEnvMenu* EditPanel_MenuFor(KESTRO_BFRAME* panel, CEditEnvMenu* given, CEditEnv* env);
// The panel's columns; the panel takes the menu's edit-box skin as its background.
EditPanelColumns EditPanel_Columns(KESTRO_BFRAME* panel, CEditEnvMenu* menu);
// The panel's combo box of that name; null when it has none (or the name is null).
KESTRO_ComboBox* EditPanel_ComboNamed(KESTRO_BFRAME* panel, const char* name);
// The work area's container of an edit mode (EDIT_MODE_*); null without a work area.
KESTRO_BFRAME* EditPanel_WorkAreaChild(CEditEnvWorkArea* area, int mode);

template <class Front, class List, class Core>
class CEditorPanel : public KESTRO_BFRAME,
                     public CEditEnvUser,
                     protected CPanelListFront<Front, List> {
public:
    Core core;
    CEditEnvWorkArea* workArea = nullptr; // not owned

    CEditorPanel() { core.front = this; }

    // The environment the panel and its core work in, handed over by whoever makes the panel.
    void SetEnv(CEditEnv* environment) {
        CEditEnvUser::SetEnv(environment);
        core.env = env;
    }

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
