/*
 * Opens a path without blocking, keeps the descriptor only when fstat reports a regular file, and
 * reads that file whole up to the size it had when opened. KESTRO_ReadWholeFile gets the
 * descriptor and size from KESTRO_OpenRegularFile, then ReadUpTo reads until that size or the end
 * of the file. Refusal reasons reach the caller through Tell, and only when an error pointer was
 * passed.
 */
#include "base/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

void Tell(int* error, int why) {
    if (error) *error = why;
}

// The bytes of fd up to size, fewer when the file shrank meanwhile; false on a read error.
bool ReadUpTo(int fd, size_t size, std::vector<uint8_t>& bytes) {
    bytes.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, bytes.data() + got, size - got);
        // A read interrupted by a signal is retried rather than reported as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // A file that shrank after the fstat gives fewer bytes, so the buffer is cut to what was
    // actually read.
    bytes.resize(got);
    return true;
}

} // namespace

int KESTRO_OpenRegularFile(const char* path, size_t* size, int* error) {
    if (!path) {
        Tell(error, ENOENT);
        return -1;
    }
    // Without O_NONBLOCK the open of a pipe waits until something writes to it.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Tell(error, errno);
        return -1;
    }
    struct stat st;
    // An fstat failure keeps its errno, a folder, pipe or device gives KESTRO_FILE_NOT_REGULAR,
    // and a regular file gives 0.
    int why = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : KESTRO_FILE_NOT_REGULAR;
    if (why) {
        ::close(fd);
        Tell(error, why);
        return -1;
    }
    if (size) *size = static_cast<size_t>(st.st_size);
    return fd;
}

bool KESTRO_ReadWholeFile(const char* path, std::vector<uint8_t>& out, int* error) {
    size_t size = 0;
    int fd = KESTRO_OpenRegularFile(path, &size, error);
    if (fd < 0) return false;
    std::vector<uint8_t> bytes;
    bool ok = size <= KESTRO_WHOLE_FILE_MAX && ReadUpTo(fd, size, bytes);
    // errno is read before close can change it. When the size is over the limit ReadUpTo never
    // ran, so EFBIG is reported instead.
    int why = size > KESTRO_WHOLE_FILE_MAX ? EFBIG : errno;
    ::close(fd);
    if (!ok) {
        Tell(error, why);
        return false;
    }
    // An empty out takes the buffer by move with no copy; otherwise the bytes go after what out
    // already holds.
    if (out.empty())
        out = std::move(bytes);
    else
        out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}
