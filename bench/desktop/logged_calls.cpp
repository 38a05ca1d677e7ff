// logged_calls.cpp: a KANVO program for a rough figure of logging's cost on
// any back-end: FRAMES frames (3 unless given) of CALLS logged rectangles
// (20,000 unless given), each followed by a wait for the next tick; prints
// the program's CPU time from a frame's first call until that wait returns
// (the sleep itself costs none), per call. Run with KANVO_PLATFORM=desktop under Xvfb (bench/desktop.sh sets one up).
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kanvo/display.h"
#include "kanvo/windows/graphics_window.h"

int applicationMain() {
    const char* calls = std::getenv("CALLS");
    const char* frames = std::getenv("FRAMES");
    const int n = calls != nullptr ? std::atoi(calls) : 20000;
    const int count = frames != nullptr ? std::atoi(frames) : 3;
    Display display;
    kanvo::KANVO_logging(1);   // as the Logging command does; a Display starts with it off
    display.setAnimation(2);
    for (int frame = 0; frame < count;) {
        int x = 0, y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) return 1;
        if (kind != KANVO_PERIODIC) continue;
        const std::clock_t start = std::clock();
        for (int i = 0; i < n; ++i)
            display.drawRectangle(i % 200 - 100, i % 150 - 75, i % 200 - 60, i % 150 - 35, i % 24, i % 3);
        display.setAnimation(1);   // one more frame: the wait after it shows this one
        display.nextEvent(x, y, key);
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("frame %d: %d calls in %.1f ms, %.2f us a call\n", ++frame, n, ms, 1000.0 * ms / n);
        std::fflush(stdout);
        display.setAnimation(2);
    }
    std::exit(0);
}
