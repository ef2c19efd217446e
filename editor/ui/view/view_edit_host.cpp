#include "editor/ui/view/view_edit_host.h"

#include "editor/model/edit_host.h"
#include "editor/ui/menu/main_menu.h"
#include "editor/ui/view/view.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

CViewEditHost::CViewEditHost(CKESTROEDITView* canvasView)
    : CDialogEditHost(canvasView), view(canvasView) {}

VX_RECT_INT CViewEditHost::WorkAreaRect() {
    return view ? view->workAreaRect : VX_RECT_INT(320, 74, 1400, 800);
}

bool CViewEditHost::OverlayClip(const QVX_Graphics* surface, VX_RECT_INT* clip) {
    if (!view || !surface || surface != view->presenter.Surface()) return false;
    *clip = surface->keptDirty;
    return true;
}

bool CViewEditHost::ShowBorders() {
    return view && view->showBorders != 0;
}

bool CViewEditHost::SnapEnabled() {
    return view && view->snap != 0;
}

void CViewEditHost::ResetEditTool() {
    if (view && view->workArea) view->workArea->ResetTool();
}

void CViewEditHost::ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) {
    if (CMainMenu_Edit* menu = view ? view->FindMainMenu() : nullptr)
        menu->ShowProperties(frame, mode);
}

void CViewEditHost::ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) {
    if (CMainMenu_Edit* menu = view ? view->FindMainMenu() : nullptr)
        menu->ShowFrameItemProperties(item);
}
