// regular_file_windows.cpp: opening, locking and reading files, and the calls
// of file_calls.h, on Windows.
//
// Files are opened with CreateFileW (the UTF-8 names made UTF-16) and handed
// to the C runtime as binary descriptors, so what is written is the bytes
// given, with no line-end translation. Handles are never inherited. They
// share reading, writing and deletion, as POSIX files do. Win32's errors are
// turned into errno values, so the texts match the other platforms'.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "host/window/file_calls.h"
#include "host/window/regular_file.h"
#include "host/window/wide_path.h"

namespace host {

namespace {

const char* const NOT_REGULAR = "not a regular file";
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Sets errno from the thread's last Win32 error.
void setErrnoFromLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        errno = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        errno = EACCES;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        errno = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        errno = ENOSPC;
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        errno = ENAMETOOLONG;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        errno = ENOMEM;
        break;
    default:
        errno = EIO;
        break;
    }
}

// A binary C descriptor for handle, which it then owns; -1 with errno set
// (and handle closed) when the runtime has none left.
int descriptorFor(HANDLE handle, int flags) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether the system takes path for a device's: a reserved name (NUL, CON,
// COM1 and the like) in any folder and with any extension, whose attributes
// are those of a plain file, or a path in the \\.\ namespace. The full path
// the system makes of such a name is the device's, \\.\NAME.
bool namesADevice(const std::wstring& path) {
    constexpr std::wstring_view DEVICE_NAMESPACE = L"\\\\.\\";
    const DWORD units = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (units == 0) return false;
    std::wstring full(units, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), units, full.data(), nullptr);
    return length > 0 && length < units && std::wstring_view(full.data(), length).starts_with(DEVICE_NAMESPACE);
}

}  // namespace

namespace detail {

bool regularOrMissing(const std::string& path, std::string& reason) {
    const std::wstring wide = widePath(path);
    if (namesADevice(wide)) {
        reason = NOT_REGULAR;
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        setErrnoFromLastError();
        if (errno == ENOENT) return true;
        reason = std::strerror(errno);
        return false;
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0) return true;
    reason = NOT_REGULAR;
    return false;
}

int createNewFile(const std::string& path) {
    const HANDLE handle = CreateFileW(detail::widePath(path).c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return -1;
    }
    return descriptorFor(handle, _O_WRONLY);
}

bool syncFile(int fd) {
    if (FlushFileBuffers(handleOf(fd))) return true;
    setErrnoFromLastError();
    return false;
}

bool renameOver(const std::string& from, const std::string& to) {
    if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    setErrnoFromLastError();
    return false;
}

bool removeFile(const std::string& path) {
    if (DeleteFileW(widePath(path).c_str())) return true;
    setErrnoFromLastError();
    return false;
}

unsigned long processId() { return GetCurrentProcessId(); }

// A write to a pipe with no reader fails there; no signal is raised.
void ignoreBrokenPipes() {}

long long writeAt(int fd, const void* data, std::size_t size, std::int64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD wrote = 0;
    if (WriteFile(handleOf(fd), data, chunk, &wrote, &at)) return wrote;
    setErrnoFromLastError();
    return -1;
}

}  // namespace detail

int openRegularFile(const std::string& path, FileAccess access, std::string& reason) {
    if (!detail::regularOrMissing(path, reason)) return -1;
    const bool reading = access == FileAccess::READ;
    const HANDLE handle = CreateFileW(detail::widePath(path).c_str(), reading ? GENERIC_READ : GENERIC_WRITE, SHARE_ALL,
                                      nullptr, reading ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        reason = std::strerror(errno);
        return -1;
    }
    // A name replaced by a pipe or a device since it was looked at.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        reason = NOT_REGULAR;
        return -1;
    }
    const int fd = descriptorFor(handle, reading ? _O_RDONLY : _O_WRONLY);
    if (fd < 0) reason = std::strerror(errno);
    return fd;
}

// Win32's locks are binding: no other handle may read or write what one
// covers. The lock is therefore taken on one byte far past any end a file
// reaches, which no one reads or writes, so it binds only those who lock
// too, as the other platforms' locks do.
FileLock lockWholeFile(int fd) {
    OVERLAPPED at{};
    at.Offset = MAXDWORD;
    at.OffsetHigh = MAXLONG;
    if (LockFileEx(handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return FileLock::LOCKED;
    const DWORD error = GetLastError();
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? FileLock::HELD_ELSEWHERE : FileLock::FAILED;
}

int readFile(const char* path, std::size_t limit, std::string& text) {
    const HANDLE handle = CreateFileW(detail::widePath(path).c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return errno;
    }
    char buffer[4096];
    int problem = 0;
    while (text.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - text.size());
        DWORD got = 0;
        if (!ReadFile(handle, buffer, static_cast<DWORD>(want), &got, nullptr)) {
            // The end of a pipe whose writer has gone.
            if (GetLastError() != ERROR_BROKEN_PIPE) {
                setErrnoFromLastError();
                problem = errno;
            }
            break;
        }
        if (got == 0) break;
        text.append(buffer, got);
    }
    CloseHandle(handle);
    return problem;
}

// A process there has no file size limit to exceed.
void refuseWritesPastFileSizeLimit() {}

}  // namespace host
