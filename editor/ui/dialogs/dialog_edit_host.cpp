#include "editor/ui/dialogs/dialog_edit_host.h"

#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/edit_env.h"

namespace {

int Answer(int dialogResult) {
    return dialogResult == EDIT_DLG_OK ? EDIT_IDOK : EDIT_IDCANCEL;
}

} // namespace

CDialogEditHost::CDialogEditHost(CEditEnv* environment)
    : env(environment ? environment : CEditEnv::Quiet()) {}

int CDialogEditHost::EditFormDialog(KESTRO_BFRAME_EDIT* form, uint32_t* editSkin,
                                    uint32_t* frozen) {
    return Answer(Edit_RunFormDialog(form, editSkin, frozen, env->WorkArea()));
}

int CDialogEditHost::EditFrameDialog(KESTRO_FRAME_EDIT* frame, uint32_t* editSkin,
                                     uint32_t* frozen) {
    return Answer(Edit_RunFrameDialog(frame, editSkin, frozen, env->WorkArea()));
}

int CDialogEditHost::EditAnimationObjectDialog(QVXUI_AFRAME_EDIT* object) {
    return Answer(Edit_RunAnimationObjectDialog(object, env->WorkArea()));
}

bool CDialogEditHost::AddGraphicDialog(KESTRO_BFRAME* owner, EDIT_ADDGRAPHIC_CHOICE* choice) {
    return Edit_RunAddGraphicDialog(owner, choice);
}
