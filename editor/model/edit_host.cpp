// The installed host and the message-box helpers.
#include "editor/model/edit_host.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

KESTRO_EditHost quietHost;
KESTRO_EditHost* currentHost = nullptr;
int quietDepth = 0;

} // namespace

KESTRO_EditHost* Edit_Host() {
    return currentHost ? currentHost : &quietHost;
}

void Edit_SetHost(KESTRO_EditHost* host) {
    currentHost = host;
}

void Edit_ShowMessage(const char* format, ...) {
    if (quietDepth > 0) return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    Edit_Host()->MessageBox(text.c_str(), EDIT_MB_OK);
}

bool Edit_AskOkCancel(const char* text) {
    return Edit_Host()->MessageBox(text, EDIT_MB_OKCANCEL) == EDIT_IDOK;
}

bool Edit_AskYesNo(const char* text) {
    return Edit_Host()->MessageBox(text, EDIT_MB_YESNO) == EDIT_IDYES;
}

EditMessagesQuiet::EditMessagesQuiet() {
    quietDepth++;
}

EditMessagesQuiet::~EditMessagesQuiet() {
    quietDepth--;
}

bool Edit_MessagesQuiet() {
    return quietDepth > 0;
}
