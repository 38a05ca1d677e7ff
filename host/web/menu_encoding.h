// menu_encoding.h: a window's menu bar as one string for the page's script.
//
// Records are separated by RECORD (0x1E), fields by FIELD (0x1F):
//   P <text>                     a popup of the bar; the lines after it are its own
//   L <flags> <id> <text>        a line of the last popup (flags as in host.h)
// Texts keep '&' (mnemonic) and '\t' (start of the shortcut text) for the
// script to show. Popups nested in popups are left out.
#pragma once

#include <string>

#include "host/host.h"

namespace host::web {

constexpr char RECORD = '\x1e';
constexpr char FIELD = '\x1f';

std::string encodeMenuBar(const Menu* bar);

}  // namespace host::web
