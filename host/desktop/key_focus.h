// key_focus.h: the keyboard focus where no window manager gives it.
//
// FLTK hands key events only to the widget it believes has the focus, and it
// believes so only after the X server reports a focus change. Without a
// window manager there is none: the server sends keys to the window under
// the pointer (its default focus), and nobody moves the focus on a click. So
// keys the server delivered to one of the program's windows were dropped.
#pragma once

namespace host::desktop {

class KeyFocus {
public:
    // Starts watching the X events FLTK reads; stops when destroyed.
    KeyFocus();
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    // Called once FLTK has handled a batch of events: a focus taken for keys
    // that followed the pointer is given up once the pointer has left the
    // program's windows, where the server sends the keys elsewhere.
    void dropIfPointerLeft();

private:
    static int watch(void* xevent, void* self);
    void keyArrived(unsigned long xid);
    void clicked(unsigned long xid, unsigned long time);

    bool taken_ = false;          // FLTK's focus is one given here, not by the server
    bool pointerOutside_ = false;  // the pointer's last crossing left the program's windows
};

}  // namespace host::desktop
