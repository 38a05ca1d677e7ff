// timer.cpp: window timers, one per (window, id).
//
// A timer is due once backend().nowMs() reaches its due time. Its due times
// stay on the grid set by setTimer (set time plus whole periods): taking it
// moves the due time to the first grid point after now, so a late take
// neither shifts later ticks nor delivers the missed ones as a burst.
//
// A quiet timer is never due and never wakes the waiter; the grid points it
// passes meanwhile are dropped, and when it is made loud again its next due
// time is the first grid point after that moment.
//
// While held (holdTimersAt), timers are judged by the clock as it stood at the
// hold, however far the back-end's clock has moved since: the time a look for
// input takes never makes a timer due before the next look or wait.
#include <algorithm>
#include <limits>

#include "host/window/window_system.h"

namespace host {
namespace {

struct Timer {
    Window* window = nullptr;
    std::uintptr_t id = 0;
    std::int64_t period = 1;
    std::int64_t due = 0;
    bool quiet = false;
};

constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();

struct TimerState {
    // Ordered by when each was first set: among timers due at the same
    // moment the oldest goes first.
    std::vector<Timer> timers;
    std::int64_t heldAt = NEVER;   // the clock the timers are judged by while held, else NEVER
};

TimerState& state() {
    static auto* timerState = new TimerState;   // never destroyed: usable from atexit handlers
    return *timerState;
}

std::vector<Timer>& timers() { return state().timers; }

std::int64_t timerClock() { return std::min(backend().nowMs(), state().heldAt); }

// The first point due + k * period (k >= 1) after now; saturates at NEVER.
std::int64_t nextOnGrid(std::int64_t due, std::int64_t period, std::int64_t now) {
    if (due >= now) return later(due, period);
    const std::int64_t periods = (now - due) / period + 1;   // now > due >= 0: no overflow
    if (periods > (NEVER - due) / period) return NEVER;
    return due + periods * period;
}

// The due timer with the earliest due time, or end().
std::vector<Timer>::iterator earliestDue(std::int64_t now) {
    auto best = timers().end();
    for (auto timer = timers().begin(); timer != timers().end(); ++timer)
        if (!timer->quiet && timer->due <= now && (best == timers().end() || timer->due < best->due)) best = timer;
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
        existing->quiet = false;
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

bool setTimerQuiet(Window* window, std::uintptr_t id, bool quiet) {
    auto timer = find(window, id);
    if (timer == timers().end()) return false;
    if (timer->quiet && !quiet) {
        const std::int64_t now = backend().nowMs();
        if (timer->due <= now) timer->due = nextOnGrid(timer->due, timer->period, now);
    }
    timer->quiet = quiet;
    return true;
}

namespace detail {

bool takeDueTimer(Message& out) {
    if (timers().empty()) return false;
    const std::int64_t now = timerClock();
    auto timer = earliestDue(now);
    if (timer == timers().end()) return false;
    timer->due = nextOnGrid(timer->due, timer->period, now);
    out = Message{timer->window, MSG_TIMER, timer->id, 0, NO_CHARACTER};
    return true;
}

bool timerDue() { return !timers().empty() && earliestDue(timerClock()) != timers().end(); }

void holdTimersAt(std::int64_t clock) { state().heldAt = clock; }

void releaseTimers() { state().heldAt = NEVER; }

std::int64_t nextTimerDeadline() {
    std::int64_t deadline = NO_DEADLINE;
    for (const Timer& timer : timers())
        if (!timer.quiet && (deadline == NO_DEADLINE || timer.due < deadline)) deadline = timer.due;
    return deadline;
}

void killWindowTimers(Window* window) {
    std::erase_if(timers(), [window](const Timer& t) { return t.window == window; });
}

void resetTimers() { state() = TimerState{}; }

}  // namespace detail
}  // namespace host
