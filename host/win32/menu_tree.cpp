// menu_tree.cpp: see menu_tree.h. The host keeps menus a tree, so the
// recursion ends.
#include "host/win32/menu_tree.h"

namespace host::win32 {

std::vector<native::MenuEntry> menuTree(const Menu* menu) {
    std::vector<native::MenuEntry> entries;
    const int count = menu != nullptr ? menuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const MenuItem* item = menuItemAt(menu, position);
        if (item == nullptr) continue;
        native::MenuEntry entry;
        entry.flags = item->flags;
        entry.id = item->id;
        entry.text = item->text;
        if ((item->flags & MF_POPUP) && item->popup != nullptr) entry.items = menuTree(item->popup);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace host::win32
