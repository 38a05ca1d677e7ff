// geometry.h: the host's one vocabulary of rectangles, pixel views and
// saturating arithmetic, shared by the window system, drawing, the back-ends
// and the package.
//
// Every operation here is exact or saturates: sums are taken in 64 bits and
// clamped back, so no int or int64 input overflows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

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

// Memory for pixel arrays. Large arrays are placed on huge pages where the
// system offers them: a frame that touches a few rows in many places then
// costs few address translations. allocatePixelMemory throws std::bad_alloc.
void* allocatePixelMemory(std::size_t bytes);
void freePixelMemory(void* memory, std::size_t bytes) noexcept;

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocatePixelMemory(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept { freePixelMemory(memory, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

using PixelArray = std::vector<std::uint32_t, PixelAllocator<std::uint32_t>>;

// Pixels that own their memory, 0x00RRGGBB, row-major with no padding:
// pixel (x, y) is pixels[y * width + x], and pixels holds width * height.
// view() lends them read-only; the view stays valid until pixels is resized
// or the buffer is destroyed.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    PixelArray pixels;
    std::uint32_t* row(int y) { return pixels.data() + std::int64_t{y} * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + std::int64_t{y} * width; }
    PixelView view() const { return PixelView{pixels.data(), width, height, width}; }
    bool operator==(const PixelBuffer&) const = default;
};

// The pixels of a view or buffer, as a rectangle at the origin.
constexpr Rect boundsOf(const PixelView& view) { return Rect{0, 0, view.width, view.height}; }
inline Rect boundsOf(const PixelBuffer& buffer) { return Rect{0, 0, buffer.width, buffer.height}; }

}  // namespace host
