// Editor-wide helpers through which every part of the editor reaches the canvas view's objects.
// All but the work-area rectangle go through the active view; before the canvas starts (and
// after it is gone) they find nothing and return null or 0.
#pragma once

#include <string>

#include "kestro/types.h"

class CCanvasPainter;
class CKESTROEDITView;
class CMainMenu_Edit;
class CMainResouce_Edit;
class CTransformFrame_ET;

void Edit_SetActiveView(CKESTROEDITView* view);
CKESTROEDITView* Edit_GetActiveView();

// The overlay painter over the canvas pixels.
CCanvasPainter* Edit_GetCanvasDC();
CMainResouce_Edit* Edit_GetWorkArea();
// The work area's current tool when it is a transform tool; null otherwise.
CTransformFrame_ET* Edit_GetTransformTool();
// The pointer in the view's client coordinates; 0, 0 without a view.
void Edit_GetCursorInView(double* x, double* y);
CMainMenu_Edit* Edit_FindMainMenu();
void Edit_SetWorkAreaRect(int left, int top, int right, int bottom);
VX_RECT_INT Edit_GetWorkAreaRect();
// A line (UTF-8) for the status bar, shown until the next one; empty clears it.
void Edit_SetStatusNotice(const std::string& text);
// The executable's folder with its trailing separator; set once by the host at start.
void Edit_SetExeFolder(const std::string& folder);
std::string Edit_GetExeFolder();
std::u16string Edit_AnsiToWide(const char* text);
