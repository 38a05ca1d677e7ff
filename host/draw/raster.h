// raster.h: the pixel rules of the host's shapes, over a PixelBuffer.
//
// Coordinates are pixels, x to the right, y down, taken as 64-bit so that
// any int a caller passes (and any pen offset added to it) is representable.
// Every routine clips to the surface and costs no more than the rows and
// columns that land on it. Each shape adds the box of the pixels it changed to
// the caller's damage (a Rect, grown with unite) once, when it is done
// (nothing when it changed none). Given a clip, a shape changes only the
// pixels inside it, exactly those it would change there without one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/window/surface.h"

namespace host::detail {

// A pen of width w covers offsets lo..hi around each outline pixel,
// lo = -(w / 2), hi = lo + w - 1; widths below 2 are the one-pixel pen.
struct PenShape {
    bool visible = true;
    std::int64_t width = 1;
    Colour colour = 0;
    std::int64_t lo() const { return -(width / 2); }
    std::int64_t hi() const { return lo() + width - 1; }
};
struct BrushShape {
    bool visible = true;
    Colour colour = 0;
};

// Sets count pixels from out on to colour. The compiler turns a plain loop
// into one store per pixel; a fixed block of sixteen copied at a time becomes
// a few wide stores.
inline void fillPixels(std::uint32_t* out, std::int64_t count, Colour colour) {
    constexpr std::int64_t BLOCK = 16;
    if (count >= BLOCK) {
        std::uint32_t block[BLOCK];
        for (std::uint32_t& pixel : block) pixel = colour;
        for (; count >= BLOCK; count -= BLOCK, out += BLOCK) std::memcpy(out, block, sizeof block);
    }
    for (; count > 0; --count) *out++ = colour;
}

// Columns x0..x1 (inclusive) of row y; clipped.
inline void fillSpan(PixelBuffer& surface, std::int64_t y, std::int64_t x0, std::int64_t x1,
                     Colour colour, Rect& damage) {
    if (y < 0 || y >= surface.height) return;
    if (x0 < 0) x0 = 0;
    if (x1 >= surface.width) x1 = surface.width - 1;
    if (x0 > x1) return;
    std::uint32_t* row = surface.row(static_cast<int>(y));
    fillPixels(row + x0, x1 - x0 + 1, colour);
    // Clipped above: x1 < width, so x1 + 1 fits an int.
    damage = unite(damage, Rect{static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1) + 1,
                                static_cast<int>(y) + 1});
}

// Box with right and bottom exclusive; reversed corners are swapped. The
// one-pixel outline covers columns left..right-1 and rows top..bottom-1 and the
// brush fills inside it; with an invisible pen the brush alone covers
// left..right-2 and top..bottom-2.
void drawRectangle(PixelBuffer& surface, const PenShape& pen, const BrushShape& brush,
                   std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   Rect& damage, const Rect* clip = nullptr);
// The ellipse inscribed in the same box, with the same pen and brush rules.
void drawEllipse(PixelBuffer& surface, const PenShape& pen, const BrushShape& brush, std::int64_t left,
                 std::int64_t top, std::int64_t right, std::int64_t bottom, Rect& damage, const Rect* clip = nullptr);
// Interior filled even-odd, then the closed outline. The vertices stand for
// their pixels' centres, the same points the outline passes through, so a
// filled polygon and its one-pixel outline leave no gap between them.
void drawPolygon(PixelBuffer& surface, const PenShape& pen, const BrushShape& brush,
                 const PixelPoint* points, int count, Rect& damage, const Rect* clip = nullptr);
// A line from (x0, y0) towards (x1, y1). The one-pixel line leaves out
// (x1, y1); a wide line is the region swept by the pen's square from one end
// to the other, both end squares included.
void drawLine(PixelBuffer& surface, const PenShape& pen, std::int64_t x0, std::int64_t y0,
              std::int64_t x1, std::int64_t y1, Rect& damage, const Rect* clip = nullptr);
}  // namespace host::detail
