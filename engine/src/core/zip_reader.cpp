// KESTRO_ReadFileFromZip on minizip.
#include <ioapi.h>
#include <unistd.h>
#include <unzip.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/whole_file.h"
#include "kestro/zip.h"

namespace {

// minizip's stdio access, opened through the engine's open of a regular file: a pipe or a
// device named as the archive is refused at once instead of waited on or read without end.
voidpf ZCALLBACK OpenArchive(voidpf, const void* path, int) {
    int fd = KESTRO_OpenRegularFile(static_cast<const char*>(path), nullptr);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// Whether the current entry's name is exactly `wanted`, whatever the name's length.
bool CurrentNameIs(unzFile zip, const char* wanted) {
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename != std::strlen(wanted)) return false;
    std::vector<char> name(info.size_filename + 1, 0);
    if (unzGetCurrentFileInfo(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK)
        return false;
    return std::memcmp(name.data(), wanted, info.size_filename) == 0;
}

// The current entry whole, or NULL; a short read or a bad checksum counts as failure.
unsigned char* ReadCurrent(unzFile zip, int* size) {
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return nullptr;
    if (info.uncompressed_size > static_cast<uLong>(INT_MAX)) return nullptr;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return nullptr;
    size_t length = info.uncompressed_size;
    auto* buf = static_cast<unsigned char*>(std::malloc(length ? length : 1));
    size_t got = 0;
    while (buf && got < length) {
        int n = unzReadCurrentFile(zip, buf + got, static_cast<unsigned>(length - got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Reading past the end must give nothing more, and closing checks the CRC.
    unsigned char extra;
    bool whole = buf && got == length && unzReadCurrentFile(zip, &extra, 1) == 0;
    if (unzCloseCurrentFile(zip) != UNZ_OK) whole = false;
    if (!whole) {
        std::free(buf);
        return nullptr;
    }
    if (size) *size = static_cast<int>(length);
    return buf;
}

} // namespace

KESTRO_CAPI unsigned char* KESTRO_ReadFileFromZip(const char* zipPath, const char* entryName,
                                                  int* size) {
    if (!zipPath || !entryName) return nullptr;
    zlib_filefunc64_def access;
    fill_fopen64_filefunc(&access);
    access.zopen64_file = OpenArchive;
    unzFile zip = unzOpen2_64(zipPath, &access);
    if (!zip) return nullptr;
    unsigned char* result = nullptr;
    unz_global_info global;
    if (unzGetGlobalInfo(zip, &global) == UNZ_OK && global.number_entry > 0 &&
        unzGoToFirstFile(zip) == UNZ_OK) {
        do {
            if (CurrentNameIs(zip, entryName)) {
                result = ReadCurrent(zip, size);
                break;
            }
        } while (unzGoToNextFile(zip) == UNZ_OK);
    }
    unzClose(zip);
    return result;
}
