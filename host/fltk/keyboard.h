// keyboard.h: turns FLTK's key events into the host's key messages, and makes
// sure that Control never stays down in the host after the keyboard focus
// has left the program (its key-up would otherwise go to another program,
// and every character typed afterwards would be dropped as a Control chord).
#pragma once

#include "host/backend.h"

namespace host::fltk {

class Keyboard {
public:
    // Posts the key event FLTK is delivering (FL_KEYBOARD when down, else
    // FL_KEYUP) to window; a key with no host code posts nothing.
    void post(Window* window, bool down);
    // Called once FLTK has handled a batch of events: when Control went down
    // in one of the program's windows and no widget of the program has the
    // focus any more, delivers Control's key-up to that window (or, if it is
    // gone, to the main window).
    void releaseControlIfUnfocused();

private:
    Window* controlWindow_ = nullptr;   // where Control went down; null while it is up
};

}  // namespace host::fltk
