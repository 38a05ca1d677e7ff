// gdi_draw.cpp: the shape, line and pixel operations of drawing contexts:
// they take the context's pen and brush, draw through the rasterizer and
// report what changed on a window context.
#include "host/draw/draw.h"

namespace host {
namespace {

using detail::INVALID_COLOUR;

// Gets the surface, lets draw paint into it while collecting damage, then reports that damage.
// False means the context had no usable surface and draw was never called, so the callbacks may
// read the context's pen, brush and position without checks of their own.
template <typename Draw>
bool drawOn(DrawContext* context, Draw&& draw) {
    // On a memory context this first draws the shapes its bitmap still holds back, so the new ones
    // land on top of them.
    detail::Surface* surface = detail::contextSurface(context);
    if (!surface) return false;
    detail::Damage damage;
    draw(*surface, damage);
    detail::contextChanged(context, damage);
    return true;
}

}  // namespace

bool rectangle(DrawContext* context, int left, int top, int right, int bottom) {
    return drawOn(context, [&](detail::Surface& s, detail::Damage& d) {
        detail::drawRectangle(s, detail::penShape(*context), detail::brushShape(*context), left, top,
                              right, bottom, d);
    });
}

bool ellipse(DrawContext* context, int left, int top, int right, int bottom) {
    return drawOn(context, [&](detail::Surface& s, detail::Damage& d) {
        detail::drawEllipse(s, detail::penShape(*context), detail::brushShape(*context), left, top,
                            right, bottom, d);
    });
}

bool polygon(DrawContext* context, const PixelPoint* points, int count) {
    if (!points || count < 2) return false;
    return drawOn(context, [&](detail::Surface& s, detail::Damage& d) {
        detail::drawPolygon(s, detail::penShape(*context), detail::brushShape(*context), points,
                            count, d);
    });
}

bool moveTo(DrawContext* context, int x, int y, PixelPoint* previous) {
    // On failure neither the position nor previous is touched.
    if (!detail::contextSurface(context)) return false;
    if (previous) *previous = context->position;
    context->position = PixelPoint{x, y};
    return true;
}

bool lineTo(DrawContext* context, int x, int y) {
    return drawOn(context, [&](detail::Surface& s, detail::Damage& d) {
        detail::drawLine(s, detail::penShape(*context), context->position.x, context->position.y,
                         x, y, d);
        // The end point becomes the next start: after moveTo to (0, 0), lineTo (5, 0) and lineTo
        // (5, 5) draw two joined segments.
        context->position = PixelPoint{x, y};
    });
}

Colour setPixel(DrawContext* context, int x, int y, Colour colour) {
    detail::Surface* surface = detail::contextSurface(context);
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return INVALID_COLOUR;
    colour &= detail::COLOUR_MASK;
    // Rows are stored one after another: at width 100, pixel (3, 2) is element 203. The cast comes
    // first so that the product is not computed in int.
    surface->pixels[static_cast<std::size_t>(y) * surface->width + x] = colour;
    detail::Damage damage;
    damage.add(x, x, y);
    detail::contextChanged(context, damage);
    return colour;
}

Colour getPixel(DrawContext* context, int x, int y) {
    detail::Surface* surface = detail::contextSurface(context);
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height)
        return INVALID_COLOUR;
    // Shapes held back on a memory context were drawn by contextSurface above, so the colour read
    // includes them.
    return surface->pixels[static_cast<std::size_t>(y) * surface->width + x];
}

}  // namespace host
