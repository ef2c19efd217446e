// CKESTROEDITView: the canvas view. It starts the engine, owns the root with the work area and
// the menu, runs the 15 ms tick, translates the window's input into engine calls and carries
// the view commands. The window system is reached only through the host.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/ui/widgets/edit_env.h"
#include "editor/ui/widgets/presenter.h"
#include "editor/ui/widgets/root_wrapper.h"
#include "editor/ui/view/view_edit_host.h"
#include "kestro/types.h"

class CWindowHost;
class CMainEditFrame;
class CMainMenu_Edit;
class CMainResouce_Edit;
class QVXUI_APP;

// View commands.
enum : int {
    ID_EDIT_ADD_TRANSITY_ET = 32775,
    ID_SHOW_DIRTY_RECTS = 32776,
    ID_EDIT_SKINS = 32777,
    ID_EDIT_LAYOUTS = 32778,
    ID_SHOW_BORDERS = 32779,
    ID_SHOW_GUIDES = 32781,
    ID_SNAP_TO_FRAMES = 32782,
};

// Timer ids of the view.
constexpr int EDIT_CANVAS_TIMER = 0;
constexpr int EDIT_CANVAS_PERIOD_MS = 15;
constexpr int EDIT_CANVAS_WIDTH = 1400;
constexpr int EDIT_CANVAS_HEIGHT = 800;

// The view is the environment of the panels and dialogs it makes (through the menu and the work
// area).
class CKESTROEDITView : public CEditEnv {
public:
    CMFC_GRAPHICS presenter;               // canvas surface, slot 0
    KESTRO_RootFrame_Wrapper rootHolder;   // released before the presenter
    CWindowHost* host = nullptr;           // not owned; also the vertical-blank source
    CMainResouce_Edit* workArea = nullptr; // child of the root
    double zoom = 1.0;
    CMainEditFrame* root = nullptr; // owned through the root holder
    int showDirtyRects = 0;
    std::unique_ptr<QVXUI_APP> editApp; // application object 1 (a QVXUI_APP_EDIT)
    int16_t showBorders = 1;
    int guides = 0;
    int guideSpacingX = 20, guideSpacingY = 20;
    int guideDrag = 0;
    int lastX = 0, lastY = 0;
    int snap = 0;
    int frameRate = 0;
    int ticking = 0;
    int64_t tickCount = 0;
    int started = 0;
    std::string notice;            // UTF-8; said after the status line's numbers until replaced
    bool savedProfile = false;     // the engine profile before the view set the editor's
    CViewEditHost modelHost{this}; // the model's host while the canvas runs
    std::string exeFolder;         // with its trailing separator; the skins are read from it
    VX_RECT_INT workAreaRect{320, 74, 1400, 800}; // the work area in canvas pixels

    explicit CKESTROEDITView(CWindowHost* windowHost);
    // The executable's folder, before the start-up.
    void SetExeFolder(const std::string& folder) { exeFolder = folder; }
    CKESTROEDITView(const CKESTROEDITView&) = delete;
    CKESTROEDITView& operator=(const CKESTROEDITView&) = delete;
    // Root and tree first, then the surface, then the library.
    ~CKESTROEDITView() override;

    // The canvas start-up; the font is the default text font. False when the surface could not
    // be made (slot 0 taken).
    bool OnInitialUpdate(const std::string& fontPath);
    void OnTimer(int id);
    // One canvas tick (the gate is OnTimer's).
    void Tick();

    void PreTranslateMessage(const EDIT_INPUT_MSG& msg);
    void OnLButtonDown(int x, int y);
    // A double-click is a press; in the work area it also opens the dialog of the form, frame
    // or animation object under the pointer.
    void OnLButtonDblClk(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnMouseMove(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnRButtonUp(int x, int y);
    // x, y in client coordinates.
    void OnMouseWheel(unsigned flags, int delta, int x, int y);
    void OnKeyDown(int key, int repeat, int flags);
    void OnKeyUp(int key, int repeat, int flags);

    void OnCommand(int id);
    bool IsCommandChecked(int id) const;
    // "x:%d y:%d fps:%d scale:%f", then the notice when there is one; false (text unchanged)
    // without the work area.
    bool StatusText(std::string* text) const;
    CMainMenu_Edit* FindMainMenu() const;
    // Whether the window may close: the forms and the skin and layout libraries with unsaved
    // changes (a value typed into a panel box among them) are named and the user answers 是;
    // false (everything kept) for 否. True at once when nothing changed.
    bool MayClose();

    // CEditEnv.
    KESTRO_EditHost* Host() override;
    CEditEnvMenu* Menu() override;
    CEditEnvWorkArea* WorkArea() override;
    VX_RECT_INT WorkAreaRect() override { return workAreaRect; }
    QVX_Graphics* CanvasSurface() override { return presenter.Surface(); }
    bool ShowBorders() override { return showBorders != 0; }
    bool SnapEnabled() override { return snap != 0; }
    void GetCursorInView(double* x, double* y) override;
    void SetStatusNotice(const std::string& text) override { notice = text; }
    QVXUI_APP_EDIT* EditorApp() override;

private:
    void BuildTree(const std::string& exeFolder);
    void DrawTickFrames();
    void OutlineDirtyRect(const VX_RECT_INT& kept);
    void Present();
};
