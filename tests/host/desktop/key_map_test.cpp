// key_map_test.cpp: FLTK key symbols and typed text onto host key codes and
// characters.
#include <gtest/gtest.h>

#include <ostream>

#include <FL/Enumerations.H>

#include "host/desktop/key_map.h"
#include "host/host.h"
#include "host/keys.h"

namespace host::desktop {
namespace {

// Checks hostKeyCode, which turns an FLTK key symbol, plus whether the key typed a character, into
// the host's key code. Each KeyCase row is one call and its result, run as a test of its own. Left
// and right modifiers share one code, and a key the host has no code for yields NO_KEY.
struct KeyCase {
    const char* name;
    int flKey;
    // Passed as the second argument of hostKeyCode. In the table ';' types a character and becomes
    // KEY_OEM, while Caps Lock types none and becomes NO_KEY.
    bool typesCharacter;
    int expected;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, MapsToHostCode) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(hostKeyCode(c.flKey, c.typesCharacter), c.expected);
}

// The literals 105 and 123 pin the far ends of the keypad digits and of F1 to F12, where an offset
// error would show; F13 lies just past the range.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyCase{"LowerLetterIsUpperCode", 'a', true, 'A'}, KeyCase{"LastLetter", 'z', true, 'Z'},
        KeyCase{"Digit", '7', true, '7'}, KeyCase{"Control", FL_Control_L, false, KEY_CONTROL},
        KeyCase{"RightControl", FL_Control_R, false, KEY_CONTROL}, KeyCase{"Shift", FL_Shift_R, false, KEY_SHIFT},
        KeyCase{"Keypad0", FL_KP + '0', true, KEY_NUMPAD0}, KeyCase{"Keypad9", FL_KP + '9', true, 105},
        KeyCase{"KeypadDivide", FL_KP + '/', true, KEY_DIVIDE}, KeyCase{"KeypadEnter", FL_KP_Enter, true, KEY_RETURN},
        KeyCase{"F1", FL_F + 1, false, KEY_F1}, KeyCase{"F12", FL_F + 12, false, 123},
        KeyCase{"F13HasNoCode", FL_F + 13, false, NO_KEY}, KeyCase{"Return", FL_Enter, true, KEY_RETURN},
        KeyCase{"Escape", FL_Escape, true, KEY_ESCAPE}, KeyCase{"Left", FL_Left, false, KEY_LEFT},
        KeyCase{"Delete", FL_Delete, false, KEY_DELETE}, KeyCase{"Space", ' ', true, KEY_SPACE},
        KeyCase{"PunctuationIsOem", ';', true, KEY_OEM}, KeyCase{"CapsLockIsNothing", FL_Caps_Lock, false, NO_KEY}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::desktop
