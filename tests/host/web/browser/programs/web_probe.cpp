// web_probe.cpp: a KANVO program that shows what it receives as a pattern of
// cells on the canvas, so a test in the browser can read it back.
//
// The program starts halted. Every cell is 3 by 3 pixels on a 4-pixel pitch,
// its top-left pixel at (8 + 4 column, 8 + 4 row) of the client area, black
// for a 1 bit and white for a 0, most significant bit on the left:
//   row 0        the number of ticks received, 16 bits;
//   row 1 + i    the i-th mouse or keyboard event, 32 bits: the kind (2 bits),
//                x + 1024 (11 bits), y + 1024 (11 bits), the key (8 bits).
// Events past the last row that fits are counted as ticks are not: dropped.
// The program ends with status 0 on KANVO_QUIT.
#include <kanvo/display.h>

#include <cstdint>

namespace {

constexpr int BLACK = 0;
constexpr int WHITE = 1;
constexpr int PITCH = 4;
constexpr int MARGIN = 8;
constexpr int ORIGIN_X = 300;   // pixel column of display x 0 in the 601-wide client area
constexpr int ORIGIN_Y = 257;   // pixel row of display y 0 in the 515-high client area
constexpr int EVENT_ROWS = 100;

// The cell's pixel corner turned into display units (y grows upwards).
void cell(Display& display, int column, int row, bool on) {
    const int left = MARGIN + PITCH * column;
    const int top = MARGIN + PITCH * row;
    display.drawRectangle(left - ORIGIN_X, ORIGIN_Y - top, left + 2 - ORIGIN_X, ORIGIN_Y - (top + 2),
                          on ? BLACK : WHITE, 0);
}

void word(Display& display, int row, std::uint32_t value, int bits) {
    for (int bit = 0; bit < bits; ++bit) cell(display, bit, row, (value >> (bits - 1 - bit)) & 1u);
}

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
