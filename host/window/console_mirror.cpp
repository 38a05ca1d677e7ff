// console_mirror.cpp: the console mirror behind KANVO_CONSOLE, and the host's
// one instance of it.
#include "host/window/console_mirror.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/window/file_calls.h"
#include "host/window/regular_file.h"

namespace host {

std::unique_ptr<ConsoleMirror> ConsoleMirror::open(const std::string& path, std::string& error) {
    if (path == "-") {
        detail::ignoreBrokenPipes();
        return std::unique_ptr<ConsoleMirror>(new ConsoleMirror(STDERR_FILENO, path));
    }
    std::string reason;
    const int fd = openRegularFile(path, FileAccess::WRITE, reason);
    // Emptying waits until openRegularFile has accepted the path, so a refused file keeps its
    // contents. The reason is read before close, which may change errno.
    if (fd >= 0 && ::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
    } else if (fd >= 0) {
        return std::unique_ptr<ConsoleMirror>(new ConsoleMirror(fd, path));
    }
    // Both failures end here: reason comes from openRegularFile when fd is negative, from
    // ftruncate otherwise.
    error = "cannot write console file " + path + ": " + reason;
    return nullptr;
}

ConsoleMirror::~ConsoleMirror() {
    if (fd_ >= 0 && path_ != "-") ::close(fd_);
}

void ConsoleMirror::writeLine(std::string_view text) {
    if (fd_ < 0) return;
    // Text and line feed share one buffer and go out in one writeWhole call; empty text still
    // writes one byte, the feed.
    std::string line;
    line.reserve(text.size() + 1);
    line.append(text).push_back('\n');
    if (writeWhole(fd_, line.data(), line.size())) return;
    const char* reason = std::strerror(errno);
    std::fprintf(stderr, "kanvo: cannot write console file %s: %s; later lines are not mirrored\n",
                 path_ == "-" ? "(stderr)" : path_.c_str(), reason);
    if (path_ != "-") ::close(fd_);
    // With -1 later calls return at once, and the destructor does not close the descriptor a
    // second time.
    fd_ = -1;
}

namespace {

std::unique_ptr<ConsoleMirror>& installed() {
    static auto* mirror = new std::unique_ptr<ConsoleMirror>;   // never destroyed: usable from atexit handlers
    return *mirror;
}

}  // namespace

// The assignment destroys the mirror held before, which closes its file.
void useConsoleMirror(std::unique_ptr<ConsoleMirror> mirror) { installed() = std::move(mirror); }

void mirrorConsoleToStderrByDefault() {
    std::string ignored;   // stderr always opens
    // A mirror already installed stays, so KANVO_CONSOLE wins as long as it is read first, as
    // backend() does.
    if (!installed()) installed() = ConsoleMirror::open("-", ignored);
}

namespace detail {

void openConsoleMirrorFromEnvironment() {
    const char* path = std::getenv("KANVO_CONSOLE");
    if (!path || !*path) return;
    std::string error;
    // When the variable is set, this replaces even a mirror installed earlier through
    // useConsoleMirror.
    installed() = ConsoleMirror::open(path, error);
    if (!installed()) {
        std::fprintf(stderr, "kanvo: %s\n", error.c_str());
        std::exit(2);
    }
}

void writeConsoleLine(std::string_view text) {
    if (installed()) installed()->writeLine(text);
}

}  // namespace detail
}  // namespace host
