// The window system's services that the menu, the work area and the dialogs use: modal dialogs,
// file dialogs and message boxes. The Qt front end installs its own; until one is installed
// (and in tests that install none) a quiet default cancels every dialog, chooses no file and
// answers every message box with OK.
#pragma once

#include <string>

class CEditDialog;

class CEditServices {
public:
    virtual ~CEditServices() = default;

    // Runs the dialog modally: EDIT_DLG_OK or EDIT_DLG_CANCEL.
    virtual int RunModal(CEditDialog& dialog);
    // File dialogs. The filter is given in the form "description|*.ext|description|*.ext|";
    // false when the user cancels.
    virtual bool OpenFile(const std::string& filter, std::string* path);
    virtual bool SaveFile(const std::string& filter, const std::string& fileName,
                          std::string* path);
    // A message box (UTF-8) with OK, or OK and Cancel: 1 OK, 2 Cancel.
    virtual int Message(const std::string& text, bool okCancel);
};

// The services in use; never null.
CEditServices* Edit_GetServices();
// Installs services (not owned); null restores the quiet default.
void Edit_SetServices(CEditServices* services);
