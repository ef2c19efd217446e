// Reading entries of zip archives.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kestro/zip.h"

namespace {

// Method 0 stores the bytes as they are; Z_DEFLATED compresses them.
struct Entry {
    std::string name;
    std::string data;
    int method; // 0 stored, Z_DEFLATED
};

std::string MakeZip(const char* file, const std::vector<Entry>& entries) {
    std::filesystem::path path = std::filesystem::path(KESTRO_TEST_OUT) / file;
    std::filesystem::create_directories(path.parent_path());
    // Creates a new archive at the path with minizip, replacing any earlier one.
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_NE(zf, nullptr);
    for (const Entry& e : entries) {
        zip_fileinfo info{};
        // Stored entries are written at level 0 and deflated entries at Z_BEST_COMPRESSION.
        EXPECT_EQ(zipOpenNewFileInZip(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      e.method, e.method ? Z_BEST_COMPRESSION : 0),
                  ZIP_OK);
        zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return path.string();
}

// The entry's bytes, or "(null)"; size must stay untouched on failure.
std::string Read(const std::string& zip, const std::string& entry) {
    int size = -7;
    unsigned char* data = KESTRO_ReadFileFromZip(zip.c_str(), entry.c_str(), &size);
    if (!data) {
        EXPECT_EQ(size, -7);
        return "(null)";
    }
    // Built with the explicit size so that embedded zero bytes survive and an empty entry reads as
    // "" rather than "(null)".
    std::string out(reinterpret_cast<char*>(data), static_cast<size_t>(size));
    std::free(data);
    return out;
}

} // namespace

TEST(Zip, ReadsEntriesByExactName) {
    // 200 characters is longer than the 128-character prefix tried below, so a match on that
    // prefix alone would be caught.
    const std::string longName(200, 'n');
    // 5000 repeated bytes deflate to far fewer, so the read has to inflate rather than copy.
    const std::string repeated(5000, 'r');
    std::string zip = MakeZip("entries.zip", {{"stored.txt", "plain bytes", 0},
                                              {"dir/deflated.bin", repeated, Z_DEFLATED},
                                              {"Case.txt", "upper", 0},
                                              {"empty", "", Z_DEFLATED},
                                              {longName, "long", 0}});
    struct Case {
        std::string entry;
        std::string expected;
    };
    // Names match exactly: case counts, the "dir/" prefix is part of the name, and neither a
    // prefix nor an extension of a stored name matches.
    const Case cases[] = {
        {"stored.txt", "plain bytes"},
        {"dir/deflated.bin", repeated},
        {"empty", ""},
        {"Case.txt", "upper"},
        {"case.txt", "(null)"},
        {"missing", "(null)"},
        {longName, "long"},
        {longName.substr(0, 128), "(null)"}, // a name cut to the old buffer must not match
        {longName + "n", "(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.substr(0, 40));
        EXPECT_EQ(Read(zip, c.entry), c.expected);
    }
    EXPECT_EQ(Read("/nonexistent/archive.zip", "stored.txt"), "(null)");
    // A null size pointer is accepted and the data is still returned.
    unsigned char* noSize = KESTRO_ReadFileFromZip(zip.c_str(), "stored.txt", nullptr);
    EXPECT_NE(noSize, nullptr);
    std::free(noSize);
}

TEST(Zip, DamagedEntriesAreNotReturnedAsRead) {
    const std::string marker = "0123456789abcdefghij";
    std::string zip = MakeZip("damaged.zip", {{"good", "fine", 0}, {"bad", marker, 0}});
    std::ifstream in(zip, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The entry is stored, so the marker appears verbatim in the file; changing its fourth byte
    // from '3' to 'X' alters only the data, so the stored CRC no longer matches.
    bytes[at + 3] = 'X';
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(Read(zip, "bad"), "(null)");
    // Damage in one entry does not stop another entry from being read.
    EXPECT_EQ(Read(zip, "good"), "fine");

    // Cut inside the central directory: the archive does not open.
    std::string cut = zip + ".cut";
    // With no archive comment the end-of-central-directory record is 22 bytes, so dropping 30
    // removes it and the last 8 bytes of the central directory.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 30);
    EXPECT_EQ(Read(cut, "good"), "(null)");
}

namespace {

// Writes `size` into the uncompressed-size field of the named entry's central directory header
// and, when asked, of its local header.
void PatchEntrySize(std::string& bytes, const std::string& name, uint32_t size, bool local) {
    // nameAt and sizeAt are offsets from the signature: the name follows the 46-byte central and
    // 30-byte local fixed headers, and the uncompressed size sits at 24 and 22.
    struct Header {
        const char* what;
        const char* signature;
        size_t nameAt, sizeAt;
    };
    const Header headers[] = {{"central", "PK\x01\x02", 46, 24}, {"local", "PK\x03\x04", 30, 22}};
    for (int k = 0; k < (local ? 2 : 1); k++) {
        const Header& h = headers[k];
        size_t at = 0;
        // Each miss steps 4 past the found signature to search for the next one; the loop stops at
        // the header whose name field starts with name, or when none is left.
        for (;; at += 4) {
            at = bytes.find(h.signature, at, 4);
            if (at == std::string::npos || bytes.compare(at + h.nameAt, name.size(), name) == 0)
                break;
        }
        ASSERT_NE(at, std::string::npos) << h.what;
        // Little-endian, as zip stores it: 0x80000000 is written as bytes 00 00 00 80.
        for (int i = 0; i < 4; i++) bytes[at + h.sizeAt + i] = static_cast<char>(size >> (8 * i));
    }
}

} // namespace

TEST(Zip, EntriesLargerThanAnIntAreRefused) {
    struct Case {
        const char* what;
        uint32_t size;
        bool local;
    };
    // 0x80000000 is INT_MAX + 1, the first size that does not fit the int size output; the last
    // case leaves the local header at the real 10 bytes.
    const Case cases[] = {
        {"just past INT_MAX", 0x80000000u, true},
        {"largest 32-bit size", 0xFFFFFFFFu, true},
        {"central directory only", 0x80000000u, false},
    };
    std::string zip = MakeZip("large.zip", {{"good", "fine", 0}, {"big", "small data", 0}});
    std::ifstream in(zip, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case patches a fresh copy of the original bytes, so no patch carries over into the
        // next case.
        std::string patched = bytes;
        PatchEntrySize(patched, "big", c.size, c.local);
        std::ofstream(zip, std::ios::binary | std::ios::trunc) << patched;
        EXPECT_EQ(Read(zip, "big"), "(null)");
        // The oversized entry is refused while the other entry in the same archive still reads.
        EXPECT_EQ(Read(zip, "good"), "fine");
    }
}
