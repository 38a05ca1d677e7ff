// blend.h: the blend of glyph coverage with a text colour over a pixel.
//
// Each channel becomes (over * alpha + under * (255 - alpha) + 127) / 255,
// rounded to nearest, so coverage 0 leaves the pixel and 255 gives the text
// colour. The three channels are worked in 16-bit lanes of one 64-bit word:
// no lane's sum exceeds 255 * 255 + 127, so no lane carries into the next,
// and for every such sum v, v / 255 == (v + 1 + v / 256) / 256.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host::detail {

constexpr Colour blendCoverage(Colour under, Colour over, unsigned alpha) {
    constexpr std::uint64_t ONES = 0x0000'0001'0001'0001u;
    constexpr std::uint64_t LOW_BYTES = 0x0000'00FF'00FF'00FFu;
    auto lanes = [](Colour c) {
        const std::uint64_t v = c;
        return (v & 0xFFu) | ((v & 0xFF00u) << 8) | ((v & 0xFF0000u) << 16);
    };
    const std::uint64_t sum = lanes(over) * alpha + lanes(under) * (255u - alpha) + 127u * ONES;
    const std::uint64_t q = ((sum + ONES + ((sum >> 8) & LOW_BYTES)) >> 8) & LOW_BYTES;
    return static_cast<Colour>((q & 0xFFu) | ((q >> 8) & 0xFF00u) | ((q >> 16) & 0xFF0000u));
}

}  // namespace host::detail
