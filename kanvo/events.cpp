// events.cpp: the event wait, its pump step and the animation switches.
//
// Order within one pass of the wait: the pump takes at most one message
// (dispatching it to a window procedure, which may change currentEvent and the
// flags), then the script may supply an event, then a tick may be armed. An
// armed tick is delivered only by a timer message handled in a later pass; a
// click or character before it replaces it.
//
// After the graphics window is gone, every wait reports a quit at once; a
// program that begins more than QUIT_WAITS_FORGIVEN waits after that is
// stopped with status 1 and a line on stderr.
#include "kanvo/events.h"

#include <cstdio>
#include <cstdlib>

#include "host/host.h"
#include "kanvo/console.h"
#include "kanvo/drawing.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/graphics_window.h"
#include "kanvo/script.h"

namespace kanvo {

namespace {

// Whether this pass of the wait can end it without a new message: the script
// is to be read, or a tick is to be armed.
bool pass_can_deliver_without_message() {
    EventState& events = run_state().events;
    if (events.playbackOn || events.playOneRequested) return true;
    return events.currentEvent.kind == KANVO_NONE && (events.animating || events.stepRequested);
}

// The wait ends on any event but a tick that no timer message has yet delivered.
bool wait_has_event() {
    EventState& events = run_state().events;
    return events.currentEvent.kind != KANVO_NONE &&
           !(events.currentEvent.kind == KANVO_PERIODIC && !events.tickSeen);
}

// Waits that may still begin after the graphics window is gone (a loop that
// tests for the quit at its top, or draws once more, asks again); the next
// one stops the program.
constexpr int QUIT_WAITS_FORGIVEN = 3;
constexpr int QUIT_IGNORED_STATUS = 1;

// A program whose window is gone is answered KANVO_QUIT at once on every
// wait, so one that does not leave its loop would spin for ever: stop it
// with a line that names the mistake. exit() still finishes any capture.
void stop_if_quit_ignored() {
    EventState& events = run_state().events;
    if (host::isWindow(run_state().windows.graphicsWindow)) {
        events.waitsWithoutWindow = 0;
        return;
    }
    if (++events.waitsWithoutWindow <= QUIT_WAITS_FORGIVEN) return;
    std::fprintf(stderr,
                 "kanvo: the program was told KANVO_QUIT and its window is closed, but it "
                 "went on waiting for events: leave the loop when nextEvent returns KANVO_QUIT\n");
    std::exit(QUIT_IGNORED_STATUS);
}

}  // namespace

// Handles at most one message. When none is queued, shows the canvas and
// asks the host for input: only what has already arrived when this pass can
// deliver without a message (the user still reaches a playback, a step or a
// running animation), else it sleeps in the host until a message arrives
// (input, the 100 ms timer or the quit message), so a halted program uses no
// processor time.
void pump_once() {
    DrawingState& drawing = run_state().drawing;
    EventState& events = run_state().events;
    // The text window's waiting lines go out before anything can erase or
    // show the window: a paint is made, and the back-end shows windows, only
    // from here on.
    console_show_pending();
    host::Message message;
    bool taken = host::peekMessage(message);
    if (!taken) {
        if (!host::isWindow(run_state().windows.graphicsWindow)) {
            // The window is gone and its quit message was taken: nothing can
            // arrive any more, so the wait reports a quit instead of hanging.
            events.currentEvent.kind = KANVO_QUIT;
            return;
        }
        if (drawing.canvasDirty) copy_canvas();
        if (pass_can_deliver_without_message())
            host::takePendingInput();
        else
            host::waitMessage();
        taken = host::peekMessage(message);
    }
    if (taken) {
        if (message.type == host::MSG_QUIT) {
            events.currentEvent.kind = KANVO_QUIT;
            return;   // the canvas is not copied in this pass
        }
        host::translateMessage(message);
        host::dispatchMessage(message);
    }
    if (drawing.canvasDirty) copy_canvas();
}

int KANVO_next_event(int* x, int* y, char* key) {
    EventState& events = run_state().events;
    const Event& event = events.currentEvent;
    stop_if_quit_ignored();
    events.currentEvent = Event{};
    while (!wait_has_event()) {
        pump_once();
        if (events.currentEvent.kind == KANVO_QUIT) break;
        if (events.playOneRequested || events.playbackOn) {
            events.playOneRequested = false;
            // The script's event replaces whatever the user produced in this pass.
            if (script_read_event()) break;
            events.playOneRequested = false;
            events.playbackOn = false;
        }
        if ((events.stepRequested || events.animating) && events.currentEvent.kind == KANVO_NONE) {
            events.currentEvent.kind = KANVO_PERIODIC;
            events.tickSeen = false;
            events.stepRequested = false;
        }
    }

    if (events.recordingOn) script_record_event(event.kind, event.x, event.y, event.key);

    if (x != nullptr) *x = events.currentEvent.x;
    if (y != nullptr) *y = events.currentEvent.y;
    if (key != nullptr) *key = events.currentEvent.key;
    return events.forceQuit ? KANVO_QUIT : events.currentEvent.kind;
}

int KANVO_animate(int mode) {
    EventState& events = run_state().events;
    if (run_state().windows.graphicsWindow == nullptr) return 0;
    switch (mode) {
    case KANVO_ANI_HALT:
        events.stepRequested = false;
        events.animating = false;
        break;
    case KANVO_ANI_STEP:
        events.stepRequested = true;
        wake_for_ticks(true);
        break;
    case KANVO_ANI_RUN:
        events.animating = true;
        wake_for_ticks(true);
        break;
    case KANVO_ANI_QUIT:
        events.forceQuit = true;
        break;
    default:
        break;   // other modes are accepted and change nothing
    }
    return 1;
}

}  // namespace kanvo
