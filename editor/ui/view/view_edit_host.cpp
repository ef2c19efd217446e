/*
 * Answers the model's host queries for the canvas view. Each query is passed on to the view's
 * environment: the work area, the menu, the border and snap flags, and the surface's kept dirty
 * area. When no view is set, or the surface is not the canvas, it falls back to the base host or
 * to a neutral answer.
 */
#include "editor/ui/view/view_edit_host.h"

#include "editor/model/edit_host.h"
#include "editor/ui/widgets/edit_env.h"
#include "render/graphics.h"

CViewEditHost::CViewEditHost(CEditEnv* canvasView)
    : CDialogEditHost(canvasView), view(canvasView) {}

// A dialog's own surface gets the base host's rectangle. A null surface counts as the canvas.
// Without a view, the canvas default 320, 74, 1400, 800 is returned.
VX_RECT_INT CViewEditHost::WorkAreaRect(const QVX_Graphics* surface) {
    if (view && surface && surface != view->CanvasSurface())
        return KESTRO_EditHost::WorkAreaRect(surface);
    return view ? view->WorkAreaRect() : VX_RECT_INT(320, 74, 1400, 800);
}

bool CViewEditHost::OverlayClip(const QVX_Graphics* surface, VX_RECT_INT* clip) {
    // The clip is written only for the canvas surface; the caller's rectangle is left untouched
    // when this returns false.
    if (!view || !surface || surface != view->CanvasSurface()) return false;
    *clip = surface->keptDirty;
    return true;
}

bool CViewEditHost::ShowBorders() {
    return view && view->ShowBorders();
}

bool CViewEditHost::SnapEnabled() {
    return view && view->SnapEnabled();
}

void CViewEditHost::ResetEditTool() {
    if (CEditEnvWorkArea* area = view ? view->WorkArea() : nullptr) area->ResetTool();
}

void CViewEditHost::ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) {
    if (CEditEnvMenu* menu = view ? view->Menu() : nullptr) menu->ShowProperties(frame, mode);
}

void CViewEditHost::ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) {
    if (CEditEnvMenu* menu = view ? view->Menu() : nullptr) menu->ShowFrameItemProperties(item);
}
