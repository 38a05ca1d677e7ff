// held_keys.h: the keys the host has heard go down and not yet up, so that
// none stays down in the host once it is up on the keyboard. Its release
// may reach a menu's or a dialog's loop instead of a window of the host's,
// or another program once the focus has left; every character typed
// afterwards would then be dropped as a Control chord. No host header, so
// the Win32 side can include it.
#pragma once

#include <functional>
#include <vector>

#include "host/win32/key_map.h"

namespace host::win32 {

class HeldKeys {
public:
    // A key whose release is to be posted: owner is the window it went down
    // in, null once that window is gone.
    struct Release {
        void* owner = nullptr;
        int virtualKey = 0;
        int code = 0;   // the host's, as its key-down had it
    };

    // A key went down in owner (again, when it repeats) as the host's code.
    void pressed(void* owner, int virtualKey, int code);
    // A key came up: the host's code its key-down had, or NO_KEY when the
    // host never heard it go down (nothing to post).
    int released(int virtualKey);
    // Forgets and returns the held keys that isDown says are up by now,
    // in the order they went down.
    std::vector<Release> settle(const std::function<bool(int virtualKey)>& isDown);
    // Forgets and returns every held key (the keyboard's focus left).
    std::vector<Release> releaseAll();
    // The window owner went away: its keys' releases go to nobody.
    void forget(const void* owner);

private:
    std::vector<Release> held_;   // one per virtual key, in the order they went down
};

}  // namespace host::win32
