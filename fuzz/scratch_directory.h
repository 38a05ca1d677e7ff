// scratch_directory.h: one private directory per fuzzing process for the
// targets that must go through a file. It lives on tmpfs where there is one
// (/dev/shm), so that rewriting a file for every input never reaches a disk,
// and it is removed when the process exits.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& scratchDirectory() {
    // Never destroyed, so that the exit handler can still read it.
    static const std::filesystem::path* directory = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kanvo-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchDirectory(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *directory;
}

// A path in the scratch directory with no file at it yet.
inline std::string freshScratchPath(const char* name) {
    const std::filesystem::path path = scratchDirectory() / name;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return path.string();
}

}  // namespace fuzz
