// ignores_quit.cpp: a student's first loop, which never looks for KANVO_QUIT.
// The package has to stop it once its window is gone.
#include "kanvo/display.h"

int applicationMain() {
    Display display;
    display.setAnimation(2);
    int x = 0, y = 0;
    char key = 0;
    for (;;) {
        display.nextEvent(x, y, key);
        display.drawRectangle(-10, -10, 10, 10, 2, 0);
    }
}
