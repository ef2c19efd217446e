// CViewEditHost: the editor's host while the canvas runs: the property panels through the
// in-canvas menu,
// the tool reset through the work area, the dialogs through the editor's dialogs, and the
// work-area rectangle, borders and snap setting from the view. The view installs it at start-up and
// removes it when it goes.
#pragma once

#include "editor/ui/dialogs/dialog_edit_host.h"

class CEditEnv;

class CViewEditHost : public CDialogEditHost {
public:
    explicit CViewEditHost(CEditEnv* canvasView);

    // On the canvas: the view's work area, beside the menu. A surface of a dialog's own has no
    // menu beside it and keeps nothing out.
    VX_RECT_INT WorkAreaRect(const QVX_Graphics* surface) override;
    // On the canvas: the area the tick redraws, which is all the window is shown.
    bool OverlayClip(const QVX_Graphics* surface, VX_RECT_INT* clip) override;
    bool ShowBorders() override;
    bool SnapEnabled() override;
    void ResetEditTool() override;
    void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) override;
    void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) override;

private:
    CEditEnv* view; // the canvas view
};
