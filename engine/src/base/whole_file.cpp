#include "base/whole_file.h"

#include <cstdio>

bool KESTRO_ReadWholeFile(const char* path, std::vector<uint8_t>& out) {
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return false;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        out.insert(out.end(), chunk, chunk + got);
    std::fclose(f);
    return true;
}
