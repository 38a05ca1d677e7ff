// posix_shims.h: included ahead of every source of the Windows test
// programs. The few POSIX calls the suites use to set up a test (setting the
// environment, making a temporary folder) in terms of the C runtime, so
// those tests run unchanged. What the code under test does is never shimmed.
#pragma once

#ifdef _WIN32
#include <direct.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// As POSIX: overwrite 0 keeps a value already set.
inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name) != nullptr) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

// An empty value removes the variable from the C runtime's environment.
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

// A binary pipe, as POSIX pipes are.
inline int pipe(int ends[2]) { return _pipe(ends, 4096, _O_BINARY); }

// Replaces the pattern's trailing XXXXXX and makes that folder; tries again
// when another test made it first.
inline char* mkdtemp(char* pattern) {
    const std::size_t length = std::strlen(pattern);
    if (length < 6) return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::memcpy(pattern + length - 6, "XXXXXX", 6);
        if (_mktemp_s(pattern, length + 1) != 0) return nullptr;
        if (_mkdir(pattern) == 0) return pattern;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
#endif
