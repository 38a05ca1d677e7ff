// null_backend.cpp: the back-end that shows nothing (null_backend.h).
#include "host/null/null_backend.h"

namespace host::null {

void NullBackend::windowCreated(Window*) {}

void NullBackend::windowShown(Window*, bool) {}

void NullBackend::windowDestroyed(Window*) {}

void NullBackend::menuChanged(Window*) {}

void NullBackend::present(Window*, const Rect&) {}

void NullBackend::dialogStarted(Window*, const DialogLayout&) {}

void NullBackend::dialogEnded(Window*) {}

void NullBackend::waitForInput(std::int64_t deadline) {
    // NO_DEADLINE, which nextTimerDeadline returns when no timer is set, is a marker and not a
    // time, so the clock keeps its value.
    if (deadline != NO_DEADLINE) setNow(deadline);
}

void NullBackend::takePendingInput() {}

std::int64_t NullBackend::nowMs() { return now_; }

Size NullBackend::screenSize() { return screen_; }

void NullBackend::setNow(std::int64_t now) {
    // At 500, setNow(300) keeps 500 and setNow(700) gives 700. Timer due times are computed from
    // this clock, so moving it back would delay them.
    if (now > now_) now_ = now;
}

void NullBackend::setScreenSize(Size screen) { screen_ = screen; }

std::unique_ptr<Backend> create() { return std::make_unique<NullBackend>(); }

}  // namespace host::null
