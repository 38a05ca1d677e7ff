// wide_path.h: the UTF-16 form of a UTF-8 path, for the W calls of Win32
// (Windows builds only: wide_path_windows.cpp).
#pragma once

#include <string>

namespace host::detail {

// Bytes that are not UTF-8 become U+FFFD, so such a name opens nothing
// rather than some other file.
std::wstring widePath(const std::string& utf8);

}  // namespace host::detail
