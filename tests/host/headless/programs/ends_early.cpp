// ends_early.cpp: a KANVO program that runs its animation for three ticks
// (about 300 ms of virtual time) and then returns, whatever its session
// still holds.
#include "kanvo/display.h"

int applicationMain() {
    Display display;
    display.clear(1);
    display.setAnimation(2);
    int x = 0, y = 0;
    char key = 0;
    for (int ticks = 0; ticks < 3 && display.nextEvent(x, y, key) == KANVO_PERIODIC; ++ticks) {}
    return 0;
}
