// display.cpp: the Display facade, the only face of the package that a
// program sees. Each operation reorders or maps its arguments onto one or more
// package routines; every check happens in the package.
#include "kanvo/display.h"

#include <cstdlib>

#include "kanvo/display_state.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/windows/graphics_window.h"
#include "kanvo/windows/prompt.h"

StartArguments startArguments;
bool displayOpen = false;

// A run has one display. Once open it stays counted, even after destruction,
// so a second one is refused whether or not the first still exists.
Display::Display() : width(600), height(500) {
    if (displayOpen) {
        char reply[PROMPT_REPLY_SIZE] = {};
        KANVO_gets("Error: Attempted to instantiate multiple KANVO displays", reply);
        std::exit(-1);
    }
    KANVO_open(startArguments.instance, startArguments.previousInstance, startArguments.commandLine,
               startArguments.showCommand);
    KANVO_logging(0);
    displayOpen = true;
}

Display::~Display() { KANVO_close(); }

void Display::clear(int colour) {
    KANVO_flush();
    KANVO_clear();
    drawRectangle(-(width / 2), -(height / 2), width / 2, height / 2, colour, 0);
}

int Display::nextEvent(int& x, int& y, char& key) {
    int kind = KANVO_next_event(&x, &y, &key);
    switch (kind) {
    case KANVO_MOUSE:
    case KANVO_KBD:
    case KANVO_PERIODIC:
    case KANVO_QUIT:
        return kind;
    default:
        return 0;
    }
}

// Facade modes 0..3 are halt, step, run and quit; other values pass unchanged.
void Display::setAnimation(int mode) {
    static constexpr int PACKAGE_MODES[] = {KANVO_ANI_HALT, KANVO_ANI_STEP, KANVO_ANI_RUN,
                                            KANVO_ANI_QUIT};
    KANVO_animate(mode >= 0 && mode <= 3 ? PACKAGE_MODES[mode] : mode);
}

void Display::drawRectangle(int x1, int y1, int x2, int y2, int colour, int width) {
    KANVO_rectangle(colour, x1, y1, x2, y2, width);
}

void Display::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int width) {
    KANVO_triangle(colour, x1, y1, x2, y2, x3, y3, width);
}
