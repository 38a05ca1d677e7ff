// key_focus.cpp: gives FLTK the focus the X server implies.
//
// Keys the server sends to a window of the program are typed there: the
// window gets FLTK's focus just before FLTK handles the key, as if the
// server had reported a focus change. A click with no window manager moves
// the server's focus to the window clicked, as a window manager would, so
// that keys follow the click and not only the pointer.
#include "host/desktop/key_focus.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "host/desktop/window_manager.h"

namespace host::desktop {
namespace {

// The program's top-level window that holds the X window xid, or null.
// Menus and other override-redirect popups do not count: FLTK's grab
// steers their keys.
Fl_Window* program_window(::Window xid) {
    Fl_Window* window = fl_find(xid);
    if (window == nullptr) return nullptr;
    window = window->top_window();
    return window != nullptr && !window->override() ? window : nullptr;
}

// Whether keys for window may take the focus: not while a menu holds the
// keyboard, and only for the modal dialog while one is open.
bool may_focus(const Fl_Window* window) {
    return window != nullptr && Fl::grab() == nullptr && (Fl::modal() == nullptr || Fl::modal() == window);
}

}  // namespace

KeyFocus::KeyFocus() { Fl::add_system_handler(watch, this); }

KeyFocus::~KeyFocus() { Fl::remove_system_handler(watch); }

int KeyFocus::watch(void* xevent, void* self) {
    const auto* event = static_cast<const XEvent*>(xevent);
    auto* focus = static_cast<KeyFocus*>(self);
    switch (event->type) {
    case KeyPress:
    case KeyRelease:
        focus->keyArrived(event->xkey.window);
        break;
    case ButtonPress:
        focus->clicked(event->xbutton.window, event->xbutton.time);
        break;
    case EnterNotify:
    case LeaveNotify:
        // Crossings into a child window, or made by a grab, keep the pointer
        // where it was.
        if (event->xcrossing.mode == NotifyNormal && event->xcrossing.detail != NotifyInferior &&
            program_window(event->xcrossing.window) != nullptr)
            focus->pointerOutside_ = event->type == LeaveNotify;
        break;
    case FocusIn:
    case FocusOut:
        // The server reports the focus itself again: FLTK follows it.
        if (event->xfocus.mode == NotifyNormal && event->xfocus.detail != NotifyPointer) focus->taken_ = false;
        break;
    default:
        break;
    }
    return 0;   // FLTK handles the event as usual
}

void KeyFocus::keyArrived(unsigned long xid) {
    Fl_Window* window = program_window(xid);
    if (!may_focus(window) || window->contains(Fl::focus())) return;
    Fl::handle(FL_FOCUS, window);
    taken_ = true;
    pointerOutside_ = false;
}

void KeyFocus::clicked(unsigned long xid, unsigned long time) {
    Fl_Window* window = program_window(xid);
    if (!may_focus(window) || windowManagerRunning()) return;
    XSetInputFocus(fl_display, fl_xid(window), RevertToPointerRoot, time);
}

void KeyFocus::dropIfPointerLeft() {
    if (!taken_ || !pointerOutside_ || Fl::grab() != nullptr) return;
    taken_ = false;
    if (Fl_Widget* focused = Fl::focus()) Fl::handle(FL_UNFOCUS, focused->top_window());
}

}  // namespace host::desktop
