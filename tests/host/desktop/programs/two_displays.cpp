// two_displays.cpp: a KANVO program that opens a second Display, which the
// package refuses with its error dialog before it ends the program.
#include "kanvo/display.h"

int applicationMain() {
    Display first;
    Display second;
    return 0;
}
