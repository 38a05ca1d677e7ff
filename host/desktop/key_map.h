// key_map.h: FLTK key symbols onto the host's key codes (host/keys.h).
#pragma once

namespace host::desktop {

constexpr int NO_KEY = -1;

// The host's code for an FLTK key symbol (Fl::event_key()), or NO_KEY for a
// key the host has no code for and that types nothing (Caps Lock, Super, ...).
// typesCharacter says whether the key typed a character: punctuation and
// other printing keys without a code of their own then become KEY_OEM.
int hostKeyCode(int flKey, bool typesCharacter);

}  // namespace host::desktop
