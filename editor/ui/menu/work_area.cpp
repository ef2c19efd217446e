// The work area: its containers, its tool, its modes, input and drawing.
#include "editor/model/edit_ops.h"
#include "editor/ui/menu/work_area.h"

#include <algorithm>
#include <cstdint>

#include "core/mouse_action.h"
#include "editor/model/bframe_edit.h"
#include "editor/model/et_uiedit.h"
#include "editor/model/transform_frame_et.h"
#include "editor/ui/menu/menu_panels.h"
#include "editor/ui/widgets/property_frame.h"
#include "editor/ui/widgets/widgets.h"
#include "kestro/input.h"
#include "render/graphics.h"

namespace {

const char* const kContainerNames[] = {"frameedit", "skinedit", "layoutedit"};
// The mode tabs of the menu, by mode.
const char* const kModeTabs[] = {"editf0", "editf1", "editf2"};

KESTRO_BFRAME* MenuFrameOf(KESTRO_BFRAME* root) {
    return root ? dynamic_cast<KESTRO_BFRAME*>(root->GetChildFrame("mainmenu")) : nullptr;
}

CWorkAreaMenu* MenuOf(KESTRO_BFRAME* root) {
    return dynamic_cast<CWorkAreaMenu*>(MenuFrameOf(root));
}

// What is typed into a property row belongs to the selection shown, which the tool's press may
// change: it is committed before the press.
void CommitPanelTyping(KESTRO_BFRAME* root) {
    CWorkAreaMenu* menu = MenuOf(root);
    if (auto* panel = menu ? dynamic_cast<KESTRO_PropertyFrame*>(menu->CurrentPanel()) : nullptr)
        panel->CommitTyping();
}

} // namespace

CMainResouce_Edit::~CMainResouce_Edit() {
    delete tool;
    tool = nullptr;
}

void CMainResouce_Edit::CreateContainers() {
    mode = EDIT_MODE_FORMS;
    float w = 0, h = 0;
    GetFrameSize(w, h);
    for (int i = 0; i < 3; i++) {
        KESTRO_BFRAME* container =
            i == EDIT_MODE_LAYOUTS ? Edit_NewLayoutContainer() : new KESTRO_BFRAME;
        container->InitBFrame(container, nullptr, surface, 0);
        if (!AddCustomFrame(0, kContainerNames[i], 0, 0, static_cast<int>(w), static_cast<int>(h),
                            100, container, -1))
            delete container;
    }
    NewTransformTool(GetFormContainer());
}

KESTRO_BFRAME* CMainResouce_Edit::Container(int index) {
    if (index < 0 || index > 2) return nullptr;
    return dynamic_cast<KESTRO_BFRAME*>(GetChildByIndex(index));
}

void CMainResouce_Edit::SetTool(CET_UIEDIT* newTool) {
    if (newTool == tool) return;
    // What the old tool drew goes with it.
    if (tool) tool->LeaveOverlay();
    delete tool;
    tool = newTool;
}

void CMainResouce_Edit::NewTransformTool(KESTRO_BFRAME* container) {
    auto* transform = new CTransformFrame_ET(surface);
    transform->Attach(container);
    SetTool(transform);
}

void CMainResouce_Edit::ResetTool() {
    if (tool) tool->Reset();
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

void CMainResouce_Edit::SwitchTool(int newMode) {
    ResetTool();
    if (newMode == EDIT_MODE_FORMS && mode == EDIT_MODE_SKINS) {
        NewTransformTool(GetFormContainer());
    } else if (newMode == EDIT_MODE_LAYOUTS && mode == EDIT_MODE_SKINS) {
        NewTransformTool(GetLayoutContainer());
    } else if (mode == EDIT_MODE_SKINS) {
        // The rectangle tool points into the skin panel's list: it never outlives skin mode.
        NewTransformTool(GetFormContainer());
    } else if (newMode != EDIT_MODE_SKINS) {
        if (auto* transform = dynamic_cast<CTransformFrame_ET*>(tool)) {
            transform->Reset();
            if (newMode == EDIT_MODE_LAYOUTS) transform->Attach(GetLayoutContainer());
            if (newMode == EDIT_MODE_FORMS) transform->Attach(GetFormContainer());
        }
    }
    // The next tick redraws the whole work area.
    if (auto* transform = dynamic_cast<CTransformFrame_ET*>(tool)) {
        VX_RECT_INT r = areaRect;
        transform->AddDirtyRect(r.left, r.top, r.right, r.bottom);
    }
    Edit_Done(dynamic_cast<CTransformFrame_ET*>(tool), this);
}

void CMainResouce_Edit::SetMode(int newMode) {
    if (newMode == mode) return;
    // The panel makes way for the mode's own: what was typed into it goes in first.
    CommitPanelTyping(parent);
    SwitchTool(newMode);
    CWorkAreaMenu* menu = MenuOf(parent);
    KESTRO_BFRAME* menuFrame = MenuFrameOf(parent);
    switch (newMode) {
    case EDIT_MODE_FORMS:
        if (menu) menu->SelectTab(0);
        break;
    case EDIT_MODE_SKINS: {
        if (menu) menu->SelectTab(3);
        KESTRO_FRAME* skinPanel = menuFrame ? menuFrame->GetChildFrame(EDIT_PANEL_SKINS) : nullptr;
        CET_UIEDIT* rectTool = Edit_NewSkinRectTool(surface, skinPanel);
        double x = 0, y = 0, z = 0, cx = 0, cy = 0, cz = 0;
        GetTrans(x, y, z);
        if (KESTRO_BFRAME* skins = GetSkinContainer()) skins->GetTrans(cx, cy, cz);
        Edit_SetRectToolOrigin(rectTool, static_cast<int>(x + cx), static_cast<int>(y + cy));
        SetTool(rectTool);
        Edit_PanelShowSkin(skinPanel);
        break;
    }
    case EDIT_MODE_LAYOUTS:
        if (menu) menu->SelectTab(4);
        break;
    default:
        mode = newMode;
        return;
    }
    if (menuFrame)
        if (auto* tab = dynamic_cast<CMLabelButton*>(menuFrame->GetChildFrame(kModeTabs[newMode])))
            tab->SetCheck(1);
    mode = newMode;
}

// Input: the tool first, then the current container only.

bool CMainResouce_Edit::EditAt(int px, int py) {
    VX_RECT_INT r = areaRect;
    bool inside = r.left <= px && px <= r.right && r.top <= py && py <= r.bottom;
    KESTRO_BFRAME* forms = GetFormContainer();
    if (mode != EDIT_MODE_FORMS || !inside || !forms) return false;
    CET_UIEDIT* pressed = tool;
    bool taken = false;
    for (int i = forms->children.used - 1; i >= 0 && !taken; i--) {
        auto* form = dynamic_cast<KESTRO_BFRAME_EDIT*>(forms->GetChildByIndex(i));
        taken = form && Edit_FrameAlive(form) && form->OnEdit(px, py);
    }
    if (!taken) return false;
    // The release of the double-click may have gone to the dialog: the press that began it
    // must not go on dragging.
    if (tool && tool == pressed) tool->OnLButtonUp(px, py);
    if (surface && surface->mouseAction) surface->mouseAction->Reset();
    Edit_DoneRedrawAll(dynamic_cast<CTransformFrame_ET*>(tool), nullptr, surface);
    return true;
}

void CMainResouce_Edit::CommitTypedText() {
    CommitPanelTyping(parent);
}

bool CMainResouce_Edit::MenuHasFocus() {
    if (!parent) return false;
    KESTRO_FRAME* next = KESTRO_HL_GetFocusFrame(parent, parent);
    return next && next == MenuFrameOf(parent);
}

int CMainResouce_Edit::OnLButtonDown(int px, int py, int hitMode) {
    // A press the menu took (the menu holds the focus) is not the tool's.
    bool menuHasIt = hitMode == 2 && MenuHasFocus();
    VX_RECT_INT r = areaRect;
    bool inside = r.left <= px && px <= r.right && r.top <= py && py <= r.bottom;
    if (tool && !menuHasIt && inside) {
        CommitPanelTyping(parent);
        tool->OnLButtonDown(px, py);
    }
    KESTRO_BFRAME* current = GetCurrentContainer();
    return current ? current->OnLButtonDown(px, py, hitMode) : 0;
}

int CMainResouce_Edit::OnLButtonUP(int px, int py, int /*hitMode*/) {
    if (tool) tool->OnLButtonUp(px, py);
    KESTRO_BFRAME* current = GetCurrentContainer();
    return current ? current->OnLButtonUP(px, py, 1) : 0;
}

void CMainResouce_Edit::PanTo(int px, int py) {
    KESTRO_BFRAME* current = GetCurrentContainer();
    if (!current) return;
    double x0 = 0, y0 = 0, z0 = 0;
    current->GetTrans(x0, y0, z0);
    current->MoveTo(x0 + (px - lastX), y0 + (py - lastY), z0);
    lastX = px;
    lastY = py;
    if (auto* transform = dynamic_cast<CTransformFrame_ET*>(tool)) {
        Edit_Done(transform, nullptr);
        return;
    }
    double ax = 0, ay = 0, az = 0;
    GetTrans(ax, ay, az);
    current->GetTrans(x0, y0, z0);
    if (Edit_SetRectToolOrigin(tool, static_cast<int>(ax) + static_cast<int>(x0),
                               static_cast<int>(ay) + static_cast<int>(y0)))
        Edit_Done(nullptr, this);
}

int CMainResouce_Edit::OnMouseMove(int px, int py, int /*hitMode*/) {
    if (panning && mode >= EDIT_MODE_FORMS && mode <= EDIT_MODE_LAYOUTS) PanTo(px, py);
    if (tool) tool->OnMouseMove(px, py);
    KESTRO_BFRAME* current = GetCurrentContainer();
    return current ? current->OnMouseMove(px, py, 1) : 0;
}

int CMainResouce_Edit::OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) {
    // A key typed while a menu or panel widget holds the focus is that widget's, as a press the
    // menu took is: Delete edits the text in a value box and deletes no frame. Shift and Ctrl
    // type nothing there: held down, they say what the next drag on the canvas makes, wherever
    // the focus was when they went down. Releases always reach the tool, so that no Shift or
    // Ctrl stays held in it.
    if (tool) {
        const int vk = key & 0xFFFF;
        const bool modifier = vk == EDIT_VK_SHIFT || vk == EDIT_VK_CONTROL;
        if (down != 1)
            tool->OnKeyUp(vk);
        else if (modifier || !MenuHasFocus())
            tool->OnKeyDown(vk);
    }
    KESTRO_BFRAME* current = GetCurrentContainer();
    return current ? current->OnKeyDown(key, flags, down) : 0;
}

// Drawing and update: the other two containers keep their state but are neither prepared nor
// drawn.

void CMainResouce_Edit::ChildPrepareDraw(int force) {
    if (force) {
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (const VX_POINT_FIXED& p : corners) {
            x0 = std::min(x0, static_cast<int>(p.x >> 16));
            y0 = std::min(y0, static_cast<int>(p.y >> 16));
            x1 = std::max(x1, static_cast<int>(p.x >> 16));
            y1 = std::max(y1, static_cast<int>(p.y >> 16));
        }
        dirtyRect = VX_RECT_INT(x0, y0, x1, y1);
    }
    KESTRO_FRAME::ChildPrepareDraw(force);
    if (KESTRO_BFRAME* current = GetCurrentContainer()) current->PrepareDraw(force, nullptr);
}

void CMainResouce_Edit::Draw() {
    if (KESTRO_BFRAME* current = GetCurrentContainer()) current->Draw();
    if (tool) tool->DrawOverlay();
}

void CMainResouce_Edit::Update() {
    KESTRO_BFRAME::Update();
    if (KESTRO_BFRAME* current = GetCurrentContainer()) current->Update();
}

void CMainResouce_Edit::UpdateToolOverlay(QVX_Graphics* device) {
    if (tool) tool->UpdateOverlay(device);
}

void CMainResouce_Edit::MarkToolChanged() {
    Edit_Done(dynamic_cast<CTransformFrame_ET*>(tool), nullptr);
}
