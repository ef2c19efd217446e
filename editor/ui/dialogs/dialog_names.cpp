/*
 * Converts names between UTF-8 dialog text and the active code page's multibyte strings, going
 * through wide characters both ways.
 */
#include "editor/ui/dialogs/dialog_names.h"

#include <cstring>

#include "platform/codepage.h"

std::string Dlg_NameFromText(const std::string& utf8) {
    return CP_ToMultiByte(CP_ACP, CP_ToWide(CP_UTF8, utf8));
}

std::string Dlg_TextFromName(const char* name) {
    if (!name) return std::string();
    return CP_ToMultiByte(CP_UTF8, CP_ToWide(CP_ACP, name));
}

// Compares at most 32 bytes, the size of the stored field.
bool Dlg_SameStoredName(const std::string& utf8, const char* field) {
    if (!field) return false;
    char stored[32];
    CP_CopyName(stored, sizeof(stored), Dlg_NameFromText(utf8).c_str());
    return std::strncmp(stored, field, sizeof(stored)) == 0;
}
