// collides.cpp: a student program whose own file-scope names are the ones the
// package uses inside itself. Built with KANVO_COLLIDE it defines them, and
// must link against either library, leave them alone and draw exactly what
// it draws built without them (collision.sh).
//
// It draws a frame, then moves a square one step per tick and to each click,
// until the session quits.
#include <kanvo/display.h>

#include <cstdio>
#include <cstdlib>

#ifdef KANVO_COLLIDE
// Each is a different type, and a different size, from the package's thing
// of the same name; the sentinels show any write into them.
int origin = 0x51;
int canvas = 0x52;
int animating = 0x53;
int currentEvent = 0x54;
int logging = 0x55;
int pumps = 0;
void pump_once() { ++pumps; }

namespace {
// Ends the run with status 2 when the package wrote into one of them.
void check_untouched() {
    struct Sentinel { const char* name; int value; int expected; };
    const Sentinel sentinels[] = {
        {"origin", origin, 0x51},           {"canvas", canvas, 0x52},
        {"animating", animating, 0x53},     {"currentEvent", currentEvent, 0x54},
        {"logging", logging, 0x55},         {"pump_once calls", pumps, 0},
    };
    bool touched = false;
    for (const Sentinel& s : sentinels) {
        if (s.value == s.expected) continue;
        std::fprintf(stderr, "collides: the program's %s is %#x, not %#x\n", s.name,
                     static_cast<unsigned>(s.value), static_cast<unsigned>(s.expected));
        touched = true;
    }
    if (touched) std::exit(2);
}
}  // namespace
#else
namespace {
void check_untouched() {}
}  // namespace
#endif

int applicationMain() {
    Display display;
    display.clear(1);
    display.drawRectangle(-250, 200, 250, -200, 4, 3);
    display.drawTriangle(-100, -150, 100, -150, 0, 150, 13, 0);
    display.setAnimation(2);
    int x = 0, y = 0;
    for (;;) {
        int eventX = 0, eventY = 0;
        char key = 0;
        const int kind = display.nextEvent(eventX, eventY, key);
        if (kind == KANVO_QUIT) break;
        if (kind == KANVO_KBD && key == 'q') display.setAnimation(3);
        if (kind == KANVO_MOUSE) x = eventX, y = eventY;
        if (kind == KANVO_PERIODIC) x = (x + 9) % 200, y = (y + 5) % 150;
        display.drawRectangle(x - 10, y + 10, x + 10, y - 10, 19, 0);
    }
    check_untouched();
    return 0;
}
