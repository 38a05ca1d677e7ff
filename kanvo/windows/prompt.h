// prompt.h: the prompt dialog, KANVO_gets (windows/prompt.cpp), and the
// in-memory template it is built from. Its state is run_state().prompt.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace kanvo {

constexpr int PROMPT_TEMPLATE_SIZE = 292;
constexpr int PROMPT_TEXT_LENGTH = 79;
constexpr int PROMPT_REPLY_SIZE = 256;
int KANVO_gets(const char* prompt, char* reply);
std::intptr_t prompt_dialog_proc(host::Window* dialog, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam);

// Fills bytes, PROMPT_TEMPLATE_SIZE (292) of them, with the prompt dialog:
// title "KANVO_gets", an edit box (id 102), an "Okay" button (id 101) and the
// prompt (id 103), cut or padded with spaces to 79 characters.
void build_prompt_template(const char* prompt, std::uint8_t* bytes);

}  // namespace kanvo
