// tick_period.cpp: a KANVO program that runs the animation for TICKS periods
// (1,000 unless given) after the first tick and prints the median period between
// them and how far the last one lies from where a perfect 100 ms grid through
// the first of them puts it. The first tick is left out: it comes while the
// window is still being mapped and may be late, which says nothing about the
// period.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kanvo/display.h"

int applicationMain() {
    const char* given = std::getenv("TICKS");
    const int ticks = given != nullptr ? std::max(1, std::atoi(given)) : 1000;
    Display display;
    display.setAnimation(2);
    std::vector<double> at;   // milliseconds on the steady clock, from the second tick on
    bool first = true;
    while (static_cast<int>(at.size()) <= ticks) {
        int x = 0, y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) return 1;
        if (kind != KANVO_PERIODIC) continue;
        if (first) {
            first = false;
            continue;
        }
        using namespace std::chrono;
        at.push_back(duration<double, std::milli>(steady_clock::now().time_since_epoch()).count());
        display.drawRectangle(-10, -10, 10, 10, static_cast<int>(at.size() % 24), 0);
    }
    std::vector<double> periods;
    for (std::size_t i = 1; i < at.size(); ++i) periods.push_back(at[i] - at[i - 1]);
    std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
    const double total = at.back() - at.front();
    std::printf("ticks %d: median period %.3f ms, %d periods took %.1f ms, drift %+.1f ms\n", ticks,
                periods[periods.size() / 2], ticks, total, total - 100.0 * ticks);
    std::fflush(stdout);
    std::exit(0);
}
