// Files read whole into memory, for the loaders that take their input from a path.
//
// A path names what a user or a host chose, which may be a device that never ends (/dev/zero),
// a pipe whose open waits for a writer, or a folder. Such a path is refused at once: the open
// does not wait, only a regular file is kept, and no read goes past the size the file had when
// it was opened (a file that grows meanwhile is cut there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Why a path was refused (besides the system's errno values): it names no regular file.
constexpr int KESTRO_FILE_NOT_REGULAR = -1;

// The largest file read whole: every format the engine reads counts its bytes in 32 bits.
constexpr size_t KESTRO_WHOLE_FILE_MAX = 0x7FFFFFFF;

// A descriptor open for reading on the regular file at path, and its size then in *size; -1
// when the path cannot be opened or is not a regular file, with the reason in *error (an errno
// value or KESTRO_FILE_NOT_REGULAR).
int KESTRO_OpenRegularFile(const char* path, size_t* size, int* error = nullptr);

// Appends the file's bytes to out; false when the file cannot be opened, is not a regular
// file, is larger than KESTRO_WHOLE_FILE_MAX or does not read (out is then as it was, and
// *error says why as KESTRO_OpenRegularFile does).
bool KESTRO_ReadWholeFile(const char* path, std::vector<uint8_t>& out, int* error = nullptr);
