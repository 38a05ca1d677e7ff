// fuzz_session.cpp: feeds arbitrary bytes to the virtual user's session parser.
//
// Beyond not crashing, it checks what a parse promises: a refusal starts
// with the file's name ("FILE:LINE: ..." or "FILE: too long") and leaves the
// output alone; an accepted session has its actions in line order, no
// negative number but a click's (whose place is checked against the client
// area when the program first waits), and every key a chord that parses. A comment line
// appended to the input never changes the outcome.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless/chord.h"
#include "host/headless/headless.h"

namespace {

using host::headless::Action;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkActions(const std::vector<Action>& actions) {
    int previousLine = 0;
    for (const Action& action : actions) {
        check(action.line > previousLine);
        previousLine = action.line;
        if (action.kind != Action::CLICK) check(action.number >= 0 && action.number2 >= 0);
        if (action.kind == Action::KEY) {
            host::headless::Chord chord;
            check(host::headless::parseChord(action.text, chord));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = "s.txt";

    std::vector<Action> actions(1);
    std::string error;
    const bool accepted = host::headless::parseSession(text, name, actions, error);
    if (accepted) {
        checkActions(actions);
    } else {
        check(actions.size() == 1);
        check(error.compare(0, name.size() + 1, name + ":") == 0);
    }

    // Only when the text ends its last line can a comment follow it as a line
    // of its own: otherwise it would become part of a `type` text.
    if (text.empty() || text.back() == '\n') {
        std::vector<Action> again;
        std::string againError;
        check(host::headless::parseSession(text + "# end\n", name, again, againError) == accepted);
        check(again.size() == (accepted ? actions.size() : 0));
        check(againError == error);
    }
    return 0;
}
