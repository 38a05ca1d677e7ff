// run_menu.cpp: the items of the "Run" menu, in order. Commands 1 to 8 are
// carried out by graphics_window_proc; the grayed lines (command 9) name the
// package and point to the README, and can never be chosen.
#include "kanvo/windows/run_menu.h"

#include "kanvo/run_state.h"

namespace kanvo {

namespace {

struct MenuLine {
    std::uint32_t flags;
    int command;   // 0 for separators
    const char* text;
};

// Logging starts checked because loggingEnabled starts true.
constexpr MenuLine RUN_MENU_LINES[] = {
    {host::MF_STRING, CMD_ANIMATE, "&Animate\tCtrl+A"},
    {host::MF_STRING, CMD_HALT, "&Halt animation\tCtrl+H"},
    {host::MF_STRING, CMD_STEP, "Advance one &frame\tCtrl+F"},
    {host::MF_SEPARATOR, 0, ""},
    {host::MF_STRING | host::MF_CHECKED, CMD_LOGGING, "&Logging\tCtrl+L"},
    {host::MF_SEPARATOR, 0, ""},
    {host::MF_STRING, CMD_RECORD, "&Record Script\tCtrl+R"},
    {host::MF_STRING, CMD_PLAYBACK, "&Playback Script\tCtrl+P"},
    {host::MF_STRING, CMD_PLAY_ONE, "Play &One Script\tCtrl+O"},
    {host::MF_SEPARATOR, 0, ""},
    {host::MF_STRING, CMD_QUIT, "&Quit\tCtrl+Q"},
    {host::MF_SEPARATOR, 0, ""},
    {host::MF_STRING | host::MF_GRAYED, CMD_INFO, "KANVO " KANVO_VERSION},
    {host::MF_STRING | host::MF_GRAYED, CMD_INFO, "MAC: see README.md"},
    {host::MF_STRING | host::MF_GRAYED, CMD_INFO, "WINDOWS: see README.md"},
    {host::MF_STRING | host::MF_GRAYED, CMD_INFO, "UPDATES: see README.md"},
};

}  // namespace

void build_run_menu(host::Window* window) {
    WindowState& windows = run_state().windows;
    windows.runMenu = host::createPopupMenu();
    for (const MenuLine& line : RUN_MENU_LINES) {
        host::appendMenu(windows.runMenu, line.flags, static_cast<std::uintptr_t>(line.command), line.text);
    }
    host::Menu* bar = host::createMenu();
    host::appendMenu(bar, host::MF_POPUP, reinterpret_cast<std::uintptr_t>(windows.runMenu), "&Run");
    host::setMenu(window, bar);
    host::drawMenuBar(window);
}

}  // namespace kanvo
