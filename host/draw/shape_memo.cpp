// shape_memo.cpp: holding back a bitmap's shapes and drawing them where the
// frame differs from the last one.
#include "host/draw/shape_memo.h"

#include <algorithm>

namespace host::detail {
namespace {

using i64 = std::int64_t;

// A frame is flushed early once it holds this many shapes or points, so that
// a program that never waits keeps a bounded memo.
constexpr std::size_t MAX_SHAPES = 4096;
constexpr std::size_t MAX_POINTS = std::size_t{1} << 16;
// How far ahead the matching looks for the shape it lost step with.
constexpr std::size_t LOOK_AHEAD = 16;

// The box round every pixel a shape may change, before clipping: its
// corners or points widened by the pen's reach and one pixel more.
Rect reachOf(const Shape& shape, const PixelPoint* points) {
    i64 minX, maxX, minY, maxY;
    if (shape.kind == Shape::Kind::Polygon) {
        minX = maxX = points[0].x, minY = maxY = points[0].y;
        for (std::uint32_t i = 1; i < shape.pointCount; ++i) {
            minX = std::min<i64>(minX, points[i].x), maxX = std::max<i64>(maxX, points[i].x);
            minY = std::min<i64>(minY, points[i].y), maxY = std::max<i64>(maxY, points[i].y);
        }
    } else {
        minX = std::min(shape.x0, shape.x1), maxX = std::max(shape.x0, shape.x1);
        minY = std::min(shape.y0, shape.y1), maxY = std::max(shape.y0, shape.y1);
    }
    const i64 lo = std::min<i64>(shape.pen.lo(), 0) - 1, hi = std::max<i64>(shape.pen.hi(), 0) + 1;
    return Rect{clampToInt(minX + lo), clampToInt(minY + lo), clampToInt(maxX + hi + 1), clampToInt(maxY + hi + 1)};
}

double area(const Rect& r) { return (double{1} * r.right - r.left) * (double{1} * r.bottom - r.top); }

}  // namespace

void drawShape(PixelBuffer& surface, const Shape& shape, const PixelPoint* points, const Rect* clip,
               Rect& damage) {
    switch (shape.kind) {
    case Shape::Kind::Rectangle:
        drawRectangle(surface, shape.pen, shape.brush, shape.x0, shape.y0, shape.x1, shape.y1, damage, clip);
        break;
    case Shape::Kind::Ellipse:
        drawEllipse(surface, shape.pen, shape.brush, shape.x0, shape.y0, shape.x1, shape.y1, damage, clip);
        break;
    case Shape::Kind::Polygon:
        drawPolygon(surface, shape.pen, shape.brush, points, static_cast<int>(shape.pointCount), damage, clip);
        break;
    case Shape::Kind::Line: drawLine(surface, shape.pen, shape.x0, shape.y0, shape.x1, shape.y1, damage, clip); break;
    }
}

void ShapeMemo::record(PixelBuffer& surface, Shape shape, const PixelPoint* points, DamageList& changed) {
    shape.reach = intersect(reachOf(shape, points), boundsOf(surface));
    if (isEmpty(shape.reach)) return;   // it cannot change a pixel
    if (shape.pointCount > MAX_POINTS / 2) {
        // Too many points to hold: drawn now, after what is held.
        flush(surface, changed);
        Rect damage;
        drawShape(surface, shape, points, nullptr, damage);
        changed.add(damage);
        invalidate(damage);
        return;
    }
    if (current.shapes.size() == MAX_SHAPES || current.points.size() + shape.pointCount > MAX_POINTS)
        flush(surface, changed);
    if (shape.kind == Shape::Kind::Polygon) {
        shape.firstPoint = static_cast<std::uint32_t>(current.points.size());
        current.points.insert(current.points.end(), points, points + shape.pointCount);
    }
    current.shapes.push_back(shape);
}

bool ShapeMemo::same(const Shape& a, const Shape& b) const {
    if (a.kind != b.kind || a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1 ||
        a.pointCount != b.pointCount || a.pen.visible != b.pen.visible || a.pen.width != b.pen.width ||
        a.pen.colour != b.pen.colour || a.brush.visible != b.brush.visible || a.brush.colour != b.brush.colour)
        return false;
    return a.kind != Shape::Kind::Polygon ||
           std::equal(current.pointsOf(a), current.pointsOf(a) + a.pointCount, last.pointsOf(b),
                      [](const PixelPoint& p, const PixelPoint& q) { return p.x == q.x && p.y == q.y; });
}

// Pairs this frame's shapes with the last frame's in order (equal shapes,
// neither order crossed), looking a little ahead where the two lose step;
// the boxes round the shapes left unpaired, in either frame, go to dirty.
// Any pairing in order gives exact pixels; a better one only draws less.
void ShapeMemo::findChanges(DamageList& dirty) const {
    const std::vector<Shape>& now = current.shapes;
    const std::vector<Shape>& before = last.shapes;
    std::size_t i = 0, j = 0;   // before[i], now[j]
    while (i < before.size() && j < now.size()) {
        if (same(now[j], before[i])) {
            ++i, ++j;
            continue;
        }
        std::size_t skip = 1;
        for (; skip <= LOOK_AHEAD; ++skip) {
            if (i + skip < before.size() && same(now[j], before[i + skip])) {
                for (std::size_t k = i; k < i + skip; ++k) dirty.add(before[k].reach);
                i += skip;
                break;
            }
            if (j + skip < now.size() && same(now[j + skip], before[i])) {
                for (std::size_t k = j; k < j + skip; ++k) dirty.add(now[k].reach);
                j += skip;
                break;
            }
        }
        if (skip > LOOK_AHEAD) {
            dirty.add(before[i++].reach);
            dirty.add(now[j++].reach);
        }
    }
    for (; i < before.size(); ++i) dirty.add(before[i].reach);
    for (; j < now.size(); ++j) dirty.add(now[j].reach);
}

void ShapeMemo::drawInside(PixelBuffer& surface, const Rect& clip, Rect& damage) const {
    for (const Shape& s : current.shapes)
        if (!isEmpty(intersect(s.reach, clip))) drawShape(surface, s, current.pointsOf(s), &clip, damage);
}

void ShapeMemo::flush(PixelBuffer& surface, DamageList& changed) {
    // With no shapes the pixels stay as the last frame left them, so it
    // still stands for them.
    if (current.shapes.empty()) return;
    DamageList dirty = unknown;
    if (lastKnown) {
        findChanges(dirty);
    } else {
        dirty.clear();
        dirty.add(boundsOf(surface));
    }
    double dirtyArea = 0;
    for (const Rect& box : dirty) dirtyArea += area(box);
    if (2 * dirtyArea >= area(boundsOf(surface))) {
        // Most of it: drawn whole, each shape once.
        for (const Shape& s : current.shapes) {
            Rect damage;
            drawShape(surface, s, current.pointsOf(s), nullptr, damage);
            changed.add(damage);
        }
    } else {
        for (const Rect& box : dirty) {
            Rect damage;
            drawInside(surface, box, damage);
            changed.add(damage);
        }
    }
    unknown.clear();
    std::swap(current, last);
    lastKnown = true;
    current.shapes.clear();
    current.points.clear();
}

}  // namespace host::detail
