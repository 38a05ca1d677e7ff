// shapes.cpp: the shape, line and pixel operations of drawing contexts:
// they take the context's pen and brush and draw through the rasterizer, on a
// bitmap by way of its shape memo.
#include "host/draw/draw.h"

namespace host {
namespace {

using detail::INVALID_COLOUR;
using detail::Shape;

// The corners go through in the order given, since reachOf takes the smaller and larger of each
// pair and the rasterizer swaps reversed ones.
bool boxShape(DrawContext* context, Shape::Kind kind, int left, int top, int right, int bottom) {
    if (!detail::contextUsable(context)) return false;
    Shape shape;
    shape.kind = kind;
    shape.x0 = left, shape.y0 = top, shape.x1 = right, shape.y1 = bottom;
    detail::contextShape(context, shape, nullptr);
    return true;
}

}  // namespace

bool rectangle(DrawContext* context, int left, int top, int right, int bottom) {
    return boxShape(context, Shape::Kind::Rectangle, left, top, right, bottom);
}

bool ellipse(DrawContext* context, int left, int top, int right, int bottom) {
    return boxShape(context, Shape::Kind::Ellipse, left, top, right, bottom);
}

bool polygon(DrawContext* context, const PixelPoint* points, int count) {
    // The count is checked before the cast below, where a negative one would wrap to a huge
    // pointCount; reachOf also reads points[0] unconditionally.
    if (!points || count < 2 || !detail::contextUsable(context)) return false;
    Shape shape;
    shape.kind = Shape::Kind::Polygon;
    shape.pointCount = static_cast<std::uint32_t>(count);
    detail::contextShape(context, shape, points);
    return true;
}

bool moveTo(DrawContext* context, int x, int y, PixelPoint* previous) {
    if (!detail::contextUsable(context)) return false;
    // Copied out before the overwrite; on failure previous is left untouched.
    if (previous) *previous = context->position;
    context->position = PixelPoint{x, y};
    return true;
}

bool lineTo(DrawContext* context, int x, int y) {
    if (!detail::contextUsable(context)) return false;
    Shape shape;
    shape.kind = Shape::Kind::Line;
    // The one-pixel line leaves out its end, so joined calls draw a shared corner once: from (0,
    // 0), lineTo(5, 0) covers columns 0 to 4 and the next line starts at (5, 0).
    shape.x0 = context->position.x, shape.y0 = context->position.y, shape.x1 = x, shape.y1 = y;
    detail::contextShape(context, shape, nullptr);
    // Moves even when the line lies wholly off the surface.
    context->position = PixelPoint{x, y};
    return true;
}

Colour setPixel(DrawContext* context, int x, int y, Colour colour) {
    PixelBuffer* surface = detail::contextSurface(context);
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return INVALID_COLOUR;
    // Masked before the store, so the caller gets back the value the pixel now holds, which may
    // differ from the one passed.
    colour &= detail::COLOUR_MASK;
    surface->row(y)[x] = colour;
    detail::contextChanged(context, Rect{x, y, x + 1, y + 1});   // x < width, so x + 1 fits
    return colour;
}

Colour getPixel(DrawContext* context, int x, int y) {
    PixelBuffer* surface = detail::contextSurface(context);
    // The row is indexed directly below, so x equal to width is already refused.
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return INVALID_COLOUR;
    return surface->row(y)[x];
}

}  // namespace host
