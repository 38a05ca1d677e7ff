// run_menu.h: the graphics window's "Run" menu (windows/run_menu.cpp) and
// its command identifiers. The menu is run_state().windows.runMenu.
#pragma once

#include "host/host.h"

namespace kanvo {

enum : int {
    CMD_ANIMATE = 1, CMD_HALT = 2, CMD_STEP = 3, CMD_LOGGING = 4,
    CMD_RECORD = 5, CMD_PLAYBACK = 6, CMD_PLAY_ONE = 7, CMD_QUIT = 8, CMD_INFO = 9,
};

// Builds runMenu, attaches it to window under a menu bar entry "&Run" and
// draws the bar. Called once, while the graphics window is being created.
void build_run_menu(host::Window* window);

}  // namespace kanvo
