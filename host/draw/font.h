// font.h: loaded font faces, shared by the drawing files.
//
// Faces are matched through the system's font mapping and rasterised by the
// glyph renderer; both live in font.cpp. A face is cached per file, index and
// pixel size and stays valid until resetFonts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/host.h"

struct FT_FaceRec_;

namespace host::detail {

// One rendered Latin-1 character: 8-bit coverage, rows top to bottom.
struct Glyph {
    int advance = 0;   // whole pixels to the next pen position
    int left = 0;      // bitmap's left edge relative to the pen position
    int top = 0;       // bitmap's top row above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    // The bitmap lies inside the character's cell: from the pen position to
    // the next, from the cell's top (ascent above the baseline) to its bottom.
    bool insideCell = true;
};

// The glyphs of one face blended over one background colour in one text
// colour (text.cpp): per character its whole cell, advance by cell height
// pixels, each row padded to a stride of whole blocks. Composed on first use.
struct ComposedCells {
    Colour background = 0;
    Colour text = 0;
    std::array<std::vector<Colour>, 256> cells;
};

struct FontFace {
    FT_FaceRec_* face = nullptr;
    TextMetrics metrics;
    mutable std::array<std::unique_ptr<Glyph>, 256> glyphs;   // rendered on first use
    mutable std::vector<std::unique_ptr<ComposedCells>> composed;   // a few colour pairs
};

// The face for a font request, null if no font can be loaded at all.
const FontFace* resolveFont(const FontSpec& request);
// Renders character 0..255 into its slot, which is empty.
const Glyph& renderGlyph(const FontFace& face, unsigned char character);
// Character 0..255, rendered on first use.
inline const Glyph& fontGlyph(const FontFace& face, unsigned char character) {
    const std::unique_ptr<Glyph>& slot = face.glyphs[character];
    return slot ? *slot : renderGlyph(face, character);
}
// Frees every face and the glyph renderer.
void resetFonts();

}  // namespace host::detail
