// keyboard.cpp: FLTK key events onto host key messages.
//
// The character of a key-down is what Fl::event_text() holds, taken as
// Latin-1: a key that types a character outside Latin-1 (or more than one
// character) still posts its key-down, with no character.
//
// Control's release is taken from the X event itself, before FLTK hands it
// to whichever widget holds the keyboard, so its key-up reaches the host in
// order with the keys around it.
#include "host/desktop/keyboard.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "host/desktop/key_map.h"
#include "host/desktop/latin1.h"
#include "host/keys.h"

namespace host::desktop {

Keyboard::Keyboard() { Fl::add_system_handler(watch, this); }

Keyboard::~Keyboard() { Fl::remove_system_handler(watch); }

void Keyboard::post(Window* window, bool down) {
    const int character = down ? typedCharacter(Fl::event_text(), Fl::event_length()) : NO_CHARACTER;
    const int code = hostKeyCode(Fl::event_key(), character != NO_CHARACTER);
    if (code == NO_KEY) return;
    if (code == KEY_CONTROL && !down && releasePosted_) {
        releasePosted_ = false;
        return;
    }
    if (code == KEY_CONTROL) controlWindow_ = down ? window : nullptr;
    postInput(window, down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(code), 1, character);
}

int Keyboard::watch(void* xevent, void* self) {
    auto* event = static_cast<XEvent*>(xevent);
    auto* keyboard = static_cast<Keyboard*>(self);
    if (event->type == KeyRelease && keyboard->controlWindow_ != nullptr) {
        const KeySym key = XLookupKeysym(&event->xkey, 0);
        if (key == XK_Control_L || key == XK_Control_R) {
            keyboard->postControlUp();
            keyboard->releasePosted_ = true;
        }
    }
    return 0;   // FLTK handles the event as usual
}

void Keyboard::releaseControlIfUnfocused() {
    releasePosted_ = false;   // a release FLTK delivered to no host window
    focus_.dropIfPointerLeft();
    if (controlWindow_ != nullptr && Fl::focus() == nullptr) postControlUp();
}

void Keyboard::postControlUp() {
    Window* target = isWindow(controlWindow_) ? controlWindow_ : primaryWindow();
    controlWindow_ = nullptr;
    if (target != nullptr) postInput(target, MSG_KEYUP, KEY_CONTROL, 1);
}

}  // namespace host::desktop
