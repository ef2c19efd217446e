/*
 * Converts ANSI-codepage text to UTF-16; null gives an empty string.
 */
#include "editor/ui/widgets/edit_context.h"

#include "platform/codepage.h"

std::u16string Edit_AnsiToWide(const char* text) {
    return text ? CP_ToWide(CP_ACP, text) : std::u16string();
}
