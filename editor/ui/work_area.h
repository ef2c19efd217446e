// CMainResouce_Edit: the editing area of the canvas, the child "mainresource_edit" of the root.
// It holds one edit container per mode ("frameedit", "skinedit", "layoutedit") and pans the
// current one with the right button. The forms, the edit tool and the file commands come with
// the work-area code that fills this class.
#pragma once

#include <string>

#include "kestro/bframe.h"

class CET_UIEDIT;
class QVX_Graphics;

class CMainResouce_Edit : public KESTRO_BFRAME {
public:
    int mode = 0; // 0 forms, 1 skins, 2 layouts
    int panning = 0;
    int lastX = 0, lastY = 0;
    std::string exeFolder;
    CET_UIEDIT* tool = nullptr; // owned

    ~CMainResouce_Edit() override;
    // Deletes the previous tool and keeps the new one.
    void SetTool(CET_UIEDIT* newTool);
    CET_UIEDIT* GetTool() { return tool; }

    void SetExeFolder(const std::string& folder) { exeFolder = folder; }
    // Mode 0 and the three containers, each the work area's size.
    void CreateContainers();
    KESTRO_BFRAME* GetCurrentContainer();
    int GetMode() const { return mode; }

    void StartPan(int x, int y);
    int StopPan(int x, int y);
    int OnMouseMove(int px, int py, int mode) override;

    // The tick's overlay step of the current tool, before the dirty area is cleared.
    void UpdateToolOverlay(QVX_Graphics* surface);
    // The current tool redraws its handles at the next tick (the container was zoomed).
    void MarkToolChanged();
};
