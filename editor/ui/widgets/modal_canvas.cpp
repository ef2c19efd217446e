/*
 * Opens a surface on slot 1 through the presenter and sets its clear colour. SetRoot hands the
 * root to whatever surface the presenter holds at that moment, so it belongs after a successful
 * Open.
 */
#include "editor/ui/widgets/modal_canvas.h"

bool CModalCanvas::Open(int w, int h, int r, int g, int b, int a) {
    // IsOpen is checked first, so a second Open leaves the live surface and its colour as they
    // are.
    if (IsOpen() || !presenter.Create(w, h, EDIT_MODAL_SLOT)) return false;
    presenter.SetClearColor(r, g, b, a);
    return true;
}

void CModalCanvas::SetRoot(KESTRO_BFRAME* root) {
    rootHolder.AttachRoot(root);
    presenter.AttachRoot(root);
}

void CModalCanvas::Close() {
    // Frames report to their surface while they go: the surface outlives the tree.
    rootHolder.ReleaseRoot();
    presenter.Release();
}

const uint8_t* CModalCanvas::Pixels(int* w, int* h, int* pitch) const {
    if (!presenter.Surface()) return nullptr;
    if (w) *w = presenter.Width();
    if (h) *h = presenter.Height();
    if (pitch) *pitch = presenter.Pitch();
    return presenter.Pixels();
}
