// web_page_test.cpp: the web back-end's pure parts, built natively: DOM key
// events onto host key codes, and the menu bar and dialog encodings the
// page's script reads.
#include <climits>
#include <string>

#include "host/keys.h"
#include "host/web/key_map.h"
#include "host/web/page_encoding.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;
using host::web::hostKeyCode;
using host::web::NO_KEY;
using host::web::typedCharacter;

struct KeyCase {
    const char* code;
    const char* key;
    int hostKey;
    int character;
};

// Letters, digits and the keypad go by the physical key; the rest by name;
// punctuation is KEY_OEM; keys that type nothing and have no code are NO_KEY.
const KeyCase KEY_CASES[] = {
    {"KeyA", "a", 'A', 'a'},
    {"KeyZ", "Z", 'Z', 'Z'},
    {"KeyA", "\x01", 'A', 1},                    // Control held: the key still names the letter
    {"KeyQ", "@", 'Q', '@'},                     // another layout's character on a letter key
    {"Digit0", "0", KEY_0, '0'},
    {"Digit9", "(", KEY_0 + 9, '('},             // Shift held
    {"Numpad7", "Home", KEY_NUMPAD0 + 7, NO_CHARACTER},   // Num Lock off
    {"Numpad0", "0", KEY_NUMPAD0, '0'},
    {"NumpadAdd", "+", KEY_ADD, '+'},
    {"NumpadEnter", "Enter", KEY_RETURN, '\r'},
    {"F1", "F1", KEY_F1, NO_CHARACTER},
    {"F12", "F12", KEY_F1 + 11, NO_CHARACTER},
    {"F13", "F13", NO_KEY, NO_CHARACTER},
    {"F0", "F0", NO_KEY, NO_CHARACTER},
    {"Enter", "Enter", KEY_RETURN, '\r'},
    {"Backspace", "Backspace", KEY_BACK, '\b'},
    {"Tab", "Tab", KEY_TAB, '\t'},
    {"Escape", "Escape", KEY_ESCAPE, 27},
    {"Space", " ", KEY_SPACE, ' '},
    {"ArrowLeft", "ArrowLeft", KEY_LEFT, NO_CHARACTER},
    {"ControlLeft", "Control", KEY_CONTROL, NO_CHARACTER},
    {"ShiftRight", "Shift", KEY_SHIFT, NO_CHARACTER},
    {"Delete", "Delete", KEY_DELETE, NO_CHARACTER},
    {"Semicolon", ";", KEY_OEM, ';'},
    {"Quote", "\xe9", KEY_OEM, 0xe9},            // a Latin-1 letter beyond ASCII
    {"CapsLock", "CapsLock", NO_KEY, NO_CHARACTER},
    {"MetaLeft", "Meta", NO_KEY, NO_CHARACTER},
    {"", "", NO_KEY, NO_CHARACTER},              // a character beyond Latin-1: no name at all
    {"KeyAA", "Unidentified", NO_KEY, NO_CHARACTER},
    {"Digit10", "Unidentified", NO_KEY, NO_CHARACTER},
};

TEST(WebKeyMap, KeyEventsOntoHostCodesAndCharacters) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(std::string("code \"") + c.code + "\", key \"" + c.key + "\"");
        EXPECT_EQ(hostKeyCode(c.code, c.key), c.hostKey);
        EXPECT_EQ(typedCharacter(c.key), c.character);
    }
}

// Splits an encoding into its records, each a list of fields.
std::vector<std::vector<std::string>> records(const std::string& encoding) {
    std::vector<std::vector<std::string>> out;
    std::size_t start = 0;
    for (std::size_t end; (end = encoding.find(host::web::RECORD, start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        const std::string record = encoding.substr(start, end - start);
        std::size_t from = 0;
        for (std::size_t at; (at = record.find(host::web::FIELD, from)) != std::string::npos; from = at + 1)
            fields.push_back(record.substr(from, at - from));
        fields.push_back(record.substr(from));
        out.push_back(fields);
    }
    EXPECT_EQ(start, encoding.size()) << "the encoding ends inside a record";
    return out;
}

using WebEncodingTest = HostTest;

TEST_F(WebEncodingTest, MenuBarListsEachPopupAndItsLinesButNoNestedPopup) {
    Menu* bar = createMenu();
    Menu* run = createPopupMenu();
    Menu* nested = createPopupMenu();
    Menu* help = createPopupMenu();
    appendMenu(nested, MF_STRING, 4, "&Logging");
    appendMenu(run, MF_STRING, 1, "&Animate\tCtrl+A");
    appendMenu(run, MF_SEPARATOR, 0, "");
    appendMenu(run, MF_GRAYED | MF_CHECKED, 9, "a & b");
    appendMenu(run, MF_POPUP, reinterpret_cast<std::uintptr_t>(nested), "More");
    appendMenu(help, MF_STRING, 7, "About");
    appendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(run), "&Run");
    appendMenu(bar, MF_STRING, 3, "Not a popup");
    appendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(help), "Help");

    using Fields = std::vector<std::string>;
    const std::vector<Fields> expected = {
        {"P", "&Run"},
        {"L", "0", "1", "&Animate\tCtrl+A"},
        {"L", std::to_string(MF_SEPARATOR), "0", ""},
        {"L", std::to_string(MF_GRAYED | MF_CHECKED), "9", "a & b"},
        {"P", "Help"},
        {"L", "0", "7", "About"},
    };
    EXPECT_EQ(records(host::web::encodeMenuBar(bar)), expected);
    EXPECT_EQ(host::web::encodeMenuBar(nullptr), "");
}

TEST_F(WebEncodingTest, DialogGivesTitleThenEachControlWithItsBoxAndDefaultMark) {
    DialogLayout layout;
    layout.title = "Prompt";
    layout.controls = {
        {CONTROL_STATIC, 10, 0, "Your name:", Rect{8, 6, 208, 26}},
        {CONTROL_EDIT, 11, 0, "", Rect{8, 30, 208, 52}},
        {CONTROL_BUTTON, 1, 0, "&OK", Rect{130, 60, 208, 84}},
        // Edges far apart: the width and height need more than an int.
        {CONTROL_STATIC, 12, 0, "x\x1fy", Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    layout.defaultButton = 2;

    using Fields = std::vector<std::string>;
    const std::string huge = std::to_string(static_cast<long long>(INT_MAX) - INT_MIN);
    const std::string least = std::to_string(INT_MIN);
    const std::vector<Fields> expected = {
        {"Prompt"},
        {"130", "10", "0", "8", "6", "200", "20", "Your name:"},
        {"129", "11", "0", "8", "30", "200", "22", ""},
        {"128", "1", "1", "130", "60", "78", "24", "&OK"},
        // The text comes last, so a field mark inside it splits it in two here;
        // the script joins everything after the seventh field again.
        {"130", "12", "0", least, least, huge, huge, "x", "y"},
    };
    EXPECT_EQ(records(host::web::encodeDialog(layout)), expected);
}

}  // namespace
TEST(WebCanvasPixels, OnlyTheBoxBecomesOpaqueBytesRGBA) {
    // A 3x2 picture; the box is the middle column of both rows.
    const std::uint32_t host[6] = {0x000000, 0x123456, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FF00};
    std::uint32_t canvas[6] = {7, 7, 7, 7, 7, 7};
    host::web::toCanvasPixels(PixelView{host, 3, 2, 3}, Rect{1, 0, 2, 2}, canvas);
    const std::uint32_t expected[6] = {7, 0xFF563412, 7, 7, 0xFF0000FF, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(canvas[i], expected[i]) << "pixel " << i;
}

}  // namespace host_test
