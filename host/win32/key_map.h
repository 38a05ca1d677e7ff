// key_map.h: Win32's virtual-key codes onto the host's key codes
// (host/keys.h). No host header, so the Win32 side can include it.
#pragma once

namespace host::win32 {

constexpr int NO_KEY = -1;

// The host's code for a virtual key, or NO_KEY for a key the host has no
// code for and that types nothing (Caps Lock, the Windows keys, F13, ...).
// typesCharacter says whether the key typed a character: punctuation and
// other printing keys without a code of their own then become KEY_OEM.
int hostKeyCode(int virtualKey, bool typesCharacter);

}  // namespace host::win32
