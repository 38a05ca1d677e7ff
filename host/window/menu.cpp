// menu.cpp: menu bars and popups, check marks by command id, and the
// back-end's report of a chosen command.
//
// Menus form a tree (appendMenu refuses a popup that would close a cycle),
// owned by the host until resetHost. A window shows the tree under its bar;
// any change inside that tree is reported to the back-end as menuChanged.
#include <algorithm>

#include "host/window/window_system.h"

namespace host {

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

namespace {

std::vector<std::unique_ptr<Menu>>& menus() {
    static auto* list = new std::vector<std::unique_ptr<Menu>>;   // never destroyed
    return *list;
}

Menu* known(const Menu* menu) {
    for (const auto& owned : menus())
        if (owned.get() == menu) return owned.get();
    return nullptr;
}

Menu* addMenu(bool popup) {
    menus().push_back(std::make_unique<Menu>());
    menus().back()->popup = popup;
    return menus().back().get();
}

bool isCommand(const MenuItem& item) { return (item.flags & (MF_POPUP | MF_SEPARATOR)) == 0; }

// The command item with that id in menu or its popups (depth first), or null.
MenuItem* findCommand(Menu* menu, std::uintptr_t id) {
    for (MenuItem& item : menu->items) {
        if (isCommand(item) && item.id == id) return &item;
        if (item.popup != nullptr)
            if (MenuItem* inner = findCommand(item.popup, id)) return inner;
    }
    return nullptr;
}

// Whether inner is menu itself or one of its popups, at any depth.
bool contains(const Menu* menu, const Menu* inner) {
    if (menu == inner) return true;
    return std::any_of(menu->items.begin(), menu->items.end(), [inner](const MenuItem& item) {
        return item.popup != nullptr && contains(item.popup, inner);
    });
}

void tellWindowsShowing(const Menu* menu) {
    for (const auto& window : detail::allWindows())
        if (window->alive && window->menu != nullptr && contains(window->menu, menu))
            backend().menuChanged(window.get());
}

}  // namespace

Menu* createMenu() { return addMenu(false); }

Menu* createPopupMenu() { return addMenu(true); }

bool appendMenu(Menu* menu, std::uint32_t flags, std::uintptr_t idOrPopup, const std::string& text) {
    if (known(menu) == nullptr) return false;
    MenuItem item;
    item.flags = flags;
    item.text = text;
    if ((flags & MF_POPUP) != 0) {
        Menu* popup = known(reinterpret_cast<Menu*>(idOrPopup));
        if (popup == nullptr || contains(popup, menu)) return false;
        item.popup = popup;
    } else {
        item.id = idOrPopup;
    }
    menu->items.push_back(std::move(item));
    tellWindowsShowing(menu);
    return true;
}

bool setMenu(Window* window, Menu* menu) {
    if (detail::liveWindow(window) == nullptr || (menu != nullptr && known(menu) == nullptr)) return false;
    window->menu = menu;
    backend().menuChanged(window);
    detail::clientSizeChanged(window);
    return true;
}

bool drawMenuBar(Window* window) {
    if (detail::liveWindow(window) == nullptr) return false;
    backend().menuChanged(window);
    return true;
}

int checkMenuItem(Menu* menu, std::uintptr_t id, std::uint32_t check) {
    if (known(menu) == nullptr) return -1;
    MenuItem* item = findCommand(menu, id);
    if (item == nullptr) return -1;
    const int previous = (item->flags & MF_CHECKED) != 0 ? MF_CHECKED : MF_UNCHECKED;
    item->flags = (check & MF_CHECKED) != 0 ? (item->flags | MF_CHECKED) : (item->flags & ~MF_CHECKED);
    tellWindowsShowing(menu);
    return previous;
}

Menu* getMenu(Window* window) { return detail::liveWindow(window) != nullptr ? window->menu : nullptr; }

int menuItemCount(const Menu* menu) {
    const Menu* owned = known(menu);
    return owned != nullptr ? static_cast<int>(owned->items.size()) : 0;
}

const MenuItem* menuItemAt(const Menu* menu, int position) {
    const Menu* owned = known(menu);
    if (owned == nullptr || position < 0 || position >= static_cast<int>(owned->items.size())) return nullptr;
    return &owned->items[static_cast<std::size_t>(position)];
}

// Input from a disabled window (the owner of a running dialog) is dropped,
// menu choices included.
void chooseCommand(Window* window, std::uintptr_t id) {
    if (detail::liveWindow(window) == nullptr || window->menu == nullptr || window->disabledBy > 0) return;
    const MenuItem* item = findCommand(window->menu, id);
    if (item == nullptr || (item->flags & MF_GRAYED) != 0) return;
    postMessage(window, MSG_COMMAND, id, 0);
}

namespace detail {

void resetMenus() { menus().clear(); }

}  // namespace detail
}  // namespace host
