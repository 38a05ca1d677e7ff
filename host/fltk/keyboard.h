// keyboard.h: turns FLTK's key events into the host's key messages, and makes
// sure that Control never stays down in the host once it is up on the
// keyboard: its key-up may go to another program when the focus has left,
// or to an open menu that holds the keyboard, and every character typed
// afterwards would then be dropped as a Control chord.
#pragma once

#include "host/backend.h"

namespace host::fltk {

class Keyboard {
public:
    // Posts the key event FLTK is delivering (FL_KEYBOARD when down, else
    // FL_KEYUP) to window; a key with no host code posts nothing.
    void post(Window* window, bool down);
    // Called once FLTK has handled a batch of events: when Control went down
    // in one of the program's windows and either no widget of the program
    // has the focus any more or the keyboard has it up, delivers Control's
    // key-up to that window (or, if it is gone, to the main window).
    void releaseControlIfLost();

private:
    Window* controlWindow_ = nullptr;   // where Control went down; null while it is up
};

}  // namespace host::fltk
