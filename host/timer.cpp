// timer.cpp: window timers, one per (window, id).
//
// A timer is due once backend().nowMs() reaches its due time. Taking it
// schedules the next one a full period after now, so periods missed while
// nobody looked collapse into the one message being delivered.
#include <algorithm>
#include <limits>

#include "host/core.h"

namespace host {
namespace {

struct Timer {
    Window* window = nullptr;
    std::uintptr_t id = 0;
    std::int64_t period = 1;
    std::int64_t due = 0;
};

// Ordered by when each was first set: among timers due at the same moment
// the oldest goes first.
std::vector<Timer>& timers() {
    static auto* list = new std::vector<Timer>;   // never destroyed: usable from atexit handlers
    return *list;
}

std::int64_t later(std::int64_t now, std::int64_t period) {
    return now > std::numeric_limits<std::int64_t>::max() - period ? std::numeric_limits<std::int64_t>::max()
                                                                    : now + period;
}

// The due timer with the earliest due time, or end().
std::vector<Timer>::iterator earliestDue(std::int64_t now) {
    auto best = timers().end();
    for (auto timer = timers().begin(); timer != timers().end(); ++timer)
        if (timer->due <= now && (best == timers().end() || timer->due < best->due)) best = timer;
    return best;
}

std::vector<Timer>::iterator find(Window* window, std::uintptr_t id) {
    return std::find_if(timers().begin(), timers().end(),
                        [&](const Timer& t) { return t.window == window && t.id == id; });
}

}  // namespace

// A period of 0 counts as 1 ms, so a timer can never be due on every look.
bool setTimer(Window* window, std::uintptr_t id, unsigned periodMs) {
    if (detail::liveWindow(window) == nullptr) return false;
    const std::int64_t period = std::max<std::int64_t>(periodMs, 1);
    const std::int64_t due = later(backend().nowMs(), period);
    auto existing = find(window, id);
    if (existing != timers().end()) {
        existing->period = period;
        existing->due = due;
    } else {
        timers().push_back(Timer{window, id, period, due});
    }
    return true;
}

bool killTimer(Window* window, std::uintptr_t id) {
    auto existing = find(window, id);
    if (existing == timers().end()) return false;
    timers().erase(existing);
    return true;
}

namespace detail {

bool takeDueTimer(Message& out) {
    if (timers().empty()) return false;
    const std::int64_t now = backend().nowMs();
    auto timer = earliestDue(now);
    if (timer == timers().end()) return false;
    timer->due = later(now, timer->period);
    out = Message{timer->window, MSG_TIMER, timer->id, 0, NO_CHARACTER};
    return true;
}

bool timerDue() { return !timers().empty() && earliestDue(backend().nowMs()) != timers().end(); }

std::int64_t nextTimerDeadline() {
    if (timers().empty()) return NO_DEADLINE;
    return std::min_element(timers().begin(), timers().end(),
                            [](const Timer& a, const Timer& b) { return a.due < b.due; })
        ->due;
}

void killWindowTimers(Window* window) {
    std::erase_if(timers(), [window](const Timer& t) { return t.window == window; });
}

void resetTimers() { timers().clear(); }

}  // namespace detail
}  // namespace host
