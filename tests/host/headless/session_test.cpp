// session_test.cpp: session file parsing: every verb, comments and blank lines, and the exact
// FILE:LINE messages for bad lines.
#include <gtest/gtest.h>

#include <ostream>

#include "host/headless/headless.h"

using host::headless::Action;
using host::headless::parseSession;

namespace {

// One row of the accepted-line table: a session line and the fields of the single Action it must
// become. GoodLines hands each row to ParseToOneAction, which parses the line as a whole session
// and compares field by field, so a new verb or spelling is covered by adding a row.
struct GoodLine {
    const char* line;
    Action::Kind kind;
    // Milliseconds for wait, X for click, the command number for menu, and 0 for the verbs that
    // carry no number.
    long long number;
    // Only click fills this, with Y; the rows for the other verbs expect 0.
    long long number2;
    // The argument as the action keeps it, in Latin-1. For type and reply only the one space after
    // the verb is dropped, so "reply  two spaces" keeps a leading space. A click keeps its
    // coordinates as typed even where the numbers are clamped, while wait and menu leave this
    // empty.
    const char* text;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.line; }

// Carries no state; it ties the row type to the test body and to the table, which must both use
// this suite name.
class GoodLines : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseToOneAction) {
    const GoodLine& c = GetParam();
    std::vector<Action> actions;
    std::string error;
    // A fatal check, with the parser's own message printed, since the fields below mean nothing
    // after a failed parse.
    ASSERT_TRUE(parseSession(c.line, "s", actions, error)) << error;
    // Must stay an ASSERT: with an empty vector, actions[0] below would read out of bounds.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, c.kind);
    EXPECT_EQ(actions[0].number, c.number);
    EXPECT_EQ(actions[0].number2, c.number2);
    EXPECT_EQ(actions[0].text, c.text);
    // Each row is a one-line session and lines count from 1, so this holds for the whole table.
    EXPECT_EQ(actions[0].line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, GoodLines,
    testing::Values(GoodLine{"wait 0", Action::WAIT, 0, 0, ""},
                    GoodLine{"wait 1000000000", Action::WAIT, 1000000000, 0, ""},
                    GoodLine{"wait 1500   # a comment", Action::WAIT, 1500, 0, ""},
                    GoodLine{"  click 0 65535", Action::CLICK, 0, 65535, "0 65535"},
                    GoodLine{"click 300 257\r", Action::CLICK, 300, 257, "300 257"},
                    // Whether a click lies in the window is checked against the window
                    // (headless_backend_test.cpp): any integer is taken, kept as written,
                    // and held within -1 to 65536, outside every window.
                    GoodLine{"click -5 +10", Action::CLICK, -1, 10, "-5 +10"},
                    GoodLine{"click 99999999999999999999 -99999999999999999999", Action::CLICK, 65536, -1,
                             "99999999999999999999 -99999999999999999999"},
                    GoodLine{"key ctrl+p", Action::KEY, 0, 0, "ctrl+p"},
                    GoodLine{"key CTRL+Shift+a", Action::KEY, 0, 0, "CTRL+Shift+a"},
                    GoodLine{"key ctrl++", Action::KEY, 0, 0, "ctrl++"},
                    GoodLine{"key KP_Separator", Action::KEY, 0, 0, "KP_Separator"},
                    GoodLine{"key F12", Action::KEY, 0, 0, "F12"},
                    GoodLine{"key BackSpace", Action::KEY, 0, 0, "BackSpace"},
                    // The text runs to the end of the line, '#' and spaces included.
                    GoodLine{"type Hello, world # 2 ", Action::TYPE, 0, 0, "Hello, world # 2 "},
                    GoodLine{"type", Action::TYPE, 0, 0, ""},
                    GoodLine{"reply  two spaces", Action::REPLY, 0, 0, " two spaces"},
                    GoodLine{"menu 6", Action::MENU, 6, 0, ""},
                    GoodLine{"capture out/Town.PNG # at 4 s", Action::CAPTURE, 0, 0, "out/Town.PNG"},
                    GoodLine{"close # the close box", Action::CLOSE, 0, 0, ""},
                    // UTF-8 in the file, one Latin-1 byte per character in the action.
                    GoodLine{"type caf\u00e9", Action::TYPE, 0, 0, "caf\xE9"},
                    GoodLine{"type \u00a0\u00ff\u0080", Action::TYPE, 0, 0, "\xA0\xFF\x80"},
                    GoodLine{"reply Gr\u00fc\u00df" "e", Action::REPLY, 0, 0, "Gr\xFC\xDF" "e"},
                    GoodLine{"key \u00e9", Action::KEY, 0, 0, "\xE9"},
                    GoodLine{"key ctrl+\u00c9 # capital", Action::KEY, 0, 0, "ctrl+\xC9"}));

// One row of the rejected-line table.
struct BadLine {
    const char* line;
    // The message without its "town.session:3: " prefix, which the test body adds.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadLine.
inline void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRejectedWithFileAndLine) {
    // Two lines before the bad one: a comment and a blank line still count.
    const std::string text = std::string("# town run\n\n") + GetParam().line + "\nwait 10\n";
    // Starts with one default Action so that the size check can notice a change: a cleared vector
    // would have 0 entries, and one with "wait 10" appended would have 2.
    std::vector<Action> actions{Action{}};
    std::string error;
    EXPECT_FALSE(parseSession(text, "town.session", actions, error));
    EXPECT_EQ(error, std::string("town.session:3: ") + GetParam().message);
    EXPECT_EQ(actions.size(), 1u) << "the output is left alone on failure";
}

// Messages are compared whole, so rewording one in the parser means changing its rows here. The
// wait rows fix which message wins: "10ms" is not a number, but -1 and a value too big for 64 bits
// are numbers out of range. Verbs are case-sensitive, yet a wrong case still earns a suggestion,
// while "press" is close to no verb and gets none. U+0085 fits Latin-1, so it gets as far as the
// key lookup, whereas U+0100 is refused as a character.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadLines,
    testing::Values(BadLine{"wiat 100", "unknown verb 'wiat'; did you mean 'wait'?"},
                    BadLine{"Wait 100", "unknown verb 'Wait'; did you mean 'wait'?"},
                    BadLine{"clik 300 257", "unknown verb 'clik'; did you mean 'click'?"},
                    BadLine{"Click 300 257", "unknown verb 'Click'; did you mean 'click'?"},
                    BadLine{"CAPTUER town.png", "unknown verb 'CAPTUER'; did you mean 'capture'?"},
                    BadLine{"kye a", "unknown verb 'kye'; did you mean 'key'?"},
                    BadLine{"press a", "unknown verb 'press'"},
                    BadLine{"wait", "wait needs a number of milliseconds"},
                    BadLine{"wait soon", "wait needs a number of milliseconds"},
                    BadLine{"wait 10ms", "wait needs a number of milliseconds"},
                    BadLine{"wait 5 6", "wait needs a number of milliseconds"},
                    BadLine{"wait -1", "wait must be 0 to 1000000000 milliseconds"},
                    BadLine{"wait 1000000001", "wait must be 0 to 1000000000 milliseconds"},
                    BadLine{"wait 99999999999999999999999", "wait must be 0 to 1000000000 milliseconds"},
                    BadLine{"click 10", "click needs two coordinates X Y"},
                    BadLine{"click a b", "click needs two coordinates X Y"},
                    BadLine{"click 1.5 2", "click needs two coordinates X Y"},
                    BadLine{"click --1 2", "click needs two coordinates X Y"},
                    BadLine{"key F13", "unknown key 'F13'; did you mean 'F10', 'F11' or 'F12'?"},
                    BadLine{"key KP_10", "unknown key 'KP_10'; did you mean 'KP_0', 'KP_1' or 'KP_2'?"},
                    BadLine{"key ctrl+", "unknown key 'ctrl+'"},
                    BadLine{"key zzz", "unknown key 'zzz'"},
                    BadLine{"key Enter", "unknown key 'Enter'; did you mean 'Return'?"},
                    BadLine{"key esc", "unknown key 'esc'; did you mean 'Escape'?"},
                    BadLine{"key ctrl-l", "unknown key 'ctrl-l'; did you mean 'ctrl+l'?"},
                    BadLine{"key Control-Shift-retrun", "unknown key 'Control-Shift-retrun'; did you mean 'ctrl+shift+Return'?"},
                    BadLine{"key lft", "unknown key 'lft'; did you mean 'Left'?"},
                    BadLine{"key", "key needs one key chord, e.g. ctrl+p"},
                    BadLine{"key a b", "key needs one key chord, e.g. ctrl+p"},
                    // A space, written as people write it, is the key called space.
                    BadLine{"key ' '", "key needs one key chord, e.g. ctrl+p; did you mean 'space'?"},
                    BadLine{"key \" \"  # quoted", "key needs one key chord, e.g. ctrl+p; did you mean 'space'?"},
                    BadLine{"key space bar", "key needs one key chord, e.g. ctrl+p; did you mean 'space'?"},
                    BadLine{"key ctrl+Space Bar", "key needs one key chord, e.g. ctrl+p; did you mean 'ctrl+space'?"},
                    BadLine{"key spacebar", "unknown key 'spacebar'; did you mean 'space'?"},
                    BadLine{"key 'a'", "unknown key ''a''; did you mean 'a'?"},
                    BadLine{"menu", "menu needs a command number"},
                    BadLine{"menu Quit", "menu needs a command number"},
                    BadLine{"close now", "close takes no arguments"},
                    BadLine{"capture", "capture needs one FILE.png"},
                    BadLine{"capture town.gif", "capture needs one FILE.png"},
                    BadLine{"capture a.png b.png", "capture needs one FILE.png"},
                    BadLine{"type 5 \u20ac", "'\u20ac' (U+20AC) is not a Latin-1 character"},
                    BadLine{"key \u0100", "'\u0100' (U+0100) is not a Latin-1 character"},
                    BadLine{"reply \U0001F600", "'\U0001F600' (U+1F600) is not a Latin-1 character"},
                    BadLine{"key \u0085", "unknown key '\u0085'"},   // a control character of Latin-1
                    // Latin-1 bytes as they are, a lone continuation byte, an overlong '/', a
                    // surrogate, a sequence cut short, a code point past U+10FFFF.
                    BadLine{"type caf\xE9", "bytes that are not UTF-8"},
                    BadLine{"key \xE9", "bytes that are not UTF-8"},
                    BadLine{"type \x80", "bytes that are not UTF-8"},
                    BadLine{"type \xC0\xAF", "bytes that are not UTF-8"},
                    BadLine{"reply \xED\xA0\x80", "bytes that are not UTF-8"},
                    BadLine{"type \xC3", "bytes that are not UTF-8"},
                    BadLine{"type \xF4\x90\x80\x80", "bytes that are not UTF-8"}));

TEST(Session, CountsEveryLineAndSkipsCommentsAndBlanks) {
    std::vector<Action> actions;
    std::string error;
    ASSERT_TRUE(parseSession("# header\n\n   \nwait 5\n\t# indented comment\r\nkey a\nclose", "s", actions, error));
    // Stops here on a wrong count, because the checks below index three entries.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].line, 4);
    EXPECT_EQ(actions[1].line, 6);
    EXPECT_EQ(actions[2].line, 7);
}

// Sizes at the limits are taken; one byte or one line more is refused.
TEST(Session, FilesAndLinesAreBounded) {
    using host::headless::MAX_LINE_BYTES;
    using host::headless::MAX_SESSION_BYTES;
    using host::headless::MAX_SESSION_LINES;
    const std::string comment = "#" + std::string(62, '-') + "\n";   // 64 bytes
    // Filled in 64-byte steps, so it ends exactly on the limit only while MAX_SESSION_BYTES is a
    // multiple of 64. Long comment lines keep the line count low, so that the byte limit is the
    // one being tested.
    std::string fullFile;
    while (fullFile.size() < MAX_SESSION_BYTES) fullFile += comment;
    // "type " takes 5 bytes, so this line is exactly MAX_LINE_BYTES long.
    const std::string longType = "type " + std::string(MAX_LINE_BYTES - 5, 'x');
    // Owns its text, because the sessions are built at run time.
    struct Case {
        std::string text;
        const char* error;   // "" when the text is taken
    };
    // Rows come in pairs, at the limit and just past it. A newline ends a line without starting
    // another, so MAX_SESSION_LINES newlines pass and "wait 1" after them is one line too many.
    // The \r\n does not count towards a line's length. A session that is too long is reported
    // without a line number, a line that is too long with its own.
    const Case cases[] = {
        {fullFile, ""},
        {fullFile + "\n", "s: too long"},
        {std::string(MAX_SESSION_LINES, '\n'), ""},
        {std::string(MAX_SESSION_LINES, '\n') + "wait 1", "s: too long"},
        {"wait 1\n" + longType + "\r\n", ""},
        {"wait 1\n" + longType + "x\n", "s:2: too long"},
    };
    // Output and error are fresh for each case, so nothing carries over from the one before.
    for (const Case& c : cases) {
        std::vector<Action> actions;
        std::string error;
        // An empty expected error means success, so the same field gives both the expected result
        // and the expected message.
        EXPECT_EQ(parseSession(c.text, "s", actions, error), *c.error == 0) << c.text.size() << " bytes";
        EXPECT_EQ(error, c.error) << c.text.size() << " bytes";
    }
}

// An empty session is valid, not an error. The vector starts with one entry to show that success
// replaces earlier contents instead of appending to them, the counterpart of the failure case,
// which leaves them alone.
TEST(Session, EmptyTextIsAnEmptySession) {
    std::vector<Action> actions{Action{}};
    std::string error;
    EXPECT_TRUE(parseSession("", "s", actions, error));
    EXPECT_TRUE(actions.empty());
}

}  // namespace
