// environment_names.cpp: the KANVO_ variables of the environment that KANVO
// does not read, most likely misspelt ones (KANVO_SESION), named when the
// back-end starts.
//
// KNOWN_VARIABLES holds every KANVO_ variable a source file reads with
// getenv; tests/kanvo/man_page.py checks the two against each other. A name
// is taken as KANVO's whatever its case (kanvo_session is as unread as
// KANVO_SESION), since the variables are read in upper case only.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "host/window/nearest_names.h"
#include "host/window/window_system.h"

extern char** environ;

namespace host {
namespace {

constexpr const char* KNOWN_VARIABLES[] = {"KANVO_CAPTURE", "KANVO_CONSOLE", "KANVO_PLATFORM", "KANVO_SESSION"};
constexpr char PREFIX[] = "KANVO_";

bool hasPrefix(const std::string& name) {
    if (name.size() < sizeof PREFIX - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof PREFIX; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != PREFIX[i]) return false;
    return true;
}

// "A", "A or B", "A, B or C" (with "and" for a list of all).
std::string joined(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

// "did you mean KANVO_SESSION?", or the known names when none is near.
std::string hint(const std::string& name) {
    std::vector<Spelling> spellings;
    std::vector<std::string> known;
    for (const char* variable : KNOWN_VARIABLES) {
        spellings.push_back({variable, variable});
        known.emplace_back(variable);
    }
    const std::vector<std::string> near = nearestNames(name, spellings);
    return near.empty() ? "it reads " + joined(known, " and ") : "did you mean " + joined(near, " or ") + "?";
}

}  // namespace

void detail::warnAboutUnknownVariables() {
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string setting = *entry;
        const std::string name = setting.substr(0, setting.find('='));
        if (!hasPrefix(name)) continue;
        if (std::find_if(std::begin(KNOWN_VARIABLES), std::end(KNOWN_VARIABLES),
                         [&](const char* known) { return name == known; }) != std::end(KNOWN_VARIABLES))
            continue;
        std::fprintf(stderr, "kanvo: %s is not a variable KANVO reads; %s\n", name.c_str(), hint(name).c_str());
    }
}

}  // namespace host
