// A skin or layout editor's front end whose lists are a panel's combo boxes: the list calls go to
// the combo box the panel names for each list, and do nothing where it has none.
#pragma once

#include <string>

#include "editor/ui/widgets/panel_kit.h"

template <class Front, class List> class CPanelListFront : public Front {
public:
    void ListClear(List list) override { EditPanel_ListClear(Combo(list)); }
    void ListAdd(List list, const std::string& text) override {
        EditPanel_ListAdd(Combo(list), text);
    }
    void ListRemove(List list, int index) override { EditPanel_ListRemove(Combo(list), index); }
    int ListCount(List list) override { return EditPanel_ListCount(Combo(list)); }
    int ListSel(List list) override { return EditPanel_ListSel(Combo(list)); }
    void ListSetSel(List list, int index) override { EditPanel_SelectQuietly(Combo(list), index); }

protected:
    // The combo box that shows the list; null when the panel has none.
    virtual KESTRO_ComboBox* Combo(List list) = 0;
};
