// chord.cpp: key names of the session file and the strokes of a chord.
#include "host/headless/chord.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/host.h"
#include "host/keys.h"
#include "host/window/nearest_names.h"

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

// Names people give keys, and the names this parser knows them by.
struct Alias {
    const char* name;
    const char* key;
};
constexpr Alias ALIASES[] = {
    {"enter", "Return"}, {"esc", "Escape"}, {"del", "Delete"}, {"spacebar", "space"},
};

// Reads modifiers written loosely ("Control-", "ctrl_", "SHIFT+") from the
// front of text into their proper spelling; returns where the name starts.
std::size_t looseModifiers(const std::string& text, std::string& prefix) {
    static constexpr Alias MODIFIERS[] = {{"control", "ctrl+"}, {"ctrl", "ctrl+"}, {"ctl", "ctrl+"}, {"shift", "shift+"}};
    std::size_t at = 0;
    for (bool found = true; found;) {
        found = false;
        for (const Alias& modifier : MODIFIERS) {
            const std::size_t length = std::strlen(modifier.name);
            if (text.size() > at + length + 1 && startsWithIgnoringCase(text, at, modifier.name) &&
                std::strchr("+-_", text[at + length]) != nullptr) {
                prefix += modifier.key;
                at += length + 1;
                found = true;
                break;
            }
        }
    }
    return at;
}

// prefix followed by n in decimal. Appending to a string that already holds
// the prefix, rather than "F" + std::to_string(n), keeps g++ 12 from warning
// (-Wrestrict) about the insert at the front that operator+ inlines.
std::string numbered(const char* prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

}  // namespace

std::vector<std::string> nearestChords(const std::string& text) {
    std::string prefix;
    std::string name = text.substr(looseModifiers(text, prefix));
    // A character in quotes ("' '", "'a'") is that character's key.
    if (name.size() == 3 && (name[0] == '\'' || name[0] == '"') && name[2] == name[0]) {
        if (name[1] == ' ') return {prefix + "space"};
        name = name.substr(1, 1);
    }
    // A name written as words ("space bar") is the words joined; single
    // letters ("a b") are keys of their own, never one name.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    bool words = true;
    for (std::size_t at = 0; at < name.size(); ++at)
        if (!isBlank(name[at]) && (at == 0 || isBlank(name[at - 1])) && (at + 1 == name.size() || isBlank(name[at + 1])))
            words = false;
    if (words) name.erase(std::remove_if(name.begin(), name.end(), isBlank), name.end());
    Chord chord;
    if (parseChord(prefix + name, chord)) return {prefix + name};
    if (name.size() < 2) return {};

    // Every spelling that leads to a key: the key's own names, then aliases.
    std::vector<Spelling> spellings;
    for (const NamedKey& named : NAMED_KEYS) spellings.push_back({named.name, named.name});
    for (int n = 1; n <= 12; ++n) spellings.push_back({numbered("F", n), numbered("F", n)});
    for (int n = 0; n <= 9; ++n) spellings.push_back({numbered("KP_", n), numbered("KP_", n)});
    for (const Alias& alias : ALIASES) spellings.push_back({alias.name, alias.key});

    std::vector<std::string> chords = nearestNames(name, spellings);
    for (std::string& key : chords) key.insert(0, prefix);
    return chords;
}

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
        // Printable ASCII but the space, and Latin-1's printable upper half.
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (c <= ' ' || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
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
