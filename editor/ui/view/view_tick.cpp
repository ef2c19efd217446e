// The canvas tick: the engine's frame tick with the editor's two steps inserted, the optional
// dirty-rectangle outline, and the copy of what changed to the window.
#include <algorithm>

#include "base/profile.h"
#include "editor/ui/widgets/window_host.h"
#include "editor/ui/view/view.h"
#include "editor/ui/widgets/widgets.h"
#include "editor/ui/menu/work_area.h"
#include "render/graphics.h"

namespace {

// The accumulated dirty rectangle held to the surface, coordinate by coordinate: nothing dirty
// gives left = width, top = height and right = bottom = 0, whose outline lies off the canvas.
VX_RECT_INT ClampedDirty(const QVX_Graphics& s) {
    auto clamp = [](int v, int hi) { return std::min(std::max(v, 0), hi); };
    return VX_RECT_INT(clamp(s.dirtyLeft, s.width), clamp(s.dirtyTop, s.height),
                       clamp(s.dirtyRight, s.width), clamp(s.dirtyBottom, s.height));
}

} // namespace

void CKESTROEDITView::OnTimer(int id) {
    if (id != EDIT_CANVAS_TIMER || !root) return;
    // The canvas stands still under a modal window of the editor and while another window,
    // of the editor or of another program, is the active one; but the first picture is drawn
    // whatever is active, so a window that opens without the focus shows its canvas.
    if (host && host->IsModalOpen()) return;
    if (host && tickCount > 0 && !host->IsMainWindowActive()) return;
    Tick();
}

void CKESTROEDITView::Tick() {
    QVX_Graphics* surface = presenter.Surface();
    if (!surface || !root) return;
    ticking = 1;
    tickCount++;
    VX_RECT_INT kept;
    if (showDirtyRects) {
        kept = ClampedDirty(*surface);
        surface->AddDirtyRect(0, 0, EDIT_CANVAS_WIDTH, EDIT_CANVAS_HEIGHT);
    }
    DrawTickFrames();
    if (showDirtyRects) OutlineDirtyRect(kept);
    Present();
}

void CKESTROEDITView::DrawTickFrames() {
    // Drawing is not re-entrant: a message raised inside the tick is shown after it.
    KESTRO_MessageHold hold;
    QVX_Graphics* surface = presenter.Surface();
    surface->ResetDrawList();
    root->Update();
    root->PrepareDraw(0, nullptr);
    // A tick that draws nothing reports an empty area.
    surface->keptDirty = VX_RECT_INT();
    // The tool's step comes first: a tool whose overlay changed makes the tick redraw the places
    // the overlay leaves and takes, also when nothing else changed.
    if (workArea) workArea->UpdateToolOverlay(surface);
    if (surface->dirty && surface->ClipDirtyRect()) {
        const KESTRO_COLOR& c = surface->clearColor;
        surface->ClearRect(c.r, c.g, c.b, c.a);
        surface->ExecuteDrawList();
        // The editor frames' overlays: borders, links, tool handles.
        root->Draw();
    }
    surface->SetDirty(0);
}

void CKESTROEDITView::OutlineDirtyRect(const VX_RECT_INT& r) {
    CCanvasPainter& dc = presenter.Painter();
    dc.SetPen(0xFF0000, 1);
    dc.MoveTo(r.left + 1, r.top + 1);
    dc.LineTo(r.right - 1, r.top + 1);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left + 1, r.bottom - 1);
    dc.LineTo(r.left + 1, r.top + 1);
}

void CKESTROEDITView::Present() {
    if (!host) return;
    // The outline may lie anywhere: the whole canvas goes while it is shown.
    if (showDirtyRects) {
        host->PresentCanvas(0, 0, presenter.Width(), presenter.Height());
        return;
    }
    const VX_RECT_INT& r = presenter.Surface()->keptDirty;
    if (r.right > r.left && r.bottom > r.top)
        host->PresentCanvas(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
