/*
 * Hosts three full-size containers, "frameedit", "skinedit" and "layoutedit", and shows the one
 * chosen by mode. Mode is used as a child index, so it matches only while these are the first
 * three children in this order. Owns one tool object, deleted on replacement and in the
 * destructor. StartPan records the pointer. While panning, each mouse move shifts the current
 * container by the pointer's change and then passes the move on, until StopPan.
 */
#include "editor/ui/work_area.h"

#include "editor/model/et_uiedit.h"

CMainResouce_Edit::~CMainResouce_Edit() {
    delete tool;
}

void CMainResouce_Edit::SetTool(CET_UIEDIT* newTool) {
    // Setting the held tool again returns early, because deleting it first would leave a dangling
    // pointer.
    if (newTool == tool) return;
    delete tool;
    tool = newTool;
}

void CMainResouce_Edit::CreateContainers() {
    mode = 0;
    float w = 0, h = 0;
    GetFrameSize(w, h);
    for (const char* name : {"frameedit", "skinedit", "layoutedit"}) {
        auto* container = new KESTRO_BFRAME;
        container->InitBFrame(container, nullptr, surface, 0);
        // A container the frame rejects is deleted here; accepted ones stay with the frame.
        if (!AddCustomFrame(0, name, 0, 0, static_cast<int>(w), static_cast<int>(h), 100, container,
                            -1))
            delete container;
    }
}

KESTRO_BFRAME* CMainResouce_Edit::GetCurrentContainer() {
    // Returns null when the child at mode is not a KESTRO_BFRAME.
    return dynamic_cast<KESTRO_BFRAME*>(GetChildByIndex(mode));
}

void CMainResouce_Edit::StartPan(int x, int y) {
    lastX = x;
    lastY = y;
    panning = 1;
}

int CMainResouce_Edit::StopPan(int /*x*/, int /*y*/) {
    panning = 0;
    return 1;
}

int CMainResouce_Edit::OnMouseMove(int px, int py, int /*mode*/) {
    KESTRO_BFRAME* current = GetCurrentContainer();
    if (panning && current && mode >= 0 && mode <= 2) {
        double x0 = 0, y0 = 0, z0 = 0;
        current->GetTrans(x0, y0, z0);
        // The offset is the pointer's change since the last move. For example, from (10, 10) to
        // (13, 8) the container moves by 3 and -2.
        current->MoveTo(x0 + (px - lastX), y0 + (py - lastY), z0);
        lastX = px;
        lastY = py;
        MarkToolChanged();
    }
    // The move is passed on with mode 1 whatever mode arrived.
    return current ? current->OnMouseMove(px, py, 1) : 0;
}

void CMainResouce_Edit::UpdateToolOverlay(QVX_Graphics* /*surface*/) {
    // No tool yet.
}

void CMainResouce_Edit::MarkToolChanged() {
    // No tool yet.
}
