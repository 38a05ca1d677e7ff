// geometry.h: the host's one vocabulary of rectangles, pixel views and
// saturating arithmetic, shared by the window system, drawing, the back-ends
// and the package.
//
// Every operation here is exact or saturates: sums are taken in 64 bits and
// clamped back, so no int or int64 input overflows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace host {

// Narrows a 64-bit value to int, saturating at INT_MIN and INT_MAX.
constexpr int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// now + amount on a millisecond clock, saturating at either end of int64.
constexpr std::int64_t later(std::int64_t now, std::int64_t amount) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    if (amount > 0 && now > max - amount) return max;
    if (amount < 0 && now < min - amount) return min;
    return now + amount;
}

// Pixels left..right-1 by top..bottom-1: right and bottom are exclusive, and
// a rectangle with right <= left or bottom <= top holds no pixel.
struct Rect { int left = 0; int top = 0; int right = 0; int bottom = 0; };

constexpr bool isEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The pixels in both; empty (all zero) when they share none.
constexpr Rect intersect(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return isEmpty(r) ? Rect{} : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect unite(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return isEmpty(b) ? Rect{} : b;
    if (isEmpty(b)) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Moved by (dx, dy); each edge saturates at the int limits, so a rectangle
// pushed past them keeps only the pixels that are still representable.
constexpr Rect translate(const Rect& r, int dx, int dy) {
    return Rect{clampToInt(std::int64_t{r.left} + dx), clampToInt(std::int64_t{r.top} + dy),
                clampToInt(std::int64_t{r.right} + dx), clampToInt(std::int64_t{r.bottom} + dy)};
}

// Read-only pixels, 0x00RRGGBB, row-major: pixel (x, y) is
// pixels[y * stride + x], with stride >= width.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    const std::uint32_t* row(int y) const { return pixels + std::int64_t{y} * stride; }
};

}  // namespace host
