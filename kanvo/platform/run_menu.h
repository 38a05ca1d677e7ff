// run_menu.h: the graphics window's "Run" menu.
#pragma once

#include "host/host.h"

// Builds runMenu, attaches it to window under a menu bar entry "&Run" and
// draws the bar. Called once, while the graphics window is being created.
void build_run_menu(host::Window* window);
