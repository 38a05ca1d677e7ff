// run_menu.h: the graphics window's "Run" menu (windows/run_menu.cpp) and
// its command identifiers.
//
// runMenu is set once, by build_run_menu while the graphics window is being
// created; afterwards only its check marks change (the graphics window's
// Logging command and KANVO_logging, the script recorder's Record and
// Playback items).
#pragma once

#include "host/host.h"

enum : int {
    CMD_ANIMATE = 1, CMD_HALT = 2, CMD_STEP = 3, CMD_LOGGING = 4,
    CMD_RECORD = 5, CMD_PLAYBACK = 6, CMD_PLAY_ONE = 7, CMD_QUIT = 8, CMD_INFO = 9,
};

extern host::Menu* runMenu;

// Builds runMenu, attaches it to window under a menu bar entry "&Run" and
// draws the bar. Called once, while the graphics window is being created.
void build_run_menu(host::Window* window);
