// CDialogEditHost: the dialogs the model asks its host for, answered by the editor's own dialogs:
// the form and frame hubs of a double-click, the animation-object dialog of a double-click on an
// animation object, and the add-graphic dialog. Message boxes, modal and file dialogs go to the
// outer host, the window system's (the quiet answers without one). The view's host derives from
// it and answers the rest (panels, the work area).
#pragma once

#include "editor/model/edit_host.h"

class CEditEnv;

class CDialogEditHost : public KESTRO_EditHost {
public:
    // The dialogs work on the environment's work area.
    explicit CDialogEditHost(CEditEnv* environment = nullptr);

    int EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin, uint32_t* frozen) override;
    int EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin, uint32_t* frozen) override;
    int EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) override;
    bool AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) override;

    // The window system's host; null for the quiet one.
    void SetOuter(KESTRO_EditHost* host) { outer = host; }
    KESTRO_EditHost* Outer() const { return outer; }
    int MessageBox(const char* text, int buttons) override;
    int RunModal(CEditDialog& dialog) override;
    bool OpenFile(const std::string& filter, std::string* path) override;
    bool SaveFile(const std::string& filter, const std::string& fileName,
                  std::string* path) override;

private:
    CEditEnv* env;
    KESTRO_EditHost* outer = nullptr;
};
