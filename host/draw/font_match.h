// font_match.h: which font file a request gets. The native build asks the
// system's font mapping (font_match.cpp); the web build, which has no such
// mapping, looks in a table of the files it bundles (font_match_bundled.cpp).
// A build compiles exactly one of the two.
#pragma once

#include <string>

#include "host/host.h"

namespace host::detail {

// Pitch bits of FontSpec::pitchAndFamily that ask for a fixed-pitch face.
constexpr int PITCH_MASK = 3;
constexpr int FIXED_PITCH = 1;

// The file and face index for request at pixelSize; false when none.
bool matchFontFile(const FontSpec& request, int pixelSize, std::string& file, int& index);
// Frees what the matching holds; the next match starts afresh.
void resetFontMatching();

}  // namespace host::detail
