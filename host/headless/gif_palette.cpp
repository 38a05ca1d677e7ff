// gif_palette.cpp: the exact and the nearest palette of the GIF capture.
#include "host/headless/gif_palette.h"

#include <algorithm>

namespace host::headless {
namespace {

// The first KEPT colours of drawn, the colour cube, then grays for whatever
// room is left; no colour twice.
std::array<std::uint32_t, GifPalette::SIZE> makeNearestColours(const std::vector<std::uint32_t>& drawn) {
    std::array<std::uint32_t, GifPalette::SIZE> colours{};
    int n = 0;
    auto add = [&](std::uint32_t colour) {
        if (std::find(colours.begin(), colours.begin() + n, colour) == colours.begin() + n) colours[n++] = colour;
    };
    for (std::size_t i = 0; i < drawn.size() && i < static_cast<std::size_t>(GifPalette::KEPT); ++i) add(drawn[i]);
    for (unsigned r = 0; r < 6; ++r)
        for (unsigned g = 0; g < 6; ++g)
            for (unsigned b = 0; b < 6; ++b) add((r * 51) << 16 | (g * 51) << 8 | (b * 51));
    const int room = GifPalette::SIZE - n;
    for (int k = 1; k <= room && n < GifPalette::SIZE; ++k) {
        const unsigned level = static_cast<unsigned>(255 * k / (room + 1));
        add(level << 16 | level << 8 | level);
    }
    return colours;
}

int distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// Maps each pixel to a palette index through lookup(colour, index), which
// returns false when the colour has no index. Pictures are mostly runs of one
// colour, so the last lookup is remembered.
template <typename Lookup>
bool mapRuns(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out, Lookup lookup) {
    std::uint32_t lastColour = 0;
    std::uint8_t lastIndex = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t colour = pixels[i] & 0xFFFFFF;
        if (!haveLast || colour != lastColour) {
            if (!lookup(colour, lastIndex)) return false;
            lastColour = colour;
            haveLast = true;
        }
        out[i] = lastIndex;
    }
    return true;
}

}  // namespace

bool GifPalette::mapExact(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out) {
    if (exactFull_) return false;
    const bool fitted = mapRuns(pixels, count, out, [this](std::uint32_t colour, std::uint8_t& index) {
        auto found = exactIndex_.find(colour);
        if (found == exactIndex_.end()) {
            if (exact_.size() == SIZE) return false;
            found = exactIndex_.emplace(colour, static_cast<std::uint8_t>(exact_.size())).first;
            exact_.push_back(colour);
        }
        index = found->second;
        return true;
    });
    if (!fitted) {
        exactFull_ = true;
        nearest_ = makeNearestColours(exact_);
    }
    return fitted;
}

void GifPalette::mapNearest(const std::uint32_t* pixels, std::size_t count, std::uint8_t* out) {
    mapRuns(pixels, count, out, [&](std::uint32_t colour, std::uint8_t& index) {
        auto found = nearestCache_.find(colour);
        if (found == nearestCache_.end()) {
            int best = 0;
            for (int k = 1; k < SIZE; ++k)
                if (distance(colour, nearest_[k]) < distance(colour, nearest_[best])) best = k;
            found = nearestCache_.emplace(colour, static_cast<std::uint8_t>(best)).first;
        }
        index = found->second;
        return true;
    });
}

}  // namespace host::headless
