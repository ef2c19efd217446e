// CViewEditHost: what the model asks of the user interface, answered by the canvas view: message
// boxes through the window system's services, the property panels through the in-canvas menu,
// the tool reset through the work area, the double-click dialogs of forms and frames, and the
// work-area rectangle, borders and snap setting from the view. The view installs it at start-up and
// removes it when it goes.
#pragma once

#include "editor/model/edit_host.h"

class CKESTROEDITView;

class CViewEditHost : public KESTRO_EditHost {
public:
    explicit CViewEditHost(CKESTROEDITView* canvasView) : view(canvasView) {}

    int MessageBox(const char* text, int buttons) override;
    int EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen) override;
    int EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen) override;
    VX_RECT_INT WorkAreaRect() override;
    bool ShowBorders() override;
    bool SnapEnabled() override;
    void ResetEditTool() override;
    void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) override;
    void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) override;

private:
    CKESTROEDITView* view;
};
