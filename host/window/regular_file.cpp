// regular_file.cpp: see regular_file.h. The replacing of a file as a whole,
// on the platform's calls (file_calls.h); the opening, the locks and the
// bounded read are in regular_file_posix.cpp and regular_file_windows.cpp.
#include "host/window/regular_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/window/file_calls.h"

namespace host {

namespace {

constexpr int TEMPORARY_ATTEMPTS = 100;

// Creates a new file beside path; -1 with reason.
int createBeside(const std::string& path, std::string& temporary, std::string& reason) {
    const std::string stem = path + ".tmp-" + std::to_string(detail::processId()) + "-";
    for (int attempt = 0; attempt < TEMPORARY_ATTEMPTS; ++attempt) {
        temporary = stem + std::to_string(attempt);
        const int fd = detail::createNewFile(temporary);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    reason = std::strerror(errno);
    return -1;
}

// Writes all of data at offset, or at the descriptor's offset when offset
// is negative.
bool writeAll(int fd, const char* next, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        const long long wrote = offset < 0 ? ::write(fd, next, size) : detail::writeAt(fd, next, size, offset);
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

}  // namespace

bool writeWhole(int fd, const void* data, std::size_t size) {
    return writeAll(fd, static_cast<const char*>(data), size, -1);
}

bool writeWholeAt(int fd, const void* data, std::size_t size, std::int64_t offset) {
    if (offset < 0) {
        errno = EINVAL;
        return false;
    }
    return writeAll(fd, static_cast<const char*>(data), size, offset);
}

bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& reason) {
    if (!detail::regularOrMissing(path, reason)) return false;
    std::string temporary;
    const int fd = createBeside(path, temporary, reason);
    if (fd < 0) return false;
    bool ok = writeWhole(fd, data, size) && detail::syncFile(fd);
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (ok && !detail::renameOver(temporary, path)) {
        reason = std::strerror(errno);
        ok = false;
    }
    if (!ok) detail::removeFile(temporary);
    return ok;
}

bool canReplaceFile(const std::string& path, std::string& reason) {
    if (!detail::regularOrMissing(path, reason)) return false;
    std::string temporary;
    const int fd = createBeside(path, temporary, reason);
    if (fd < 0) return false;
    ::close(fd);
    detail::removeFile(temporary);
    return true;
}

}  // namespace host
