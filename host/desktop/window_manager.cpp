// window_manager.cpp: asks the X server who manages the screen.
#include "host/desktop/window_manager.h"

#include <string>

#include <FL/Fl.H>
#include <FL/x.H>

namespace host::desktop {

bool windowManagerRunning() {
    const std::string name = "WM_S" + std::to_string(fl_screen);
    const Atom selection = XInternAtom(fl_display, name.c_str(), False);
    return XGetSelectionOwner(fl_display, selection) != None;
}

}  // namespace host::desktop
