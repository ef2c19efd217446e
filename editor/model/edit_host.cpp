// The installed host, the message-box helpers and the extension a save path is given.
#include "editor/model/edit_host.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/membuf.h"

namespace {

// Answers with the base class's defaults: OK, 是 or Cancel, and a work area far larger than any
// canvas. Edit_Host falls back to it whenever no host is installed.
KESTRO_EditHost quietHost;
KESTRO_EditHost* currentHost = nullptr;
// Counts the EditMessagesQuiet objects alive. Each one adds one and removes one, so nested guards
// keep messages dropped until the outermost ends.
int quietDepth = 0;

} // namespace

KESTRO_EditHost* Edit_Host() {
    return currentHost ? currentHost : &quietHost;
}

void Edit_SetHost(KESTRO_EditHost* host) {
    currentHost = host;
}

std::string Edit_FilterExtension(const std::string& filter) {
    // Worked example: "qvxskin文件(*.qvxskin)|*.qvxskin" gives "*.qvxskin" after the first '|', then
    // "qvxskin" after "*.". "*.*" leaves "*", which is refused. A filter with no '|' gives empty.
    size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    std::string pattern = filter.substr(bar + 1);
    pattern = pattern.substr(0, pattern.find_first_of("|;"));
    if (pattern.rfind("*.", 0) != 0) return {};
    std::string extension = pattern.substr(2);
    if (extension.find_first_of("*?") != std::string::npos) return {};
    return extension;
}

std::string Edit_WithDefaultSuffix(const std::string& path, const std::string& extension) {
    if (path.empty() || extension.empty()) return path;
    size_t slash = path.find_last_of('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Any dot in the file name, even a leading one, leaves the path unchanged.
    if (path.find('.', start) != std::string::npos) return path;
    std::error_code error;
    // The error_code overload makes a missing path, or one that cannot be queried, count as no
    // folder instead of throwing.
    if (std::filesystem::is_directory(path, error)) return path;
    return path + "." + extension;
}

bool Edit_AskSavePath(const std::string& filter, const std::string& fileName, std::string* path) {
    if (!Edit_Host()->SaveFile(filter, fileName, path)) return false;
    *path = Edit_WithDefaultSuffix(*path, Edit_FilterExtension(filter));
    return true;
}

void Edit_ShowMessage(const char* format, ...) {
    if (quietDepth > 0) return;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass consumes args, so the writing pass needs its own copy. A format error (n
    // < 0) still shows an empty box.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // A size of n + 1 lets vsnprintf put its terminator in the string's own trailing zero.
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

std::vector<uint8_t> Edit_QuietlyWritten(const std::function<void(KESTRO_MEMBUF*)>& write) {
    // The guard outlives write, so every message raised while writing is dropped. The bytes are
    // copied out before buf goes away.
    EditMessagesQuiet quiet;
    KESTRO_MEMBUF buf;
    write(&buf);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buf.data);
    return std::vector<uint8_t>(bytes, bytes + buf.used);
}
