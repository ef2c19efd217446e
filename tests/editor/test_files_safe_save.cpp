// Saving never destroys the file it replaces, and says when it failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/model/safe_file.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A file that cannot be opened yields an empty string.
std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct SafeSave : testing::Test {
    fs::path dir;
    // Uses a directory per test, named after the random seed and the test. It is emptied before
    // each test and removed after it.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kestro_safe_save_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts the entries directly in d, not in its subfolders.
    size_t FilesIn(const fs::path& d) {
        return static_cast<size_t>(std::distance(fs::directory_iterator(d), {}));
    }
};

TEST_F(SafeSave, ReplacesTheFileWholeAndLeavesNothingBeside) {
    fs::path target = dir / "form.qvxwork";
    // Writing twice checks replacement: the shorter second content must fully replace the first.
    ASSERT_TRUE(Edit_WriteFileSafely(target.c_str(), "old bytes", 9));
    ASSERT_TRUE(Edit_WriteFileSafely(target.c_str(), "new", 3));
    EXPECT_EQ(Contents(target), "new");
    // Only the target remains, so no temporary file is left beside it.
    EXPECT_EQ(FilesIn(dir), 1u);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Edit_ReadWholeFile(target.c_str(), back));
    EXPECT_EQ(std::string(back.begin(), back.end()), "new");
}

TEST_F(SafeSave, FailuresAreReportedAndKeepWhatWasThere) {
    // A target that cannot be replaced (a directory holding a file), and one in a folder that
    // does not exist.
    fs::path busy = dir / "busy";
    fs::create_directories(busy);
    std::ofstream(busy / "keep") << "kept";
    std::string error;
    // A directory cannot be replaced by a file. The call must fail with a reason, leave the file
    // inside untouched, and leave dir holding only "busy".
    EXPECT_FALSE(Edit_WriteFileSafely(busy.c_str(), "x", 1, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Contents(busy / "keep"), "kept");
    EXPECT_EQ(FilesIn(dir), 1u) << "the temporary file was left behind";

    error.clear();
    fs::path nowhere = dir / "missing" / "form.kz";
    EXPECT_FALSE(Edit_WriteFileSafely(nowhere.c_str(), "x", 1, &error));
    EXPECT_EQ(error, "文件夹不存在") << "the reason alone: the caller names the file";
    // A null path fails as well.
    EXPECT_FALSE(Edit_WriteFileSafely(nullptr, "x", 1, &error));
    std::vector<uint8_t> out{1, 2};
    // A failed read leaves the output vector as it was, still holding two elements.
    EXPECT_FALSE(Edit_ReadWholeFile(nowhere.c_str(), out));
    EXPECT_EQ(out.size(), 2u);
}

// The common causes read in plain Chinese; anything else in the system's own words.
TEST(WriteFailureReason, CommonCausesInChineseOthersAsTheSystemSays) {
    struct Case {
        int err;
        std::string reason;
    } cases[] = {
        {ENOENT, "文件夹不存在"}, {ENOTDIR, "文件夹不存在"}, {EACCES, "没有写入权限"},
        {EPERM, "没有写入权限"},  {EROFS, "磁盘是只读的"},   {ENOSPC, "磁盘空间不足"},
        {EDQUOT, "磁盘空间不足"}, {EIO, std::strerror(EIO)}, {EISDIR, std::strerror(EISDIR)},
    };
    // ENOENT and ENOTDIR share one reason, as do EACCES and EPERM, and ENOSPC and EDQUOT. EIO and
    // EISDIR fall back to strerror's text.
    for (const Case& c : cases) EXPECT_EQ(Edit_WriteFailureReason(c.err), c.reason) << c.err;
}

} // namespace
