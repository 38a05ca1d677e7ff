// menu_tree.h: a host menu as the plain tree the Win32 side builds its menu
// from (native.h).
#pragma once

#include <vector>

#include "host/host.h"
#include "host/win32/native.h"

namespace host::win32 {

// The items of menu (none for null), popups with theirs.
std::vector<native::MenuEntry> menuTree(const Menu* menu);

}  // namespace host::win32
