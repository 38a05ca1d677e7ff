// font.cpp: glyphs through FreeType, for faces that font_match.h finds.
//
// A request (face name, height, weight, slant, pitch) is matched once and the
// answer remembered, so creating the same font for every drawing call costs a
// map lookup. Faces are cached per file, index and pixel size; each owns its
// own FreeType face set to that size. Everything is freed by resetFonts.
//
// A font that cannot be had is said once on stderr, naming the request or
// the file, since its text is then not drawn at all: a program shipped
// without the faces beside it must not pass for one with empty labels.
#include "host/draw/font.h"
#include "host/draw/font_match.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace host::detail {
namespace {

// Em sizes outside this range are clamped: glyphs of thousands of pixels
// would only cost memory, and no caller needs them.
constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;
constexpr int DEFAULT_PIXEL_SIZE = 16;

using FaceKey = std::tuple<std::string, int, int>;                 // file, index, em size
using RequestKey = std::tuple<std::string, int, int, bool, bool>;  // name, height, weight, italic, fixed

struct FontLibrary {
    FT_Library freetype = nullptr;
    std::map<FaceKey, std::unique_ptr<FontFace>> faces;
    std::map<RequestKey, const FontFace*> requests;
    std::set<std::string> told;   // the failures already reported

    // Says why text is not drawn, once per failure.
    void tell(const std::string& what) {
        if (told.insert(what).second) std::fprintf(stderr, "kanvo: %s; its text is not drawn\n", what.c_str());
    }

    // Also at process exit: a mapping left alive then shows up as lost
    // memory under the leak checker.
    ~FontLibrary() { release(); }
    void release() {
        requests.clear();
        told.clear();
        for (auto& entry : faces) FT_Done_Face(entry.second->face);
        faces.clear();
        if (freetype) FT_Done_FreeType(freetype);
        freetype = nullptr;
        resetFontMatching();
    }
};

FontLibrary& library() {
    static FontLibrary l;
    return l;
}

using i64 = std::int64_t;

int ceilPixels(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }
int roundPixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

bool setSize(FT_Face face, int pixelSize) {
    if (FT_IS_SCALABLE(face)) return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    return face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0;
}

int cellHeight(FT_Face face) {
    return ceilPixels(face->size->metrics.ascender) + ceilPixels(-face->size->metrics.descender);
}

// The largest em size whose cell is at most cell pixels (at least the minimum).
int emForCell(FT_Face face, int cell) {
    if (!FT_IS_SCALABLE(face) || face->ascender - face->descender <= 0) return cell;
    const long long guess = static_cast<long long>(cell) * face->units_per_EM /
                            (face->ascender - face->descender);
    int em = static_cast<int>(std::clamp<long long>(guess, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE));
    while (em > MIN_PIXEL_SIZE && setSize(face, em) && cellHeight(face) > cell) --em;
    while (em < MAX_PIXEL_SIZE && setSize(face, em + 1) && cellHeight(face) <= cell) ++em;
    return em;
}

TextMetrics measure(FT_Face face, int em) {
    const FT_Size_Metrics& m = face->size->metrics;
    TextMetrics t;
    t.ascent = ceilPixels(m.ascender);
    t.descent = ceilPixels(-m.descender);
    t.height = t.ascent + t.descent;
    t.internalLeading = std::max(0, t.height - em);
    t.externalLeading = std::max(0, roundPixels(m.height) - t.height);
    t.aveCharWidth = roundPixels(m.max_advance);
    if (FT_Load_Char(face, 'x', FT_LOAD_DEFAULT) == 0)
        t.aveCharWidth = roundPixels(face->glyph->advance.x);
    return t;
}

// pixels is the em size, or the cell height when the request's height is positive.
const FontFace* loadFace(FontLibrary& lib, const std::string& file, int index, const FontSpec& request,
                         int pixels) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib.freetype, file.c_str(), index, &face) != 0) {
        lib.tell("cannot read the font file " + file);
        return nullptr;
    }
    const int em = request.height > 0 ? emForCell(face, pixels) : pixels;
    const FaceKey key{file, index, em};
    if (auto found = lib.faces.find(key); found != lib.faces.end()) {
        FT_Done_Face(face);
        return found->second.get();
    }
    if (!setSize(face, em)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto loaded = std::make_unique<FontFace>();
    loaded->face = face;
    loaded->metrics = measure(face, em);
    return lib.faces.emplace(key, std::move(loaded)).first->second.get();
}

}  // namespace

const FontFace* resolveFont(const FontSpec& request) {
    FontLibrary& lib = library();
    const bool fixed = (request.pitchAndFamily & PITCH_MASK) == FIXED_PITCH;
    const RequestKey key{request.faceName, request.height, request.weight, request.italic, fixed};
    if (auto found = lib.requests.find(key); found != lib.requests.end()) return found->second;
    if (!lib.freetype && FT_Init_FreeType(&lib.freetype) != 0) {
        lib.freetype = nullptr;
        return nullptr;
    }
    // Negative heights ask for the em size, positive ones for the cell height.
    const long long height = request.height;
    const long long wanted = height == 0 ? DEFAULT_PIXEL_SIZE : (height < 0 ? -height : height);
    const int pixels = static_cast<int>(std::clamp<long long>(wanted, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE));
    std::string file;
    int index = 0;
    const FontFace* face = nullptr;
    if (matchFontFile(request, pixels, file, index))
        face = loadFace(lib, file, index, request, pixels);
    else
        lib.tell("no font file matches \"" + request.faceName + "\"");
    if (face) lib.requests.emplace(key, face);
    return face;
}

const Glyph& renderGlyph(const FontFace& face, unsigned char character) {
    std::unique_ptr<Glyph>& slot = face.glyphs[character];
    slot = std::make_unique<Glyph>();
    // Latin-1 codes are the first 256 Unicode code points.
    if (FT_Load_Char(face.face, character, FT_LOAD_RENDER) != 0) return *slot;
    const FT_GlyphSlot g = face.face->glyph;
    slot->advance = roundPixels(g->advance.x);
    slot->left = g->bitmap_left;
    slot->top = g->bitmap_top;
    const FT_Bitmap& b = g->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY && b.pixel_mode != FT_PIXEL_MODE_MONO) return *slot;
    if (b.width == 0 || b.rows == 0) return *slot;
    slot->width = static_cast<int>(b.width);
    slot->rows = static_cast<int>(b.rows);
    slot->insideCell = slot->left >= 0 && i64{slot->left} + slot->width <= slot->advance &&
                       slot->top <= face.metrics.ascent && i64{slot->rows} - slot->top <= face.metrics.descent;
    slot->coverage.resize(static_cast<std::size_t>(slot->width) * slot->rows);
    for (int y = 0; y < slot->rows; ++y) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        std::uint8_t* out = &slot->coverage[static_cast<std::size_t>(y) * slot->width];
        for (int x = 0; x < slot->width; ++x)
            out[x] = b.pixel_mode == FT_PIXEL_MODE_GRAY
                         ? row[x]
                         : ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0);
    }
    return *slot;
}

void resetFonts() { library().release(); }

}  // namespace host::detail
