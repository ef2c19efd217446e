// CMainResouce_Edit: the editing area of the canvas, the child "mainresource_edit" of the root.
// It holds one edit container per mode ("frameedit" with the forms, "skinedit", "layoutedit");
// only the current one is prepared, drawn, updated twice and given input. The current edit tool
// gets the mouse and keys before that container. The right button pans the current container.
// The file commands of the forms run here: add, save, open, export and the test run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/widgets/edit_env.h"
#include "kestro/bframe.h"

class CET_UIEDIT;
class KESTRO_BFRAME_EDIT;
class QVX_Graphics;
class QVXUI_APP_EDIT;

// What the work area asks of the menu beside it, the root's child "mainmenu" (the main menu
// implements it); the work area finds the menu's panels and buttons by name.
class CWorkAreaMenu {
public:
    virtual ~CWorkAreaMenu() = default;
    // Shows a tab of the menu's tab row with its panel.
    virtual void SelectTab(int tab) = 0;
    // The panel on show; null when none.
    virtual KESTRO_BFRAME* CurrentPanel() = 0;
};

class CMainResouce_Edit : public KESTRO_BFRAME, public CEditEnvWorkArea {
public:
    CET_UIEDIT* tool = nullptr;                // owned
    KESTRO_BFRAME_EDIT* currentForm = nullptr; // the form last added or opened
    std::string exeFolder;
    int panning = 0;
    int lastX = 0, lastY = 0;
    int mode = EDIT_MODE_FORMS;

    // The tool goes first.
    ~CMainResouce_Edit() override;

    VX_RECT_INT areaRect{320, 74, 1400, 800}; // the work area in canvas pixels

    void SetExeFolder(const std::string& folder) { exeFolder = folder; }
    void SetAreaRect(const VX_RECT_INT& rect) { areaRect = rect; }
    // Mode 0, the three containers, each the work area's size, and a transform tool on
    // "frameedit".
    void CreateContainers();
    KESTRO_BFRAME* GetFormContainer() { return Container(EDIT_MODE_FORMS); }
    KESTRO_BFRAME* GetSkinContainer() { return Container(EDIT_MODE_SKINS); }
    KESTRO_BFRAME* GetLayoutContainer() { return Container(EDIT_MODE_LAYOUTS); }
    KESTRO_BFRAME* GetCurrentContainer() { return Container(mode); }
    int GetMode() const { return mode; }

    // Deletes the previous tool and keeps the new one.
    void SetTool(CET_UIEDIT* newTool) override;
    CET_UIEDIT* GetTool() override { return tool; }
    // A new transform tool on the work area's surface, attached to the container.
    void NewTransformTool(KESTRO_BFRAME* container);
    void ResetTool() override;
    KESTRO_BFRAME* AreaFrame() override { return this; }
    KESTRO_BFRAME* EditContainer(int index) override { return Container(index); }
    QVX_Graphics* AreaSurface() override { return surface; }

    void StartPan(int x, int y);
    int StopPan(int x, int y);
    void SetMode(int newMode);

    // The form container's live form of that name; null when none.
    KESTRO_BFRAME_EDIT* FindForm(const char* name);
    // A new form with its INIT page, appended to "frameedit"; life in milliseconds. It counts as
    // unsaved until it is saved.
    KESTRO_BFRAME_EDIT* AddForm(int value, const char* name, int x, int y, int w, int h,
                                int64_t lifeMs);
    // False when there is no such form or the file could not be written; a write failure is
    // told to the user and leaves the previous file as it was.
    bool SaveWorkFile(const char* path, const char* name);
    // False (and nothing changed, nothing told) when the file does not read as a work file.
    bool OpenWorkFile(const char* path);
    // The form a work file holds, read under the form container but not yet shown in it (the
    // caller deletes it or hands it to ShowOpenedForm); null when the file does not read.
    KESTRO_BFRAME_EDIT* ReadWorkFile(const char* path);
    // Appends a form that ReadWorkFile gave to the form container and makes it current.
    void ShowOpenedForm(KESTRO_BFRAME_EDIT* form);
    // The live forms added and never saved, or with changes not saved since they were opened or
    // last saved, in list order.
    std::vector<KESTRO_BFRAME_EDIT*> UnsavedForms();
    // Whether the forms may be dropped: true when none has unsaved changes or the user answers
    // 是 to the question that names them; 否 keeps everything. A value typed into the panel and
    // not yet committed is committed first, as leaving its box would, and counts.
    bool MayDropForms();
    // As MayDropForms, for the forms and the editor's skin and layout libraries (app's) together:
    // a library with changes not saved since it was opened or saved is named too.
    bool MayDropFormsAndLibraries(QVXUI_APP_EDIT* app);
    // ".kz" is appended to a path that does not contain it (case as given). Failures as a save.
    bool ExportRuntime(const char* name, const char* path);
    // Runs the form in the test window with application object 2 and restores everything.
    void TestRun(const char* name);

    // A double-click at a canvas point: in form mode and inside the work area the forms of
    // "frameedit", topmost first, are offered the point, and the first that takes it opens its
    // dialog (form, frame or animation object); the canvas is then redrawn whole. True when a
    // form took it.
    bool EditAt(int px, int py);

    // Overrides: only the current container takes part.
    void ChildPrepareDraw(int force) override;
    int OnKeyDown(unsigned short key, unsigned int flags, unsigned int down) override;
    int OnLButtonUP(int px, int py, int mode) override;
    int OnMouseMove(int px, int py, int mode) override;
    int OnLButtonDown(int px, int py, int mode) override;
    void Draw() override;
    void Update() override;

    // The tick's overlay step of the current tool, before the dirty area is cleared.
    void UpdateToolOverlay(QVX_Graphics* device);
    // The current tool redraws its handles at the next tick (the container moved or zoomed).
    void MarkToolChanged();

private:
    KESTRO_BFRAME* Container(int index);
    // The in-canvas menu follows the root on the focus path: a menu or panel widget has the
    // focus.
    bool MenuHasFocus();
    void PanTo(int px, int py);
    // The tool change of a mode change (steps 1 to 4).
    void SwitchTool(int newMode);
    // The question of MayDropForms, with app's libraries when app is given.
    bool AskToDrop(QVXUI_APP_EDIT* app);
    // What is typed into the menu's panel and not yet committed, committed now.
    void CommitTypedText();
};
