// regular_file.cpp: see regular_file.h.
//
// The name is looked at before it is opened, so that no FIFO or device is
// ever opened; O_NONBLOCK and the fstat after the open cover a name that is
// replaced in between.
#include "host/window/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace host {

namespace {

const char* const NOT_REGULAR = "not a regular file";
constexpr int TEMPORARY_ATTEMPTS = 100;

// False when path exists and is not a regular file.
bool regularOrMissing(const std::string& path, std::string& reason) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) return true;
        reason = NOT_REGULAR;
        return false;
    }
    if (errno == ENOENT) return true;
    reason = std::strerror(errno);
    return false;
}

// Creates a new file beside path (mode 0666 less the umask); -1 with reason.
int createBeside(const std::string& path, std::string& temporary, std::string& reason) {
    const std::string stem = path + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = stem + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    reason = std::strerror(errno);
    return -1;
}

// Writes all of data at offset, or at the descriptor's offset when offset
// is negative.
bool writeAll(int fd, const char* next, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t wrote = offset < 0 ? ::write(fd, next, size) : ::pwrite(fd, next, size, offset);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        next += wrote;
        size -= static_cast<std::size_t>(wrote);
        if (offset >= 0) offset += wrote;
    }
    return true;
}

#ifndef __EMSCRIPTEN__
// Being caught at all is what matters: the write that raised the signal then
// fails with EFBIG. A handler rather than SIG_IGN, because an ignored signal
// stays ignored across exec.
void onFileSizeLimit(int) {}
#endif

}  // namespace

int openRegularFile(const std::string& path, FileAccess access, std::string& reason) {
    if (!regularOrMissing(path, reason)) return -1;
    const int flags = (access == FileAccess::READ ? O_RDONLY : O_WRONLY | O_CREAT) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? NOT_REGULAR : std::strerror(errno);   // ENXIO: a FIFO with no reader
        return -1;
    }
    struct stat info {};
    const bool checked = ::fstat(fd, &info) == 0;
    if (!checked || !S_ISREG(info.st_mode)) {
        reason = checked ? NOT_REGULAR : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // Regular files never block; clearing the flag keeps later writes plain.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeWhole(int fd, const void* data, std::size_t size) {
    return writeAll(fd, static_cast<const char*>(data), size, -1);
}

bool writeWholeAt(int fd, const void* data, std::size_t size, off_t offset) {
    if (offset < 0) {
        errno = EINVAL;
        return false;
    }
    return writeAll(fd, static_cast<const char*>(data), size, offset);
}

void refuseWritesPastFileSizeLimit() {
#ifndef __EMSCRIPTEN__
    struct sigaction previous {};
    if (::sigaction(SIGXFSZ, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = onFileSizeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
#endif
}

bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& reason) {
    if (!regularOrMissing(path, reason)) return false;
    std::string temporary;
    const int fd = createBeside(path, temporary, reason);
    if (fd < 0) return false;
    bool ok = writeWhole(fd, data, size) && ::fsync(fd) == 0;
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

bool canReplaceFile(const std::string& path, std::string& reason) {
    if (!regularOrMissing(path, reason)) return false;
    std::string temporary;
    const int fd = createBeside(path, temporary, reason);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(temporary.c_str());
    return true;
}

}  // namespace host
