// wide_path_windows.cpp: see wide_path.h.
#include "host/window/wide_path.h"

#include <windows.h>

#include <climits>

namespace host::detail {

std::wstring widePath(const std::string& utf8) {
    // The conversion takes its length as an int and fails on zero, so both cases return empty
    // here.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX)) return {};
    const int bytes = static_cast<int>(utf8.size());
    // Measures only; given an explicit length, it counts no NUL: the bytes C3 A9 give one unit.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
    if (units <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, wide.data(), units);
    return wide;
}

}  // namespace host::detail
