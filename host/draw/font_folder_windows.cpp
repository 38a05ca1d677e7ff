// font_folder_windows.cpp: the faces a Windows program ships in fonts\ beside
// its .exe (font_folder.h).
//
// FreeType opens a font by a narrow name, through the C runtime, which reads
// such names in the system's ANSI code page; the folder is given in that
// code page, or by its short name when a character of it has none there.
#include "host/draw/font_folder.h"

#include <windows.h>

#include <string>

namespace host::detail {
namespace {

// path in the ANSI code page; false when some character does not fit it.
bool ansiPath(const std::wstring& path, std::string& ansi) {
    BOOL lossy = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (bytes <= 1 || lossy) return false;
    ansi.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, ansi.data(), bytes, nullptr, &lossy);
    ansi.resize(static_cast<std::size_t>(bytes - 1));
    return !lossy;
}

// The running program's full path; empty when the system will not say.
std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return {};   // the longest path Windows has
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string bundledFontFolder() {
    std::wstring folder = programPath();
    const std::size_t separator = folder.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return {};
    folder.resize(separator + 1);
    folder += L"fonts\\";
    std::string ansi;
    if (ansiPath(folder, ansi)) return ansi;
    std::wstring shortName(MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (length == 0 || length >= shortName.size()) return {};
    shortName.resize(length);
    return ansiPath(shortName, ansi) ? ansi : std::string();
}

}  // namespace host::detail
