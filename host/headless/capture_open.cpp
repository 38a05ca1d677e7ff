// capture_open.cpp: picks the capture format and checks the path up front, so
// that a run never ends with its capture silently lost: it must name a
// regular file or nothing, in a folder where a new file can be made.
#include <cctype>

#include "host/headless/capture.h"
#include "host/window/regular_file.h"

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

}  // namespace

std::unique_ptr<Capture> openCapture(const std::string& path, std::string& error) {
    const std::string extension = lowerExtension(path);
    if (extension != ".png" && extension != ".gif") {
        error = "capture file " + path + " must end in .png or .gif";
        return nullptr;
    }
    std::string reason;
    if (!canReplaceFile(path, reason)) {
        error = "cannot write capture file " + path + ": " + reason;
        return nullptr;
    }
    return extension == ".png" ? createPngCapture(path) : createGifCapture(path);
}

}  // namespace host::headless
