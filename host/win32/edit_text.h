// edit_text.h: text between the host (Latin-1, one '\n' per line break) and
// Win32's controls and menus (UTF-16, an edit box's line breaks "\r\n").
// No host header and no Win32 one, so both sides of the back-end use it.
#pragma once

#include <string>

namespace host::win32 {

// Each Latin-1 byte is the UTF-16 unit of the same number.
std::wstring wideFromLatin1(const std::string& latin1);
// As an edit box shows it: every '\n' not already after '\r' becomes "\r\n".
std::wstring editTextFromHost(const std::string& latin1);
// An edit box's text for the host: "\r\n" becomes '\n'; a character outside
// Latin-1 becomes '?'.
std::string hostTextFromEdit(const std::wstring& text);

}  // namespace host::win32
