// regular_file.h: opening the files a run writes (script, capture, console)
// so that a name that turns out to be a FIFO, a device or a directory is
// refused at once instead of blocking the program or writing somewhere odd,
// and writing them so that every refusal reaches the writer as an error.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace host {

enum class FileAccess { READ, WRITE };

// Opens path as a regular file: for READ it must exist; for WRITE it is
// created (mode 0666 less the umask) when missing and never truncated, so the
// caller may take a lock before emptying it. Never blocks. Returns the
// descriptor (close-on-exec; binary, where the platform has a text mode), or
// -1 with reason set to the system's text or to "not a regular file". Paths
// are UTF-8.
int openRegularFile(const std::string& path, FileAccess access, std::string& reason);

// Writes all size bytes, retrying short writes; false with errno set when the
// system refuses part of them.
bool writeWhole(int fd, const void* data, std::size_t size);
// The same at offset, leaving the descriptor's own offset where it was.
bool writeWholeAt(int fd, const void* data, std::size_t size, std::int64_t offset);

// Makes a write that would take a file past the process's file size limit
// (ulimit -f) fail with EFBIG, as a full disk fails with ENOSPC, instead of
// the process dying of SIGXFSZ. Leaves a signal that is already ignored or
// caught alone; programs the process starts get SIGXFSZ at its default again.
// Does nothing in a web page.
void refuseWritesPastFileSizeLimit();

// Takes an exclusive lock on the file fd, without waiting. It lasts until fd
// is closed, and binds only those who lock the file too: anyone may still
// read or write it. Elsewhere means another descriptor, of this process or
// another.
enum class FileLock { LOCKED, HELD_ELSEWHERE, FAILED };
FileLock lockWholeFile(int fd);

// Reads at most limit bytes of the file at path into text, so that an
// endless file (a device, a pipe) ends too; returns 0, or the errno that
// stopped it. Never waits for a pipe's writer to appear.
int readFile(const char* path, std::size_t limit, std::string& text);

}  // namespace host

namespace host {

// Puts size bytes into path as a whole or not at all: they are written to a
// new file in the same folder, synced, and renamed over path only when all of
// them are there, so a failure leaves an earlier file at path as it was. path
// must name a regular file or nothing. False with reason set.
bool replaceFile(const std::string& path, const void* data, std::size_t size, std::string& reason);

// Whether replaceFile could put a file at path: it names a regular file or
// nothing, and a new file can be made beside it (that file is removed again).
bool canReplaceFile(const std::string& path, std::string& reason);

}  // namespace host
