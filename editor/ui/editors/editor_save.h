// How the skin and layout editors save: ask where, write there, report a failed write.
#pragma once

#include <functional>
#include <string>

// Asks for a file to save (filter, suggested name) and writes it with write(path, &error);
// nothing when the user cancels. A name typed without an extension gets the filter's. A failed
// write is reported with the path and the reason.
void Edit_SaveToAskedFile(const char* filter, const std::string& suggested,
                          const std::function<bool(const char* path, std::string* error)>& write);
