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

// Makes kept its own copy of picture (of any stride). When changed is given
// and kept holds the picture before at the same size, only the boxes of
// changed are copied.
inline void keepPicture(const PixelView& picture, const DamageList* changed, PixelBuffer& kept) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    if (!changed || kept.width != picture.width || kept.height != picture.height) {
        kept.width = picture.width;
        kept.height = picture.height;
        if (picture.stride == picture.width) {
            kept.pixels.assign(picture.pixels, picture.pixels + width * static_cast<std::size_t>(picture.height));
            return;
        }
        kept.pixels.resize(width * static_cast<std::size_t>(picture.height));
        for (int y = 0; y < picture.height; ++y) std::copy_n(picture.row(y), width, kept.row(y));
        return;
    }
    for (const Rect& area : *changed) {
        const Rect box = intersect(area, boundsOf(picture));
        for (int y = box.top; y < box.bottom; ++y)
            std::copy(picture.row(y) + box.left, picture.row(y) + box.right, kept.row(y) + box.left);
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
