// Whole-file writes that never destroy the file they replace: the bytes go to a temporary file
// beside the target, which is flushed to disk and then renamed over it. Whole-file reads of the
// files a user chose, and the messages that tell why one was not written or read.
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

// The whole file into out; false when it cannot be opened or read, or names no regular file (a
// device, a pipe or a folder is refused at once, never waited on). *reason (when given) then
// says why, in the words of Edit_ReadFailureReason.
bool Edit_ReadWholeFile(const char* path, std::vector<uint8_t>& out, std::string* reason = nullptr);

// Why a read failed with the error the engine's whole-file read gave (a system error number, or
// a path that names no regular file), for the user.
std::string Edit_ReadFailureReason(int err);

// The reason given for a file that reads but does not hold what the command takes from it.
extern const char* const kEditFileDoesNotRead;

// Tells the user that the file they chose (path) was not read, and why (reason). Every command
// that reads a chosen file reports its refusal here, so they all read alike.
void Edit_ReportReadFailure(const std::string& path, const std::string& reason);

// The chosen file whole into out; when it does not read the user is told, by its name, and the
// result is false with out as it was.
bool Edit_ReadChosenFile(const std::string& path, std::vector<uint8_t>& out);
