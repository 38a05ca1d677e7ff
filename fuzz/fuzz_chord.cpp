// fuzz_chord.cpp: feeds arbitrary text to the key chord parser and presses
// what it accepts.
//
// Beyond not crashing, it checks that an accepted chord has a key code of
// 1..255; that "ctrl+" in front of any text is accepted exactly when the text
// is, giving the same chord with Control held; that the suggestions for a
// refused text are at most three chords that parse; and that the strokes of a
// chord, and of every character typed, are balanced: each key that goes down
// comes up again in the reverse order, and only the main key's press carries
// a character.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/chord.h"
#include "host/host.h"

namespace {

using host::headless::Chord;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkStrokes(const Chord& chord) {
    const std::vector<host::headless::KeyStroke> strokes = host::headless::strokesFor(chord);
    std::vector<int> held;
    int characters = 0;
    for (const auto& stroke : strokes) {
        if (stroke.down) {
            held.push_back(stroke.key);
        } else {
            check(!held.empty() && held.back() == stroke.key);
            held.pop_back();
        }
        if (stroke.character != host::NO_CHARACTER) {
            check(stroke.down && stroke.key == chord.key && stroke.character == chord.character);
            ++characters;
        }
    }
    check(held.empty());
    check(characters == (chord.character == host::NO_CHARACTER ? 0 : 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    Chord chord;
    const bool accepted = host::headless::parseChord(text, chord);
    Chord controlled;
    check(host::headless::parseChord("ctrl+" + text, controlled) == accepted);
    if (accepted) {
        check(chord.key > 0 && chord.key < 256);
        check(controlled.control && controlled.key == chord.key && controlled.shift == chord.shift &&
              controlled.character == chord.character);
        checkStrokes(chord);
    } else {
        const std::vector<std::string> suggestions = host::headless::nearestChords(text);
        check(suggestions.size() <= 3);
        for (const std::string& suggestion : suggestions) check(host::headless::parseChord(suggestion, controlled));
    }
    for (std::size_t i = 0; i < size && i < 64; ++i) checkStrokes(host::headless::chordForCharacter(data[i]));
    return 0;
}
