// raster.cpp: the host's rasterizer, written by hand because its exact pixel
// rules (exclusive right and bottom edges, lines that leave out their end
// point, centred wide pens, even-odd polygons, clipping without overflow for
// any int) are part of the system and no drawing library follows all of them.
//
// Work is bounded by the clipped area: shapes are filled by scanlines over the
// rows that land on the surface, and one-pixel lines step only over the part
// of their major axis that lies on it. Products of coordinate differences are
// taken in 128-bit integers.
#include "host/raster.h"

#include <algorithm>
#include <cmath>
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

// Columns x0..x1 and rows y0..y1, all inclusive.
void fillBox(Surface& s, i64 x0, i64 y0, i64 x1, i64 y1, Colour c, Damage& damage) {
    if (x0 > x1) return;
    y0 = std::max<i64>(y0, 0);
    y1 = std::min<i64>(y1, s.height - 1);
    for (i64 y = y0; y <= y1; ++y) fillSpan(s, y, x0, x1, c, damage);
}

// Fills the columns of [o0, o1] that are outside [i0, i1] (the hole may be empty).
void fillAround(Surface& s, i64 y, i64 o0, i64 o1, i64 i0, i64 i1, Colour c, Damage& damage) {
    if (i0 > i1) {
        fillSpan(s, y, o0, o1, c, damage);
        return;
    }
    fillSpan(s, y, o0, std::min(o1, i0 - 1), c, damage);
    fillSpan(s, y, std::max(o0, i1 + 1), o1, c, damage);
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

// One edge of a path, stepped row by row. A path's vertices stand for the
// centres of their pixels, so a pixel belongs to the path when the integer
// point (x, y) lies inside it; points on a left edge or a top edge count,
// points on a right or bottom edge do not. On row y the edge yields the first
// column at or right of it: ceil(n / d) with d = b.y - a.y and
// n = a.x d + (y - a.y) (b.x - a.x). The quotient q and remainder r = n - q d,
// in (-d, 0], are carried from row to row, so only the first row needs
// 128-bit arithmetic.
struct EdgeStepper {
    i64 top = 0, bottom = 0;   // rows top..bottom-1
    i64 q = 0, r = 0;          // the current row's start column and remainder
    i64 stepQ = 0, stepR = 0;  // n grows by b.x - a.x = stepQ d + stepR, 0 <= stepR < d
    i64 d = 0;

    EdgeStepper(Point64 a, Point64 b, i64 firstRow) {
        if (a.y > b.y) std::swap(a, b);
        top = a.y, bottom = b.y;
        d = b.y - a.y;
        const i64 row = std::max(firstRow, top);
        const i128 n = static_cast<i128>(a.x) * d + static_cast<i128>(row - a.y) * (b.x - a.x);
        i128 quotient = n / d;
        if (n % d > 0) ++quotient;
        q = static_cast<i64>(quotient);
        r = static_cast<i64>(n - quotient * d);
        stepQ = (b.x - a.x) / d, stepR = (b.x - a.x) % d;
        if (stepR < 0) stepR += d, --stepQ;
    }
    void next() {
        q += stepQ, r += stepR;
        if (r > 0) r -= d, ++q;
    }
};

// Fills, even-odd, the pixels whose centres lie inside the closed path through
// the centres of the vertex pixels: pixel (x, y) is inside when the point
// (x, y) is; a left or top edge includes its pixels, a right or bottom edge
// does not.
void fillPath(Surface& s, const Point64* pts, int count, Colour colour, Damage& damage) {
    if (count < 3) return;
    i64 minY = pts[0].y, maxY = pts[0].y;
    for (int i = 0; i < count; ++i) minY = std::min(minY, pts[i].y), maxY = std::max(maxY, pts[i].y);
    const i64 y0 = std::max<i64>(minY, 0), y1 = std::min<i64>(maxY - 1, s.height - 1);
    if (y0 > y1) return;
    std::vector<EdgeStepper> edges;
    edges.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Point64& a = pts[i];
        const Point64& b = pts[(i + 1) % count];
        // Flat edges and edges that end above the clipped rows add no crossing.
        if (a.y != b.y && std::max(a.y, b.y) > y0) edges.emplace_back(a, b, y0);
    }
    std::vector<i64> starts;
    starts.reserve(edges.size());
    for (i64 y = y0; y <= y1; ++y) {
        starts.clear();
        for (EdgeStepper& e : edges) {
            if (y < e.top || y >= e.bottom) continue;
            starts.push_back(e.q);
            e.next();
        }
        if (starts.size() == 2) {
            if (starts[0] > starts[1]) std::swap(starts[0], starts[1]);
        } else {
            std::sort(starts.begin(), starts.end());
        }
        for (std::size_t k = 0; k + 1 < starts.size(); k += 2)
            fillSpan(s, y, starts[k], starts[k + 1] - 1, colour, damage);
    }
}

// Convex hull (monotone chain) of n points; out needs room for 2n points.
// Returns the number of hull vertices written to out.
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

// One-pixel line from (x0, y0) towards (x1, y1), end point left out. The
// minor coordinate of step i is rounded half up: floor((2 i minor + major) / (2 major)).
void thinLine(Surface& s, Colour c, i64 x0, i64 y0, i64 x1, i64 y1, Damage& damage) {
    const i64 dx = x1 - x0, dy = y1 - y0;
    const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    const bool xMajor = adx >= ady;
    const i64 steps = xMajor ? adx : ady, minorSteps = xMajor ? ady : adx;
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const i64 majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 majorLimit = (xMajor ? s.width : s.height) - 1;
    const i64 minorLimit = (xMajor ? s.height : s.width) - 1;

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
    i64 loX = s.width, hiX = -1, loY = s.height, hiY = -1;
    for (i64 i = first; i <= last; ++i) {
        const i64 major = major0 + majorSign * i;
        const i64 minor = minor0 + minorSign * offset;
        if (minor >= 0 && minor <= minorLimit) {
            const i64 x = xMajor ? major : minor, y = xMajor ? minor : major;
            s.pixels[static_cast<std::size_t>(y * s.width + x)] = c;
            loX = std::min(loX, x), hiX = std::max(hiX, x);
            loY = std::min(loY, y), hiY = std::max(hiY, y);
        }
        rem += 2 * minorSteps;
        if (rem >= twoMajor) rem -= twoMajor, ++offset;
    }
    if (hiX >= 0)
        damage.add(Rect{static_cast<int>(loX), static_cast<int>(loY), static_cast<int>(hiX + 1),
                        static_cast<int>(hiY + 1)});
}

}  // namespace

void drawRectangle(Surface& s, const PenShape& pen, const BrushShape& brush, i64 left, i64 top,
                   i64 right, i64 bottom, Damage& damage) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (!pen.visible) {
        if (brush.visible) fillBox(s, left, top, right - 2, bottom - 2, brush.colour, damage);
        return;
    }
    if (brush.visible) fillBox(s, left + 1, top + 1, right - 2, bottom - 2, brush.colour, damage);
    const i64 lo = pen.lo(), hi = pen.hi();
    // The outline band lies between the outer box and the inner (hole) box.
    const i64 ox0 = left + lo, ox1 = right - 1 + hi, oy0 = top + lo, oy1 = bottom - 1 + hi;
    const i64 ix0 = left + hi + 1, ix1 = right - 1 + lo - 1;
    const i64 iy0 = top + hi + 1, iy1 = bottom - 1 + lo - 1;
    const i64 y0 = std::max<i64>(oy0, 0), y1 = std::min<i64>(oy1, s.height - 1);
    for (i64 y = y0; y <= y1; ++y) {
        if (y >= iy0 && y <= iy1)
            fillAround(s, y, ox0, ox1, ix0, ix1, pen.colour, damage);
        else
            fillSpan(s, y, ox0, ox1, pen.colour, damage);
    }
}

void drawEllipse(Surface& s, const PenShape& pen, const BrushShape& brush, i64 left, i64 top,
                 i64 right, i64 bottom, Damage& damage) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    auto rows = [&](const EllipseBox& box, auto&& perRow) {
        const i64 y0 = std::max<i64>(box.top, 0), y1 = std::min<i64>(box.bottom, s.height - 1);
        for (i64 y = y0; y <= y1; ++y) perRow(y);
    };
    if (!pen.visible) {
        if (!brush.visible) return;
        const EllipseBox box{left, top, right - 2, bottom - 2};
        rows(box, [&](i64 y) {
            i64 x0, x1;
            if (box.row(y, x0, x1)) fillSpan(s, y, x0, x1, brush.colour, damage);
        });
        return;
    }
    if (brush.visible) {
        const EllipseBox box{left, top, right - 1, bottom - 1};
        rows(box, [&](i64 y) {
            i64 x0, x1;
            box.interior(y, x0, x1);
            fillSpan(s, y, x0, x1, brush.colour, damage);
        });
    }
    // The outline is the outer ellipse less the interior of the ellipse that
    // passes through the pen's inner edge; for the one-pixel pen both are the
    // ellipse of the box itself, so the outline is its boundary.
    const i64 lo = pen.lo(), hi = pen.hi();
    const EllipseBox outer{left + lo, top + lo, right - 1 + hi, bottom - 1 + hi};
    const EllipseBox core{left + hi, top + hi, right - 1 + lo, bottom - 1 + lo};
    rows(outer, [&](i64 y) {
        i64 o0, o1, i0, i1;
        if (!outer.row(y, o0, o1)) return;
        core.interior(y, i0, i1);
        fillAround(s, y, o0, o1, i0, i1, pen.colour, damage);
    });
}

void drawLine(Surface& s, const PenShape& pen, i64 x0, i64 y0, i64 x1, i64 y1, Damage& damage) {
    if (!pen.visible) return;
    if (pen.width < 2) {
        thinLine(s, pen.colour, x0, y0, x1, y1, damage);
        return;
    }
    // The hull of the pen's squares at both ends; the square at pixel p spans
    // [p + lo, p + hi + 1), whose right and bottom edges exclude their pixels,
    // so it covers pixels p+lo..p+hi.
    const i64 a = pen.lo(), b = pen.hi() + 1;
    Point64 corners[8] = {{x0 + a, y0 + a}, {x0 + b, y0 + a}, {x0 + b, y0 + b}, {x0 + a, y0 + b},
                          {x1 + a, y1 + a}, {x1 + b, y1 + a}, {x1 + b, y1 + b}, {x1 + a, y1 + b}};
    Point64 hull[16];
    const int n = convexHull(corners, 8, hull);
    fillPath(s, hull, n, pen.colour, damage);
}

void drawPolygon(Surface& s, const PenShape& pen, const BrushShape& brush, const PixelPoint* points,
                 int count, Damage& damage) {
    if (count < 1) return;
    if (brush.visible) {
        std::vector<Point64> path(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) path[i] = Point64{points[i].x, points[i].y};
        fillPath(s, path.data(), count, brush.colour, damage);
    }
    if (!pen.visible) return;
    // Each edge leaves out its end point; the next edge starts there.
    for (int i = 0; i < count; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % count];
        drawLine(s, pen, a.x, a.y, b.x, b.y, damage);
    }
}

}  // namespace host::detail
