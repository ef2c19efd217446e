// What the dialogs do to the work area's edit tool when they delete model objects, so that no
// tool keeps pointing at something deleted.
#pragma once

#include <vector>

class CEditEnvWorkArea;
class CMgrSprite;
class KESTRO_FRAME;
class KESTRO_FRAME_ITEM;

// The current tool lets go of the frame (and everything under it) or the item, which is about
// to be deleted. Without a work area the host resets its tool.
void Dlg_ToolForget(CEditEnvWorkArea* area, KESTRO_FRAME* frame);
void Dlg_ToolForget(CEditEnvWorkArea* area, KESTRO_FRAME_ITEM* item);
// When the current tool is the add-transition tool and it shows one of the states, a fresh
// transform tool on the forms' container takes its place.
void Dlg_DropTransityTool(CEditEnvWorkArea* area, const std::vector<CMgrSprite*>& states);
// Leaving transition-state recording: the add-transition tool (or no tool at all) gives way to
// a fresh transform tool on the forms' container; a transform tool stays as it is.
void Dlg_EndTransityTool(CEditEnvWorkArea* area);
