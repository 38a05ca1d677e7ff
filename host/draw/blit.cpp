// blit.cpp: block copy between contexts and scrolling within one.
//
// Both clip in 64-bit arithmetic, so any int position or size is safe, and
// both copy whole rows with memmove in an order that is right when source and
// destination overlap.
#include <algorithm>
#include <cstring>

#include "host/draw/draw.h"

namespace host {
namespace {

using i64 = std::int64_t;

struct Box {
    i64 left, top, right, bottom;   // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

Box intersect(const Box& a, const Box& b) {
    return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
}

Box bounds(const detail::Surface& s) { return Box{0, 0, s.width, s.height}; }

Box shifted(const Box& b, i64 dx, i64 dy) {
    return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// Copies to the pixels of box (already inside both surfaces' bounds once
// shifted by ox, oy for the source) from source pixel (x + ox, y + oy).
detail::Damage copyBlock(detail::Surface& to, const detail::Surface& from, const Box& box, i64 ox,
                         i64 oy) {
    detail::Damage damage;
    if (box.empty()) return damage;
    const std::size_t bytes = static_cast<std::size_t>(box.right - box.left) * sizeof(std::uint32_t);
    auto copyRow = [&](i64 y) {
        std::memmove(&to.pixels[static_cast<std::size_t>(y * to.width + box.left)],
                     &from.pixels[static_cast<std::size_t>((y + oy) * from.width + box.left + ox)],
                     bytes);
    };
    // Moving pixels down within one surface: copy the lowest row first.
    if (&to == &from && oy < 0)
        for (i64 y = box.bottom - 1; y >= box.top; --y) copyRow(y);
    else
        for (i64 y = box.top; y < box.bottom; ++y) copyRow(y);
    damage.add(Rect{static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right), static_cast<int>(box.bottom)});
    return damage;
}

Box boxOf(const Rect& r) { return Box{r.left, r.top, r.right, r.bottom}; }

}  // namespace

bool bitBlt(DrawContext* destination, int x, int y, int width, int height, DrawContext* source,
            int sourceX, int sourceY, std::uint32_t rop) {
    if (rop != ROP_SRCCOPY) return false;
    detail::Surface* to = detail::contextSurface(destination);
    detail::Surface* from = detail::contextSurface(source);
    if (!to || !from) return false;
    if (width <= 0 || height <= 0) return true;
    const i64 ox = i64{sourceX} - x, oy = i64{sourceY} - y;
    Box box{x, y, i64{x} + width, i64{y} + height};
    box = intersect(intersect(box, bounds(*to)), shifted(bounds(*from), -ox, -oy));
    detail::contextChanged(destination, copyBlock(*to, *from, box, ox, oy));
    return true;
}

bool scrollDC(DrawContext* context, int dx, int dy, const Rect* scroll, const Rect* clip) {
    detail::Surface* surface = detail::contextSurface(context);
    if (!surface) return false;
    const Box all = bounds(*surface);
    const Box from = scroll ? intersect(boxOf(*scroll), all) : all;
    const Box limit = clip ? intersect(boxOf(*clip), all) : all;
    const Box box = intersect(shifted(from, dx, dy), limit);
    detail::contextChanged(context, copyBlock(*surface, *surface, box, -i64{dx}, -i64{dy}));
    return true;
}

}  // namespace host
