// Input of the canvas view: pointer, wheel and keys, translated into engine calls.
#include "editor/ui/widgets/edit_context.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/view/view.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

namespace {
// This is measured in view pixels from the top, so only a press in the first 100 rows starts
// moving the guides.
constexpr int kGuideBand = 100; // a guide drag starts only above this y
}

void CKESTROEDITView::PreTranslateMessage(const EDIT_INPUT_MSG& msg) {
    rootHolder.PreTranslateMessage(msg, host);
}

// The press reaches the engine through the presenter first. The position is kept so that the next
// move can measure how far the pointer went.
void CKESTROEDITView::OnLButtonDown(int x, int y) {
    presenter.OnLButtonDown(x, y);
    if (guides && y < kGuideBand) guideDrag = 1;
    lastX = x;
    lastY = y;
}

void CKESTROEDITView::OnLButtonDblClk(int x, int y) {
    OnLButtonDown(x, y);
    // The dialog is not opened while a modal window is up, but the press itself still goes to the
    // engine.
    if (workArea && !(host && host->IsModalOpen())) workArea->EditAt(x, y);
}

void CKESTROEDITView::OnLButtonUp(int x, int y) {
    presenter.OnLButtonUp(x, y);
    guideDrag = 0;
}

void CKESTROEDITView::OnMouseMove(int x, int y) {
    // During a guide drag, the pointer's movement is added to the spacing. For example, a spacing
    // of 20 and a move of -25 gives -5, which is clamped to 1, so the spacing never reaches zero.
    if (guideDrag && guides) {
        guideSpacingX += x - lastX;
        guideSpacingY += y - lastY;
        if (guideSpacingX <= 0) guideSpacingX = 1;
        if (guideSpacingY <= 0) guideSpacingY = 1;
        // Every guide line moves when the spacing changes, so the whole canvas is redrawn.
        if (QVX_Graphics* s = presenter.Surface()) s->SetAllDirty();
    }
    lastX = x;
    lastY = y;
    presenter.OnMouseMove(x, y);
}

// The right button only pans the work area; the engine never sees it from the canvas.
void CKESTROEDITView::OnRButtonDown(int x, int y) {
    if (workArea && !(host && host->IsModalOpen())) workArea->StartPan(x, y);
}

void CKESTROEDITView::OnRButtonUp(int x, int y) {
    if (workArea && !(host && host->IsModalOpen())) workArea->StopPan(x, y);
}

void CKESTROEDITView::OnMouseWheel(unsigned flags, int delta, int x, int y) {
    // Any positive delta steps by +0.2 and any negative one by -0.2. A zero delta steps by 1.0.
    float step = delta > 0 ? 0.2f : delta < 0 ? -0.2f : 1.0f;
    VX_RECT_INT r = workAreaRect;
    // Zoom reacts only when the pointer is strictly inside the work area. A step that would reach
    // 0 or 2 is dropped, so the zoom stays between those bounds.
    if (r.left < x && x < r.right && r.top < y && y < r.bottom) {
        double next = zoom + step;
        if (next > 0 && next < 2) {
            zoom = next;
            KESTRO_BFRAME* current = workArea ? workArea->GetCurrentContainer() : nullptr;
            // In mode 1 the zoom value still changes, but the container is not rescaled. Otherwise
            // the container keeps its z scale and gets the zoom for x and y.
            if (current && workArea->GetMode() != 1) {
                float sx = 0, sy = 0, sz = 0;
                workArea->GetScale(sx, sy, sz);
                current->ScaleTo(static_cast<float>(zoom), static_cast<float>(zoom), sz);
                workArea->MarkToolChanged();
            }
        }
    }
    // The wheel always reaches the tree as well, whether or not it zoomed, with the delta cut to a
    // short.
    if (root) root->OnMouseWheel(flags, static_cast<short>(delta), x, y, 0);
}

void CKESTROEDITView::OnKeyDown(int key, int repeat, int flags) {
    rootHolder.OnKeyDown(key, repeat, flags);
}

void CKESTROEDITView::OnKeyUp(int key, int repeat, int flags) {
    rootHolder.OnKeyUp(key, repeat, flags);
}
