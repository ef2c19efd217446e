// CMainMenu_Edit: the editor's menu drawn in the canvas, the child "mainmenu" of the root,
// 160 x 400 at (0, 0), above the work area; its children lie outside its own rectangle. It loads
// the button background and the SWF skins that every widget and panel uses, carries the file
// and edit buttons, the property tabs and the mode tabs, and shows one panel at a time below
// them, sliding the outgoing one away.
#pragma once

#include <string>

#include "editor/ui/menu/work_area.h"
#include "editor/ui/widgets/edit_env.h"
#include "kestro/bframe.h"

class CMainResouce_Edit;
class CTransformFrame_ET;
class KESTRO_BFRAME_EDIT;
class KESTRO_FRAME_EDIT;
class KESTRO_FRAME_ITEM;

// Property tabs.
enum : int {
    EDIT_TAB_PROPERTIES = 0,
    EDIT_TAB_CONTROLS = 1,
    EDIT_TAB_ANILAYERS = 2,
    EDIT_TAB_SKINS = 3,
    EDIT_TAB_LAYOUTS = 4,
    EDIT_TAB_COUNT = 5
};

class CMainMenu_Edit : public KESTRO_BFRAME, public CEditEnvMenu, public CWorkAreaMenu {
public:
    CMainResouce_Edit* workArea = nullptr;
    int currentTab = EDIT_TAB_PROPERTIES;
    KESTRO_BFRAME* currentPanel = nullptr;  // a child; checked before every use
    KESTRO_BFRAME* outgoingPanel = nullptr; // the panel last sent away; checked likewise
    int panelX = 1, panelY = 78;
    int skinBase = 0;
    int panelW = 300, panelH = 480;

    CEditEnv* env = CEditEnv::Quiet(); // handed to every panel the menu makes

    void SetWorkArea(CMainResouce_Edit* area) { workArea = area; }
    void SetEnv(CEditEnv* environment) { env = environment ? environment : CEditEnv::Quiet(); }
    // Builds the whole menu; the button background and the skins are read from the executable's
    // folder.
    void Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int value) override;
    void UserAction(KESTRO_MSGINFO* info, int a, int b, uint32_t code) override;
    // The container's update, then the panel on show follows the selection.
    void Update() override;

    void SelectTab(int tab) override;
    // Mode 0 loads every row, 1 refreshes the position rows.
    void ShowProperties(KESTRO_FRAME_EDIT* frame, int mode) override;
    void ShowFrameItemProperties(KESTRO_FRAME_ITEM* item) override;
    void LibrariesChanged(EditLibrary library) override;
    // Starts the current panel's exit.
    void RemovePanel();
    // The form that holds the transform tool's selection; null without one.
    KESTRO_BFRAME_EDIT* GetSelectedForm() override;
    // The current panel when it is still there.
    KESTRO_BFRAME* CurrentPanel() override;

    void* GetButtonBackground() { return GetGraphicsItemByIndex(0); }
    void* GetSkin(int position) override { return GetGraphicsItemByIndex(skinBase + position); }
    void* GetSliderBgSkin() { return GetSkin(EDIT_SKIN_SLIDERBG); }
    void* GetSliderBlockSkin() { return GetSkin(EDIT_SKIN_SLIDERBLOCK); }
    void* GetEditBoxSkin() { return GetSkin(EDIT_SKIN_EDITBOX); }
    void* GetDownButtonSkin() { return GetSkin(EDIT_SKIN_DOWNBUTTON); }
    void* GetCheckSkin() { return GetSkin(EDIT_SKIN_CHECK); }
    void* GetCheckBoxSkin() { return GetSkin(EDIT_SKIN_CHECKBOX); }
    void* GetLabelSkin() { return GetGraphicsItem("label"); }
    void* GetHorLineSkin() { return GetGraphicsItem("horline"); }

    // The file commands of the buttons "frame0" .. "frame6".
    void AddFormCommand();
    void SaveCommand();
    void OpenCommand();
    void TestCommand();
    void ClearCommand();
    void ExportCommand();
    void ClearAndOpenCommand();

private:
    void LoadSkins(const std::string& folder);
    void BuildButtons();
    void AddButton(const char* name, int x, const char* text);
    void BuildTabs();
    void AddTabRow(const char* prefix, const char* const* captions, int count, int x, int width,
                   void* skin);
    CTransformFrame_ET* Tool();
    bool HoldsChild(KESTRO_FRAME* frame);
    // A new panel of that name, made current; the outgoing panel slides away above it.
    KESTRO_BFRAME* NewPanel(const char* name);
    void ShowLayoutPanel();
    // A panel whose subject was deleted, deselected or cleared shows the selection, or nothing.
    void FollowSelection();
    void OnButton(const char* name);
    void OnClick(const char* name);
    // Every form goes (the forms that changed were agreed to by the caller).
    void ClearForms();
    // Every live child of the container goes at its next update.
    static void ClearContainer(KESTRO_BFRAME* container);
    // Opens the work file after the duplicate-name check.
    void OpenChosenFile(const std::string& path);
    // Adds a form read from a work file, unless a live form holds its name (told; the form is
    // deleted then).
    void AddReadForm(KESTRO_BFRAME_EDIT* form);
    // Forgets presses and drags begun before a modal window.
    void ResetMouseTracker();
};

// What the new-form dialog asks for: the name (preset by the caller), place and size.
struct EditNewForm {
    std::string name;
    int left = 0, top = 0;
    int width = 240, height = 320;
};
// The new-form dialog, refusing a name that a live form of `forms` holds; false when cancelled.
bool Edit_AskNewForm(EditNewForm* form, KESTRO_BFRAME* forms);
// The form dialog over the forms of the container; false when cancelled.
bool Edit_AskFormName(KESTRO_BFRAME* container, std::string* name);

// The form that holds an editable frame: a form itself, a frame's page's form, an animation
// object's frame's form; null otherwise.
KESTRO_BFRAME_EDIT* Edit_FormHolding(KESTRO_FRAME_EDIT* frame);
// The form name of a work file's path: the file name without ".qvxwork" (any case), else the
// file name without its last extension.
std::string Edit_FormNameFromPath(const std::string& path);

// The file names of the skins, in skin order, and the button background.
extern const char* const EDIT_SKIN_FILES[EDIT_SKIN_COUNT];
extern const char* const EDIT_BUTTON_BACKGROUND_FILE;
// The refusal of a work file whose form's name a live form of the work area holds.
extern const char kDuplicateFormName[];
// The filters of the file dialogs.
extern const char* const EDIT_WORK_FILTER;
extern const char* const EDIT_KZ_FILTER;
