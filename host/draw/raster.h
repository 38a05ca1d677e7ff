// raster.h: the pixel rules of the host's shapes, over a plain Surface.
//
// Coordinates are pixels, x to the right, y down, taken as 64-bit so that
// any int a caller passes (and any pen offset added to it) is representable.
// Every routine clips to the surface and costs no more than the rows and
// columns that land on it. Each shape adds the box of the pixels it changed to
// the caller's Damage once, when it is done (nothing when it changed none).
#pragma once

#include <algorithm>
#include <cstdint>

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

// Bounding box of the pixels written so far; right and bottom exclusive.
struct Damage {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    // Adds the columns x0..x1 of row y (already clipped to the surface).
    void add(int x0, int x1, int y) { add(Rect{x0, y, x1 + 1, y + 1}); }
    void add(const Rect& area) {
        if (area.right <= area.left || area.bottom <= area.top) return;
        if (empty()) {
            *this = Damage{area.left, area.top, area.right, area.bottom};
            return;
        }
        left = std::min(left, area.left), top = std::min(top, area.top);
        right = std::max(right, area.right), bottom = std::max(bottom, area.bottom);
    }
};

// Columns x0..x1 (inclusive) of row y; clipped.
inline void fillSpan(Surface& surface, std::int64_t y, std::int64_t x0, std::int64_t x1,
                     Colour colour, Damage& damage) {
    if (y < 0 || y >= surface.height) return;
    if (x0 < 0) x0 = 0;
    if (x1 >= surface.width) x1 = surface.width - 1;
    if (x0 > x1) return;
    std::uint32_t* row = surface.pixels.data() + y * surface.width;
    std::fill(row + x0, row + x1 + 1, colour);
    damage.add(static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y));
}

// Box with right and bottom exclusive; reversed corners are swapped. The
// one-pixel outline covers columns left..right-1 and rows top..bottom-1 and the
// brush fills inside it; with an invisible pen the brush alone covers
// left..right-2 and top..bottom-2.
void drawRectangle(Surface& surface, const PenShape& pen, const BrushShape& brush,
                   std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   Damage& damage);
// The ellipse inscribed in the same box, with the same pen and brush rules.
void drawEllipse(Surface& surface, const PenShape& pen, const BrushShape& brush, std::int64_t left,
                 std::int64_t top, std::int64_t right, std::int64_t bottom, Damage& damage);
// Interior filled even-odd, then the closed outline. The vertices stand for
// their pixels' centres, the same points the outline passes through, so a
// filled polygon and its one-pixel outline leave no gap between them.
void drawPolygon(Surface& surface, const PenShape& pen, const BrushShape& brush,
                 const PixelPoint* points, int count, Damage& damage);
// A line from (x0, y0) towards (x1, y1). The one-pixel line leaves out
// (x1, y1); a wide line is the region swept by the pen's square from one end
// to the other, both end squares included.
void drawLine(Surface& surface, const PenShape& pen, std::int64_t x0, std::int64_t y0,
              std::int64_t x1, std::int64_t y1, Damage& damage);
}  // namespace host::detail
