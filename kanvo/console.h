// console.h: the log console (console.cpp): the ring of the last messages and
// the text window that shows them. Its state is run_state().console.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/host.h"
#include "kanvo/run_state.h"

namespace kanvo {

constexpr int CONSOLE_BUFFER = 1024;

int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A message built from pieces, each number written as %d writes it, and
// printed as console_printf prints the same text: what passes the buffer is
// cut off. Cheaper than a format for the package's own fixed lines.
class ConsoleLine {
public:
    // Inline, so that a literal's length is known where it is written.
    ConsoleLine& operator<<(std::string_view text) {
        const std::size_t length = std::min(text.size(), sizeof text_ - 1 - length_);
        std::memcpy(text_ + length_, text.data(), length);
        length_ += length;
        return *this;
    }
    ConsoleLine& operator<<(int number);
    ConsoleLine& operator<<(char) = delete;   // would append the character's code
    void print();   // once, after the last piece

private:
    char text_[CONSOLE_BUFFER];
    std::size_t length_ = 0;
};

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
