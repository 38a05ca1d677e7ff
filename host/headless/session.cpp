// session.cpp: the session file of the virtual user, one action per line.
//
// '#' starts a comment and blank lines are skipped, except that the text of
// `type` and `reply` is the rest of the line after one space, '#' included.
// Line numbers count every line, comments and blank ones too. A text over
// the limits of headless.h is refused whole.
//
// The file is UTF-8. The text of `type` and `reply` and the chord of `key`
// are kept in Latin-1, the host's characters: each character of Latin-1 is
// one byte of the action, and a character beyond it, or bytes that are not
// UTF-8, make the line bad.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "host/headless/chord.h"
#include "host/headless/headless.h"
#include "host/window/nearest_names.h"

namespace host::headless {
namespace {

constexpr long long MAX_WAIT_MS = 1'000'000'000;   // about 11.6 days of virtual time
constexpr long long MAX_COMMAND = 0x7FFFFFFF;
// A click's coordinates are kept within these, which lie outside any client
// area, so that the check against the window sees every coordinate written.
constexpr long long BELOW_ANY_CLIENT = -1;
constexpr long long BEYOND_ANY_CLIENT = 65536;

// Every verb, for the suggestions of an unknown one.
constexpr const char* VERBS[] = {"wait", "click", "key", "type", "menu", "reply", "close", "capture"};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end])) ++end;
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A decimal number 0..max with nothing else; false otherwise.
enum class Number { OK, NOT_A_NUMBER, OUT_OF_RANGE };
Number parseNumber(const std::string& word, long long max, long long& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (first == last || end != last) return Number::NOT_A_NUMBER;
    if (error == std::errc::result_out_of_range || value < 0 || value > max) return Number::OUT_OF_RANGE;
    return Number::OK;
}

// A decimal integer of any sign and size with nothing else, kept within
// BELOW_ANY_CLIENT to BEYOND_ANY_CLIENT; false for anything else.
bool parseCoordinate(const std::string& word, long long& value) {
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (first == last || end != last) return false;
    if (error == std::errc::result_out_of_range) value = *first == '-' ? BELOW_ANY_CLIENT : BEYOND_ANY_CLIENT;
    value = std::clamp(value, BELOW_ANY_CLIENT, BEYOND_ANY_CLIENT);
    return true;
}

// "U+20AC": at least four upper-case hex digits.
std::string codePointName(char32_t codePoint) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    for (char32_t rest = codePoint; rest != 0 || hex.size() < 4; rest >>= 4) hex.insert(hex.begin(), DIGITS[rest & 0xF]);
    return "U+" + hex;
}

// Decodes UTF-8 text into Latin-1; "" or what is wrong with the text.
std::string latin1FromUtf8(const std::string& text, std::string& latin1) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t least = 0;   // the smallest code point of this length: shorter forms are refused
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
            least = 0x10000;
        } else {
            return "bytes that are not UTF-8";
        }
        if (text.size() - at < length) return "bytes that are not UTF-8";
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return "bytes that are not UTF-8";
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return "bytes that are not UTF-8";
        if (codePoint > 0xFF)
            return "'" + text.substr(at, length) + "' (" + codePointName(codePoint) + ") is not a Latin-1 character";
        decoded += static_cast<char>(codePoint);
        at += length;
    }
    latin1 = std::move(decoded);
    return {};
}

// "; did you mean 'a', 'b' or 'c'?", or nothing without names.
std::string didYouMean(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += "'" + names[i] + "'";
    }
    return text + "?";
}

bool endsWithPng(const std::string& path) {
    if (path.size() <= 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// One line that is neither blank nor a comment. Empty result means success.
std::string parseAction(const std::string& line, Action& action) {
    std::size_t start = 0;
    while (start < line.size() && isSpace(line[start])) ++start;
    std::size_t verbEnd = start;
    while (verbEnd < line.size() && !isSpace(line[verbEnd]) && line[verbEnd] != '#') ++verbEnd;
    const std::string verb = line.substr(start, verbEnd - start);

    if (verb == "type" || verb == "reply") {
        action.kind = verb == "type" ? Action::TYPE : Action::REPLY;
        return latin1FromUtf8(verbEnd < line.size() ? line.substr(verbEnd + 1) : std::string(), action.text);
    }

    std::string rest = line.substr(verbEnd);
    rest = rest.substr(0, rest.find('#'));
    const std::vector<std::string> args = splitWords(rest);

    if (verb == "wait") {
        action.kind = Action::WAIT;
        if (args.size() != 1) return "wait needs a number of milliseconds";
        switch (parseNumber(args[0], MAX_WAIT_MS, action.number)) {
            case Number::OK: return {};
            case Number::NOT_A_NUMBER: return "wait needs a number of milliseconds";
            case Number::OUT_OF_RANGE:
                return "wait must be 0 to " + std::to_string(MAX_WAIT_MS) + " milliseconds";
        }
    }
    // Whether a click lies inside the window is known only once the window
    // exists (virtual_user.cpp); the coordinates as written go into text.
    if (verb == "click") {
        action.kind = Action::CLICK;
        if (args.size() != 2 || !parseCoordinate(args[0], action.number) || !parseCoordinate(args[1], action.number2))
            return "click needs two coordinates X Y";
        action.text = args[0] + " " + args[1];
        return {};
    }
    if (verb == "key") {
        action.kind = Action::KEY;
        if (args.size() != 1) {
            // "key ' '", "key space bar": the words may still name a key.
            std::string words;
            if (!args.empty() && latin1FromUtf8(rest.substr(rest.find_first_not_of(" \t")), words).empty()) {
                while (!words.empty() && isSpace(words.back())) words.pop_back();
                return "key needs one key chord, e.g. ctrl+p" + didYouMean(nearestChords(words));
            }
            return "key needs one key chord, e.g. ctrl+p";
        }
        std::string name;
        if (std::string problem = latin1FromUtf8(args[0], name); !problem.empty()) return problem;
        Chord chord;
        if (!parseChord(name, chord)) return "unknown key '" + args[0] + "'" + didYouMean(nearestChords(name));
        action.text = name;
        return {};
    }
    if (verb == "capture") {
        action.kind = Action::CAPTURE;
        if (args.size() != 1 || !endsWithPng(args[0])) return "capture needs one FILE.png";
        action.text = args[0];
        return {};
    }
    if (verb == "menu") {
        action.kind = Action::MENU;
        if (args.size() != 1 || parseNumber(args[0], MAX_COMMAND, action.number) != Number::OK)
            return "menu needs a command number";
        return {};
    }
    if (verb == "close") {
        action.kind = Action::CLOSE;
        if (!args.empty()) return "close takes no arguments";
        return {};
    }
    std::vector<Spelling> verbs;
    for (const char* known : VERBS) verbs.push_back({known, known});
    return "unknown verb '" + verb + "'" + didYouMean(nearestNames(verb, verbs));
}

}  // namespace

bool parseSession(const std::string& text, const std::string& fileName, std::vector<Action>& out,
                  std::string& error) {
    if (text.size() > MAX_SESSION_BYTES) {
        error = fileName + ": too long";
        return false;
    }
    std::vector<Action> actions;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (number > MAX_SESSION_LINES) {
            error = fileName + ": too long";
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > MAX_LINE_BYTES) {
            error = fileName + ":" + std::to_string(number) + ": too long";
            return false;
        }
        std::size_t first = 0;
        while (first < line.size() && isSpace(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        Action action;
        action.line = number;
        const std::string problem = parseAction(line, action);
        if (!problem.empty()) {
            error = fileName + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        actions.push_back(std::move(action));
    }
    out = std::move(actions);
    return true;
}

}  // namespace host::headless
