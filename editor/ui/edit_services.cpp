/*
 * The base methods make up the quiet default: a modal dialog cancels, no file is chosen and a
 * message answers 1. Edit_GetServices falls back to a file-local instance of it while none is
 * installed.
 */
#include "editor/ui/edit_services.h"

#include "editor/ui/dialog.h"

namespace {

CEditServices quietServices;
CEditServices* installed = nullptr;

} // namespace

int CEditServices::RunModal(CEditDialog& dialog) {
    (void)dialog;
    return EDIT_DLG_CANCEL;
}

bool CEditServices::OpenFile(const std::string& filter, std::string* path) {
    (void)filter;
    (void)path;
    return false;
}

bool CEditServices::SaveFile(const std::string& filter, const std::string& fileName,
                             std::string* path) {
    (void)filter;
    (void)fileName;
    (void)path;
    return false;
}

int CEditServices::Message(const std::string& text, bool okCancel) {
    (void)text;
    (void)okCancel;
    return 1;
}

CEditServices* Edit_GetServices() {
    return installed ? installed : &quietServices;
}

void Edit_SetServices(CEditServices* services) {
    installed = services;
}
