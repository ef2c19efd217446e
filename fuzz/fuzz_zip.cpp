// Zip archives from any bytes: written to a file (the reader takes a path) and read by the
// names of its first entries and by names it does not hold.
#include <unistd.h>
#include <unzip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kestro/zip.h"

namespace {

std::string g_path;

// One file per process, removed when the fuzzer exits.
const std::string& ArchivePath() {
    if (g_path.empty()) {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        g_path = std::string(dir) + "/kestro_fuzz_zip_" + std::to_string(getpid()) + ".zip";
        std::atexit([] { std::remove(g_path.c_str()); });
    }
    return g_path;
}

// Names of the archive's first entries, as the archive itself reports them.
std::vector<std::string> EntryNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return names;
    if (unzGoToFirstFile(zip) == UNZ_OK) {
        do {
            char name[300] = {};
            unz_file_info info;
            if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) ==
                UNZ_OK)
                names.emplace_back(name);
        } while (names.size() < 4 && unzGoToNextFile(zip) == UNZ_OK);
    }
    unzClose(zip);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ArchivePath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::vector<std::string> names = EntryNames(path);
    names.push_back("a");
    names.push_back(std::string(200, 'n'));
    for (const std::string& name : names) {
        int n = 0;
        std::free(KESTRO_ReadFileFromZip(path.c_str(), name.c_str(), &n));
    }
    return 0;
}
