#include "editor/model/safe_file.h"

#include "base/whole_file.h"
#include "editor/model/edit_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The user chose the target, not the temporary file beside it: the reason alone is given, and
// the caller names the target.
bool Fail(std::string* error) {
    if (error) *error = Edit_WriteFailureReason(errno);
    return false;
}

// The folder the target goes in exists as a folder.
bool FolderExists(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creating the temporary file fails with ENOENT in a missing folder, but also in one that takes
// no new files (such as /proc); only the first is a missing folder.
bool FailToCreate(std::string* error, const std::string& path) {
    if (errno == ENOENT && FolderExists(path)) {
        if (error) *error = "无法在该文件夹中新建文件";
        return false;
    }
    return Fail(error);
}

// The replaced file's permissions, or what a new file would get under the umask.
mode_t TargetMode(const char* path) {
    struct stat st;
    if (::stat(path, &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// "<opening><path>: <reason>" in a message box.
void TellFailure(const char* opening, const std::string& path, const std::string& reason) {
    std::string text = opening + path;
    if (!reason.empty()) text += ": " + reason;
    Edit_Host()->Message(text, false);
}

} // namespace

bool Edit_WriteFileSafely(const char* path, const void* data, size_t size, std::string* error) {
    if (!path || !*path) {
        errno = EINVAL;
        return Fail(error);
    }
    if (size && !data) {
        errno = EINVAL;
        return Fail(error);
    }
    // mkstemp gives a name of our own beside the target, so nothing else is overwritten.
    std::string temp = std::string(path) + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return FailToCreate(error, path);
    ::fchmod(fd, TargetMode(path));
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), path) == 0) return true;
    if (ok) savedErrno = errno;
    ::unlink(temp.c_str());
    errno = savedErrno;
    return Fail(error);
}

std::string Edit_WriteFailureReason(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EACCES:
    case EPERM:
        return "没有写入权限";
    case EROFS:
        return "磁盘是只读的";
    case ENOSPC:
    case EDQUOT:
        return "磁盘空间不足";
    default:
        return std::strerror(err);
    }
}

void Edit_ReportWriteFailure(const std::string& path, const std::string& reason) {
    TellFailure("无法写入文件 ", path, reason);
}

bool Edit_ReadWholeFile(const char* path, std::vector<uint8_t>& out, std::string* reason) {
    std::vector<uint8_t> bytes;
    int err = 0;
    if (!KESTRO_ReadWholeFile(path, bytes, &err)) {
        if (reason) *reason = Edit_ReadFailureReason(err);
        return false;
    }
    out = std::move(bytes);
    return true;
}

std::string Edit_ReadFailureReason(int err) {
    switch (err) {
    case KESTRO_FILE_NOT_REGULAR:
    case EISDIR:
        return "不是普通文件";
    case ENOENT:
    case ENOTDIR:
        return "文件不存在";
    case EACCES:
    case EPERM:
        return "没有读取权限";
    case EFBIG:
        return "文件太大";
    default:
        return std::strerror(err);
    }
}

const char* const kEditFileDoesNotRead = "文件已损坏或格式不对";

void Edit_ReportReadFailure(const std::string& path, const std::string& reason) {
    TellFailure("无法读取文件 ", path, reason);
}

bool Edit_ReadChosenFile(const std::string& path, std::vector<uint8_t>& out) {
    std::string reason;
    if (Edit_ReadWholeFile(path.c_str(), out, &reason)) return true;
    Edit_ReportReadFailure(path, reason);
    return false;
}
