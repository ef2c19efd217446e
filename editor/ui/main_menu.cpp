/*
 * Loads the menu's graphics from a folder: the button background first, then each skin file in
 * enum order, so GetSkin(position) reaches item skinBase + position. Only the label, horizontal
 * line and nbutton skins get ID names, which are their file names.
 */
#include "editor/ui/main_menu.h"

#include "editor/ui/edit_context.h"
#include "kestro/graphics_items.h"

const char* const EDIT_SKIN_FILES[EDIT_SKIN_COUNT] = {"sliderbg",   "sliderblock", "editbox",
                                                      "downbutton", "check",       "checkbox",
                                                      "label",      "horline",     "nbutton"};
const char* const EDIT_BUTTON_BACKGROUND_FILE = "t.swf";

void CMainMenu_Edit::Init(KESTRO_BFRAME* parentFrame, QVX_Graphics* device, int value) {
    KESTRO_BFRAME::Init(parentFrame, device, value);
    SetIdname("mainmenu");
    LoadSkins(Edit_GetExeFolder());
}

void CMainMenu_Edit::LoadSkins(const std::string& folder) {
    // A missing file gives an empty drawing: the widgets are still built, without graphics.
    AddGraphicsItem(KESTRO_CreateSwfItem((folder + EDIT_BUTTON_BACKGROUND_FILE).c_str(), 0));
    // The count right after the background, which is where the skins added next begin.
    skinBase = graphicsItems.used;
    for (const char* name : EDIT_SKIN_FILES) {
        void* skin = KESTRO_CreateSwfItem((folder + "skin/" + name + ".swf").c_str(), 0);
        AddGraphicsItem(skin);
        // name is the array element itself, so comparing pointers picks out exactly these three
        // entries.
        if (name == EDIT_SKIN_FILES[EDIT_SKIN_LABEL] ||
            name == EDIT_SKIN_FILES[EDIT_SKIN_HORLINE] ||
            name == EDIT_SKIN_FILES[EDIT_SKIN_NBUTTON])
            KESTRO_SetGITEMIDName(skin, name);
    }
}
