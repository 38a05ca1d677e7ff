// console.h: the log console (console.cpp): the ring of the last messages and
// the text window that shows them. Its state is run_state().console.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "kanvo/run_state.h"

namespace kanvo {

constexpr int CONSOLE_BUFFER = 1024;

int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints text at once (after any lines still waiting), taking off one
// trailing newline in place.
void console_print_line(char* text);
// Brings the text window up to date with every line printed so far.
void console_show_pending();
// Something other than the console has drawn in the text window: the next
// show clears each strip whole (console.cpp's strip memory).
void console_window_overdrawn();
std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam);

}  // namespace kanvo
