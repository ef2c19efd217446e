/*
 * Keeps the work area's edit tool from pointing at deleted model objects. The forget calls pass
 * the frame or item to the current tool, and the transition helpers replace the add-transition
 * tool with a fresh transform tool.
 */
#include "editor/ui/dialogs/dialog_tools.h"

#include <algorithm>

#include "editor/model/add_transity_et.h"
#include "editor/model/edit_host.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/widgets/edit_env.h"

void Dlg_ToolForget(CEditEnvWorkArea* area, KESTRO_FRAME* frame) {
    if (area && area->GetTool())
        area->GetTool()->Forget(frame);
    else
        Edit_Host()->ResetEditTool();
}

void Dlg_ToolForget(CEditEnvWorkArea* area, KESTRO_FRAME_ITEM* item) {
    if (area && area->GetTool())
        area->GetTool()->Forget(item);
    else
        Edit_Host()->ResetEditTool();
}

namespace {

// The new tool draws on the old tool's surface when there is one, and otherwise on the area's
// surface. It is attached to the forms' container and marked changed.
void FreshTransformTool(CEditEnvWorkArea* area) {
    CET_UIEDIT* old = area->GetTool();
    auto* fresh = new CTransformFrame_ET(old ? old->surface : area->AreaSurface());
    fresh->Attach(area->EditContainer(EDIT_MODE_FORMS));
    fresh->changed = 1;
    area->SetTool(fresh);
}

} // namespace

void Dlg_DropTransityTool(CEditEnvWorkArea* area, const std::vector<CMgrSprite*>& states) {
    auto* armed = area ? dynamic_cast<CAddTransityET*>(area->GetTool()) : nullptr;
    if (!armed || std::find(states.begin(), states.end(), armed->state) == states.end()) return;
    FreshTransformTool(area);
}

void Dlg_EndTransityTool(CEditEnvWorkArea* area) {
    if (!area) return;
    CET_UIEDIT* tool = area->GetTool();
    if (!tool || dynamic_cast<CAddTransityET*>(tool)) FreshTransformTool(area);
}
