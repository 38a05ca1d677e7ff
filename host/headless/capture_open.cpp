// capture_open.cpp: picks the capture format and checks the path up front, so
// that a run never ends with its capture silently lost.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "host/headless/capture.h"

namespace host::headless {
namespace {

std::string lowerExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Opens without truncating an existing file; a file created only for the
// check is removed again.
bool canCreate(const std::string& path, std::string& reason) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == ENOENT) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(path.c_str());
            return true;
        }
    }
    reason = std::strerror(errno);
    return false;
}

}  // namespace

std::unique_ptr<Capture> openCapture(const std::string& path, std::string& error) {
    const std::string extension = lowerExtension(path);
    if (extension != ".png" && extension != ".gif") {
        error = "capture file " + path + " must end in .png or .gif";
        return nullptr;
    }
    std::string reason;
    if (!canCreate(path, reason)) {
        error = "cannot write capture file " + path + ": " + reason;
        return nullptr;
    }
    return extension == ".png" ? createPngCapture(path) : createGifCapture(path);
}

}  // namespace host::headless
