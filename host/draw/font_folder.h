// font_folder.h: where the bundled faces are, for the builds that match
// fonts from their own table (font_match_bundled.cpp): font_folder_posix.cpp
// in the web builds, font_folder_windows.cpp on Windows. Includes no host
// header, so the Windows file can include <windows.h>.
#pragma once

#include <string>

namespace host::detail {

// The folder's path, ending in a separator; empty when it cannot be found.
std::string bundledFontFolder();

}  // namespace host::detail
