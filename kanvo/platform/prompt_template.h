// prompt_template.h: the in-memory dialog template of KANVO_gets.
#pragma once

#include <cstdint>

// Fills bytes, PROMPT_TEMPLATE_SIZE (292) of them, with the prompt dialog:
// title "KANVO_gets", an edit box (id 102), an "Okay" button (id 101) and the
// prompt (id 103), cut or padded with spaces to 79 characters.
void build_prompt_template(const char* prompt, std::uint8_t* bytes);
