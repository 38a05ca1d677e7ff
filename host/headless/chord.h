// chord.h: key chords of the virtual user ("ctrl+p", "A", "KP_1", "F1") and
// the key strokes that pressing one produces.
#pragma once

#include <string>
#include <vector>

namespace host::headless {

struct Chord {
    bool control = false;
    bool shift = false;
    int key = 0;          // a key code of keys.h
    int character = -1;   // what the key types, or NO_CHARACTER
};

// Parses "[ctrl+][shift+]NAME" (modifiers in any order, case-insensitive).
// NAME is one printable Latin-1 character (one byte: ASCII but the space,
// or 0xA0 to 0xFF) or a named key (Return, F1, KP_Add, ...;
// case-insensitive). False for anything else.
bool parseChord(const std::string& text, Chord& out);

// For a text that parseChord refuses: the known chords it was most likely
// meant to be ("enter" -> "Return", "ctrl-l" -> "ctrl+l", "' '" and
// "space bar" -> "space"), nearest first, at most three, with the modifiers
// the text gave. Empty when none is close.
std::vector<std::string> nearestChords(const std::string& text);

// The chord that typing one character makes (an upper-case letter holds Shift).
Chord chordForCharacter(unsigned char c);

struct KeyStroke {
    bool down = true;
    int key = 0;
    int character = -1;   // only on the key-down of the main key
};

// Presses and releases a chord as a keyboard does: modifiers down (Control
// first), the key down with its character, the key up, modifiers up in the
// reverse order.
std::vector<KeyStroke> strokesFor(const Chord& chord);

}  // namespace host::headless
