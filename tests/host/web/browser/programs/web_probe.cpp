// web_probe.cpp: a KANVO program that shows what it receives as a pattern of
// cells on the canvas, so a test in the browser can read it back.
//
// The program starts halted. Its cells (probe_cells.h):
//   row 0        the number of ticks received, 16 bits;
//   row 1 + i    the i-th mouse or keyboard event, 32 bits: the kind (2 bits),
//                x + 1024 (11 bits), y + 1024 (11 bits), the key (8 bits).
// Events past the last row that fits are counted as ticks are not: dropped.
// The program ends with status 0 on KANVO_QUIT.
#include "probe_cells.h"

#include <cstdint>

namespace {

using probe::word;
using probe::WHITE;

constexpr int EVENT_ROWS = 100;

std::uint32_t encode(int kind, int x, int y, char key) {
    const auto field = [](int v) { return static_cast<std::uint32_t>(v + 1024) & 0x7FFu; };
    return (static_cast<std::uint32_t>(kind) & 3u) << 30 | field(x) << 19 | field(y) << 8 |
           static_cast<std::uint8_t>(key);
}

}  // namespace

int applicationMain() {
    Display display;
    display.clear(WHITE);
    display.setAnimation(0);
    std::uint32_t ticks = 0;
    int events = 0;
    word(display, 0, ticks, 16);

    for (;;) {
        int x = 0, y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) return 0;
        if (kind == KANVO_PERIODIC) {
            ++ticks;
            word(display, 0, ticks, 16);
        } else if ((kind == KANVO_MOUSE || kind == KANVO_KBD) && events < EVENT_ROWS) {
            word(display, 1 + events, encode(kind, x, y, key), 32);
            ++events;
        }
    }
}
