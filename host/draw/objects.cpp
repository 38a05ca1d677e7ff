// objects.cpp: drawing contexts, pens, brushes, fonts and bitmaps: their registry,
// selection, the stock objects and the context attributes.
//
// Ownership: the registry owns every context and object, in slabs, so that
// creating, selecting and deleting them neither allocates (once the slabs have
// grown) nor hashes. Stock objects live
// until resetDrawObjects and are never deleted; a memory context starts with the
// shared 1x1 stock bitmap. A non-stock bitmap is selected into at most one
// context, and an object that is selected anywhere cannot be deleted.
#include <array>
#include <new>
#include <utility>

#include "host/draw/font.h"
#include "host/draw/draw.h"
#include "host/draw/slab.h"

namespace host {
namespace {

using detail::COLOUR_MASK;
using detail::INVALID_COLOUR;
// Larger bitmaps are refused rather than risking an allocation the machine
// cannot give (2^28 pixels is 1 GiB).
constexpr std::int64_t MAX_BITMAP_PIXELS = std::int64_t{1} << 28;
// The stock numbers index Registry::stock directly, so STOCK_SYSTEM_FONT has to stay the highest:
// stockObject refuses anything above it.
constexpr int STOCK_COUNT = STOCK_SYSTEM_FONT + 1;

struct Registry {
    detail::Slab<DrawContext> contexts;
    detail::Slab<DrawObject> objects;
    // Borrowed pointers into the objects slab, null until stockObject first makes each one.
    std::array<DrawObject*, STOCK_COUNT> stock{};
    DrawObject* stockBitmap = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

DrawObject* makeObject(DrawObject::Kind kind) {
    DrawObject* object = registry().objects.acquire();
    object->kind = kind;
    return object;
}

DrawObject* makePen(bool visible, int width, Colour colour) {
    DrawObject* pen = makeObject(DrawObject::Kind::Pen);
    pen->visible = visible;
    // Widths of 1, 0 and below all become 1.
    pen->penWidth = width < 2 ? 1 : width;
    pen->colour = colour & COLOUR_MASK;
    return pen;
}

DrawObject* makeBrush(bool visible, Colour colour) {
    DrawObject* brush = makeObject(DrawObject::Kind::Brush);
    brush->visible = visible;
    brush->colour = colour & COLOUR_MASK;
    return brush;
}

DrawObject* makeBitmap(int width, int height) {
    // The product is taken in 64 bits: 65536 by 65536 would overflow an int, but here gives 2^32
    // and is refused, while 16384 by 16384 is exactly 2^28 and passes.
    if (width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * height > MAX_BITMAP_PIXELS)
        return nullptr;
    DrawObject* bitmap = makeObject(DrawObject::Kind::Bitmap);
    // Running out of memory for the pixels is an ordinary failure: the object already acquired
    // goes back to the slab and the caller gets null. A bitmap that is returned starts with all
    // its pixels 0.
    try {
        bitmap->pixels = std::make_unique<DrawObject::Pixels>();
        PixelBuffer& surface = bitmap->pixels->surface;
        surface.width = width;
        surface.height = height;
        surface.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    } catch (const std::bad_alloc&) {
        registry().objects.release(bitmap);
        return nullptr;
    }
    return bitmap;
}

DrawObject* makeFont(const FontSpec& request) {
    // Resolved before an object is acquired, so a failure leaves nothing to give back. The face
    // belongs to the font cache, and the font object only borrows it.
    const detail::FontFace* face = detail::resolveFont(request);
    if (!face) return nullptr;
    DrawObject* font = makeObject(DrawObject::Kind::Font);
    font->face = face;
    return font;
}

FontSpec stockFontSpec(int which) {
    FontSpec request;
    if (which == STOCK_ANSI_FIXED_FONT) {
        // Negative heights are em sizes to resolveFont, so the stock fonts are 13 and 16 pixels
        // per em, not per cell.
        request.height = -13;
        request.faceName = "DejaVu Sans Mono";
        request.pitchAndFamily = 1;   // fixed pitch: falls back to any monospace face
    } else {
        request.height = -16;
        request.faceName = "DejaVu Sans";
    }
    return request;
}

DrawObject* stockObject(int which) {
    if (which < 0 || which >= STOCK_COUNT) return nullptr;
    // A reference into the registry's table, so the assignments in the switch store the new object
    // for later calls.
    DrawObject*& slot = registry().stock[static_cast<std::size_t>(which)];
    if (slot) return slot;
    switch (which) {
    case STOCK_WHITE_BRUSH: slot = makeBrush(true, rgb(255, 255, 255)); break;
    case STOCK_BLACK_BRUSH: slot = makeBrush(true, 0); break;
    case STOCK_NULL_BRUSH: slot = makeBrush(false, 0); break;
    case STOCK_WHITE_PEN: slot = makePen(true, 1, rgb(255, 255, 255)); break;
    case STOCK_BLACK_PEN: slot = makePen(true, 1, 0); break;
    case STOCK_NULL_PEN: slot = makePen(false, 1, 0); break;
    case STOCK_ANSI_FIXED_FONT:
    case STOCK_SYSTEM_FONT: {
        // Matched and loaded when text first needs it, so that contexts used
        // only for shapes never touch the font machinery.
        slot = makeObject(DrawObject::Kind::Font);
        // Only the number is kept; contextFace turns it into a request through stockFontSpec and
        // fills in the face.
        slot->stockFont = which;
        break;
    }
    default: return nullptr;
    }
    // From here on deleteObject leaves the object alone, and selectObject lets a stock bitmap sit
    // in several contexts.
    if (slot) slot->stock = true;
    return slot;
}

DrawObject* stockBitmap() {
    Registry& r = registry();
    if (!r.stockBitmap) {
        r.stockBitmap = makeBitmap(1, 1);
        r.stockBitmap->stock = true;
    }
    return r.stockBitmap;
}

bool isLive(DrawContext* context) {
    return registry().contexts.isLive(context);
}

bool isLive(DrawObject* object) {
    return registry().objects.isLive(object);
}

// Keeps the selection counts that deleteObject and selectObject rely on, so the slots should be
// changed only through here. Either side may be null, and selecting the object already in the slot
// takes its count down and up again, leaving it unchanged.
void select(DrawObject*& slot, DrawObject* object) {
    if (slot) --slot->selections;
    slot = object;
    if (slot) ++slot->selections;
}

// A context with the default objects.
DrawContext* makeContext(Window* window) {
    DrawContext* context = registry().contexts.acquire();
    context->window = window;
    select(context->pen, stockObject(STOCK_BLACK_PEN));
    select(context->brush, stockObject(STOCK_WHITE_BRUSH));
    select(context->font, stockObject(STOCK_SYSTEM_FONT));
    // A window context gets no bitmap. Code that reads context->bitmap therefore tests
    // context->window first.
    if (!window) select(context->bitmap, stockBitmap());
    context->textColour = 0;
    context->bkColour = rgb(255, 255, 255);
    context->bkMode = BK_OPAQUE;
    return context;
}

// Emptying the slots gives back the selections, after which objects used only by this context can
// be deleted. The objects themselves are not freed.
void destroyContext(DrawContext* context) {
    select(context->pen, nullptr);
    select(context->brush, nullptr);
    select(context->font, nullptr);
    select(context->bitmap, nullptr);
    registry().contexts.release(context);
}

}  // namespace

namespace detail {

PixelBuffer* contextSurface(DrawContext* context) {
    if (!contextUsable(context)) return nullptr;
    if (!context->window) {
        DrawObject::Pixels& bitmap = *context->bitmap->pixels;
        // Shapes recorded by contextShape are drawn into the pixels before anyone sees them, and
        // the areas they touch are added to the bitmap's changed list. Whoever takes the surface
        // can thus read or draw on up-to-date pixels.
        bitmap.memo.flush(bitmap.surface, bitmap.changed);
        return &bitmap.surface;
    }
    return &windowSurface(context->window);
}

bool contextUsable(DrawContext* context) {
    // The registry is asked first because context->window may be read only on a live context. A
    // context whose window is gone stays live but unusable; releaseDC still accepts it.
    return isLive(context) && (!context->window || isWindow(context->window));
}

// Draws at once on a window but only records on a memory context, where contextSurface does the
// drawing later. The pen and brush are copied into the shape now, so selecting others before the
// flush does not alter it. The context must already be known to be usable, as nothing here checks
// it.
void contextShape(DrawContext* context, Shape shape, const PixelPoint* points) {
    shape.pen = penShape(*context);
    shape.brush = brushShape(*context);
    if (!context->window) {
        DrawObject::Pixels& bitmap = *context->bitmap->pixels;
        bitmap.memo.record(bitmap.surface, shape, points, bitmap.changed);
        return;
    }
    Rect damage;
    drawShape(windowSurface(context->window), shape, points, nullptr, damage);
    contextChanged(context, damage);
}

void contextChanged(DrawContext* context, const Rect& area) {
    if (isEmpty(area)) return;
    if (context->window) {
        surfaceChanged(context->window, area);
        return;
    }
    DrawObject::Pixels& bitmap = *context->bitmap->pixels;
    // These pixels were changed directly, not through the memo, so it has to be told before it is
    // used again. The area also joins the list that takeChangedAreas hands out.
    bitmap.memo.invalidate(area);
    bitmap.changed.add(area);
}

const FontFace* contextFace(DrawContext& context) {
    DrawObject* font = context.font;
    // Stock fonts are loaded here on first use. A failed load leaves the face null, so the next
    // call tries again and callers must expect null.
    if (!font->face && font->stockFont >= 0) font->face = resolveFont(stockFontSpec(font->stockFont));
    return font->face;
}

PenShape penShape(const DrawContext& context) {
    return PenShape{context.pen->visible, context.pen->penWidth, context.pen->colour};
}

BrushShape brushShape(const DrawContext& context) {
    return BrushShape{context.brush->visible, context.brush->colour};
}

// Every context and object pointer handed out earlier is dead after this. The stock pointers are
// nulled because they point into the cleared slab, which lets stockObject and stockBitmap make new
// ones. The fonts go too, since the font objects that borrowed their faces are gone.
void resetDrawObjects() {
    Registry& r = registry();
    r.contexts.clear();
    r.objects.clear();
    r.stock.fill(nullptr);
    r.stockBitmap = nullptr;
    resetFonts();
}

}  // namespace detail

DrawContext* getDC(Window* window) {
    if (!window || !isWindow(window)) return nullptr;
    return makeContext(window);
}

int releaseDC(Window* window, DrawContext* context) {
    // The window must be the one the context was made for. Memory contexts are refused here and
    // end through deleteDC, which in turn refuses window contexts.
    if (!isLive(context) || !context->window || context->window != window) return 0;
    destroyContext(context);
    return 1;
}

DrawContext* createCompatibleDC(DrawContext* context) {
    // The given context is only checked, and null is accepted; nothing is copied from it, so the
    // result starts with the default objects.
    if (context && !isLive(context)) return nullptr;
    return makeContext(nullptr);
}

bool deleteDC(DrawContext* context) {
    if (!isLive(context) || context->window) return false;
    destroyContext(context);
    return true;
}

DrawObject* createCompatibleBitmap(DrawContext* context, int width, int height) {
    if (context && !isLive(context)) return nullptr;
    return makeBitmap(width, height);
}

DrawObject* createPen(int style, int width, Colour colour) {
    // A PEN_NULL pen keeps its width and colour but is marked invisible.
    if (style != PEN_SOLID && style != PEN_NULL) return nullptr;
    return makePen(style == PEN_SOLID, width, colour);
}

DrawObject* createSolidBrush(Colour colour) { return makeBrush(true, colour); }

DrawObject* createFont(const FontSpec& request) { return makeFont(request); }

DrawObject* getStockObject(int which) { return stockObject(which); }

bool takeChangedAreas(DrawContext* context, DamageList& out) {
    out.clear();
    if (!isLive(context) || context->window) return false;
    // This has to come before the swap, because drawing the held-back shapes adds their areas to
    // the list.
    detail::contextSurface(context);   // draws what is held back
    // The bitmap receives the list emptied above, so each area is handed out once. The list
    // belongs to the bitmap, not the context: areas not yet taken stay with a bitmap that is
    // deselected.
    std::swap(out, context->bitmap->pixels->changed);
    return true;
}

DrawObject* selectObject(DrawContext* context, DrawObject* object) {
    if (!isLive(context) || !isLive(object)) return nullptr;
    DrawObject** slot = nullptr;
    switch (object->kind) {
    case DrawObject::Kind::Pen: slot = &context->pen; break;
    case DrawObject::Kind::Brush: slot = &context->brush; break;
    case DrawObject::Kind::Font: slot = &context->font; break;
    case DrawObject::Kind::Bitmap:
        // A window context draws on the window; a bitmap draws for one context.
        if (context->window) return nullptr;
        // Selecting the bitmap this context already has is allowed, although its count is 1. Held
        // by another context, a non-stock bitmap is refused and the present selection stays.
        if (object != context->bitmap && !object->stock && object->selections > 0) return nullptr;
        slot = &context->bitmap;
        break;
    }
    // Read before select overwrites the slot. The caller gets it back to restore later, or to
    // delete once no context has it selected.
    DrawObject* previous = *slot;
    select(*slot, object);
    return previous;
}

bool deleteObject(DrawObject* object) {
    if (!isLive(object)) return false;
    // Tested before the selections, so deleting a stock object reports success even while it is
    // selected, and frees nothing.
    if (object->stock) return true;
    if (object->selections > 0) return false;
    registry().objects.release(object);
    return true;
}

Colour setTextColor(DrawContext* context, Colour colour) {
    if (!isLive(context)) return INVALID_COLOUR;
    const Colour previous = context->textColour;
    context->textColour = colour & COLOUR_MASK;
    return previous;
}

Colour setBkColor(DrawContext* context, Colour colour) {
    if (!isLive(context)) return INVALID_COLOUR;
    const Colour previous = context->bkColour;
    context->bkColour = colour & COLOUR_MASK;
    return previous;
}

Colour getBkColor(DrawContext* context) {
    return isLive(context) ? context->bkColour : INVALID_COLOUR;
}

int setBkMode(DrawContext* context, int mode) {
    // 0 means failure here, for a dead context as for an unknown mode, and the mode is then
    // unchanged.
    if (!isLive(context) || (mode != BK_TRANSPARENT && mode != BK_OPAQUE)) return 0;
    const int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

int getBkMode(DrawContext* context) { return isLive(context) ? context->bkMode : 0; }

}  // namespace host
