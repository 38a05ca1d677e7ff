// text.cpp: text output, extents and metrics of a context's font.
//
// A text's cell starts at (x, y): glyphs sit on the baseline y + ascent and
// the pen moves by whole-pixel advances, so the extent of a text is exactly
// the sum of its characters' advances. Glyph coverage is blended with the text
// colour over the target (blend.h); an opaque background fills the cells first.
#include <algorithm>
#include <array>
#include <limits>

#include "host/draw/blend.h"
#include "host/draw/font.h"
#include "host/draw/draw.h"

namespace host {
namespace {

using i64 = std::int64_t;

i64 textWidth(const detail::FontFace& face, const char* text, int count) {
    i64 width = 0;
    for (int i = 0; i < count; ++i)
        width += detail::fontGlyph(face, static_cast<unsigned char>(text[i])).advance;
    return width;
}

// The text colour blended over one colour for every coverage. Under a glyph
// almost every pixel is the cell's background, so one table, kept from call
// to call, answers nearly all of them with a load.
struct BlendTable {
    bool filled = false;
    Colour under = 0;
    Colour over = 0;
    std::array<Colour, 256> blended{};
};

const BlendTable& blendTable(Colour under, Colour over) {
    static BlendTable table;
    if (table.filled && table.under == under && table.over == over) return table;
    for (unsigned alpha = 0; alpha < 256; ++alpha) table.blended[alpha] = detail::blendCoverage(under, over, alpha);
    table.filled = true;
    table.under = under;
    table.over = over;
    return table;
}

// Blends one glyph with its bitmap's top-left corner at (left, top).
void drawGlyph(PixelBuffer& s, const detail::Glyph& g, i64 left, i64 top, const BlendTable& table,
               Rect& damage) {
    const i64 x0 = std::max<i64>(0, -left), x1 = std::min<i64>(g.width, s.width - left);
    const i64 y0 = std::max<i64>(0, -top), y1 = std::min<i64>(g.rows, s.height - top);
    if (x0 >= x1 || y0 >= y1) return;
    for (i64 y = y0; y < y1; ++y) {
        const std::uint8_t* coverage = &g.coverage[static_cast<std::size_t>(y * g.width)];
        std::uint32_t* row = s.pixels.data() + (top + y) * s.width + left + x0;
        // Coverage 0 blends to the pixel as it was, so every pixel is written.
        for (i64 x = x0; x < x1; ++x, ++row) {
            const Colour under = *row;
            *row = under == table.under ? table.blended[coverage[x]]
                                        : detail::blendCoverage(under, table.over, coverage[x]);
        }
    }
    // Clipped to the surface above, so every edge fits an int.
    damage = unite(damage, Rect{static_cast<int>(left + x0), static_cast<int>(top + y0),
                                static_cast<int>(left + x1), static_cast<int>(top + y1)});
}

}  // namespace

bool textOut(DrawContext* context, int x, int y, const char* text, int count) {
    PixelBuffer* surface = detail::contextSurface(context);
    if (!surface || count < 0 || (count > 0 && !text)) return false;
    const detail::FontFace* face = detail::contextFace(*context);
    if (!face) return false;
    const TextMetrics& metrics = face->metrics;
    Rect damage;
    if (context->bkMode == BK_OPAQUE && count > 0) {
        const i64 right = i64{x} + textWidth(*face, text, count);
        for (i64 row = y; row < i64{y} + metrics.height; ++row)
            detail::fillSpan(*surface, row, x, right - 1, context->bkColour, damage);
    }
    const i64 baseline = i64{y} + metrics.ascent;
    const BlendTable& table = blendTable(context->bkColour, context->textColour);
    i64 penX = x;
    // Advances are never negative, so once the pen is past the right edge
    // (with room for a glyph that reaches back left of its pen position)
    // nothing further can land.
    for (int i = 0; i < count && penX < surface->width + i64{metrics.height}; ++i) {
        const detail::Glyph& glyph = detail::fontGlyph(*face, static_cast<unsigned char>(text[i]));
        drawGlyph(*surface, glyph, penX + glyph.left, baseline - glyph.top, table, damage);
        penX += glyph.advance;
    }
    detail::contextChanged(context, damage);
    return true;
}

bool getTextExtent(DrawContext* context, const char* text, int count, Size& out) {
    if (!detail::contextUsable(context) || count < 0 || (count > 0 && !text)) return false;
    const detail::FontFace* face = detail::contextFace(*context);
    if (!face) return false;
    const i64 width = textWidth(*face, text, count);
    out.cx = static_cast<int>(std::min<i64>(width, std::numeric_limits<int>::max()));
    out.cy = face->metrics.height;
    return true;
}

bool getTextMetrics(DrawContext* context, TextMetrics& out) {
    if (!detail::contextUsable(context)) return false;
    const detail::FontFace* face = detail::contextFace(*context);
    if (!face) return false;
    out = face->metrics;
    return true;
}

}  // namespace host
