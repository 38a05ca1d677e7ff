// prompt_test.cpp: KANVO_gets, its in-memory template and its dialog
// procedure.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kanvo/windows/prompt.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

// Checks the dialog behind KANVO_gets() at three levels: the raw bytes build_prompt_template()
// writes, the same bytes as the host's parser reads them, and whole runs in which a session
// supplies the reply. The fixture adds nothing of its own. A prompt always fills 79 characters,
// which keeps the template at one fixed size, and a reply is cut to fit the caller's buffer.
class PromptTest : public kanvo_test::PackageTest {};

// Reads a little-endian number by starting at its last byte and shifting each earlier one in
// below. Bytes 0x34 0x12 give 0x1234. Going byte by byte works at any offset, aligned or not.
std::uint32_t read(const std::uint8_t* bytes, int offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + i];
    return value;
}

TEST_F(PromptTest, TemplateBytes) {
    std::uint8_t bytes[PROMPT_TEMPLATE_SIZE];
    // Without this fill, the fields expected to be 0 could pass on stack bytes that merely
    // happened to be zero.
    std::memset(bytes, 0xAB, sizeof bytes);   // zero-filling is the builder's job
    build_prompt_template("Hi", bytes);

    struct Field { int offset, size; std::uint32_t value; const char* what; };
    // Text takes two bytes a character: the 79th of the prompt, which starts at 130, is at 130 +
    // 78 * 2 = 286. Each control must start on a multiple of four, hence the padding at 70 and 106
    // ahead of the controls at 72 and 108.
    const Field fields[] = {
        {0, 4, 0x90C80080, "dialog style"}, {4, 4, 0, "extended style"}, {8, 2, 3, "items"},
        {10, 2, 50, "x"}, {12, 2, 50, "y"}, {14, 2, 185, "width"}, {16, 2, 92, "height"},
        {18, 2, 0, "menu"}, {20, 2, 0, "class"}, {22, 2, 'K', "title"}, {40, 2, 's', "title end"},
        {42, 2, 0, "title NUL"},
        {44, 4, 0x50810044, "edit style"}, {52, 2, 8, "edit x"}, {54, 2, 30, "edit y"},
        {56, 2, 167, "edit width"}, {58, 2, 37, "edit height"}, {60, 2, 102, "edit id"},
        {62, 2, 0xFFFF, "edit class marker"}, {64, 2, 0x0081, "edit class"},
        {66, 2, 0, "edit text"}, {68, 2, 0, "edit data"}, {70, 2, 0, "edit padding"},
        {72, 4, 0x50010001, "button style"}, {80, 2, 67, "button x"}, {82, 2, 74, "button y"},
        {84, 2, 50, "button width"}, {86, 2, 14, "button height"}, {88, 2, 101, "button id"},
        {90, 2, 0xFFFF, "button class marker"}, {92, 2, 0x0080, "button class"},
        {94, 2, 'O', "button text"}, {100, 2, 'y', "button text end"}, {102, 2, 0, "button NUL"},
        {104, 2, 0, "button data"}, {106, 2, 0, "button padding"},
        {108, 4, 0x50020000, "prompt style"}, {116, 2, 8, "prompt x"}, {118, 2, 3, "prompt y"},
        {120, 2, 167, "prompt width"}, {122, 2, 24, "prompt height"}, {124, 2, 103, "prompt id"},
        {126, 2, 0xFFFF, "prompt class marker"}, {128, 2, 0x0082, "prompt class"},
        {130, 2, 'H', "prompt text"}, {132, 2, 'i', "prompt text"}, {134, 2, ' ', "padding space"},
        {286, 2, ' ', "79th character"}, {288, 2, 0, "prompt NUL"}, {290, 2, 0, "prompt data"},
    };
    for (const Field& field : fields)
        EXPECT_EQ(read(bytes, field.offset, field.size), field.value) << field.what << " at " << field.offset;

    host::DialogTemplate parsed;
    // Stops the test if parsing fails, since the checks below index into the parsed controls.
    // Their order is edit field, button, prompt.
    ASSERT_TRUE(host::parseDialogTemplate(bytes, sizeof bytes, parsed));
    EXPECT_EQ(parsed.title, "KANVO_gets");
    ASSERT_EQ(parsed.controls.size(), 3u);
    EXPECT_EQ(parsed.controls[1].text, "Okay");
}

TEST_F(PromptTest, PromptIsPaddedOrCutTo79Characters) {
    const std::string error = "Error: Attempted to instantiate multiple KANVO displays";
    struct Case { std::string prompt, shown; };
    // Covers empty, short, exact and overlong prompts. The error text has 55 characters, so 24
    // spaces bring it to 79.
    const Case cases[] = {
        {"", std::string(79, ' ')},
        {error, error + std::string(24, ' ')},
        {std::string(79, 'x'), std::string(79, 'x')},
        {std::string(100, 'y'), std::string(79, 'y')},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[PROMPT_TEMPLATE_SIZE];
        build_prompt_template(c.prompt.c_str(), bytes);
        host::DialogTemplate parsed;
        ASSERT_TRUE(host::parseDialogTemplate(bytes, sizeof bytes, parsed));
        ASSERT_EQ(parsed.controls.size(), 3u);
        EXPECT_EQ(parsed.controls[2].text, c.shown) << c.prompt.size();
    }
}

TEST_F(PromptTest, ReplyIsCopiedAndCutTo255) {
    const std::string typed(300, 'r');
    reopenWithSession("reply " + typed);
    // The eight extra bytes, filled with '#', lie beyond the size KANVO_gets() may use, so a write
    // past the end shows up. Of the 300 characters typed, 255 and a closing NUL fit in 256.
    char reply[PROMPT_REPLY_SIZE + 8];
    std::memset(reply, '#', sizeof reply);
    EXPECT_EQ(KANVO_gets("Name?", reply), 1);
    EXPECT_EQ(std::string(reply), typed.substr(0, 255));
    EXPECT_EQ(reply[256], '#');   // nothing beyond the 256 characters promised
    ASSERT_EQ(backend().dialogs.size(), 1u);
    EXPECT_EQ(backend().dialogs[0].title, "KANVO_gets");
    EXPECT_EQ(run_state().prompt.promptReply, reply);
}

TEST_F(PromptTest, EscapeAndTheCloseBoxLeaveTheDialogOpen) {
    reopenWithSession("wait 100\nreply done");
    std::vector<std::intptr_t> results;
    // Runs while KANVO_gets() is still waiting, so it can disturb the open dialog. The session's
    // wait leaves time for the two posted requests before the reply comes.
    backend().onDialogStarted = [&](host::Window* dialog) {
        results.push_back(prompt_dialog_proc(dialog, host::MSG_COMMAND, host::IDCANCEL, 0));
        // 103 is the prompt text's own identifier, so this is a command from a control other than
        // the button.
        results.push_back(prompt_dialog_proc(dialog, host::MSG_COMMAND, 103, 0));
        // The same through the host: Escape's cancel command and the close box.
        host::postInput(dialog, host::MSG_COMMAND, host::IDCANCEL, 0);
        host::requestClose(dialog);
    };
    char reply[PROMPT_REPLY_SIZE] = "untouched";
    EXPECT_EQ(KANVO_gets("Press Okay", reply), 1);
    // The reply still gets through, which shows that neither request ended the dialog.
    EXPECT_STREQ(reply, "done");
    EXPECT_EQ(results, (std::vector<std::intptr_t>{0, 0}));
}

}  // namespace
}  // namespace kanvo
