// menu_layout.cpp: where the real-window tests point in the graphics window's
// menu, printed as shell assignments that the drivers source (lib.sh,
// load_layout). Window pixels:
//   menu_bar=H        the menu bar's height; the client area starts below it
//   menu_title_x=X    the middle of the bar's first title ("Run")
//   menu_top=Y        the top of the open menu's first row
//   menu_row=D        from one row's top to the next
//   menu_row_h=R      the part of a row an item is drawn in
//   run_NAME=N        the row of each Run menu command (0 the first)
// The Run menu is the package's own (build_run_menu), turned into toolkit
// items by the desktop back-end's MenuItems and measured by the toolkit with
// the menu bar's font. The toolkit lays a pulldown out as equal rows just
// under the bar, each an item's height plus a leading, inside the menu's box;
// separators are dividers drawn between rows and take none.
// Needs an X display (the toolkit measures with the server's fonts).
#include <algorithm>
#include <cstdio>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/x.H>

#include "host/desktop/menu_items.h"
#include "host/null/null_backend.h"
#include "kanvo/windows/run_menu.h"

namespace {

// The toolkit's space between rows of a menu, and the pixel its rows start
// below the menu box's inner top edge.
constexpr int ROW_LEADING = 4;
constexpr int ROW_INSET = 1;
// A menu bar's titles start this far in, each as wide as its label plus
// TITLE_PADDING.
constexpr int TITLE_LEFT = 6;
constexpr int TITLE_PADDING = 16;

const char* commandName(std::uintptr_t command) {
    switch (command) {
    case kanvo::CMD_ANIMATE: return "animate";
    case kanvo::CMD_HALT: return "halt";
    case kanvo::CMD_STEP: return "step";
    case kanvo::CMD_LOGGING: return "logging";
    case kanvo::CMD_RECORD: return "record";
    case kanvo::CMD_PLAYBACK: return "playback";
    case kanvo::CMD_PLAY_ONE: return "play_one";
    case kanvo::CMD_QUIT: return "quit";
    default: return nullptr;
    }
}

void chosen(Fl_Widget*, void*) {}

}  // namespace

int main() {
    host::useBackend(std::make_unique<host::null::NullBackend>());
    host::registerClass({"Layout", host::defWindowProc, host::rgb(255, 255, 255)});
    host::Window* window = host::createWindow("Layout", "Layout", host::WS_CAPTION, 0, 0, 601, 540);
    kanvo::build_run_menu(window);

    fl_open_display();
    host::desktop::MenuItems items;
    items.build(host::getMenu(window), chosen);
    Fl_Menu_Bar bar(0, 0, 601, host::MENU_BAR_HEIGHT);
    bar.menu(items.items());

    const Fl_Menu_Item* title = items.items();
    const Fl_Menu_Item* first = title->submenu() ? title + 1 : nullptr;
    if (first == nullptr) {
        std::fprintf(stderr, "menu_layout: the graphics window's menu bar has no Run menu\n");
        return 1;
    }
    int itemHeight = 1;
    for (const Fl_Menu_Item* m = first; m->text != nullptr; m = m->next()) {
        int h = 0;
        m->measure(&h, &bar);
        itemHeight = std::max(itemHeight, h + ROW_LEADING);
    }
    const int titleWidth = title->measure(nullptr, &bar) + TITLE_PADDING;

    std::printf("menu_bar=%d\n", host::MENU_BAR_HEIGHT);
    std::printf("menu_title_x=%d\n", TITLE_LEFT + titleWidth / 2);
    std::printf("menu_top=%d\n", host::MENU_BAR_HEIGHT + Fl::box_dy(FL_UP_BOX) + ROW_INSET);
    std::printf("menu_row=%d\n", itemHeight);
    std::printf("menu_row_h=%d\n", itemHeight - ROW_LEADING);
    int row = 0;
    for (const Fl_Menu_Item* m = first; m->text != nullptr; m = m->next(), ++row) {
        if (const char* name = commandName(reinterpret_cast<std::uintptr_t>(m->user_data()))) {
            std::printf("run_%s=%d\n", name, row);
        }
    }
    return 0;
}
