// blit.cpp: block copy between contexts and scrolling within one.
//
// Both clip with offsets taken in 64 bits and edges that saturate at the int
// limits, so any int position or size is safe. A
// scroll copies whole rows with memmove in an order that is right when source
// and destination overlap; a copy between two surfaces writes only the pixels
// that differ and reports only those as changed.
#include <algorithm>
#include <cstring>

#include "host/draw/draw.h"

namespace host {
namespace {

using i64 = std::int64_t;

// r moved by (dx, dy), which may lie beyond int (a position minus another);
// each edge saturates at the int limits. Saturation keeps the order of edges,
// so intersecting the result with a surface's bounds gives what exact
// arithmetic would.
Rect shifted(const Rect& r, i64 dx, i64 dy) {
    return Rect{clampToInt(r.left + dx), clampToInt(r.top + dy), clampToInt(r.right + dx),
                clampToInt(r.bottom + dy)};
}

// Long rows are compared a chunk of pixels at a time with memcmp before the
// pixel that differs is looked for inside the chunk; short ones (the boxes
// round a few moved shapes) pixel by pixel, which costs less than the calls.
constexpr i64 CHUNK = 16;
constexpr i64 SHORT_ROW = 64;

// The first index where rows a and b of width pixels differ, or width.
i64 firstDifference(const std::uint32_t* a, const std::uint32_t* b, i64 width) {
    i64 x = 0;
    if (width >= SHORT_ROW)
        while (x + CHUNK <= width && std::memcmp(a + x, b + x, CHUNK * sizeof(std::uint32_t)) == 0) x += CHUNK;
    while (x < width && a[x] == b[x]) ++x;
    return x;
}

// The last index where rows a and b of width pixels differ; they must differ.
i64 lastDifference(const std::uint32_t* a, const std::uint32_t* b, i64 width) {
    i64 end = width;   // a and b are equal from end on
    if (width >= SHORT_ROW)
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
void copyBlock(DrawContext* context, PixelBuffer& to, const PixelBuffer& from, const Rect& box,
               i64 ox, i64 oy) {
    if (isEmpty(box)) return;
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
        detail::contextChanged(context, box);
        return;
    }
    DamageList changed;
    Rect run;   // the differing columns of the current run of differing rows
    for (i64 y = box.top; y < box.bottom; ++y) {
        std::uint32_t* out = target(y);
        const std::uint32_t* in = source(y);
        const i64 first = width >= SHORT_ROW && std::memcmp(out, in, bytes) == 0 ? width : firstDifference(out, in, width);
        if (first == width) {
            changed.add(run);
            run = Rect{};
            continue;
        }
        const i64 last = lastDifference(out, in, width);
        std::memcpy(out + first, in + first, static_cast<std::size_t>(last - first + 1) * sizeof(std::uint32_t));
        // Inside box, which lies inside the surface: every edge fits an int.
        const int x0 = static_cast<int>(box.left + first), x1 = static_cast<int>(box.left + last) + 1;
        run = unite(run, Rect{x0, static_cast<int>(y), x1, static_cast<int>(y) + 1});
    }
    changed.add(run);
    for (const Rect& area : changed) detail::contextChanged(context, area);
}

}  // namespace

bool bitBlt(DrawContext* destination, int x, int y, int width, int height, DrawContext* source,
            int sourceX, int sourceY, std::uint32_t rop) {
    if (rop != ROP_SRCCOPY) return false;
    PixelBuffer* to = detail::contextSurface(destination);
    PixelBuffer* from = detail::contextSurface(source);
    if (!to || !from) return false;
    if (width <= 0 || height <= 0) return true;
    const i64 ox = i64{sourceX} - x, oy = i64{sourceY} - y;
    const Rect asked{x, y, clampToInt(i64{x} + width), clampToInt(i64{y} + height)};
    const Rect box = intersect(intersect(asked, boundsOf(*to)), shifted(boundsOf(*from), -ox, -oy));
    copyBlock(destination, *to, *from, box, ox, oy);
    return true;
}

bool scrollDC(DrawContext* context, int dx, int dy, const Rect* scroll, const Rect* clip) {
    PixelBuffer* surface = detail::contextSurface(context);
    if (!surface) return false;
    const Rect all = boundsOf(*surface);
    const Rect from = scroll ? intersect(*scroll, all) : all;
    const Rect limit = clip ? intersect(*clip, all) : all;
    const Rect box = intersect(translate(from, dx, dy), limit);
    copyBlock(context, *surface, *surface, box, -i64{dx}, -i64{dy});
    return true;
}

}  // namespace host
