/*
 * Default answers of the environment interfaces, and the selection lookup through the work area's
 * transform tool.
 */
#include "editor/ui/widgets/edit_env.h"

#include "editor/model/app_edit.h"
#include "editor/model/edit_host.h"
#include "editor/model/transform_frame_et.h"

CTransformFrame_ET* CEditEnvWorkArea::TransformTool() {
    return dynamic_cast<CTransformFrame_ET*>(GetTool());
}

KESTRO_EditHost* CEditEnv::Host() {
    return Edit_Host();
}

void CEditEnv::GetCursorInView(double* x, double* y) {
    if (x) *x = 0;
    if (y) *y = 0;
}

CTransformFrame_ET* CEditEnv::TransformTool() {
    CEditEnvWorkArea* area = WorkArea();
    return area ? area->TransformTool() : nullptr;
}

QVXUI_SKINMGR_EDIT* CEditEnv::EditorSkins() {
    QVXUI_APP_EDIT* app = EditorApp();
    return app ? &app->skinManager : nullptr;
}

// One shared instance, made on first use, serves every user that has no canvas.
CEditEnv* CEditEnv::Quiet() {
    static CEditEnv quiet;
    return &quiet;
}

void Edit_LiveSelection(CEditEnv* env, KESTRO_FRAME_EDIT** frame, KESTRO_FRAME_ITEM** item) {
    CTransformFrame_ET* tool = env ? env->TransformTool() : nullptr;
    // Dropping a deleted selection first keeps a frame or item that was deleted elsewhere from
    // being handed back.
    if (tool) tool->DropStaleSelection();
    if (frame) *frame = tool ? tool->selected : nullptr;
    if (item) *item = tool ? tool->selectedItem : nullptr;
}
