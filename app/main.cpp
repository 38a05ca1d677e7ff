// main.cpp: the traffic animation's main routine: open the display, build the
// town, then step the world on every tick and draw it after every event.
#include "app/town.h"
#include "app/world.h"
#include "kanvo/display.h"

namespace {
constexpr int WHITE = 1;
constexpr int RUN = 2;
}  // namespace

int applicationMain() {
    Display display;
    display.clear(WHITE);
    display.setAnimation(RUN);
    // Declared after the display, so it is destroyed first.
    World world;
    // The town is never destroyed; holding on to its parts until the process
    // ends keeps it reachable for leak checkers.
    static Town town;
    town = buildTownParts(world);

    bool quit = false;
    while (!quit) {
        int x = 0;
        int y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_PERIODIC) world.step();
        else if (kind == KANVO_QUIT) quit = true;
        // Every event, the quit included, ends with one frame.
        world.draw(display);
    }
    return 0;
}
