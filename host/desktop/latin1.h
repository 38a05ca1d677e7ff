// latin1.h: the host's 8-bit text (Latin-1) and FLTK's UTF-8.
//
// The host keeps every text as 8-bit characters; FLTK shows and edits UTF-8.
// Characters outside Latin-1 cannot reach the host: they are dropped.
#pragma once

#include <string>

namespace host::desktop {

std::string latin1ToUtf8(const std::string& text);
// Characters above U+00FF and malformed bytes are left out.
std::string utf8ToLatin1(const char* text, int length);
// The one Latin-1 character that text (what one key typed) holds, or
// NO_CHARACTER when it is empty, longer than one character, or outside Latin-1.
int typedCharacter(const char* text, int length);

}  // namespace host::desktop
