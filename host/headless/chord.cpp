// chord.cpp: key names of the session file and the strokes of a chord.
#include "host/headless/chord.h"

#include <cctype>
#include <cstring>

#include "host/host.h"
#include "host/keys.h"

namespace host::headless {
namespace {

bool equalsIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool startsWithIgnoringCase(const std::string& text, std::size_t from, const char* prefix) {
    return equalsIgnoringCase(text.substr(from, std::strlen(prefix)), prefix);
}

struct NamedKey {
    const char* name;
    int key;
    int character;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"Return", KEY_RETURN, '\r'},     {"Escape", KEY_ESCAPE, 27},
    {"Tab", KEY_TAB, '\t'},           {"space", KEY_SPACE, ' '},
    {"BackSpace", KEY_BACK, 8},       {"Delete", KEY_DELETE, NO_CHARACTER},
    {"Left", KEY_LEFT, NO_CHARACTER}, {"Right", KEY_RIGHT, NO_CHARACTER},
    {"Up", KEY_UP, NO_CHARACTER},     {"Down", KEY_DOWN, NO_CHARACTER},
    {"Home", KEY_HOME, NO_CHARACTER}, {"End", KEY_END, NO_CHARACTER},
    {"KP_Multiply", KEY_MULTIPLY, '*'}, {"KP_Add", KEY_ADD, '+'},
    {"KP_Separator", KEY_SEPARATOR, ','}, {"KP_Subtract", KEY_SUBTRACT, '-'},
    {"KP_Decimal", KEY_DECIMAL, '.'}, {"KP_Divide", KEY_DIVIDE, '/'},
};

// "F1".."F12" or "KP_0".."KP_9".
bool parseNumberedKey(const std::string& name, Chord& out) {
    auto number = [](const std::string& digits, int low, int high, int& value) {
        if (digits.empty() || digits.size() > 2) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value >= low && value <= high && !(digits.size() == 2 && digits[0] == '0');
    };
    int value = 0;
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && number(name.substr(1), 1, 12, value)) {
        out.key = KEY_F1 + value - 1;
        out.character = NO_CHARACTER;
        return true;
    }
    if (startsWithIgnoringCase(name, 0, "KP_") && name.size() == 4 && number(name.substr(3), 0, 9, value)) {
        out.key = KEY_NUMPAD0 + value;
        out.character = '0' + value;
        return true;
    }
    return false;
}

}  // namespace

Chord chordForCharacter(unsigned char c) {
    Chord chord;
    chord.character = c;
    if (c >= 'a' && c <= 'z') {
        chord.key = c - 'a' + 'A';
    } else if (c >= 'A' && c <= 'Z') {
        chord.key = c;
        chord.shift = true;
    } else if (c >= '0' && c <= '9') {
        chord.key = c;
    } else if (c == ' ') {
        chord.key = KEY_SPACE;
    } else if (c == '\t') {
        chord.key = KEY_TAB;
    } else {
        chord.key = KEY_OEM;
    }
    return chord;
}

bool parseChord(const std::string& text, Chord& out) {
    Chord chord;
    std::size_t at = 0;
    // A trailing "+" is the key itself ("ctrl++"), never a modifier separator.
    for (;;) {
        if (text.size() - at > 5 && startsWithIgnoringCase(text, at, "ctrl+")) {
            chord.control = true;
            at += 5;
        } else if (text.size() - at > 6 && startsWithIgnoringCase(text, at, "shift+")) {
            chord.shift = true;
            at += 6;
        } else {
            break;
        }
    }
    const std::string name = text.substr(at);
    if (name.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (!std::isprint(c) || c == ' ') return false;
        Chord typed = chordForCharacter(c);
        typed.control = chord.control;
        typed.shift = typed.shift || chord.shift;
        if (chord.shift && c >= 'a' && c <= 'z') typed.character = c - 'a' + 'A';
        out = typed;
        return true;
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (equalsIgnoringCase(name, named.name)) {
            chord.key = named.key;
            chord.character = named.character;
            out = chord;
            return true;
        }
    }
    if (parseNumberedKey(name, chord)) {
        out = chord;
        return true;
    }
    return false;
}

std::vector<KeyStroke> strokesFor(const Chord& chord) {
    std::vector<KeyStroke> strokes;
    if (chord.control) strokes.push_back({true, KEY_CONTROL, NO_CHARACTER});
    if (chord.shift) strokes.push_back({true, KEY_SHIFT, NO_CHARACTER});
    strokes.push_back({true, chord.key, chord.character});
    strokes.push_back({false, chord.key, NO_CHARACTER});
    if (chord.shift) strokes.push_back({false, KEY_SHIFT, NO_CHARACTER});
    if (chord.control) strokes.push_back({false, KEY_CONTROL, NO_CHARACTER});
    return strokes;
}

}  // namespace host::headless
