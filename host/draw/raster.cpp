// raster.cpp: the host's rasterizer, written by hand because its exact pixel
// rules (exclusive right and bottom edges, lines that leave out their end
// point, centred wide pens, even-odd polygons, clipping without overflow for
// any int) are part of the system and no drawing library follows all of them.
//
// Work is bounded by the clipped area: shapes are filled by scanlines over the
// rows that land on the surface, and one-pixel lines step only over the part
// of their major axis that lies on it. Products of coordinate differences are
// taken in 128-bit integers.
#include "host/draw/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace host::detail {
namespace {

using i64 = std::int64_t;
using i128 = __int128;
using u128 = unsigned __int128;

struct Point64 {
    i64 x = 0;
    i64 y = 0;
};


// Fills the spans of one shape and keeps the box they cover, which it adds to
// the damage once, when the shape is done; rows and columns are clipped here,
// so callers may pass any coordinates.
class Painter {
public:
    // Pixels outside clip (already inside the surface) are left alone.
    Painter(PixelBuffer& surface, const Rect& clip, Rect& damage)
        : s(surface), clipX0(clip.left), clipY0(clip.top), clipX1(i64{clip.right} - 1),
          clipY1(i64{clip.bottom} - 1), damage(damage) {}
    ~Painter() {
        // Only pixels on the surface widen lo and hi, so each edge fits an int.
        if (hiX >= loX)
            damage = unite(damage, Rect{static_cast<int>(loX), static_cast<int>(loY),
                                        static_cast<int>(hiX + 1), static_cast<int>(hiY + 1)});
    }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    i64 width() const { return s.width; }
    i64 height() const { return s.height; }

    // Columns x0..x1 of row y, inclusive.
    void span(i64 y, i64 x0, i64 x1, Colour c) { box(x0, y, x1, y, c); }

    // Columns x0..x1 and rows y0..y1, all inclusive.
    void box(i64 x0, i64 y0, i64 x1, i64 y1, Colour c) {
        x0 = std::max(x0, clipX0), x1 = std::min(x1, clipX1);
        y0 = std::max(y0, clipY0), y1 = std::min(y1, clipY1);
        if (x0 > x1 || y0 > y1) return;
        std::uint32_t* row = s.pixels.data() + y0 * s.width;
        for (i64 y = y0; y <= y1; ++y, row += s.width) fillPixels(row + x0, x1 - x0 + 1, c);
        loX = std::min(loX, x0), hiX = std::max(hiX, x1);
        loY = std::min(loY, y0), hiY = std::max(hiY, y1);
    }

    // The columns of [o0, o1] outside [i0, i1] (the hole may be empty).
    void around(i64 y, i64 o0, i64 o1, i64 i0, i64 i1, Colour c) {
        if (i0 > i1) {
            span(y, o0, o1, c);
            return;
        }
        span(y, o0, std::min(o1, i0 - 1), c);
        span(y, std::max(o0, i1 + 1), o1, c);
    }

    // One pixel already known to be on the surface; outside the clip it is
    // left alone.
    void pixel(i64 x, i64 y, Colour c) {
        if (x < clipX0 || x > clipX1 || y < clipY0 || y > clipY1) return;
        s.pixels[static_cast<std::size_t>(y * s.width + x)] = c;
        loX = std::min(loX, x), hiX = std::max(hiX, x);
        loY = std::min(loY, y), hiY = std::max(hiY, y);
    }

private:
    PixelBuffer& s;
    i64 clipX0, clipY0, clipX1, clipY1;   // inclusive
    Rect& damage;
    i64 loX = std::numeric_limits<i64>::max(), hiX = std::numeric_limits<i64>::min();
    i64 loY = std::numeric_limits<i64>::max(), hiY = std::numeric_limits<i64>::min();
};

// The part of the surface a shape may change: all of it, or clip within it.
Rect drawingArea(const PixelBuffer& s, const Rect* clip) {
    return clip ? intersect(*clip, boundsOf(s)) : boundsOf(s);
}

// ---- ellipses ---------------------------------------------------------------

// The ellipse inscribed in columns left..right and rows top..bottom (inclusive):
// pixel (x, y) belongs to it when its centre lies inside the ellipse whose
// axes are the box's sides. Spans are symmetric about the box's centre.
struct EllipseBox {
    i64 left, top, right, bottom;

    bool empty() const { return right < left || bottom < top; }

    // Span of row y, false when the row holds no pixel.
    bool row(i64 y, i64& x0, i64& x1) const {
        if (empty() || y < top || y > bottom) return false;
        const i64 w = right - left + 1, h = bottom - top + 1;   // at most 2^33
        // In doubled coordinates about the centre, pixel centres are at odd or
        // even u depending on w; the row is |u| <= m with
        // m^2 h^2 <= w^2 (h^2 - v^2).
        const i64 v = 2 * (y - top) + 1 - h;                      // |v| < h
        const u128 d = static_cast<u128>(h - v) * static_cast<u128>(h + v);
        i64 m = static_cast<i64>(static_cast<long double>(w) *
                                 std::sqrt(static_cast<long double>(d)) / h);
        m = std::clamp<i64>(m, 0, w);
        constexpr i64 exactLimit = i64{1} << 31;
        if (w < exactLimit && h < exactLimit) {
            // Exact for boxes of any size a surface could hold; the products
            // stay below 2^126.
            const u128 rhs = static_cast<u128>(w) * static_cast<u128>(w) * d;
            auto fits = [&](i64 k) {
                return static_cast<u128>(k) * static_cast<u128>(k) * static_cast<u128>(h) *
                           static_cast<u128>(h) <= rhs;
            };
            while (m > 0 && !fits(m)) --m;
            while (m < w && fits(m + 1)) ++m;
        }
        if ((m - (w - 1)) % 2 != 0) --m;
        if (m < 0) return false;
        x0 = left + (w - 1 - m) / 2;
        x1 = left + (w - 1 + m) / 2;
        return true;
    }

    // The pixels of row y whose four neighbours all belong to the ellipse.
    // Leaves x0 > x1 when there is none.
    void interior(i64 y, i64& x0, i64& x1) const {
        i64 s0, s1, a0, a1, b0, b1;
        x0 = 1, x1 = 0;
        if (!row(y, s0, s1) || !row(y - 1, a0, a1) || !row(y + 1, b0, b1)) return;
        x0 = std::max({s0 + 1, a0, b0});
        x1 = std::min({s1 - 1, a1, b1});
    }
};

// ---- polygons ---------------------------------------------------------------

// ceil((n + j step) / d) for j = 0, 1, 2, ..., d > 0: the quotient q and the
// remainder r = n + j step - q d, in (-d, 0], are carried from one j to the
// next, so only the first needs 128-bit arithmetic. Product is the type that
// first row's numerator is taken in: i128 for any coordinates, i64 where a
// shape's coordinates are small enough (see NARROW_LIMIT).
template <typename Product>
Product ceilDiv(Product n, i64 d) {
    Product quotient = n / d;
    if (n % d > 0) ++quotient;
    return quotient;
}

struct CeilSteps {
    i64 q = 0, r = 0;
    i64 stepQ = 0, stepR = 0;   // step = stepQ d + stepR, 0 <= stepR < d
    i64 d = 1;

    CeilSteps() = default;
    template <typename Product>
    CeilSteps(Product n, i64 step, i64 divisor) : d(divisor) {
        const Product quotient = ceilDiv(n, d);
        q = static_cast<i64>(quotient);
        r = static_cast<i64>(n - quotient * d);
        stepQ = step / d, stepR = step % d;
        if (stepR < 0) stepR += d, --stepQ;
    }
    void next() {
        q += stepQ, r += stepR;
        if (r > 0) r -= d, ++q;
    }
};

// One edge of a path, stepped row by row. A path's vertices stand for the
// centres of their pixels, so a pixel belongs to the path when the integer
// point (x, y) lies inside it; points on a left edge or a top edge count,
// points on a right or bottom edge do not. On row y the edge yields the first
// column at or right of it: ceil(n / d) with d = b.y - a.y and
// n = a.x d + (y - a.y) (b.x - a.x).
struct EdgeStepper {
    i64 top = 0, bottom = 0;   // rows top..bottom-1
    CeilSteps column;          // the current row's start column

    EdgeStepper() = default;
    EdgeStepper(Point64 a, Point64 b, i64 firstRow) : EdgeStepper(a, b, firstRow, i128{}) {}
    // The first row's products taken in Product (i64 only within NARROW_LIMIT).
    template <typename Product>
    EdgeStepper(Point64 a, Point64 b, i64 firstRow, Product) {
        if (a.y > b.y) std::swap(a, b);
        top = a.y, bottom = b.y;
        const i64 d = b.y - a.y, row = std::max(firstRow, top);
        column = CeilSteps(static_cast<Product>(a.x) * d + static_cast<Product>(row - a.y) * (b.x - a.x),
                           b.x - a.x, d);
    }
    bool active(i64 y) const { return top <= y && y < bottom; }
    i64 x() const { return column.q; }
    void next() { column.next(); }
};

// Room for the edges of a small path on the stack, on the heap beyond that.
template <typename T, std::size_t N>
class Buffer {
public:
    explicit Buffer(std::size_t count) {
        if (count > N) heap.resize(count);
        items = count > N ? heap.data() : local;
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    T& operator[](std::size_t i) { return items[i]; }

private:
    T local[N];
    std::vector<T> heap;
    T* items;
};
constexpr std::size_t SMALL_PATH = 16;
// Wide outlines keep a whole hull per edge, so fewer fit: up to a quadrilateral.
constexpr std::size_t SMALL_OUTLINE = 4;

// Rows with at most this many spans are sorted by insertion.
constexpr std::size_t SMALL_ROW = 8;

// The spans one row of a shape is made of, in any order; each run of the
// row's pixels is painted as one span. Up to two runs are grown as spans
// arrive (a span that overlaps or touches one joins it); spans that fit
// neither wait, and are merged with the runs by sorting.
class RowSpans {
public:
    explicit RowSpans(std::size_t capacity) : waiting(capacity + 2) {}
    void clear() { a = b = Run{}, n = 0; }
    // Columns x0..x1; nothing when x0 > x1.
    void add(i64 x0, i64 x1) {
        if (x0 > x1) return;
        if (a.empty() || a.touches(x0, x1))
            a.join(x0, x1);
        else if (b.empty() || b.touches(x0, x1))
            b.join(x0, x1);
        else
            waiting[n++] = Run{x0, x1};
    }
    void paint(Painter& p, i64 y, Colour c) {
        if (n != 0) {
            paintMerged(p, y, c);
        } else if (b.empty()) {
            p.span(y, a.x0, a.x1, c);
        } else if (a.touches(b.x0, b.x1)) {
            p.span(y, std::min(a.x0, b.x0), std::max(a.x1, b.x1), c);
        } else {
            p.span(y, a.x0, a.x1, c);
            p.span(y, b.x0, b.x1, c);
        }
    }

private:
    // Columns x0..x1; empty when x0 > x1.
    struct Run {
        i64 x0 = 1, x1 = 0;
        bool empty() const { return x0 > x1; }
        bool touches(i64 from, i64 to) const { return from <= x1 + 1 && x0 <= to + 1; }
        void join(i64 from, i64 to) {
            if (empty()) x0 = from, x1 = to;
            else x0 = std::min(x0, from), x1 = std::max(x1, to);
        }
        bool operator<(const Run& other) const { return x0 < other.x0; }
    };

    // The runs and the waiting spans, sorted by first column and merged.
    [[gnu::noinline]] void paintMerged(Painter& p, i64 y, Colour c) {
        waiting[n++] = a;
        if (!b.empty()) waiting[n++] = b;
        Run* first = &waiting[0];
        if (n <= SMALL_ROW) {
            for (std::size_t k = 1; k < n; ++k)
                for (std::size_t j = k; j > 0 && first[j] < first[j - 1]; --j) std::swap(first[j], first[j - 1]);
        } else {
            std::sort(first, first + n);
        }
        for (std::size_t k = 0; k < n;) {
            const i64 x0 = first[k].x0;
            i64 x1 = first[k].x1;
            for (++k; k < n && first[k].x0 <= x1 + 1; ++k) x1 = std::max(x1, first[k].x1);
            p.span(y, x0, x1, c);
        }
    }

    Run a, b;
    Buffer<Run, 2 * SMALL_PATH + 2> waiting;
    std::size_t n = 0;
};

// The rows of a path that land on the surface: y0..y1, empty when y0 > y1.
void pathRows(const Point64* pts, int count, i64 height, i64& y0, i64& y1) {
    i64 minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
    y0 = std::max<i64>(minY, 0), y1 = std::min<i64>(maxY - 1, height - 1);
}

// The interior of the closed path through the points, even-odd: pixel (x, y)
// is inside when the point (x, y) is; a left or top edge includes its pixels,
// a right or bottom edge does not. Rows are given in increasing order, each
// once, from y0 (earlier rows give nothing).
class PathFill {
public:
    i64 y0 = 0, y1 = -1;

    PathFill(const PixelPoint* points, int count, i64 height)
        : edges(static_cast<std::size_t>(count)), starts(static_cast<std::size_t>(count)) {
        if (count < 3) return;
        Buffer<Point64, SMALL_PATH> pts(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) pts[static_cast<std::size_t>(i)] = Point64{points[i].x, points[i].y};
        pathRows(&pts[0], count, height, y0, y1);
        if (y0 > y1) return;
        for (int i = 0; i < count; ++i) {
            const Point64& a = pts[static_cast<std::size_t>(i)];
            const Point64& b = pts[static_cast<std::size_t>((i + 1) % count)];
            // Flat edges and edges that end above the clipped rows add no crossing.
            if (a.y != b.y && std::max(a.y, b.y) > y0) edges[edgeCount++] = EdgeStepper(a, b, y0);
        }
    }

    void addRow(i64 y, RowSpans& spans) {
        std::size_t crossings = 0;
        for (std::size_t k = 0; k < edgeCount; ++k) {
            EdgeStepper& e = edges[k];
            if (!e.active(y)) continue;
            starts[crossings++] = e.x();
            e.next();
        }
        if (crossings == 2) {   // the common case, kept in scalars
            const i64 a = starts[0], b = starts[1];
            spans.add(std::min(a, b), std::max(a, b) - 1);
            return;
        }
        std::sort(&starts[0], &starts[0] + crossings);
        for (std::size_t k = 0; k + 1 < crossings; k += 2) spans.add(starts[k], starts[k + 1] - 1);
    }

private:
    Buffer<EdgeStepper, SMALL_PATH> edges;
    Buffer<i64, SMALL_PATH> starts;
    std::size_t edgeCount = 0;
};

// Fills rows y0..y1 of the surface, where some source has them, with the
// union of the spans every source gives for the row.
template <typename... Sources>
void paintRows(Painter& p, Colour c, std::size_t capacity, Sources&... sources) {
    i64 y0 = std::numeric_limits<i64>::max(), y1 = std::numeric_limits<i64>::min();
    auto widen = [&](const auto& source) {
        if (source.y0 <= source.y1) y0 = std::min(y0, source.y0), y1 = std::max(y1, source.y1);
    };
    (widen(sources), ...);
    RowSpans spans(capacity);
    for (i64 y = y0; y <= y1; ++y) {
        spans.clear();
        (sources.addRow(y, spans), ...);
        spans.paint(p, y, c);
    }
}

// One-pixel line from (x0, y0) towards (x1, y1), end point left out. The
// minor coordinate of step i is rounded half up: floor((2 i minor + major) / (2 major)).
void thinLine(Painter& p, Colour c, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    const bool xMajor = adx >= ady;
    const i64 steps = xMajor ? adx : ady, minorSteps = xMajor ? ady : adx;
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const i64 majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 majorLimit = (xMajor ? p.width() : p.height()) - 1;
    const i64 minorLimit = (xMajor ? p.height() : p.width()) - 1;

    // Steps whose major coordinate lands on the surface.
    i64 first, last;
    if (majorSign > 0) {
        first = std::max<i64>(0, -major0);
        last = std::min<i64>(steps - 1, majorLimit - major0);
    } else {
        first = std::max<i64>(0, major0 - majorLimit);
        last = std::min<i64>(steps - 1, major0);
    }
    if (first > last) return;

    const i64 twoMajor = 2 * steps;
    const i128 q = static_cast<i128>(2) * first * minorSteps + steps;
    i64 offset = static_cast<i64>(q / twoMajor);
    i64 rem = static_cast<i64>(q % twoMajor);
    for (i64 i = first; i <= last; ++i) {
        const i64 major = major0 + majorSign * i;
        const i64 minor = minor0 + minorSign * offset;
        if (minor >= 0 && minor <= minorLimit) {
            const i64 x = xMajor ? major : minor, y = xMajor ? minor : major;
            p.pixel(x, y, c);
        }
        rem += 2 * minorSteps;
        if (rem >= twoMajor) rem -= twoMajor, ++offset;
    }
}

// The pixels thinLine draws, row by row, worked out from the same rounding.
// Rows top..bottom may hold pixels; they are visited in increasing order, each
// once, from top (the first of them at or below the row it was made for).
class LineRows {
public:
    i64 top = 1, bottom = 0;

    LineRows() = default;
    LineRows(i64 x0, i64 y0, i64 x1, i64 y1, i64 firstRow) : LineRows(x0, y0, x1, y1, firstRow, i128{}) {}
    // The first row's products taken in Product (i64 only within NARROW_LIMIT).
    template <typename Product>
    LineRows(i64 x0, i64 y0, i64 x1, i64 y1, i64 firstRow, Product) : x0(x0) {
        const i64 dx = x1 - x0, dy = y1 - y0;
        const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        if (adx == 0 && ady == 0) return;
        const i64 ySign = dy < 0 ? -1 : 1;
        xSign = dx < 0 ? -1 : 1;
        xMajor = adx >= ady;
        if (!xMajor) {
            // Step i = (y - y0) ySign, 0 <= i < ady, is the one pixel of its
            // row, at column x0 + xSign floor((2 i adx + ady) / (2 ady)).
            top = std::max(ySign > 0 ? y0 : y1 + 1, firstRow);
            bottom = ySign > 0 ? y1 - 1 : y0;
            if (top > bottom) return;
            const i64 i = (top - y0) * ySign;
            // floor(n / d) == ceil((n - d + 1) / d).
            offset = CeilSteps(static_cast<Product>(2) * i * adx + ady - 2 * ady + 1, ySign * 2 * adx, 2 * ady);
            return;
        }
        // Row offset k = (y - y0) ySign, 0 <= k <= ady, holds the steps
        // B(k)..B(k+1)-1 of 0..adx-1, B(k) = ceil((2 k - 1) adx / (2 ady)),
        // the steps whose rounded minor coordinate is k; B never decreases.
        top = std::max(std::min(y0, y1), firstRow);
        bottom = std::max(y0, y1);
        lastStep = adx - 1;
        if (top > bottom || ady == 0) return;   // a flat line is one run, steps 0..adx-1
        const i64 k = (top - y0) * ySign;
        // The boundary this row shares with the previous one, and the one it
        // shares with the next, which is stepped.
        const i64 kNext = ySign > 0 ? k + 1 : k, kPrevious = ySign > 0 ? k : k + 1;
        offset = CeilSteps(static_cast<Product>(2 * kNext - 1) * adx, ySign * 2 * adx, 2 * ady);
        boundary = static_cast<i64>(ceilDiv(static_cast<Product>(2 * kPrevious - 1) * adx, 2 * ady));
        sloped = true;
    }

    // Columns x0..x1 of row y; when the row holds none, x0 is the largest
    // i64 and x1 the smallest, which leave a minimum or maximum unchanged.
    void row(i64 y, i64& a, i64& b) {
        a = std::numeric_limits<i64>::max(), b = std::numeric_limits<i64>::min();
        if (y < top || y > bottom) return;
        if (!xMajor) {
            a = b = x0 + xSign * offset.q;
            offset.next();
            return;
        }
        i64 first = 0, last = lastStep;
        if (sloped) {
            first = std::max<i64>(std::min(boundary, offset.q), 0);
            last = std::min(std::max(boundary, offset.q) - 1, lastStep);
            boundary = offset.q;
            offset.next();
        }
        if (first > last) return;
        a = xSign > 0 ? x0 + first : x0 - last;
        b = xSign > 0 ? x0 + last : x0 - first;
    }

private:
    i64 x0 = 0, xSign = 1;
    bool xMajor = true, sloped = false;
    i64 lastStep = -1;   // an x-major line's last step
    i64 boundary = 0;    // the step boundary shared with the previous row
    CeilSteps offset;    // the column offset, or the next step boundary
};

// The closed one-pixel outline of a path, row by row: every edge's run.
class ThinOutline {
public:
    i64 y0 = 0, y1 = -1;

    ThinOutline(const PixelPoint* points, int count, i64 height)
        : lines(static_cast<std::size_t>(count)), count(static_cast<std::size_t>(count)) {
        i64 minY = points[0].y, maxY = points[0].y;
        for (int i = 1; i < count; ++i) minY = std::min<i64>(minY, points[i].y), maxY = std::max<i64>(maxY, points[i].y);
        y0 = std::max<i64>(minY, 0), y1 = std::min<i64>(maxY, height - 1);
        for (std::size_t i = 0; i < this->count; ++i) {
            const PixelPoint& a = points[i];
            const PixelPoint& b = points[(i + 1) % this->count];
            lines[i] = LineRows(a.x, a.y, b.x, b.y, y0);
        }
    }

    void addRow(i64 y, RowSpans& spans) {
        for (std::size_t i = 0; i < count; ++i) {
            i64 a, b;
            lines[i].row(y, a, b);
            spans.add(a, b);
        }
    }

private:
    Buffer<LineRows, SMALL_PATH> lines;
    std::size_t count;
};

// Columns x0..x1 of one row; empty when x0 > x1.
struct Columns {
    i64 x0 = 1, x1 = 0;
    bool empty() const { return x0 > x1; }
    // Overlaps or touches other; neither is empty.
    bool touches(const Columns& other) const { return other.x0 <= x1 + 1 && x0 <= other.x1 + 1; }
};

// The union of n runs of row y, each maximal stretch painted as one span.
[[gnu::noinline]] void paintUnion(Painter& p, i64 y, Columns* runs, int n, Colour c) {
    for (int k = 1; k < n; ++k)
        for (int j = k; j > 0 && runs[j].x0 < runs[j - 1].x0; --j) std::swap(runs[j], runs[j - 1]);
    for (int k = 0; k < n;) {
        const i64 x0 = runs[k].x0;
        i64 x1 = runs[k].x1;
        for (++k; k < n && runs[k].x0 <= x1 + 1; ++k) x1 = std::max(x1, runs[k].x1);
        p.span(y, x0, x1, c);
    }
}

// Coordinates within +-NARROW_LIMIT keep every difference within 2^30 and the
// products a stepper's first row needs (a coordinate or a row offset times a
// difference, or twice one difference times another) within 2^62, so they may
// be taken in 64-bit integers.
constexpr i64 NARROW_LIMIT = i64{1} << 29;

bool narrow(const PixelPoint* points, int count) {
    for (int i = 0; i < count; ++i)
        if (std::max(std::abs(i64{points[i].x}), std::abs(i64{points[i].y})) > NARROW_LIMIT) return false;
    return true;
}

// A triangle filled with its one-pixel pen's colour, within NARROW_LIMIT: each
// row's pixels are the columns of its fill (PathFill's rule) and the runs its
// three edges give (ThinOutline's rule), painted as one span when they join,
// which is nearly always. The fill is stepped along the edge from the top
// vertex to the bottom one and the other two edges in turn, so each row takes
// two edge steps and three line steps, with no sorting.
class ThinTriangle {
public:
    ThinTriangle(const PixelPoint* points, i64 height) {
        Point64 v[3];
        for (int i = 0; i < 3; ++i) v[i] = Point64{points[i].x, points[i].y};
        // v[0], v[1], v[2] by row from the top.
        if (v[1].y < v[0].y) std::swap(v[0], v[1]);
        if (v[2].y < v[1].y) std::swap(v[1], v[2]);
        if (v[1].y < v[0].y) std::swap(v[0], v[1]);
        y0 = std::max<i64>(v[0].y, 0), y1 = std::min<i64>(v[2].y, height - 1);
        if (y0 > y1) return;
        for (int i = 0; i < 3; ++i) {
            const PixelPoint& a = points[i];
            const PixelPoint& b = points[(i + 1) % 3];
            // From a towards b, leaving out b.
            lines[i] = LineRows(a.x, a.y, b.x, b.y, y0, i64{});
        }
        // Rows v[0].y..v[2].y-1 are filled, each between the long edge and
        // the upper short edge (rows before v[1].y) or the lower one; flat
        // edges bound no row.
        fillEnd = v[2].y, middle = v[1].y;
        if (v[0].y == v[2].y) return;
        longEdge = EdgeStepper(v[0], v[2], y0, i64{});
        if (v[1].y < v[2].y) lower = EdgeStepper(v[1], v[2], y0, i64{});
        shortEdge = y0 < middle ? EdgeStepper(v[0], v[1], y0, i64{}) : lower;
    }

    // The steppers are copied to locals so that they stay in registers.
    void paint(Painter& p, Colour c) const {
        constexpr i64 none0 = std::numeric_limits<i64>::max(), none1 = std::numeric_limits<i64>::min();
        EdgeStepper left = longEdge, right = shortEdge;
        LineRows a = lines[0], b = lines[1], d = lines[2];
        for (i64 y = y0; y <= y1; ++y) {
            // Each run is columns x0..x1, or none0..none1 when the row holds none.
            i64 f0 = none0, f1 = none1, a0, a1, b0, b1, d0, d1;
            if (y < fillEnd) {
                if (y == middle) right = lower;
                const i64 l = left.x(), r = right.x();
                left.next(), right.next();
                if (l != r) f0 = std::min(l, r), f1 = std::max(l, r) - 1;
            }
            a.row(y, a0, a1), b.row(y, b0, b1), d.row(y, d0, d1);
            if (f0 <= f1 && joins(a0, a1, f0, f1) && joins(b0, b1, f0, f1) && joins(d0, d1, f0, f1)) {
                p.span(y, std::min({f0, a0, b0, d0}), std::max({f1, a1, b1, d1}), c);
                continue;
            }
            // Rows without fill, or with a run apart from it.
            Columns runs[4];
            int n = 0;
            for (const Columns& run : {Columns{f0, f1}, Columns{a0, a1}, Columns{b0, b1}, Columns{d0, d1}})
                if (!run.empty()) runs[n++] = run;
            paintUnion(p, y, runs, n, c);
        }
    }

private:
    // Columns x0..x1 are none or overlap or touch the fill's f0..f1 (not none);
    // evaluated without branches.
    static bool joins(i64 x0, i64 x1, i64 f0, i64 f1) {
        return (x0 > x1) | ((x0 <= f1 + 1) & (f0 <= x1 + 1));
    }

    i64 y0 = 0, y1 = -1;
    i64 fillEnd = 0, middle = 0;
    EdgeStepper longEdge, shortEdge, lower;
    LineRows lines[3];
};

// A convex polygon stepped row by row: on each of its rows exactly two edges
// are active, one on each chain from its top vertex to its bottom vertex, and
// its pixels are the columns from the first up to, not including, the second.
struct ConvexRows {
    EdgeStepper edges[8];   // the first chain's edges, then the second's, top to bottom
    int split = 0, count = 0;
    int at[2] = {0, 0};     // each chain's current edge
    i64 y0 = 0, y1 = -1;

    ConvexRows() = default;
    // The rows of the hull's n vertices (in order round it) that land on the surface.
    ConvexRows(const Point64* hull, int n, i64 height) {
        pathRows(hull, n, height, y0, y1);
        if (y0 > y1) return;
        int top = 0, bottom = 0;
        for (int i = 1; i < n; ++i) {
            if (hull[i].y < hull[top].y) top = i;
            if (hull[i].y > hull[bottom].y) bottom = i;
        }
        // Flat edges bound no row.
        auto chain = [&](int step) {
            for (int i = top; i != bottom;) {
                const int j = (i + step + n) % n;
                if (hull[i].y != hull[j].y) edges[count++] = EdgeStepper(hull[i], hull[j], y0);
                i = j;
            }
        };
        chain(1);
        split = count;
        chain(-1);
        at[0] = 0, at[1] = split;
    }

    // Columns x0..x1 of row y; false when the row holds none. Rows are visited
    // in increasing order from the first row the steppers were made for.
    bool row(i64 y, i64& x0, i64& x1) {
        if (y < y0 || y > y1) return false;
        const int end[2] = {split, count};
        i64 x[2];
        int found = 0;
        for (int c = 0; c < 2; ++c) {
            while (at[c] < end[c] && edges[at[c]].bottom <= y) ++at[c];
            if (at[c] == end[c] || !edges[at[c]].active(y)) continue;
            x[found++] = edges[at[c]].x();
            edges[at[c]].next();
        }
        if (found < 2) return false;
        x0 = std::min(x[0], x[1]), x1 = std::max(x[0], x[1]) - 1;
        return x0 <= x1;
    }
};

// Convex hull (monotone chain) of n points; out needs room for 2n points.
// Returns the number of hull vertices written to out, in order round it.
int convexHull(Point64* pts, int n, Point64* out) {
    std::sort(pts, pts + n, [](const Point64& a, const Point64& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto cross = [](const Point64& o, const Point64& a, const Point64& b) {
        return static_cast<i128>(a.x - o.x) * (b.y - o.y) -
               static_cast<i128>(a.y - o.y) * (b.x - o.x);
    };
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], pts[i]) <= 0) --k;
        out[k++] = pts[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(out[k - 2], out[k - 1], pts[i]) <= 0) --k;
        out[k++] = pts[i];
    }
    return k - 1;
}

// The hull of the pen's squares at both ends of a wide line; the square at
// pixel p spans [p + lo, p + hi + 1), whose right and bottom edges exclude
// their pixels, so it covers pixels p+lo..p+hi.
ConvexRows wideLine(const PenShape& pen, i64 height, i64 x0, i64 y0, i64 x1, i64 y1) {
    const i64 a = pen.lo(), b = pen.hi() + 1;
    Point64 corners[8] = {{x0 + a, y0 + a}, {x0 + b, y0 + a}, {x0 + b, y0 + b}, {x0 + a, y0 + b},
                          {x1 + a, y1 + a}, {x1 + b, y1 + a}, {x1 + b, y1 + b}, {x1 + a, y1 + b}};
    Point64 hull[16];
    const int n = convexHull(corners, 8, hull);
    return ConvexRows(hull, n, height);
}

// The wide outline of the closed path through the points, row by row: the
// span of every edge's hull.
class WideOutline {
public:
    i64 y0 = std::numeric_limits<i64>::max(), y1 = std::numeric_limits<i64>::min();

    WideOutline(const PenShape& pen, const PixelPoint* points, int count, i64 height)
        : hulls(static_cast<std::size_t>(count)), count(static_cast<std::size_t>(count)) {
        for (std::size_t i = 0; i < this->count; ++i) {
            const PixelPoint& a = points[i];
            const PixelPoint& b = points[(i + 1) % this->count];
            hulls[i] = wideLine(pen, height, a.x, a.y, b.x, b.y);
            if (hulls[i].y0 > hulls[i].y1) continue;
            y0 = std::min(y0, hulls[i].y0), y1 = std::max(y1, hulls[i].y1);
        }
    }

    void addRow(i64 y, RowSpans& spans) {
        for (std::size_t i = 0; i < count; ++i) {
            i64 a, b;
            if (hulls[i].row(y, a, b)) spans.add(a, b);
        }
    }

private:
    Buffer<ConvexRows, SMALL_OUTLINE> hulls;
    std::size_t count;
};

}  // namespace

void drawRectangle(PixelBuffer& s, const PenShape& pen, const BrushShape& brush, i64 left, i64 top,
                   i64 right, i64 bottom, Rect& damage, const Rect* clip) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Painter p(s, drawingArea(s, clip), damage);
    if (!pen.visible) {
        if (brush.visible) p.box(left, top, right - 2, bottom - 2, brush.colour);
        return;
    }
    // The outline band lies between the outer box and the inner (hole) box;
    // the hole lies inside the brush's box, so a brush of the pen's colour
    // makes the whole outer box one colour.
    const i64 lo = pen.lo(), hi = pen.hi();
    const i64 ox0 = left + lo, ox1 = right - 1 + hi, oy0 = top + lo, oy1 = bottom - 1 + hi;
    const i64 ix0 = left + hi + 1, ix1 = right - 1 + lo - 1;
    const i64 iy0 = top + hi + 1, iy1 = bottom - 1 + lo - 1;
    const bool sameColour = brush.visible && brush.colour == pen.colour;
    if (brush.visible && !sameColour) p.box(left + 1, top + 1, right - 2, bottom - 2, brush.colour);
    if (sameColour || ix0 > ix1 || iy0 > iy1) {
        p.box(ox0, oy0, ox1, oy1, pen.colour);
        return;
    }
    p.box(ox0, oy0, ox1, iy0 - 1, pen.colour);
    p.box(ox0, iy0, ix0 - 1, iy1, pen.colour);
    p.box(ix1 + 1, iy0, ox1, iy1, pen.colour);
    p.box(ox0, iy1 + 1, ox1, oy1, pen.colour);
}

void drawEllipse(PixelBuffer& s, const PenShape& pen, const BrushShape& brush, i64 left, i64 top,
                 i64 right, i64 bottom, Rect& damage, const Rect* clip) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Painter p(s, drawingArea(s, clip), damage);
    auto rows = [&](const EllipseBox& box, auto&& perRow) {
        const i64 y0 = std::max<i64>(box.top, 0), y1 = std::min<i64>(box.bottom, s.height - 1);
        for (i64 y = y0; y <= y1; ++y) perRow(y);
    };
    if (!pen.visible) {
        if (!brush.visible) return;
        const EllipseBox box{left, top, right - 2, bottom - 2};
        rows(box, [&](i64 y) {
            i64 x0, x1;
            if (box.row(y, x0, x1)) p.span(y, x0, x1, brush.colour);
        });
        return;
    }
    // The outline is the outer ellipse less the interior of the ellipse that
    // passes through the pen's inner edge; for the one-pixel pen both are the
    // ellipse of the box itself, so the outline is its boundary. The brush
    // fills the interior of the box's ellipse first; its rows lie within the
    // outer ellipse's, and each row's pixels are written in that order.
    const i64 lo = pen.lo(), hi = pen.hi();
    const EllipseBox box{left, top, right - 1, bottom - 1};
    const EllipseBox outer{left + lo, top + lo, right - 1 + hi, bottom - 1 + hi};
    const EllipseBox core{left + hi, top + hi, right - 1 + lo, bottom - 1 + lo};
    rows(outer, [&](i64 y) {
        i64 b0 = 1, b1 = 0, o0, o1, i0, i1;
        if (brush.visible) box.interior(y, b0, b1);
        if (!outer.row(y, o0, o1)) {
            p.span(y, b0, b1, brush.colour);
            return;
        }
        core.interior(y, i0, i1);
        // A brush of the pen's colour that covers the hole and stays inside
        // the outline leaves one span.
        if (brush.visible && brush.colour == pen.colour && (i0 > i1 || (b0 <= i0 && i1 <= b1)) &&
            (b0 > b1 || (o0 <= b0 && b1 <= o1))) {
            p.span(y, o0, o1, pen.colour);
            return;
        }
        p.span(y, b0, b1, brush.colour);
        p.around(y, o0, o1, i0, i1, pen.colour);
    });
}

void drawLine(PixelBuffer& s, const PenShape& pen, i64 x0, i64 y0, i64 x1, i64 y1, Rect& damage, const Rect* clip) {
    if (!pen.visible) return;
    Painter p(s, drawingArea(s, clip), damage);
    if (pen.width < 2) {
        thinLine(p, pen.colour, x0, y0, x1, y1);
        return;
    }
    ConvexRows hull = wideLine(pen, s.height, x0, y0, x1, y1);
    i64 a, b;
    for (i64 y = hull.y0; y <= hull.y1; ++y)
        if (hull.row(y, a, b)) p.span(y, a, b, pen.colour);
}

void drawPolygon(PixelBuffer& s, const PenShape& pen, const BrushShape& brush, const PixelPoint* points,
                 int count, Rect& damage, const Rect* clip) {
    if (count < 1) return;
    Painter p(s, drawingArea(s, clip), damage);
    const auto capacity = 2 * static_cast<std::size_t>(count);
    const bool filled = brush.visible && count >= 3;
    // A brush of the pen's colour is painted together with the outline: each
    // row's run of pixels is one span.
    const bool oneColour = filled && pen.visible && brush.colour == pen.colour;
    if (filled && !oneColour) {
        PathFill fill(points, count, s.height);
        paintRows(p, brush.colour, capacity, fill);
    }
    if (!pen.visible) return;
    if (pen.width >= 2) {
        WideOutline outline(pen, points, count, s.height);
        if (!oneColour) {
            paintRows(p, pen.colour, capacity, outline);
            return;
        }
        PathFill fill(points, count, s.height);
        paintRows(p, pen.colour, capacity, fill, outline);
        return;
    }
    if (oneColour && count == 3 && narrow(points, count)) {
        ThinTriangle(points, s.height).paint(p, pen.colour);
        return;
    }
    if (oneColour) {
        PathFill fill(points, count, s.height);
        ThinOutline outline(points, count, s.height);
        paintRows(p, pen.colour, capacity, fill, outline);
        return;
    }
    // Each edge leaves out its end point; the next edge starts there.
    for (int i = 0; i < count; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % count];
        thinLine(p, pen.colour, a.x, a.y, b.x, b.y);
    }
}

}  // namespace host::detail
