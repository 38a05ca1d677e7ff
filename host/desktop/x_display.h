// x_display.h: the connection to the X server, opened for FLTK.
#pragma once

namespace host::desktop {

// Opens the display DISPLAY names and hands it to FLTK. When it cannot be
// opened, prints one line on stderr naming KANVO_PLATFORM=headless and exits
// with status 1. Once open, losing the server ends the program with a clear
// message and status 1, through exit(), so atexit handlers and stdio
// flushing still run.
void openDisplay();

}  // namespace host::desktop
