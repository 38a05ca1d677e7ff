// console_mirror.cpp: the console mirror behind KANVO_CONSOLE.
#include "host/console_mirror.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host {

// Copies text lines to stderr or to a file that the mirror owns and closes. Opening reports
// failure as null plus a message, and only the environment lookup turns that into an exit.
std::unique_ptr<ConsoleMirror> ConsoleMirror::open(const std::string& path, std::string& error) {
    // A file really named "-" needs a path such as "./-". The constructor is private, so
    // make_unique cannot be used here.
    if (path == "-") return std::unique_ptr<ConsoleMirror>(new ConsoleMirror(stderr, false));
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write console file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ConsoleMirror>(new ConsoleMirror(file, true));
}

ConsoleMirror::~ConsoleMirror() {
    if (owned_) std::fclose(file_);
}

void ConsoleMirror::writeLine(const std::string& text) {
    // Written by length, so a NUL byte inside text does not cut the line short.
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

std::unique_ptr<ConsoleMirror> consoleMirrorFromEnvironment() {
    const char* path = std::getenv("KANVO_CONSOLE");
    if (!path || !*path) return nullptr;
    std::string error;
    auto mirror = ConsoleMirror::open(path, error);
    if (!mirror) {
        std::fprintf(stderr, "kanvo: %s\n", error.c_str());
        std::exit(2);
    }
    return mirror;
}

}  // namespace host
