// queue.cpp: the message queue and pump: peek, wait, translate, dispatch,
// post, send, quit, key state, and the input a back-end posts.
//
// Written by hand because its order is part of the system. peekMessage takes,
// in this order: the first queued message (posted and input messages in
// arrival order, a translated character pushed in front); else a paint for
// the first invalid window; else the earliest due timer; else the pending
// quit, which is then forgotten. Paints, timers and the quit are generated
// when taken, never queued, so they can never overtake a queued message; a
// window due an erase is erased as its paint is made.
// Both ways of hearing the back-end end the run when a stop signal has
// arrived (stop_signals.h).
//
// A look (takePendingInput) holds the timers at the clock it began with until
// the next look or wait: the peek that follows a look never takes a timer
// that only the look's own time made due. In the event wait's pass that arms
// a tick, such a timer would be handled before the tick is armed, and the
// tick would wait for the next one.
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "host/window/window_system.h"
#include "host/keys.h"
#include "host/window/stop_signals.h"

namespace host {
namespace {

// The exit code of the quit posted when the back-end's wait has stalled.
constexpr int STALLED_QUIT_CODE = 1;

struct QueueState {
    std::deque<Message> messages;
    bool quitPending = false;
    int quitCode = 0;
    std::array<bool, 256> keyDown{};
};

QueueState& state() {
    static QueueState* queue = new QueueState;   // never destroyed: usable from atexit handlers
    return *queue;
}

void noteKey(const Message& message) {
    if (message.type != MSG_KEYDOWN && message.type != MSG_KEYUP) return;
    if (message.wParam >= state().keyDown.size()) return;
    state().keyDown[message.wParam] = message.type == MSG_KEYDOWN;
}

bool anythingPending() {
    return !state().messages.empty() || detail::invalidWindow() != nullptr || detail::timerDue() ||
           state().quitPending;
}

}  // namespace

bool peekMessage(Message& out) {
    QueueState& queue = state();
    if (!queue.messages.empty()) {
        out = queue.messages.front();
        queue.messages.pop_front();
        noteKey(out);
        return true;
    }
    if (Window* window = detail::invalidWindow()) {
        detail::eraseIfDue(window);
        out = Message{window, MSG_PAINT, 0, 0, NO_CHARACTER};
        return true;
    }
    if (detail::takeDueTimer(out)) return true;
    if (queue.quitPending) {
        queue.quitPending = false;
        out = Message{nullptr, MSG_QUIT, static_cast<std::uintptr_t>(queue.quitCode), 0, NO_CHARACTER};
        return true;
    }
    return false;
}

// The back-end may return early (input for nobody, a spurious wake, a stop
// signal), so look again. Every turn sleeps, in the back-end or, after a
// fruitless wait, here, so the loop never spins whatever the back-end does.
// A real clock always moves across the nap; one that stands still over
// STALLED_WAITS fruitless turns belongs to a back-end that cannot deliver
// anything, and the posted quit ends the wait.
void waitMessage() {
    detail::releaseTimers();
    int stalled = 0;
    while (!anythingPending()) {
        const std::int64_t before = backend().nowMs();
        backend().waitForInput(detail::nextTimerDeadline());
        endIfStopSignalled();
        if (anythingPending()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(FRUITLESS_WAIT_NAP_MS));
        if (backend().nowMs() != before) {
            stalled = 0;
        } else if (++stalled == STALLED_WAITS) {
            std::fprintf(stderr, "kanvo: the back-end's wait returns without input while its clock "
                                 "stands still; quitting\n");
            postQuitMessage(STALLED_QUIT_CODE);
        }
    }
}

void takePendingInput() {
    detail::releaseTimers();
    const std::int64_t lookBegan = backend().nowMs();
    backend().takePendingInput();
    endIfStopSignalled();
    detail::holdTimersAt(lookBegan);
}

bool translateMessage(const Message& message) {
    if (message.type != MSG_KEYDOWN || message.character < 0 || message.character > 255) return false;
    if (isKeyDown(KEY_CONTROL) || detail::liveWindow(message.window) == nullptr) return false;
    state().messages.push_front(Message{message.window, MSG_CHAR,
                                        static_cast<std::uintptr_t>(message.character), 0,
                                        NO_CHARACTER});
    return true;
}

std::intptr_t dispatchMessage(const Message& message) {
    return sendMessage(message.window, message.type, message.wParam, message.lParam);
}

bool postMessage(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    if (detail::liveWindow(window) == nullptr) return false;
    state().messages.push_back(Message{window, type, wParam, lParam, NO_CHARACTER});
    return true;
}

std::intptr_t sendMessage(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam) {
    if (detail::liveWindow(window) == nullptr) return 0;
    if (window->dialog) return detail::dispatchToDialog(window, type, wParam, lParam);
    return window->proc(window, type, wParam, lParam);
}

void postQuitMessage(int exitCode) {
    state().quitPending = true;
    state().quitCode = exitCode;
}

bool isKeyDown(int keyCode) {
    if (keyCode < 0 || keyCode >= static_cast<int>(state().keyDown.size())) return false;
    return state().keyDown[static_cast<std::size_t>(keyCode)];
}

void postInput(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam,
               int character) {
    if (detail::liveWindow(window) == nullptr || window->disabledBy > 0) return;
    state().messages.push_back(Message{window, type, wParam, lParam, character});
}

void requestClose(Window* window) { postInput(window, MSG_CLOSE, 0, 0); }

void exposed(Window* window) { detail::invalidateAndErase(window); }

namespace detail {

void removeQueuedMessages(Window* window) {
    std::erase_if(state().messages, [window](const Message& m) { return m.window == window; });
}

void resetQueue() { state() = QueueState{}; }

}  // namespace detail
}  // namespace host
