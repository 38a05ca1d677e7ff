// x_display.cpp: opens the X display ourselves before FLTK sees it, because
// FLTK ends the program on its own terms when it cannot open one.
#include "host/desktop/x_display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <FL/Fl.H>
#include <FL/x.H>

namespace host::desktop {
namespace {

std::string& displayName() {
    static std::string name;
    return name;
}

int connectionLost(::Display*) {
    std::fprintf(stderr, "kanvo: lost the connection to the X display \"%s\"; the program ends\n",
                 displayName().c_str());
    std::exit(1);
}

}  // namespace

void openDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        std::fprintf(stderr,
                     "kanvo: no X display (DISPLAY is not set); set KANVO_PLATFORM=headless to run without a display\n");
        std::exit(1);
    }
    displayName() = name;
    ::Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        std::fprintf(stderr,
                     "kanvo: cannot open the X display \"%s\"; set KANVO_PLATFORM=headless to run without a display\n",
                     name);
        std::exit(1);
    }
    fl_open_display(display);
    // Installed after FLTK's own handler, which it replaces.
    XSetIOErrorHandler(connectionLost);
}

}  // namespace host::desktop
