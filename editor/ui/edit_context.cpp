/*
 * Keeps the editor's process-wide context in file-local globals: the active canvas view, the
 * work-area rectangle and the executable folder. Every getter that reaches through the view checks
 * it first. Without a view it returns null, or leaves 0, 0 for the cursor. The rectangle and the
 * folder are kept apart from the view and outlive it.
 */
#include "editor/ui/edit_context.h"

#include "editor/model/transform_frame_et.h"
#include "editor/ui/edit_host.h"
#include "editor/ui/work_area.h"
#include "editor/ui/view.h"
#include "platform/codepage.h"

namespace {
CKESTROEDITView* g_view = nullptr;
// The rectangle used until Edit_SetWorkAreaRect replaces it, built with the same left, top, right,
// bottom constructor that setter uses.
VX_RECT_INT g_workAreaRect(320, 74, 1400, 800);
std::string g_exeFolder;
} // namespace

void Edit_SetActiveView(CKESTROEDITView* view) {
    g_view = view;
}

CKESTROEDITView* Edit_GetActiveView() {
    return g_view;
}

CCanvasPainter* Edit_GetCanvasDC() {
    return g_view ? &g_view->presenter.Painter() : nullptr;
}

CMainResouce_Edit* Edit_GetWorkArea() {
    return g_view ? g_view->workArea : nullptr;
}

CTransformFrame_ET* Edit_GetTransformTool() {
    CMainResouce_Edit* area = Edit_GetWorkArea();
    // dynamic_cast gives null both when the current tool is of another kind and when GetTool
    // itself returns null.
    return area ? dynamic_cast<CTransformFrame_ET*>(area->GetTool()) : nullptr;
}

void Edit_GetCursorInView(double* x, double* y) {
    int cx = 0, cy = 0;
    // Without a view or a host both values stay 0; either output pointer may be null to skip that
    // coordinate.
    if (g_view && g_view->host) g_view->host->GetCursorInView(&cx, &cy);
    if (x) *x = cx;
    if (y) *y = cy;
}

CMainMenu_Edit* Edit_FindMainMenu() {
    return g_view ? g_view->FindMainMenu() : nullptr;
}

void Edit_SetWorkAreaRect(int left, int top, int right, int bottom) {
    g_workAreaRect = VX_RECT_INT(left, top, right, bottom);
}

VX_RECT_INT Edit_GetWorkAreaRect() {
    return g_workAreaRect;
}

void Edit_SetStatusNotice(const std::string& text) {
    if (g_view) g_view->notice = text;
}

void Edit_SetExeFolder(const std::string& folder) {
    g_exeFolder = folder;
}

std::string Edit_GetExeFolder() {
    return g_exeFolder;
}

std::u16string Edit_AnsiToWide(const char* text) {
    return text ? CP_ToWide(CP_ACP, text) : std::u16string();
}
