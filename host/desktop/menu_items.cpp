// menu_items.cpp: host menu model onto FLTK menu items.
#include "host/desktop/menu_items.h"

#include "host/desktop/latin1.h"
#include "host/desktop/menu_label.h"

namespace host::desktop {
namespace {

// Flattens the menu tree depth first into one array: a submenu's items follow its header and end
// with their own terminator, as the top level does. Items and texts are cleared together because
// the items point into the texts.
Fl_Menu_Item terminator() {
    Fl_Menu_Item item{};
    item.text = nullptr;
    return item;
}

}  // namespace

void MenuItems::build(const Menu* menu, Fl_Callback* callback) {
    registerMenuLabel();
    items_.clear();
    labels_.clear();
    if (menu != nullptr) addLevel(menu, callback);
    items_.push_back(terminator());
}

// The host keeps menus a tree, so the recursion ends.
void MenuItems::addLevel(const Menu* menu, Fl_Callback* callback) {
    // An index, since growing items_ may move its elements.
    std::size_t previous = items_.size();   // the last item of this level, if any
    bool hasPrevious = false;
    const int count = menuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const MenuItem* source = menuItemAt(menu, position);
        if (source == nullptr) continue;
        if (source->flags & MF_SEPARATOR) {
            // A separator with no item before it in its level is dropped. After a popup File
            // holding only Open, previous is still 0, File's header, not Open at 1 or the
            // terminator at 2.
            if (hasPrevious) items_[previous].flags |= FL_MENU_DIVIDER;
            continue;
        }
        // Appending to a deque leaves its strings in place, so earlier text pointers stay valid.
        labels_.push_back(latin1ToUtf8(source->text));
        Fl_Menu_Item item{};
        item.text = labels_.back().c_str();
        item.labeltype_ = MENU_LABEL;
        if (source->flags & MF_GRAYED) item.flags |= FL_MENU_INACTIVE;
        previous = items_.size();
        hasPrevious = true;
        if ((source->flags & MF_POPUP) && source->popup != nullptr) {
            item.flags |= FL_SUBMENU;
            items_.push_back(item);
            addLevel(source->popup, callback);
            items_.push_back(terminator());
            continue;
        }
        if (!(source->flags & MF_POPUP)) {
            // Inserted before the lookup, so a command becomes a toggle in the same build that
            // first finds it checked.
            if (source->flags & MF_CHECKED) checkable_.insert(source->id);
            if (checkable_.count(source->id) != 0) item.flags |= FL_MENU_TOGGLE;
            if (source->flags & MF_CHECKED) item.flags |= FL_MENU_VALUE;
            item.callback_ = callback;
            item.user_data_ = reinterpret_cast<void*>(source->id);
        }
        items_.push_back(item);
    }
}

}  // namespace host::desktop
