// keyboard.h: turns FLTK's key events into the host's key messages, and makes
// sure that Control never stays down in the host once it is up on the
// keyboard. Its release may reach an open menu or a dialog instead of a host
// window, or go to another program when the focus has left; every character
// typed afterwards would then be dropped as a Control chord.
#pragma once

#include "host/backend.h"
#include "host/desktop/key_focus.h"

namespace host::desktop {

class Keyboard {
public:
    // Starts watching the X events FLTK reads; stops when destroyed.
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Posts the key event FLTK is delivering (FL_KEYBOARD when down, else
    // FL_KEYUP) to window; a key with no host code posts nothing.
    void post(Window* window, bool down);
    // Called once FLTK has handled a batch of events: settles the focus (see
    // KeyFocus), then, when Control went down in one of the program's windows
    // and no widget of the program has the focus any more, delivers Control's
    // key-up to that window (or, if it is gone, to the primary window).
    void releaseControlIfUnfocused();

private:
    static int watch(void* xevent, void* self);
    void postControlUp();

    KeyFocus focus_;
    Window* controlWindow_ = nullptr;   // where Control went down; null while it is up
    // The X event being handled released Control and its key-up is posted
    // already: the FL_KEYUP that FLTK may deliver for it posts nothing more.
    bool releasePosted_ = false;
};

}  // namespace host::desktop
