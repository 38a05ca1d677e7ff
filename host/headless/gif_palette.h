// gif_palette.h: the colours of an animated GIF capture, taken from what was
// drawn rather than from any table of known colours.
//
// The file's one global palette is the distinct colours of the pictures, in
// the order they are first met, up to SIZE. Pictures rarely have more; when
// one does (anti-aliased text, say), that frame and every later one carry a
// local palette made at that moment: the first KEPT colours drawn, so that a
// program's own colours, which it draws first, stay exact; then a 6 by 6 by 6
// colour cube and grays for the room left. Every colour then maps to its
// nearest entry, which is never farther than the nearest cube colour (at
// most 25 off on each channel).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host::headless {

class GifPalette {
public:
    static constexpr int SIZE = 256;
    static constexpr int KEPT = SIZE - 6 * 6 * 6;

    // Indices of the exact palette for pixels, written to out; false (and the
    // exact palette unusable from now on) when they need more than SIZE colours.
    bool mapExact(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out);
    // Indices of the nearest palette for pixels; only once mapExact failed.
    void mapNearest(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out);

    const std::vector<std::uint32_t>& exactColours() const { return exact_; }
    // Made when mapExact first fails; all zero before.
    const std::array<std::uint32_t, SIZE>& nearestColours() const { return nearest_; }

private:
    std::vector<std::uint32_t> exact_;
    std::unordered_map<std::uint32_t, std::uint8_t> exactIndex_;
    std::array<std::uint32_t, SIZE> nearest_{};
    std::unordered_map<std::uint32_t, std::uint8_t> nearestCache_;
    bool exactFull_ = false;
};

}  // namespace host::headless
