// keyboard.cpp: FLTK key events onto host key messages.
//
// The character of a key-down is what Fl::event_text() holds, taken as
// Latin-1: a key that types a character outside Latin-1 (or more than one
// character) still posts its key-down, with no character.
#include "host/fltk/keyboard.h"

#include <FL/Fl.H>

#include "host/fltk/key_map.h"
#include "host/fltk/latin1.h"
#include "host/keys.h"

namespace host::fltk {

void Keyboard::post(Window* window, bool down) {
    const int character = down ? typedCharacter(Fl::event_text(), Fl::event_length()) : NO_CHARACTER;
    const int code = hostKeyCode(Fl::event_key(), character != NO_CHARACTER);
    if (code == NO_KEY) return;
    if (code == KEY_CONTROL) controlWindow_ = down ? window : nullptr;
    postInput(window, down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(code), 1, character);
}

// Fl::get_key asks the server for the keyboard's state: one round trip,
// made only while the host believes Control is down.
void Keyboard::releaseControlIfLost() {
    if (controlWindow_ == nullptr) return;
    const bool held = Fl::get_key(FL_Control_L) || Fl::get_key(FL_Control_R);
    if (Fl::focus() != nullptr && held) return;
    Window* target = isWindow(controlWindow_) ? controlWindow_ : mainWindow();
    controlWindow_ = nullptr;
    if (target != nullptr) postInput(target, MSG_KEYUP, KEY_CONTROL, 1);
}

}  // namespace host::fltk
