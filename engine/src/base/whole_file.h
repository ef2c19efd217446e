// Files read whole into memory, for the loaders that take their input from a path.
#pragma once

#include <cstdint>
#include <vector>

// Appends the file's bytes to out; false when the file cannot be opened.
bool KESTRO_ReadWholeFile(const char* path, std::vector<uint8_t>& out);
