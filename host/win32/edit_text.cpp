// edit_text.cpp: see edit_text.h.
#include "host/win32/edit_text.h"

namespace host::win32 {

// Converts text between Latin-1 and UTF-16 one character at a time, adding or dropping the '\r' of
// an edit box's line breaks on the way. Bytes are widened through unsigned char, since a signed
// char would turn 0xE9 into 0xFFE9.
std::wstring wideFromLatin1(const std::string& latin1) {
    std::wstring wide;
    wide.reserve(latin1.size());
    for (char c : latin1) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::wstring editTextFromHost(const std::string& latin1) {
    std::wstring wide;
    wide.reserve(latin1.size());
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        // "a\nb" gains a '\r', while "a\r\nb" passes unchanged.
        if (latin1[i] == '\n' && (i == 0 || latin1[i - 1] != '\r')) wide += L'\r';
        wide += static_cast<wchar_t>(static_cast<unsigned char>(latin1[i]));
    }
    return wide;
}

std::string hostTextFromEdit(const std::wstring& text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t unit = text[i];
        // Only a '\r' directly before '\n' is dropped; a lone one is kept.
        if (unit == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        // A surrogate pair is one character, so one '?'.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
        latin1 += static_cast<unsigned>(unit) <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return latin1;
}

}  // namespace host::win32
