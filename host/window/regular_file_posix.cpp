// regular_file_posix.cpp: opening, locking and reading files, and the calls
// of file_calls.h, on POSIX systems (Linux, and the WebAssembly builds).
//
// The name is looked at before it is opened, so that no FIFO or device is
// ever opened; O_NONBLOCK and the fstat after the open cover a name that is
// replaced in between.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/window/file_calls.h"
#include "host/window/regular_file.h"

namespace host {

namespace {

#ifndef __EMSCRIPTEN__
// Being caught at all is what matters: the write that raised the signal then
// fails with EFBIG. A handler rather than SIG_IGN, because an ignored signal
// stays ignored across exec.
void onFileSizeLimit(int) {}
#endif

const char* const NOT_REGULAR = "not a regular file";

}  // namespace

namespace detail {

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

int createNewFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool syncFile(int fd) { return ::fsync(fd) == 0; }

bool renameOver(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

long long writeAt(int fd, const void* data, std::size_t size, std::int64_t offset) {
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}

}  // namespace detail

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

int openRegularFile(const std::string& path, FileAccess access, std::string& reason) {
    if (!detail::regularOrMissing(path, reason)) return -1;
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

FileLock lockWholeFile(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock::LOCKED;
    return errno == EWOULDBLOCK ? FileLock::HELD_ELSEWHERE : FileLock::FAILED;
}

// The open never blocks: a FIFO with no writer reads as empty instead of
// waiting for one, while a pipe that has a writer is read to its end as usual.
int readFile(const char* path, std::size_t limit, std::string& text) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!file) {
        const int problem = errno;
        ::close(fd);
        return problem;
    }
    char buffer[4096];
    std::size_t got = 0;
    while (text.size() < limit && (got = std::fread(buffer, 1, std::min(sizeof buffer, limit - text.size()), file)) > 0)
        text.append(buffer, got);
    const int problem = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    return problem;
}

}  // namespace host
