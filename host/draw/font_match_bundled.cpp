// font_match_bundled.cpp: font files for the web and Windows builds
// (font_match.h), from the faces bundled with the page or shipped beside the
// program (font_folder.h).
//
// The table gives what the system's font mapping of a Debian desktop with
// fonts-dejavu-core gives for the requests the host and package make:
// "DejaVu Sans Mono", "monospace" and any fixed-pitch request get the mono
// face, every other name the sans face. Only the regular faces are bundled,
// so a bold or italic request gets the regular face here.
#include "host/draw/font_folder.h"
#include "host/draw/font_match.h"

#include <string_view>

namespace host::detail {
namespace {

constexpr std::string_view SANS_FILE = "DejaVuSans.ttf";
constexpr std::string_view MONO_FILE = "DejaVuSansMono.ttf";
constexpr std::string_view MONO_NAMES[] = {"DejaVu Sans Mono", "monospace"};

bool asksForMono(const FontSpec& request) {
    if ((request.pitchAndFamily & PITCH_MASK) == FIXED_PITCH) return true;
    for (std::string_view name : MONO_NAMES)
        if (request.faceName == name) return true;
    return false;
}

}  // namespace

bool matchFontFile(const FontSpec& request, int, std::string& file, int& index) {
    file = bundledFontFolder();
    file += asksForMono(request) ? MONO_FILE : SANS_FILE;
    index = 0;
    return true;
}

void resetFontMatching() {}

}  // namespace host::detail
