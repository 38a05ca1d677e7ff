// latin1_test.cpp: what a key types, and text between Latin-1 and UTF-8.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "host/desktop/latin1.h"
#include "host/host.h"

namespace host::desktop {
namespace {

// Checks the conversions between FLTK's UTF-8 and the host's Latin-1. The table feeds
// typedCharacter the text of one key press, which must decode to exactly one character up to 0xFF
// or give NO_CHARACTER. The two plain tests cover whole strings, where characters outside Latin-1
// are dropped and the rest kept.
struct TypedCase {
    const char* name;
    std::string utf8;
    int expected;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCharacterTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacterTest, IsOneLatin1CharacterOrNone) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(typedCharacter(c.utf8.data(), static_cast<int>(c.utf8.size())), c.expected);
}

// The two bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. C1 81 would give 0x41, an 'A', but UTF-8
// forbids the longer form, so it counts as no character.
INSTANTIATE_TEST_SUITE_P(
    Text, TypedCharacterTest,
    ::testing::Values(TypedCase{"Ascii", "a", 'a'}, TypedCase{"ControlCharacter", "\x01", 1},
                      TypedCase{"Escape", "\x1b", 27}, TypedCase{"ETwoBytes", "\xc3\xa9", 0xE9},
                      TypedCase{"YDiaeresisLastLatin1", "\xc3\xbf", 0xFF},
                      TypedCase{"EuroSignDropped", "\xe2\x82\xac", NO_CHARACTER},
                      TypedCase{"Empty", "", NO_CHARACTER}, TypedCase{"TwoCharacters", "ab", NO_CHARACTER},
                      TypedCase{"TruncatedSequence", "\xc3", NO_CHARACTER},
                      TypedCase{"OverlongAscii", "\xc1\x81", NO_CHARACTER},
                      TypedCase{"StrayContinuation", "\x80", NO_CHARACTER}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST(Latin1Text, RoundTripsEveryCharacter) {
    std::string all;
    // Zero is left out; the 127 ASCII characters take one byte each and the other 128 take two, so
    // the UTF-8 text is 383 bytes long.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = latin1ToUtf8(all);
    EXPECT_EQ(utf8ToLatin1(utf8.data(), static_cast<int>(utf8.size())), all);
}

TEST(Latin1Text, DropsWhatLatin1CannotHold) {
    // The literal is split because a hex escape takes in every hex digit after it: "\xac" followed
    // directly by b would read as one oversized escape.
    const std::string utf8 = "a\xe2\x82\xac" "b\xf0\x9f\x98\x80" "c\xc3";
    EXPECT_EQ(utf8ToLatin1(utf8.data(), static_cast<int>(utf8.size())), "abc");
}

}  // namespace
}  // namespace host::desktop
