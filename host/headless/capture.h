// capture.h: recording what the graphics window shows, for KANVO_CAPTURE.
// A capture is fed pictures stamped with virtual time, each with the areas
// where it may differ from the one before, and writes its file once, when
// finish is called.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/draw/damage_list.h"

namespace host::headless {

// Pixels 0x00RRGGBB, row-major, stride == width.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

inline PixelView viewOf(const Picture& picture) {
    return PixelView{picture.pixels.data(), picture.width, picture.height, picture.width};
}

// The part of box inside a width × height picture (possibly empty).
inline Rect clippedTo(const Rect& box, int width, int height) {
    return Rect{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, width), std::min(box.bottom, height)};
}

// Makes kept a copy of picture. When changed is given and kept holds the
// picture before at the same size, only the boxes of changed are copied.
inline void keepPicture(const PixelView& picture, const DamageList* changed, Picture& kept) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    if (!changed || kept.width != picture.width || kept.height != picture.height) {
        kept.width = picture.width;
        kept.height = picture.height;
        kept.pixels.assign(picture.pixels, picture.pixels + width * static_cast<std::size_t>(picture.height));
        return;
    }
    for (const Rect& area : *changed) {
        const Rect box = clippedTo(area, picture.width, picture.height);
        for (int y = box.top; y < box.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(box.left);
            std::copy(picture.pixels + at, picture.pixels + at + (box.right - box.left), kept.pixels.begin() + at);
        }
    }
}

class Capture {
public:
    virtual ~Capture() = default;
    // Whether every picture matters, or only the last one.
    virtual bool keepsEveryPicture() const = 0;
    // The window shows picture from virtual time timeMs on; the pixels are
    // only read during the call. Outside the boxes of changed, picture equals
    // the picture of the call before (changed is null when any pixel may
    // differ; a picture of another size differs everywhere whatever changed
    // says). Times never decrease; a later picture at the same time replaces
    // the earlier one.
    virtual void frame(const PixelView& picture, const DamageList* changed, std::int64_t timeMs) = 0;
    void frame(const PixelView& picture, std::int64_t timeMs) { frame(picture, nullptr, timeMs); }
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
