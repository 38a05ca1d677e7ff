// file_calls.h: the file-system calls that regular_file.cpp and the console
// mirror build on, one implementation per platform (regular_file_posix.cpp,
// regular_file_windows.cpp). Every failure sets errno, so both platforms
// give the same texts through std::strerror. Paths are UTF-8. This header
// includes no host header, so the Windows file can include <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host::detail {

// False when path exists and is not a regular file, with reason set.
bool regularOrMissing(const std::string& path, std::string& reason);
// Creates path for writing (mode 0666 less the umask where there are modes);
// -1 with errno EEXIST when something is there already. Never inherited by
// a child process.
int createNewFile(const std::string& path);
// Pushes what was written to fd to the disk.
bool syncFile(int fd);
// Renames from to to, replacing a file at to.
bool renameOver(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);
// The process's id, to name temporary files apart.
unsigned long processId();
// Makes a write to a pipe with no reader fail (EPIPE) instead of ending the
// process.
void ignoreBrokenPipes();
// Writes at most size bytes of data to fd at offset, leaving the descriptor's
// own offset where it was; the count written, or -1.
long long writeAt(int fd, const void* data, std::size_t size, std::int64_t offset);

}  // namespace host::detail
