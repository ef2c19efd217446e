// Whole-file writes that never destroy the file they replace: the bytes go to a temporary file
// beside the target, which is flushed to disk and then renamed over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when the file now holds exactly these bytes. On failure the previous file (if any) is
// left as it was, the temporary file is removed and *error (when given) says what failed.
bool Edit_WriteFileSafely(const char* path, const void* data, size_t size,
                          std::string* error = nullptr);

// The whole file into out; false when it cannot be opened or read.
bool Edit_ReadWholeFile(const char* path, std::vector<uint8_t>& out);
