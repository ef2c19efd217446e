/*
 * Looks up the editor's application object and implements DlgRows, which places controls left to
 * right on a row, wraps on NextRow and grows the spec to fit.
 */
#include "editor/ui/dialogs/frame_dialogs_common.h"

#include <algorithm>

#include "core/library.h"
#include "editor/model/app_edit.h"
#include "editor/model/edit_app.h"

QVXUI_APP_EDIT* Dlg_EditApp() {
    return dynamic_cast<QVXUI_APP_EDIT*>(KESTRO_GetApp(EDIT_APP_INDEX));
}

void DlgRows::Field(int id, EditCtl kind, const std::string& label, int width, int flags) {
    if (!label.empty()) {
        // A label is 4 units wide per byte, at least 20: "Name" gives 20, a 12-byte label gives
        // 48.
        int w = std::max(20, static_cast<int>(label.size()) * 4);
        spec.controls.push_back({-1, EditCtl::Label, label, x, y + 2, w, 8, 0});
        x += w + 2;
    }
    Add(id, kind, "", width, flags);
}

void DlgRows::Add(int id, EditCtl kind, const std::string& text, int width, int flags, int height) {
    spec.controls.push_back({id, kind, text, x, y, width, height, flags});
    x += width + 6;
    rowMax = std::max(rowMax, x);
    spec.h = std::max(spec.h, y + height + 7);
}

void DlgRows::NextRow(int height) {
    x = 7;
    y += height;
}

void DlgRows::Finish() {
    spec.w = std::max(spec.w, rowMax + 7);
}
