// nearest_names.h: the known names a mistyped one was most likely meant to
// be, for the "did you mean ...?" of every message that refuses a name (key
// chords and verbs of a session, KANVO_ variables).
#pragma once

#include <string>
#include <vector>

namespace host {

// One way of writing a name, and the name it stands for ("enter" for
// "Return"; a name is also a spelling of itself).
struct Spelling {
    std::string spelling;
    std::string name;
};

// The names whose spellings lie nearest to text, nearest first and at most
// three, each once. Distance counts inserted, deleted and changed letters
// and swapped neighbours, case ignored; a text of up to four letters may be
// one off, a longer one two. Among equals, a spelling of the text's length
// comes first ("F13": F10 before F1). Empty when none is that near.
std::vector<std::string> nearestNames(const std::string& text, const std::vector<Spelling>& spellings);

}  // namespace host
