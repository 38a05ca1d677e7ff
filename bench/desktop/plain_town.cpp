// plain_town.cpp: the yardstick for the desktop's CPU use. A plain FLTK
// program that steps the same town every 100 ms and redraws all of it with
// FLTK's own primitives, as a program written straight against FLTK would.
// This half is the town and its facade; plain_window.cpp is the FLTK half.
#include <algorithm>
#include <cstdint>

#include "app/town.h"
#include "app/world.h"
#include "bench/desktop/plain_draw.h"
#include "kanvo/display.h"

namespace {

constexpr int WIDTH = 601, HEIGHT = 515;
constexpr int ORIGIN_X = WIDTH / 2, ORIGIN_Y = HEIGHT / 2;
constexpr std::uint32_t COLOURS[24] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x9900CC, 0x003399, 0x996699, 0x99FFFF, 0x99FFCC, 0xFF6600, 0x996633, 0xFF99CC,
    0xFFFF99, 0xCC9933, 0xFF9966, 0x006633, 0x33CC99, 0x999933, 0x808080, 0xCCCCCC,
};

std::uint32_t rgbOf(int colour) { return COLOURS[colour >= 0 && colour < 24 ? colour : 2]; }

World& world() {
    static World w;
    return w;
}

Display& display() {
    static Display d;
    return d;
}

}  // namespace

// The town draws through the same facade as under KANVO, here onto FLTK.
Display::Display() : width(WIDTH), height(HEIGHT) {}
Display::~Display() = default;
void Display::clear(int) {}
int Display::nextEvent(int&, int&, char&) { return 0; }
void Display::setAnimation(int) {}

void Display::drawRectangle(int x1, int y1, int x2, int y2, int colour, int width) {
    const int left = ORIGIN_X + std::min(x1, x2), right = ORIGIN_X + std::max(x1, x2) + 1;
    const int top = ORIGIN_Y - std::max(y1, y2), bottom = ORIGIN_Y - std::min(y1, y2) + 1;
    plainRectangle(left, top, right - left, bottom - top, rgbOf(colour), width);
}

void Display::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int width) {
    const int x[3] = {ORIGIN_X + x1, ORIGIN_X + x2, ORIGIN_X + x3};
    const int y[3] = {ORIGIN_Y - y1, ORIGIN_Y - y2, ORIGIN_Y - y3};
    plainTriangle(x, y, rgbOf(colour), width);
}

int main() {
    static Town town = buildTownParts(world());
    (void)town;
    return runPlainWindow(WIDTH, HEIGHT, [] { world().step(); }, [] { world().draw(display()); });
}
