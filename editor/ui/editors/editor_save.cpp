#include "editor/ui/editors/editor_save.h"

#include "editor/model/edit_host.h"

void Edit_SaveToAskedFile(const char* filter, const std::string& suggested, const char* what,
                          const std::function<bool(const char* path, std::string* error)>& write) {
    std::string path, error;
    if (!Edit_Host()->SaveFile(filter, suggested, &path)) return;
    if (write(path.c_str(), &error)) return;
    std::string text = std::string(what) + path;
    if (!error.empty()) text += "\n" + error;
    Edit_Host()->Message(text, false);
}
