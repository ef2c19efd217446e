// The view commands of the menu and toolbar, and the status line.
#include <cstdio>

#include "editor/model/app_edit.h"
#include "editor/ui/menu/layout_dlg.h"
#include "editor/ui/dialogs/skin_edit_dlg.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/view/view.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

// Each show or snap command flips its flag between 0 and 1. The tick, the model's host and the
// status line read these flags, so a toggle shows from the next tick on.
void CKESTROEDITView::OnCommand(int id) {
    switch (id) {
    case ID_SHOW_DIRTY_RECTS:
        showDirtyRects = !showDirtyRects;
        break;
    case ID_SHOW_BORDERS:
        showBorders = !showBorders;
        break;
    case ID_SHOW_GUIDES:
        guides = !guides;
        // Guides can change anywhere on the canvas, so the whole surface is marked dirty and the
        // next tick redraws everything, not only what moved.
        if (QVX_Graphics* s = presenter.Surface()) s->SetAllDirty();
        break;
    case ID_SNAP_TO_FRAMES:
        snap = !snap;
        break;
    case ID_EDIT_SKINS:
        // The skin dialog edits the application object's own skin manager. Both dialog commands do
        // nothing when the application object is not a QVXUI_APP_EDIT.
        if (auto* app = dynamic_cast<QVXUI_APP_EDIT*>(editApp.get())) {
            CSkinEditDlg dialog(&app->skinManager, this);
            dialog.DoModal();
        }
        break;
    case ID_EDIT_LAYOUTS:
        if (auto* app = dynamic_cast<QVXUI_APP_EDIT*>(editApp.get())) {
            CLayoutDlg dialog(app, this);
            dialog.DoModal();
        }
        break;
    default:
        // 32775 does nothing.
        break;
    }
}

// These are the same flags that OnCommand flips, read back for the check marks. Commands without a
// flag, such as the two dialog commands, are never checked.
bool CKESTROEDITView::IsCommandChecked(int id) const {
    switch (id) {
    case ID_SHOW_DIRTY_RECTS:
        return showDirtyRects == 1;
    case ID_SHOW_BORDERS:
        return showBorders != 0;
    case ID_SHOW_GUIDES:
        return guides != 0;
    case ID_SNAP_TO_FRAMES:
        return snap != 0;
    default:
        return false;
    }
}

// The cursor is 0, 0 without a host, and the scale is the current container's x scale, or 0 when
// there is none. An example line is "x:12 y:40 fps:60 scale:1.000000"; snprintf cuts it at 127
// characters.
bool CKESTROEDITView::StatusText(std::string* text) const {
    if (!workArea || !text) return false;
    int x = 0, y = 0;
    if (host) host->GetCursorInView(&x, &y);
    float sx = 0, sy = 0, sz = 0;
    if (KESTRO_BFRAME* current = workArea->GetCurrentContainer()) current->GetScale(sx, sy, sz);
    char line[128];
    std::snprintf(line, sizeof(line), "x:%d y:%d fps:%d scale:%f", x, y, frameRate,
                  static_cast<double>(sx));
    *text = line;
    // The notice follows after two spaces and stays until SetStatusNotice replaces it.
    if (!notice.empty()) *text += "  " + notice;
    return true;
}
