// prompt.cpp: KANVO_gets, the package's one modal dialog: a prompt above an
// edit box and an "Okay" button, which is the only way out.
//
// The dialog is described by a template built in memory on every call, in the
// byte layout that host::dialogBoxIndirect reads: a header and three items,
// each item on a 4-byte boundary, little-endian 16- and 32-bit fields, texts
// in 16-bit characters ending in 0, and a class given as 0xFFFF followed by a
// predefined class ordinal. The layout fixes the template at 292 bytes.
#include "kanvo/windows/prompt.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/host.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/graphics_window.h"

namespace kanvo {

namespace {

constexpr int ID_OKAY = 101;
constexpr int ID_EDIT = 102;
constexpr int ID_PROMPT = 103;

// Writes little-endian fields into a zero-filled buffer. The layout is fixed,
// so it always ends exactly at PROMPT_TEMPLATE_SIZE.
class TemplateWriter {
public:
    explicit TemplateWriter(std::uint8_t* bytes) : bytes_(bytes) {}

    void word(std::uint16_t value) {
        bytes_[at_++] = static_cast<std::uint8_t>(value & 0xFF);
        bytes_[at_++] = static_cast<std::uint8_t>(value >> 8);
    }
    void dword(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value & 0xFFFF));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    // count characters of text, each widened to 16 bits, then the ending 0.
    void text(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) word(static_cast<unsigned char>(text[i]));
        word(0);
    }
    void alignItem() { at_ = (at_ + 3) & ~std::size_t{3}; }

    void item(std::uint32_t style, int x, int y, int cx, int cy, int id, std::uint16_t classAtom,
              const char* caption, std::size_t captionLength) {
        alignItem();
        dword(style);
        dword(0);   // extended style
        word(static_cast<std::uint16_t>(x));
        word(static_cast<std::uint16_t>(y));
        word(static_cast<std::uint16_t>(cx));
        word(static_cast<std::uint16_t>(cy));
        word(static_cast<std::uint16_t>(id));
        word(0xFFFF);
        word(classAtom);
        text(caption, captionLength);
        word(0);   // no creation data
    }

private:
    std::uint8_t* bytes_;
    std::size_t at_ = 0;
};

// The prompt's first 79 characters, padded with spaces to exactly 79.
void prompt_text(const char* prompt, char (&out)[PROMPT_TEXT_LENGTH]) {
    std::memset(out, ' ', sizeof out);
    if (prompt != nullptr) std::memcpy(out, prompt, strnlen(prompt, PROMPT_TEXT_LENGTH));
}

}  // namespace

void build_prompt_template(const char* prompt, std::uint8_t* bytes) {
    std::memset(bytes, 0, PROMPT_TEMPLATE_SIZE);
    char shown[PROMPT_TEXT_LENGTH];
    prompt_text(prompt, shown);

    TemplateWriter out(bytes);
    out.dword(host::WS_POPUP | host::WS_VISIBLE | host::WS_CAPTION | host::WS_SYSMENU |
              host::DS_MODALFRAME);   // 0x90C80080
    out.dword(0);                     // extended style
    out.word(3);                      // items
    out.word(50), out.word(50), out.word(185), out.word(92);
    out.word(0);                      // no menu
    out.word(0);                      // the standard dialog class
    out.text("KANVO_gets", 10);

    out.item(host::WS_CHILD | host::WS_VISIBLE | host::WS_BORDER | host::WS_TABSTOP |
                 host::ES_MULTILINE | host::ES_AUTOVSCROLL,
             8, 30, 167, 37, ID_EDIT, host::CONTROL_EDIT, "", 0);
    out.item(host::WS_CHILD | host::WS_VISIBLE | host::WS_TABSTOP | host::BS_DEFPUSHBUTTON,
             67, 74, 50, 14, ID_OKAY, host::CONTROL_BUTTON, "Okay", 4);
    out.item(host::WS_CHILD | host::WS_VISIBLE | host::WS_GROUP | host::SS_LEFT,
             8, 3, 167, 24, ID_PROMPT, host::CONTROL_STATIC, shown, PROMPT_TEXT_LENGTH);
}

int KANVO_gets(const char* prompt, char* reply) {
    alignas(4) std::uint8_t bytes[PROMPT_TEMPLATE_SIZE];
    build_prompt_template(prompt, bytes);
    std::intptr_t result = host::dialogBoxIndirect(bytes, sizeof bytes, run_state().windows.graphicsWindow,
                                                   prompt_dialog_proc,
                                                   reinterpret_cast<std::intptr_t>(reply));
    return result == -1 ? 0 : 1;
}

std::intptr_t prompt_dialog_proc(host::Window* dialog, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
    switch (message) {
    case host::MSG_INITDIALOG:
        run_state().prompt.promptReply = reinterpret_cast<char*>(lParam);
        return 1;   // the focus goes to the first tab stop, the edit box
    case host::MSG_COMMAND:
        // Only "Okay" ends the dialog; Escape and the close box do nothing.
        if (wParam != ID_OKAY) return 0;
        if (char* reply = run_state().prompt.promptReply)
            host::getDlgItemText(dialog, ID_EDIT, reply, PROMPT_REPLY_SIZE);
        host::endDialog(dialog, 1);
        return 1;
    default:
        return 0;
    }
}

}  // namespace kanvo
