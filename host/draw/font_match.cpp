// font_match.cpp: font files through fontconfig (font_match.h), in the
// native build.
#include "host/draw/font_match.h"

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace host::detail {
namespace {

// A font mapping configuration of our own, so that freeing it never disturbs
// another user of the mapping in this process (a toolkit). Null until the
// first match and after resetFontMatching.
FcConfig* mapping = nullptr;

}  // namespace

bool matchFontFile(const FontSpec& request, int pixelSize, std::string& file, int& index) {
    if (!mapping) mapping = FcInitLoadConfigAndFonts();
    if (!mapping) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    if (!request.faceName.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.faceName.c_str()));
    if ((request.pitchAndFamily & PITCH_MASK) == FIXED_PITCH) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    const int weight = request.weight <= 0 ? 400 : std::min(request.weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(mapping, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(mapping, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) file = reinterpret_cast<const char*>(path);
    index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    return found;
}

void resetFontMatching() {
    if (mapping) FcConfigDestroy(mapping);
    mapping = nullptr;
}

}  // namespace host::detail
