// console.h: the log console (console.cpp): the ring of the last messages and
// the text window that shows them. Its state is run_state().console.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "kanvo/run_state.h"

namespace kanvo {

constexpr int CONSOLE_BUFFER = 1024;

int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_print_line(char* text);
std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kanvo
