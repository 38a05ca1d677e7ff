// window_manager.h: whether a window manager runs on the program's screen.
#pragma once

namespace host::desktop {

// True while some client holds the screen's WM_Sn selection, as every
// window manager that follows the X conventions does. One round trip.
bool windowManagerRunning();

}  // namespace host::desktop
