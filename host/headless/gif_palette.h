// gif_palette.h: the colours of an animated GIF capture.
//
// A capture first keeps the exact colours it meets, in the order it meets
// them, as the file's one global palette. Pictures rarely have more than 256
// colours; when one does (anti-aliased text, say), that frame and every later
// one map each colour to the nearest entry of a fixed palette, which starts
// with the package's 24 named colours, so those always stay exact.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host::headless {

class GifPalette {
public:
    static constexpr int SIZE = 256;

    // Indices of the exact palette for pixels, written to out; false (and the
    // exact palette unusable from now on) when they need more than SIZE colours.
    bool mapExact(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out);
    // Indices of the fixed palette for pixels.
    void mapFixed(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out);

    const std::vector<std::uint32_t>& exactColours() const { return exact_; }
    static const std::array<std::uint32_t, SIZE>& fixedColours();

private:
    std::vector<std::uint32_t> exact_;
    std::unordered_map<std::uint32_t, std::uint8_t> exactIndex_;
    std::unordered_map<std::uint32_t, std::uint8_t> nearestCache_;
    bool exactFull_ = false;
};

}  // namespace host::headless
