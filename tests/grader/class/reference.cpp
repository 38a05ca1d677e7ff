// reference.cpp: the model answer of the grader tests' class. A blue
// square slides to the right on every tick and wraps round; a click puts a
// red triangle where it was; a typed key swaps the square's colour between
// blue and green.
#include <kanvo/display.h>

int applicationMain() {
    Display display;
    display.clear(1);
    display.setAnimation(2);
    int x = -250;
    int colour = 4;
    for (;;) {
        int cx = 0, cy = 0;
        char key = 0;
        int kind = display.nextEvent(cx, cy, key);
        if (kind == KANVO_QUIT) break;
        if (kind == KANVO_PERIODIC) {
            display.drawRectangle(x, -20, x + 40, 20, 1, 0);
            x += 10;
            if (x > 210) x = -250;
            display.drawRectangle(x, -20, x + 40, 20, colour, 0);
        } else if (kind == KANVO_MOUSE) {
            display.drawTriangle(cx, cy + 10, cx - 10, cy - 10, cx + 10, cy - 10, 2, 0);
        } else if (kind == KANVO_KBD) {
            colour = colour == 4 ? 3 : 4;
        }
    }
    return 0;
}
