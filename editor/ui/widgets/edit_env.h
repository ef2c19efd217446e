// What a panel or a dialog reaches above itself: the menu that holds the panels (its skins and
// the selected form), the work area (its edit tool and its containers) and the canvas view (the
// host, the pointer, the status line, the editor's application object). Panels and dialogs see
// only these interfaces; the menu, the work area and the view implement them, and whoever makes
// a panel or a dialog hands it the environment.
//
// Every answer has a quiet default (null, nothing, no-op), so that a plain CEditEnv is an
// environment without a canvas: what a panel or dialog finds there is what it found before the
// canvas started.
#pragma once

#include <string>

#include "kestro/types.h"

class CET_UIEDIT;
class CTransformFrame_ET;
class KESTRO_BFRAME;
class KESTRO_BFRAME_EDIT;
class KESTRO_EditHost;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;
class QVX_Graphics;
class QVXUI_APP_EDIT;
class QVXUI_SKINMGR_EDIT;

// Skin positions after the menu's skin base.
enum : int {
    EDIT_SKIN_SLIDERBG,
    EDIT_SKIN_SLIDERBLOCK,
    EDIT_SKIN_EDITBOX,
    EDIT_SKIN_DOWNBUTTON,
    EDIT_SKIN_CHECK,
    EDIT_SKIN_CHECKBOX,
    EDIT_SKIN_LABEL,
    EDIT_SKIN_HORLINE,
    EDIT_SKIN_NBUTTON,
    EDIT_SKIN_COUNT
};

// Edit modes, also the indices of the work area's containers.
enum : int { EDIT_MODE_FORMS = 0, EDIT_MODE_SKINS = 1, EDIT_MODE_LAYOUTS = 2 };

// The libraries that the skin and layout editors change: the editor's skins, its layout
// libraries.
enum class EditLibrary { Skins, Layouts };

// The in-canvas menu as its panels see it. CMainMenu_Edit implements it; a panel finds it as
// its parent (dynamic_cast) or through its environment.
class CEditEnvMenu {
public:
    virtual ~CEditEnvMenu() = default;
    // The skin at a position after the skin base (EDIT_SKIN_*); null when not loaded.
    virtual void* GetSkin(int position) = 0;
    // The form that holds the transform tool's selection; null without one.
    virtual KESTRO_BFRAME_EDIT* GetSelectedForm() = 0;
    // The property panel shows the frame: mode 0 loads every row, 1 refreshes the position rows.
    virtual void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) = 0;
    // The frame-item panel shows the item.
    virtual void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) = 0;
    // The skins or the layout libraries changed behind the panels (a modal editor of them
    // closed): the panel of that library shows them as they now are.
    virtual void LibrariesChanged(EditLibrary library) = 0;
};

// The work area as panels and dialogs see it. CMainResouce_Edit implements it.
class CEditEnvWorkArea {
public:
    virtual ~CEditEnvWorkArea() = default;
    // The frame that holds the edit containers (and so every live form).
    virtual KESTRO_BFRAME* AreaFrame() = 0;
    // The container of an edit mode (EDIT_MODE_*); null when not made.
    virtual KESTRO_BFRAME* EditContainer(int mode) = 0;
    // The current edit tool (owned by the work area); null without one.
    virtual CET_UIEDIT* GetTool() = 0;
    // Deletes the previous tool and keeps the new one.
    virtual void SetTool(CET_UIEDIT* tool) = 0;
    virtual void ResetTool() = 0;
    // The surface the work area draws on.
    virtual QVX_Graphics* AreaSurface() = 0;

    // The current tool when it is a transform tool; null otherwise.
    CTransformFrame_ET* TransformTool();
};

// The canvas view as panels and dialogs see it. The view implements it; the base class is the
// environment without a canvas.
class CEditEnv {
public:
    virtual ~CEditEnv() = default;

    // The host that answers message boxes, modal and file dialogs, the model's dialogs and the
    // property panels.
    virtual KESTRO_EditHost* Host();
    virtual CEditEnvMenu* Menu() { return nullptr; }
    virtual CEditEnvWorkArea* WorkArea() { return nullptr; }
    // The canvas settings the model's host answers with; without a canvas, the work area of the
    // canvas's size, no surface, no borders and no snapping.
    virtual VX_RECT_INT WorkAreaRect() { return VX_RECT_INT(320, 74, 1400, 800); }
    virtual QVX_Graphics* CanvasSurface() { return nullptr; }
    virtual bool ShowBorders() { return false; }
    virtual bool SnapEnabled() { return false; }
    // The pointer in the view's client coordinates; 0, 0 without a view.
    virtual void GetCursorInView(double* x, double* y);
    // A line (UTF-8) for the status bar, shown until the next one; empty clears it.
    virtual void SetStatusNotice(const std::string& text) { (void)text; }
    // The editor's application object (application 1), which holds the skins and layouts being
    // edited; null without a view.
    virtual QVXUI_APP_EDIT* EditorApp() { return nullptr; }

    // The work area's transform tool; null without one.
    CTransformFrame_ET* TransformTool();
    // The editor application's skin manager; null without a view.
    QVXUI_SKINMGR_EDIT* EditorSkins();

    // The environment without a canvas, for what is made without one.
    static CEditEnv* Quiet();
};

// What a panel or a dialog keeps of its environment: the one its maker handed it, the quiet one
// until then.
class CEditEnvUser {
public:
    void SetEnv(CEditEnv* environment) { env = environment ? environment : CEditEnv::Quiet(); }
    CEditEnv* Env() const { return env; }

protected:
    CEditEnv* env = CEditEnv::Quiet();
};

// The transform tool's selection, dropped first when it was deleted elsewhere: the selected
// editable frame and frame item, each null when none.
void Edit_LiveSelection(CEditEnv* env, KESTRO_FRAME_EDIT** frame, KESTRO_FRAME_ITEM** item);
