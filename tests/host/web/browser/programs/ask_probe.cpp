// ask_probe.cpp: a KANVO program that asks one question and shows the reply
// as cells on the canvas (probe_cells.h), so a test in the browser can read
// it back and compare it with the program run headless.
//
// Before it asks, row 0 is all ones (16 bits), so a test can see that what
// was drawn shows behind the dialog. Afterwards row 0 holds the reply's
// length (16 bits) and row 1 + i its i-th byte (8 bits). The program ends
// with status 0 on KANVO_QUIT.
#include <string>

#include "probe_cells.h"

int applicationMain() {
    Display display;
    display.clear(probe::WHITE);
    probe::word(display, 0, 0xFFFF, 16);
    const std::string reply = display.ask("What is your name?");
    probe::word(display, 0, static_cast<std::uint32_t>(reply.size()), 16);
    for (std::size_t i = 0; i < reply.size(); ++i)
        probe::word(display, static_cast<int>(1 + i), static_cast<unsigned char>(reply[i]), 8);
    for (;;) {
        int x = 0, y = 0;
        char key = 0;
        if (display.nextEvent(x, y, key) == KANVO_QUIT) return 0;
    }
}
