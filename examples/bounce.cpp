// bounce.cpp: a square bounces around the drawing area.
//
// A click moves the square to where you clicked; a typed key gives it the
// next colour; space halts and resumes it; q ends the program at the next tick.
#include <kanvo/display.h>

namespace {

constexpr int HALF = 20;                    // half the square's side
constexpr int X_LIMIT = 300 - HALF;         // the drawing area is 600 by 500
constexpr int Y_LIMIT = 250 - HALF;
constexpr int WHITE = 1;
constexpr int COLOURS = 24;

int clamp(int value, int limit) { return value < -limit ? -limit : value > limit ? limit : value; }

struct Square {
    int x = 0, y = 0;
    int dx = 7, dy = 5;
    int colour = 4;   // blue

    void draw(Display& display, int fill) const {
        display.drawRectangle(x - HALF, y - HALF, x + HALF, y + HALF, fill, 0);
    }
    void step() {
        x += dx;
        y += dy;
        if (x < -X_LIMIT || x > X_LIMIT) dx = -dx, x = clamp(x, X_LIMIT);
        if (y < -Y_LIMIT || y > Y_LIMIT) dy = -dy, y = clamp(y, Y_LIMIT);
    }
    void nextColour() {
        colour = (colour + 1) % COLOURS;
        if (colour == WHITE) colour = WHITE + 1;
    }
};

}  // namespace

int applicationMain() {
    Display display;
    display.clear(WHITE);
    display.setAnimation(2);   // run
    bool running = true;
    Square square;
    square.draw(display, square.colour);

    for (;;) {
        int x = 0, y = 0;
        char key = 0;
        int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) break;
        square.draw(display, WHITE);   // erase
        if (kind == KANVO_PERIODIC) {
            square.step();
        } else if (kind == KANVO_MOUSE) {
            square.x = clamp(x, X_LIMIT);
            square.y = clamp(y, Y_LIMIT);
        } else if (kind == KANVO_KBD && key == ' ') {
            running = !running;
            display.setAnimation(running ? 2 : 0);
        } else if (kind == KANVO_KBD && (key == 'q' || key == 'Q')) {
            display.setAnimation(3);   // quit at the next event
        } else if (kind == KANVO_KBD) {
            square.nextColour();
        }
        square.draw(display, square.colour);
    }
    return 0;
}
