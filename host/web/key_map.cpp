// key_map.cpp: DOM key names onto the host's key codes.
#include "host/web/key_map.h"

#include "host/host.h"
#include "host/keys.h"

namespace host::web {
namespace {

struct KeyPair {
    std::string_view name;
    int hostKey;
};

// By the DOM's key name.
constexpr KeyPair NAMED_KEYS[] = {
    {"Backspace", KEY_BACK}, {"Tab", KEY_TAB},       {"Enter", KEY_RETURN},    {"Shift", KEY_SHIFT},
    {"Control", KEY_CONTROL}, {"Alt", KEY_MENU},     {"Escape", KEY_ESCAPE},   {" ", KEY_SPACE},
    {"PageUp", KEY_PRIOR},   {"PageDown", KEY_NEXT}, {"End", KEY_END},         {"Home", KEY_HOME},
    {"ArrowLeft", KEY_LEFT}, {"ArrowUp", KEY_UP},    {"ArrowRight", KEY_RIGHT}, {"ArrowDown", KEY_DOWN},
    {"Insert", KEY_INSERT},  {"Delete", KEY_DELETE},
};

// By the physical key: the keypad's operators whatever Num Lock says.
constexpr KeyPair KEYPAD_KEYS[] = {
    {"NumpadMultiply", KEY_MULTIPLY}, {"NumpadAdd", KEY_ADD},         {"NumpadComma", KEY_SEPARATOR},
    {"NumpadSubtract", KEY_SUBTRACT}, {"NumpadDecimal", KEY_DECIMAL}, {"NumpadDivide", KEY_DIVIDE},
    {"NumpadEnter", KEY_RETURN},
};

// The number after prefix in name, when name is prefix and then 1 to 2 digits.
int numberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 2) return -1;
    int value = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

int hostKeyCode(std::string_view code, std::string_view key) {
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3];
    if (const int digit = numberAfter(code, "Digit"); digit >= 0 && digit <= 9) return KEY_0 + digit;
    if (const int digit = numberAfter(code, "Numpad"); digit >= 0 && digit <= 9) return KEY_NUMPAD0 + digit;
    if (const int f = numberAfter(code, "F"); f >= 1 && f <= 12) return KEY_F1 + f - 1;
    for (const KeyPair& pair : KEYPAD_KEYS)
        if (pair.name == code) return pair.hostKey;
    for (const KeyPair& pair : NAMED_KEYS)
        if (pair.name == key) return pair.hostKey;
    return typedCharacter(key) != NO_CHARACTER ? KEY_OEM : NO_KEY;
}

int typedCharacter(std::string_view key) {
    if (key == "Enter") return '\r';
    if (key == "Backspace") return '\b';
    if (key == "Tab") return '\t';
    if (key == "Escape") return 27;
    // The page hands key names over as Latin-1; anything beyond is '?' there,
    // and a name of one byte is one character.
    if (key.size() == 1) return static_cast<unsigned char>(key[0]);
    return NO_CHARACTER;
}

}  // namespace host::web
