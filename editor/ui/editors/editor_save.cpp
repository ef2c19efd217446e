/*
 * Asks for a save path and, unless it is cancelled, writes through the caller's function, passing
 * that function's error text to the failure report.
 */
#include "editor/ui/editors/editor_save.h"

#include "editor/model/edit_host.h"
#include "editor/model/safe_file.h"

void Edit_SaveToAskedFile(const char* filter, const std::string& suggested,
                          const std::function<bool(const char* path, std::string* error)>& write) {
    std::string path, error;
    if (!Edit_AskSavePath(filter, suggested, &path)) return;
    if (!write(path.c_str(), &error)) Edit_ReportWriteFailure(path, error);
}
