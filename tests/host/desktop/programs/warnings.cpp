// warnings.cpp: a KANVO program whose first drawing calls use three colours
// outside the table, so that the text window holds three distinct lines
// ("Illegal color 24; using RED." ...) before the program first waits. It
// then waits for events until the graphics window is closed.
#include "kanvo/display.h"

int applicationMain() {
    Display display;
    for (int colour = 24; colour <= 26; ++colour) display.drawRectangle(0, 0, 10, 10, colour, 0);
    int x = 0, y = 0;
    char key = 0;
    while (display.nextEvent(x, y, key) != KANVO_QUIT) {}
    return 0;
}
