// Dialog texts are UTF-8; names in the model are multibyte strings of the active code page.
#pragma once

#include <string>

// A name typed into a dialog, in the model's code page.
std::string Dlg_NameFromText(const std::string& utf8);
// A model name (zero-terminated, may be null) as dialog text.
std::string Dlg_TextFromName(const char* name);
// Whether a typed name equals a stored 32-byte name field once cut as the field keeps it.
bool Dlg_SameStoredName(const std::string& utf8, const char* field);
