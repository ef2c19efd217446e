/*
 * Builds the layout shared by both hubs: the caller's buttons first, then the two checks 18 units
 * above the bottom edge. For example, h = 120 puts them at y = 102.
 */
#include "editor/ui/dialogs/hub_spec.h"

#include <utility>

EditDialogSpec Edit_HubSpec(int templateId, int h, std::vector<EditControlSpec> buttons,
                            int editSkinId, int lockId) {
    EditDialogSpec spec;
    spec.templateId = templateId;
    spec.title = "编辑FRAME_EDIT";
    spec.w = 250;
    spec.h = h;
    spec.controls = std::move(buttons);
    int y = h - 18;
    spec.controls.push_back({editSkinId, EditCtl::Check, "FRAMEITEM是否可编辑", 7, y, 110, 10});
    spec.controls.push_back({lockId, EditCtl::Check, "锁定", 125, y, 60, 10});
    return spec;
}
