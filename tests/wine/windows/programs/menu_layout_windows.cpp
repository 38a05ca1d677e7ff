// menu_layout_windows.cpp: where the real-window tests under Wine point in
// the graphics window's Run menu, printed as shell assignments that the
// drivers source (lib.sh, load_layout). Pixels from the top-left corner of
// the graphics window's client area (the bar lies above it, at negative y):
//   menu_title_x=X menu_title_y=Y   the middle of the bar's first title ("Run")
//   menu_x=X                         a point inside every row of the open menu
//   run_NAME=Y                       the middle of each command's row
// The program opens the package's own windows (one Display), asks the
// window system where the bar's title is, drops the Run menu down just
// under it, and a timer that fires inside the menu's own loop reads the
// rows' boxes and closes the menu. The menu's rows are whatever the window
// system makes of the package's items, so nothing here is a typed-in size.
#include <windows.h>

#include <cstdio>

#include "kanvo/display.h"

namespace {

HMENU runMenu = nullptr;
HWND graphics = nullptr;
POINT clientOrigin{};

const char* commandName(UINT command) {
    switch (command) {
    case 1: return "animate";
    case 2: return "halt";
    case 3: return "step";
    case 4: return "logging";
    case 5: return "record";
    case 6: return "playback";
    case 7: return "play_one";
    case 8: return "quit";
    default: return nullptr;
    }
}

void CALLBACK printRows(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const int count = GetMenuItemCount(runMenu);
    for (int i = 0; i < count; ++i) {
        const char* name = commandName(GetMenuItemID(runMenu, i));
        RECT row{};
        if (name == nullptr || !GetMenuItemRect(nullptr, runMenu, static_cast<UINT>(i), &row)) continue;
        if (i == 0) std::printf("menu_x=%ld\n", row.left + (row.right - row.left) / 4 - clientOrigin.x);
        std::printf("run_%s=%ld\n", name, row.top + (row.bottom - row.top) / 2 - clientOrigin.y);
    }
    std::fflush(stdout);
    EndMenu();
}

}  // namespace

int applicationMain() {
    Display display;
    graphics = FindWindowW(nullptr, L"KANVO Graphics");
    if (graphics == nullptr) {
        std::fprintf(stderr, "menu_layout: no window titled KANVO Graphics\n");
        return 0;
    }
    ClientToScreen(graphics, &clientOrigin);
    HMENU bar = GetMenu(graphics);
    runMenu = GetSubMenu(bar, 0);
    RECT title{};
    if (runMenu == nullptr || !GetMenuItemRect(graphics, bar, 0, &title)) {
        std::fprintf(stderr, "menu_layout: the graphics window has no Run menu\n");
        return 0;
    }
    std::printf("menu_title_x=%ld\nmenu_title_y=%ld\n", title.left + (title.right - title.left) / 2 - clientOrigin.x,
                title.top + (title.bottom - title.top) / 2 - clientOrigin.y);
    SetTimer(nullptr, 0, 100, printRows);
    TrackPopupMenuEx(runMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, title.left, title.bottom, graphics,
                     nullptr);
    return 0;
}
