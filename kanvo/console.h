// console.h: the log console (console.cpp): the ring of the last messages and
// the text window that shows them.
//
// logConsole is changed only by console_printf, on the program's one thread;
// the text window's repaint reads it. The ring's invariants are stated in
// console.cpp.
#pragma once

#include <cstdint>

#include "host/host.h"

constexpr int CONSOLE_LINES = 25;
constexpr int CONSOLE_BUFFER = 1024;
struct LogConsole {
    host::MemoryBlock* lines[CONSOLE_LINES] = {};
    int oldest = -1;
    int next = 0;
};
extern LogConsole logConsole;

int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_print_line(char* text);
std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam);
