// console_file.h: a file in a fresh temporary folder that becomes the host's
// console mirror, and the lines written to it. The folder goes when it does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "host/window/console_mirror.h"

namespace test_support {

class ConsoleFile {
public:
    ConsoleFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kanvo-console-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
    }
    ~ConsoleFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ConsoleFile(const ConsoleFile&) = delete;
    ConsoleFile& operator=(const ConsoleFile&) = delete;

    std::string path() const { return (folder_ / "console.txt").string(); }

    // Opens the file as the host's mirror; resetHost drops it again.
    void install() const {
        std::string error;
        auto mirror = host::ConsoleMirror::open(path(), error);
        ASSERT_NE(mirror, nullptr) << error;
        host::useConsoleMirror(std::move(mirror));
    }

    std::vector<std::string> lines() const {
        std::ifstream in(path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace test_support
