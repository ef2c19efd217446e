// Whole-file writes that never destroy the file they replace: the bytes go to a temporary file
// beside the target, which is flushed to disk and then renamed over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// True when the file now holds exactly these bytes. On failure the previous file (if any) is
// left as it was, the temporary file is removed and *error (when given) says why, in the words
// of Edit_WriteFailureReason.
bool Edit_WriteFileSafely(const char* path, const void* data, size_t size,
                          std::string* error = nullptr);

// Why a write failed with the system's error number err, for the user: plain Chinese for the
// common causes (no such folder, no permission, disk full), the system's own text otherwise.
std::string Edit_WriteFailureReason(int err);

// Tells the user that the file they chose (path) was not written, and why (reason). Every save
// and export reports its failure here, so they all read alike.
void Edit_ReportWriteFailure(const std::string& path, const std::string& reason);

// The whole file into out; false when it cannot be opened or read.
bool Edit_ReadWholeFile(const char* path, std::vector<uint8_t>& out);
