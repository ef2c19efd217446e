// The layout the form hub and the frame hub share: one title and width, their buttons, then the
// "items editable" and "lock" checks along the bottom.
#pragma once

#include <vector>

#include "editor/ui/widgets/dialog.h"

EditDialogSpec Edit_HubSpec(int templateId, int h, std::vector<EditControlSpec> buttons,
                            int editSkinId, int lockId);
