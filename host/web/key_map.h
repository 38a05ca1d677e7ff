// key_map.h: DOM key events onto the host's key codes (host/keys.h).
#pragma once

#include <string_view>

namespace host::web {

constexpr int NO_KEY = -1;

// The host's code for a key event's code (the physical key, "KeyA") and key
// (what it means, "a", "Enter"), or NO_KEY for a key the host has no code
// for that types nothing (Caps Lock, Meta, ...). Letters, digits and the
// keypad go by the physical key, so Control and Shift do not change them.
int hostKeyCode(std::string_view code, std::string_view key);
// The Latin-1 character the key types, or NO_CHARACTER: a one-character key
// name, or the control character of Return, Backspace, Tab and Escape.
int typedCharacter(std::string_view key);

}  // namespace host::web
