// capture.h: recording what the graphics window shows, for KANVO_CAPTURE.
// A capture is fed whole pictures stamped with virtual time and writes its
// file once, when finish is called.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"

namespace host::headless {

// Pixels 0x00RRGGBB, row-major, stride == width.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

inline PixelView viewOf(const Picture& picture) {
    return PixelView{picture.pixels.data(), picture.width, picture.height};
}

class Capture {
public:
    virtual ~Capture() = default;
    // Whether every picture matters, or only the last one.
    virtual bool keepsEveryPicture() const = 0;
    // The window shows picture from virtual time timeMs on; the pixels are
    // only read during the call. Times never decrease; a later picture at the
    // same time replaces the earlier one.
    virtual void frame(const PixelView& picture, std::int64_t timeMs) = 0;
    // Writes the file, whole or not at all (an earlier file at the path stays
    // when it fails); the run ended at endMs. False with error set
    // ("cannot write capture file PATH: reason").
    virtual bool finish(std::int64_t endMs, std::string& error) = 0;
};

// The last picture, as an 8-bit RGB PNG.
std::unique_ptr<Capture> createPngCapture(const std::string& path);
// Every picture, as a looping animated GIF.
std::unique_ptr<Capture> createGifCapture(const std::string& path);

// Chooses by the extension (.png or .gif, any case) and checks that the file
// can be written (a regular file or none, in a folder that takes a new file),
// without leaving a new file behind. Null with error set.
std::unique_ptr<Capture> openCapture(const std::string& path, std::string& error);

}  // namespace host::headless
