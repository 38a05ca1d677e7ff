// probe_cells.h: how the browser tests' programs show numbers on the canvas
// as cells that a test reads back from the page or compares with a headless
// capture.
//
// Every cell is 3 by 3 pixels on a 4-pixel pitch, its top-left pixel at
// (8 + 4 column, 8 + 4 row) of the client area, black for a 1 bit and white
// for a 0, most significant bit on the left.
#pragma once

#include <kanvo/display.h>

#include <cstdint>

namespace probe {

constexpr int BLACK = 0;
constexpr int WHITE = 1;
constexpr int PITCH = 4;
constexpr int MARGIN = 8;
constexpr int ORIGIN_X = 300;   // pixel column of display x 0 in the 601-wide client area
constexpr int ORIGIN_Y = 257;   // pixel row of display y 0 in the 515-high client area

// The cell's pixel corner turned into display units (y grows upwards).
inline void cell(Display& display, int column, int row, bool on) {
    const int left = MARGIN + PITCH * column;
    const int top = MARGIN + PITCH * row;
    display.drawRectangle(left - ORIGIN_X, ORIGIN_Y - top, left + 2 - ORIGIN_X, ORIGIN_Y - (top + 2),
                          on ? BLACK : WHITE, 0);
}

// The low bits of value in row, one cell each.
inline void word(Display& display, int row, std::uint32_t value, int bits) {
    for (int bit = 0; bit < bits; ++bit) cell(display, bit, row, (value >> (bits - 1 - bit)) & 1u);
}

}  // namespace probe
