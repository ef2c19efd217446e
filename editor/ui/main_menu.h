// CMainMenu_Edit: the editor's menu drawn in the canvas, the child "mainmenu" of the root,
// 160 x 400 at (0, 0), above the work area. It loads the button background and the SWF skins
// that every widget and panel uses; its buttons, tabs and panels come with the menu code that
// fills this class.
#pragma once

#include <string>

#include "kestro/bframe.h"

class CMainResouce_Edit;

// Skin positions after the skin base.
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

class CMainMenu_Edit : public KESTRO_BFRAME {
public:
    CMainResouce_Edit* workArea = nullptr;
    int skinBase = 0;

    void SetWorkArea(CMainResouce_Edit* area) { workArea = area; }
    // The frame's Init, the name "mainmenu", the button background and the skins, read from the
    // folder given (with its trailing separator).
    void Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int value) override;
    void LoadSkins(const std::string& folder);

    void* GetButtonBackground() { return GetGraphicsItemByIndex(0); }
    void* GetSkin(int position) { return GetGraphicsItemByIndex(skinBase + position); }
    void* GetSliderBgSkin() { return GetSkin(EDIT_SKIN_SLIDERBG); }
    void* GetSliderBlockSkin() { return GetSkin(EDIT_SKIN_SLIDERBLOCK); }
    void* GetEditBoxSkin() { return GetSkin(EDIT_SKIN_EDITBOX); }
    void* GetDownButtonSkin() { return GetSkin(EDIT_SKIN_DOWNBUTTON); }
    void* GetCheckSkin() { return GetSkin(EDIT_SKIN_CHECK); }
    void* GetCheckBoxSkin() { return GetSkin(EDIT_SKIN_CHECKBOX); }
};

// The file names of the skins, in skin order, and the button background.
extern const char* const EDIT_SKIN_FILES[EDIT_SKIN_COUNT];
extern const char* const EDIT_BUTTON_BACKGROUND_FILE;
