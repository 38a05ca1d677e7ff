// text.cpp: text output, extents and metrics of a context's font.
//
// A text's cell starts at (x, y): glyphs sit on the baseline y + ascent and
// the pen moves by whole-pixel advances, so the extent of a text is exactly
// the sum of its characters' advances. Glyph coverage is blended with the text
// colour over the target (blend.h); an opaque background fills the cells first.
//
// With an opaque background and every glyph inside its own cell, each pixel
// of a cell is the background blended with the text colour by that cell's
// glyph alone, so the text is its characters' composed cells side by side
// (font.h's ComposedCells), copied row by row.
#include <algorithm>
#include <array>
#include <cstring>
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

// A composed cell's rows are padded to whole blocks, so that one copy of a
// fixed size moves a row of a cell; what it writes beyond the cell falls in
// the cells after it, which are copied later.
constexpr i64 BLOCK = 8;
constexpr std::size_t MAX_COLOUR_PAIRS = 4;

i64 cellStride(int advance) { return (i64{advance} + BLOCK - 1) / BLOCK * BLOCK; }

detail::ComposedCells& composedCells(const detail::FontFace& face, Colour background, Colour text) {
    auto& sets = face.composed;
    for (auto& set : sets)
        if (set->background == background && set->text == text) return *set;
    if (sets.size() == MAX_COLOUR_PAIRS) sets.erase(sets.begin());   // the oldest pair goes
    sets.push_back(std::make_unique<detail::ComposedCells>());
    sets.back()->background = background;
    sets.back()->text = text;
    return *sets.back();
}

// The composed cell of a glyph that lies inside it; empty for a cell without pixels.
const std::vector<Colour>& composedCell(const detail::FontFace& face, detail::ComposedCells& set,
                                        const detail::Glyph& g, unsigned char character) {
    std::vector<Colour>& cell = set.cells[character];
    const i64 stride = cellStride(g.advance), height = face.metrics.height;
    if (!cell.empty() || stride == 0 || height <= 0) return cell;
    cell.assign(static_cast<std::size_t>(stride * height), set.background);
    const i64 top = i64{face.metrics.ascent} - g.top;
    for (i64 y = 0; y < g.rows; ++y)
        for (i64 x = 0; x < g.width; ++x)
            cell[static_cast<std::size_t>((top + y) * stride + g.left + x)] =
                detail::blendCoverage(set.background, set.text, g.coverage[static_cast<std::size_t>(y * g.width + x)]);
    return cell;
}

// Opaque text as its composed cells side by side; false, with nothing drawn,
// when a glyph that can land leaves its cell.
bool drawComposed(PixelBuffer& s, const detail::FontFace& face, i64 x, i64 y, const char* text, int count,
                  Colour background, Colour over, Rect& damage) {
    const i64 height = face.metrics.height;
    // Past this pen position nothing lands, as in textOut's loop.
    const i64 last = s.width + height;
    i64 end = x;
    int shown = 0;
    for (; shown < count && end < last; ++shown) {
        const detail::Glyph& g = detail::fontGlyph(face, static_cast<unsigned char>(text[shown]));
        if (!g.insideCell) return false;
        end += g.advance;
    }
    const i64 y0 = std::max<i64>(y, 0), y1 = std::min<i64>(y + height, s.height);
    const i64 right = std::min<i64>(end, s.width);
    if (y0 >= y1 || right <= std::max<i64>(x, 0)) return true;
    detail::ComposedCells& set = composedCells(face, background, over);
    i64 pen = x;
    for (int i = 0; i < shown && pen < right; ++i) {
        const unsigned char character = static_cast<unsigned char>(text[i]);
        const detail::Glyph& g = detail::fontGlyph(face, character);
        const i64 from = std::max<i64>(pen, 0), to = std::min<i64>(pen + g.advance, right);
        if (from < to) {
            const Colour* cell = composedCell(face, set, g, character).data();
            const i64 stride = cellStride(g.advance);
            const bool whole = pen >= 0 && pen + stride <= right;
            for (i64 row = y0; row < y1; ++row) {
                const Colour* in = cell + (row - y) * stride + (from - pen);
                Colour* out = s.pixels.data() + row * s.width + from;
                if (whole)
                    for (i64 b = 0; b < stride; b += BLOCK) std::memcpy(out + b, in + b, BLOCK * sizeof(Colour));
                else
                    std::memcpy(out, in, static_cast<std::size_t>(to - from) * sizeof(Colour));
            }
        }
        pen += g.advance;
    }
    // Inside the surface: every edge fits an int.
    damage = unite(damage, Rect{static_cast<int>(std::max<i64>(x, 0)), static_cast<int>(y0), static_cast<int>(right),
                                static_cast<int>(y1)});
    return true;
}

}  // namespace

bool textOut(DrawContext* context, int x, int y, const char* text, int count) {
    PixelBuffer* surface = detail::contextSurface(context);
    if (!surface || count < 0 || (count > 0 && !text)) return false;
    const detail::FontFace* face = detail::contextFace(*context);
    if (!face) return false;
    const TextMetrics& metrics = face->metrics;
    Rect damage;
    if (context->bkMode == BK_OPAQUE && count > 0 &&
        drawComposed(*surface, *face, x, y, text, count, context->bkColour, context->textColour, damage)) {
        detail::contextChanged(context, damage);
        return true;
    }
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

bool getTextBox(DrawContext* context, int x, int y, const char* text, int count, Rect& out) {
    if (!detail::contextUsable(context) || count < 0 || (count > 0 && !text)) return false;
    const detail::FontFace* face = detail::contextFace(*context);
    if (!face) return false;
    out = Rect{};
    if (count == 0) return true;
    const TextMetrics& metrics = face->metrics;
    const i64 baseline = i64{y} + metrics.ascent;
    i64 left = x, top = y, right = i64{x} + textWidth(*face, text, count), bottom = i64{y} + metrics.height;
    i64 pen = x;
    for (int i = 0; i < count; ++i) {
        const detail::Glyph& glyph = detail::fontGlyph(*face, static_cast<unsigned char>(text[i]));
        if (!glyph.insideCell && glyph.width > 0 && glyph.rows > 0) {
            left = std::min(left, pen + glyph.left);
            right = std::max(right, pen + glyph.left + glyph.width);
            top = std::min(top, baseline - glyph.top);
            bottom = std::max(bottom, baseline - glyph.top + glyph.rows);
        }
        pen += glyph.advance;
    }
    constexpr i64 low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    out = Rect{static_cast<int>(std::clamp(left, low, high)), static_cast<int>(std::clamp(top, low, high)),
               static_cast<int>(std::clamp(right, low, high)), static_cast<int>(std::clamp(bottom, low, high))};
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
