// draw.h: the private header of the drawing layer (host/draw/): drawing
// contexts and objects as its files share them. Only host/draw/ includes it.
//
// Every context and object is owned by the registry in objects.cpp; handles given
// to callers are checked against it, so a stale or foreign pointer fails
// cleanly. An object selected into a context cannot be deleted, so a context
// never points at a freed object.
#pragma once

#include <cstdint>
#include <memory>

#include "host/draw/damage_list.h"
#include "host/window/surface.h"
#include "host/draw/raster.h"
#include "host/draw/shape_memo.h"

namespace host::detail {
struct FontFace;
}

namespace host {

struct DrawObject {
    enum class Kind { Pen, Brush, Font, Bitmap };
    Kind kind = Kind::Pen;
    bool stock = false;
    int selections = 0;             // contexts this object is selected into
    Colour colour = 0;              // pen and brush
    bool visible = true;            // false for the null pen and the null brush
    int penWidth = 1;               // 1 for every width below 2
    const detail::FontFace* face = nullptr;   // fonts; owned by the face cache
    int stockFont = -1;             // stock fonts load their face on first use
    // Bitmaps only, apart so that pens and brushes stay small.
    struct Pixels {
        PixelBuffer surface;
        DamageList changed;         // drawn on since takeChangedAreas
        detail::ShapeMemo memo;     // shapes not yet drawn
    };
    std::unique_ptr<Pixels> pixels;
};

struct DrawContext {
    Window* window = nullptr;       // null for a memory context
    DrawObject* pen = nullptr;
    DrawObject* brush = nullptr;
    DrawObject* font = nullptr;
    DrawObject* bitmap = nullptr;    // memory contexts only
    Colour textColour = 0;
    Colour bkColour = 0;
    int bkMode = 0;
    PixelPoint position;
};

namespace detail {

// What colour-returning operations give for a bad context or position.
constexpr Colour INVALID_COLOUR = 0xFFFFFFFFu;
// Colours are stored as 0x00RRGGBB; callers' high bytes are dropped.
constexpr Colour COLOUR_MASK = 0x00FFFFFFu;

// Called by resetHost: forget every drawing object and context.
void resetDrawObjects();

// The context's target pixels, or null when the context is not live or its
// window is gone. A bitmap's held-back shapes are drawn first.
PixelBuffer* contextSurface(DrawContext* context);
// Whether the context is live and has pixels, without drawing held-back shapes.
bool contextUsable(DrawContext* context);
// Draws a shape with the context's pen and brush: held back on a bitmap (see
// shape_memo.h), at once on a window.
void contextShape(DrawContext* context, Shape shape, const PixelPoint* points);
// Reports changed pixels of a window context to the window, or adds them to
// the changed areas of a memory context's bitmap; nothing for an empty area.
void contextChanged(DrawContext* context, const Rect& damage);

// The face of the context's font, null when no font can be loaded.
const FontFace* contextFace(DrawContext& context);
PenShape penShape(const DrawContext& context);
BrushShape brushShape(const DrawContext& context);

}  // namespace detail
}  // namespace host
