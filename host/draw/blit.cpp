// blit.cpp: block copy between contexts and scrolling within one.
//
// Both clip in 64-bit arithmetic, so any int position or size is safe. A
// scroll copies whole rows with memmove in an order that is right when source
// and destination overlap; a copy between two surfaces writes only the pixels
// that differ and reports only those as changed.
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

// Rows are compared a chunk of pixels at a time with memcmp before the pixel
// that differs is looked for inside the chunk.
constexpr i64 CHUNK = 16;

// The first index where rows a and b of width pixels differ; they must differ.
i64 firstDifference(const std::uint32_t* a, const std::uint32_t* b, i64 width) {
    i64 x = 0;
    while (x + CHUNK <= width && std::memcmp(a + x, b + x, CHUNK * sizeof(std::uint32_t)) == 0) x += CHUNK;
    while (a[x] == b[x]) ++x;
    return x;
}

// The last index where rows a and b of width pixels differ; they must differ.
i64 lastDifference(const std::uint32_t* a, const std::uint32_t* b, i64 width) {
    i64 end = width;   // a and b are equal from end on
    while (end - CHUNK >= 0 && std::memcmp(a + end - CHUNK, b + end - CHUNK, CHUNK * sizeof(std::uint32_t)) == 0)
        end -= CHUNK;
    i64 x = end - 1;
    while (a[x] == b[x]) --x;
    return x;
}

// Copies to the pixels of box (already inside both surfaces' bounds once
// shifted by ox, oy for the source) from source pixel (x + ox, y + oy), and
// tells the context what changed.
//
// Between two surfaces each row is compared before it is copied, and only
// the pixels that differ count as changed: consecutive rows that differ
// become one box around their differing columns, so a repaint that leaves
// most pixels as they were changes only a few small boxes. Within one
// surface (a scroll) the whole box counts as changed.
void copyBlock(DrawContext* context, detail::Surface& to, const detail::Surface& from, const Box& box,
               i64 ox, i64 oy) {
    if (box.empty()) return;
    const i64 width = box.right - box.left;
    auto target = [&](i64 y) { return &to.pixels[static_cast<std::size_t>(y * to.width + box.left)]; };
    auto source = [&](i64 y) { return &from.pixels[static_cast<std::size_t>((y + oy) * from.width + box.left + ox)]; };
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    if (&to == &from) {
        // Moving pixels down: copy the lowest row first.
        if (oy < 0)
            for (i64 y = box.bottom - 1; y >= box.top; --y) std::memmove(target(y), source(y), bytes);
        else
            for (i64 y = box.top; y < box.bottom; ++y) std::memmove(target(y), source(y), bytes);
        detail::contextChanged(context, detail::Damage{static_cast<int>(box.left), static_cast<int>(box.top),
                                                       static_cast<int>(box.right), static_cast<int>(box.bottom)});
        return;
    }
    DamageList changed;
    detail::Damage run;   // the differing columns of the current run of differing rows
    for (i64 y = box.top; y < box.bottom; ++y) {
        std::uint32_t* out = target(y);
        const std::uint32_t* in = source(y);
        if (std::memcmp(out, in, bytes) == 0) {
            changed.add(Rect{run.left, run.top, run.right, run.bottom});
            run = detail::Damage{};
            continue;
        }
        const i64 first = firstDifference(out, in, width);
        const i64 last = lastDifference(out, in, width);
        std::memcpy(out + first, in + first, static_cast<std::size_t>(last - first + 1) * sizeof(std::uint32_t));
        run.add(static_cast<int>(box.left + first), static_cast<int>(box.left + last), static_cast<int>(y));
    }
    changed.add(Rect{run.left, run.top, run.right, run.bottom});
    for (const Rect& area : changed)
        detail::contextChanged(context, detail::Damage{area.left, area.top, area.right, area.bottom});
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
    copyBlock(destination, *to, *from, box, ox, oy);
    return true;
}

bool scrollDC(DrawContext* context, int dx, int dy, const Rect* scroll, const Rect* clip) {
    detail::Surface* surface = detail::contextSurface(context);
    if (!surface) return false;
    const Box all = bounds(*surface);
    const Box from = scroll ? intersect(boxOf(*scroll), all) : all;
    const Box limit = clip ? intersect(boxOf(*clip), all) : all;
    const Box box = intersect(shifted(from, dx, dy), limit);
    copyBlock(context, *surface, *surface, box, -i64{dx}, -i64{dy});
    return true;
}

}  // namespace host
