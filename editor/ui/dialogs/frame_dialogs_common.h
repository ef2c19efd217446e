// Helpers shared by the frame, frame-item and page dialogs: the editor's application object and
// a small builder that lays the controls out in rows.
#pragma once

#include <string>

#include "editor/ui/widgets/dialog.h"
#include "editor/ui/dialogs/dialog_names.h"

class QVXUI_APP_EDIT;

// The editor's application object (application 1); null before the canvas made one.
QVXUI_APP_EDIT* Dlg_EditApp();

// Lays controls out top to bottom, left to right, in dialog units.
class DlgRows {
public:
    explicit DlgRows(EditDialogSpec& spec) : spec(spec) {}

    // A label and a control of the given kind and width on the current row.
    void Field(int id, EditCtl kind, const std::string& label, int width = 40, int flags = 0);
    // A control without a label on the current row.
    void Add(int id, EditCtl kind, const std::string& text, int width = 50, int flags = 0,
             int height = 12);
    void NextRow(int height = 16);
    // The spec's size, to fit what was added.
    void Finish();

private:
    EditDialogSpec& spec;
    int x = 7, y = 7, rowMax = 0;
};
