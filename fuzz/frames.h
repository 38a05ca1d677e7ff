// frames.h: a run of pictures for the capture targets, made from fuzz input.
//
// The first bytes choose the screen size (1 to 24 pixels each way) and a
// table of 16 colours; then each picture takes a time step, a flag byte and
// its pixels. Pixels are indices into the table, or raw 24-bit colours when
// the flag says so (which can exceed any 256-colour palette). A picture may
// change its size, may repeat the time of the one before, and rarely jumps
// far ahead in time, so that one delay does not fit one GIF frame.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/input.h"
#include "host/headless/capture.h"

namespace fuzz {

struct TimedPicture {
    host::PixelBuffer picture;
    std::int64_t timeMs = 0;
};

constexpr int MAX_SIDE = 24;
constexpr int MAX_PICTURES = 12;
constexpr std::int64_t FAR_AHEAD_MS = 1'000'000;   // longer than a GIF frame's 655.35 s

inline std::vector<TimedPicture> makePictures(Input& in, std::int64_t& endMs) {
    int width = 1 + static_cast<int>(in.below(MAX_SIDE));
    int height = 1 + static_cast<int>(in.below(MAX_SIDE));
    std::array<std::uint32_t, 16> colours{};
    for (auto& colour : colours) colour = in.take<std::uint32_t>() & 0xFFFFFF;

    std::vector<TimedPicture> pictures;
    std::int64_t time = 0;
    const int count = 1 + static_cast<int>(in.below(MAX_PICTURES));
    for (int i = 0; i < count && !in.empty(); ++i) {
        const std::uint8_t step = in.take<std::uint8_t>();
        time += step == 0xFF ? FAR_AHEAD_MS : step;
        const std::uint8_t flags = in.take<std::uint8_t>();
        if ((flags & 0x07) == 0x07) {
            width = 1 + static_cast<int>(in.below(MAX_SIDE));
            height = 1 + static_cast<int>(in.below(MAX_SIDE));
        }
        TimedPicture timed;
        timed.timeMs = time;
        timed.picture.width = width;
        timed.picture.height = height;
        timed.picture.pixels.resize(static_cast<std::size_t>(width) * height);
        const bool raw = (flags & 0x08) != 0;
        for (auto& pixel : timed.picture.pixels)
            pixel = raw ? in.take<std::uint32_t>() & 0xFFFFFF : colours[in.take<std::uint8_t>() & 0x0F];
        pictures.push_back(std::move(timed));
    }
    endMs = time + in.take<std::uint8_t>();
    return pictures;
}

// Shows the pictures to capture and finishes it at endMs, aborting unless
// it keeps the pictures it should and a file is written exactly when there
// were pictures (with no error) or not at all (with one). Whether a file
// was written, for the caller to read back.
inline bool showAndFinish(host::headless::Capture& capture, bool keepsEvery, const std::vector<TimedPicture>& pictures,
                          std::int64_t endMs, const std::string& path) {
    auto check = [](bool condition) {
        if (!condition) std::abort();
    };
    check(capture.keepsEveryPicture() == keepsEvery);
    for (const auto& timed : pictures) capture.frame(timed.picture.view(), timed.timeMs);
    std::string error;
    const bool written = capture.finish(endMs, error);
    if (pictures.empty()) {
        check(!written && !error.empty() && !std::filesystem::exists(path));
        return false;
    }
    check(written && error.empty());
    return true;
}

}  // namespace fuzz
