/*
 * Answers the model's dialog requests with the editor's own dialogs, which run against the
 * environment's work area. Message boxes, modal runs and file dialogs go to the outer host when
 * one is set, and otherwise fall back to the base host.
 */
#include "editor/ui/dialogs/dialog_edit_host.h"

#include "editor/ui/dialogs/add_gitem_dlg.h"
#include "editor/ui/dialogs/animation_edit_dlg.h"
#include "editor/ui/dialogs/form_hub_dlg.h"
#include "editor/ui/dialogs/frame_hub_dlg.h"
#include "editor/ui/widgets/edit_env.h"

namespace {

// Any result other than EDIT_DLG_OK counts as cancel.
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

// A yes/no box stays a box on the outer host, and every answer other than yes becomes no. Any
// other button set becomes a plain message that offers cancel only for OK/Cancel, where an answer
// of 1 means OK. A null text is shown as empty.
int CDialogEditHost::MessageBox(const char* text, int buttons) {
    if (!outer) return KESTRO_EditHost::MessageBox(text, buttons);
    if (buttons == EDIT_MB_YESNO)
        return outer->MessageBox(text ? text : "", buttons) == EDIT_IDYES ? EDIT_IDYES : EDIT_IDNO;
    int answer = outer->Message(text ? text : "", buttons == EDIT_MB_OKCANCEL);
    return answer == 1 ? EDIT_IDOK : EDIT_IDCANCEL;
}

int CDialogEditHost::RunModal(CEditDialog& dialog) {
    return outer ? outer->RunModal(dialog) : KESTRO_EditHost::RunModal(dialog);
}

bool CDialogEditHost::OpenFile(const std::string& filter, std::string* path) {
    return outer ? outer->OpenFile(filter, path) : KESTRO_EditHost::OpenFile(filter, path);
}

bool CDialogEditHost::SaveFile(const std::string& filter, const std::string& fileName,
                               std::string* path) {
    return outer ? outer->SaveFile(filter, fileName, path)
                 : KESTRO_EditHost::SaveFile(filter, fileName, path);
}
