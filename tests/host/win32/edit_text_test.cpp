// edit_text_test.cpp: text between the host and Win32's edit boxes: line
// breaks both ways, Latin-1 kept, what Latin-1 cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "host/win32/edit_text.h"

namespace {

TEST(EditText, LineBreaksAreCarriageReturnLineFeedInTheEditBoxOnly) {
    struct Case {
        std::string host;
        std::wstring edit;
    };
    const Case cases[] = {
        {"", L""},
        {"one", L"one"},
        {"one\ntwo\n", L"one\r\ntwo\r\n"},
        {"\n\n", L"\r\n\r\n"},
        {"caf\xE9 \xFF", L"caf\u00E9 \u00FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::win32::editTextFromHost(c.host), c.edit) << c.host;
        EXPECT_EQ(host::win32::hostTextFromEdit(c.edit), c.host) << c.host;
    }
}

TEST(EditText, OddTextFromTheEditBox) {
    struct Case {
        std::wstring edit;
        std::string host;
    };
    const Case cases[] = {
        {L"a\rb", "a\rb"},                  // a lone carriage return stays
        {L"a\r\r\nb", "a\r\nb"},
        {L"\u20AC5", "?5"},                 // outside Latin-1
        {L"x\U0001F600y", "x?y"},           // a surrogate pair is one character
        {L"\xD800", "?"},                   // a lone surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(host::win32::hostTextFromEdit(c.edit), c.host);
    // Text the host already wrote with "\r\n" gets no second '\r'.
    EXPECT_EQ(host::win32::editTextFromHost("a\r\nb"), L"a\r\nb");
    EXPECT_EQ(host::win32::wideFromLatin1("\x80&\t"), L"\u0080&\t");
}

}  // namespace
