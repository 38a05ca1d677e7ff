// key_map_test.cpp: Win32's virtual-key codes onto the host's.
#include <gtest/gtest.h>

#include "host/keys.h"
#include "host/win32/key_map.h"

namespace {

using host::win32::hostKeyCode;
using host::win32::NO_KEY;

TEST(KeyMap, VirtualKeysOntoTheHostsCodes) {
    struct Case {
        int virtualKey;
        bool typesCharacter;
        int code;
    };
    // Letters and digits keep their value whether or not they type a character, and the left and
    // right modifier keys fold into one host code. Ranges map by offset: 0x61 is 97, one past
    // KEY_NUMPAD0, and 0x7B is the twelfth function key, KEY_F1 + 11, after which 0x7C has no
    // code. The typesCharacter flag decides for punctuation: 0xBA is KEY_OEM when it types
    // something and NO_KEY when it doesn't, so a dead key isn't reported as a typed one.
    const Case cases[] = {
        {'A', true, host::KEY_A},        {'Z', false, 'Z'},
        {'0', true, host::KEY_0},        {'9', true, '9'},
        {0x11, false, host::KEY_CONTROL}, {0xA2, false, host::KEY_CONTROL}, {0xA3, false, host::KEY_CONTROL},
        {0xA0, false, host::KEY_SHIFT},   {0xA1, false, host::KEY_SHIFT},   {0xA5, false, host::KEY_MENU},
        {0x0D, true, host::KEY_RETURN},   {0x1B, true, host::KEY_ESCAPE},   {0x20, true, host::KEY_SPACE},
        {0x25, false, host::KEY_LEFT},    {0x2E, false, host::KEY_DELETE},
        {0x60, true, host::KEY_NUMPAD0},  {0x61, true, 97},                 {0x6C, false, host::KEY_SEPARATOR},
        {0x6F, true, host::KEY_DIVIDE},   {0x70, false, host::KEY_F1},      {0x7B, false, host::KEY_F1 + 11},
        {0xBA, true, host::KEY_OEM},      {0xDE, true, host::KEY_OEM},      {0xE2, true, host::KEY_OEM},
        {0x14, false, NO_KEY},            // Caps Lock
        {0x5B, false, NO_KEY},            // the left Windows key
        {0x7C, false, NO_KEY},            // F13
        {0xBA, false, NO_KEY},            // a dead key types nothing yet
        {0x2C, false, NO_KEY},            // Print Screen
    };
    for (const Case& c : cases) EXPECT_EQ(hostKeyCode(c.virtualKey, c.typesCharacter), c.code) << c.virtualKey;
}

}  // namespace
