// chord.cpp: key names of the session file and the strokes of a chord.
#include "host/headless/chord.h"

#include <algorithm>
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

// Names people give keys, and the names this parser knows them by.
struct Alias {
    const char* name;
    const char* key;
};
constexpr Alias ALIASES[] = {
    {"enter", "Return"}, {"esc", "Escape"}, {"del", "Delete"}, {"spacebar", "space"},
};

// Edit distance with adjacent transpositions, ignoring case.
std::size_t distance(const std::string& a, const std::string& b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // Three rows of the table: two back, one back, this one.
    std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        std::swap(before, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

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
    const std::string name = text.substr(looseModifiers(text, prefix));
    Chord chord;
    if (parseChord(prefix + name, chord)) return {prefix + name};
    if (name.size() < 2) return {};

    // Every spelling that leads to a key: the key's own names, then aliases.
    std::vector<std::pair<std::string, std::string>> spellings;
    for (const NamedKey& named : NAMED_KEYS) spellings.emplace_back(named.name, named.name);
    for (int n = 1; n <= 12; ++n) spellings.emplace_back(numbered("F", n), numbered("F", n));
    for (int n = 0; n <= 9; ++n) spellings.emplace_back(numbered("KP_", n), numbered("KP_", n));
    for (const Alias& alias : ALIASES) spellings.emplace_back(alias.name, alias.key);

    // Short names allow one slip, longer ones two; a name far longer than
    // any spelling is never measured.
    const std::size_t allowed = name.size() <= 4 ? 1 : 2;
    // Nearest first; among equals, those of the name's length ("F13": F10, not F1).
    struct Near {
        std::size_t distance, lengthDifference;
        std::string key;
    };
    std::vector<Near> near;
    for (const auto& [spelling, key] : spellings) {
        if (name.size() > spelling.size() + allowed) continue;
        if (const std::size_t d = distance(name, spelling); d <= allowed)
            near.push_back({d, std::max(name.size(), spelling.size()) - std::min(name.size(), spelling.size()), key});
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.lengthDifference < b.lengthDifference;
    });
    std::vector<std::string> names;
    for (const Near& candidate : near) {
        if (names.size() == 3) break;
        const std::string chord = prefix + candidate.key;
        if (std::find(names.begin(), names.end(), chord) == names.end()) names.push_back(chord);
    }
    return names;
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
