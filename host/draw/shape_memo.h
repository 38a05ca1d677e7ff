// shape_memo.h: shapes drawn on a bitmap are held back and drawn only where
// they would change pixels, so that a program which redraws the same scene
// each frame, with a few shapes moved, touches only the pixels around those.
//
// Why it is exact: every shape writes its own colours over its pixels,
// whatever they held, so a pixel ends as the last shape covering it says (or
// as it was, when none does), and drawing a list of shapes twice leaves what
// drawing it once left. A frame is the shapes recorded between two flushes.
// The frame is matched against the last one: shapes equal in both, taken in
// the same order, are paired. Outside the shapes left unpaired, every pixel
// is covered by paired shapes only, the same ones in the same order as last
// time, so it already holds what this frame would give it. Only the boxes
// round the unpaired shapes (and areas changed by other means since the last
// flush, see invalidate) are drawn, with every shape of the frame, clipped.
//
// The memo is owned by its bitmap; shapes hold copies of the pen and brush
// they were drawn with, so deleting those objects changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "host/draw/damage_list.h"
#include "host/draw/raster.h"

namespace host::detail {

struct Shape {
    enum class Kind : std::uint8_t { Rectangle, Ellipse, Polygon, Line };
    Kind kind = Kind::Rectangle;
    PenShape pen;
    BrushShape brush;
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // the box, or the line's ends
    std::uint32_t firstPoint = 0, pointCount = 0;   // polygons: in the frame's points
    Rect reach;   // a box on the surface round every pixel the shape may change
};

// Draws one shape (its points for a polygon), only inside clip when given.
void drawShape(PixelBuffer& surface, const Shape& shape, const PixelPoint* points, const Rect* clip, Rect& damage);

class ShapeMemo {
public:
    // Holds back a shape for surface; polygons give their points. May flush
    // first, so that a frame never holds more than a bounded amount.
    void record(PixelBuffer& surface, Shape shape, const PixelPoint* points, DamageList& changed);
    // Draws what was held back where pixels would change, adding the boxes
    // drawn to changed.
    void flush(PixelBuffer& surface, DamageList& changed);
    // The pixels of area changed by other means; no shape may be held back.
    void invalidate(const Rect& area) { unknown.add(area); }

private:
    struct Frame {
        std::vector<Shape> shapes;   // in drawing order
        std::vector<PixelPoint> points;
        const PixelPoint* pointsOf(const Shape& s) const { return points.data() + s.firstPoint; }
    };

    bool same(const Shape& a, const Shape& b) const;
    void findChanges(DamageList& dirty) const;
    // Every shape of the frame that reaches clip, drawn only inside it.
    void drawInside(PixelBuffer& surface, const Rect& clip, Rect& damage) const;

    Frame current, last;
    bool lastKnown = false;   // last holds the frame the pixels were drawn with
    DamageList unknown;
};

}  // namespace host::detail
