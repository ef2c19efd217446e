// A skin or layout editor's front end whose lists are a running dialog's combos: the list calls go
// to the control the dialog names for each list, and do nothing while no dialog runs.
#pragma once

#include <string>

#include "editor/ui/widgets/dialog.h"
#include "editor/ui/dialogs/dialog_util.h"

template <class Front, class List> class CDialogListFront : public Front {
public:
    void ListClear(List list) override { Dlg_ListClear(ctx, ListControl(list)); }
    void ListAdd(List list, const std::string& text) override {
        Dlg_ListAdd(ctx, ListControl(list), text);
    }
    void ListRemove(List list, int index) override {
        Dlg_ListRemove(ctx, ListControl(list), index);
    }
    int ListCount(List list) override { return Dlg_ListCount(ctx, ListControl(list)); }
    int ListSel(List list) override { return Dlg_ListSel(ctx, ListControl(list)); }
    void ListSetSel(List list, int index) override {
        Dlg_ListSetSel(ctx, ListControl(list), index);
    }

protected:
    CEditDialogCtx* ctx = nullptr; // while the dialog runs

    // The control that shows the list; 0 when the dialog shows none.
    virtual int ListControl(List list) const = 0;
};
