// keys.h: the host's key codes. Letters and digits use their upper-case
// character codes; the other numbers are the ones the package compares with.
// Back-ends map native keys onto these.
#pragma once

namespace host {

enum : int {
    KEY_BACK = 8,
    KEY_TAB = 9,
    KEY_RETURN = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_MENU = 18,        // Alt
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PRIOR = 33, KEY_NEXT = 34, KEY_END = 35, KEY_HOME = 36,
    KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40,
    KEY_INSERT = 45, KEY_DELETE = 46,
    KEY_0 = '0',          // '0'..'9' are 48..57
    KEY_A = 'A',          // 'A'..'Z' are 65..90
    KEY_NUMPAD0 = 96,     // keypad 0..9 are 96..105
    KEY_MULTIPLY = 106,
    KEY_ADD = 107,
    KEY_SEPARATOR = 108,
    KEY_SUBTRACT = 109,
    KEY_DECIMAL = 110,
    KEY_DIVIDE = 111,
    KEY_F1 = 112,         // F1..F12 are 112..123
    KEY_OEM = 186,        // punctuation keys without a code of their own
};

}  // namespace host
