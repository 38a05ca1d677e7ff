// menu_items.h: the FLTK item array for a host menu bar.
//
// Popups become submenus, separators a divider under the item before them,
// grayed items inactive ones, and checked items toggles with their value set.
// Command items carry their command id as user data.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <FL/Fl_Menu_Item.H>

#include "host/host.h"

namespace host::desktop {

class MenuItems {
public:
    // Rebuilds the array from menu (null: an empty menu). A command that has
    // been checked once stays a toggle, so its check box does not come and go.
    void build(const Menu* menu, Fl_Callback* callback);
    // The array, ending with its terminating item; valid until the next build.
    const Fl_Menu_Item* items() const { return items_.data(); }
    std::size_t size() const { return items_.size(); }

private:
    void addLevel(const Menu* menu, Fl_Callback* callback);

    std::vector<Fl_Menu_Item> items_;
    std::deque<std::string> labels_;        // the texts items_ point at
    std::set<std::uintptr_t> checkable_;    // commands seen checked
};

}  // namespace host::desktop
