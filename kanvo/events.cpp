// events.cpp: the event wait, its pump step and the animation switches.
//
// Order within one pass of the wait: the pump takes at most one message
// (dispatching it to a window procedure, which may change currentEvent and the
// flags), then the script may supply an event, then a tick may be armed. An
// armed tick is delivered only by a timer message handled in a later pass; a
// click or character before it replaces it.
#include "kanvo/canvas.h"
#include "kanvo/package.h"

Event currentEvent;
bool animating = false;
bool stepRequested = false;
bool tickSeen = false;
bool forceQuit = false;
bool playOneRequested = false;
bool playbackOn = false;
bool recordingOn = false;
bool controlHeld = false;

namespace {

// Whether this pass of the wait can end it without a new message: the script
// is to be read, or a tick is to be armed.
bool pass_can_deliver_without_message() {
    if (playbackOn || playOneRequested) return true;
    return currentEvent.kind == KANVO_NONE && (animating || stepRequested);
}

// The wait ends on any event but a tick that no timer message has yet delivered.
bool wait_has_event() {
    return currentEvent.kind != KANVO_NONE &&
           !(currentEvent.kind == KANVO_PERIODIC && !tickSeen);
}

}  // namespace

// Handles at most one message. When none is queued and the pass could not
// deliver anything without one, shows the canvas and then sleeps in the host
// until a message arrives (input, the 100 ms timer or the quit message), so a
// halted program uses no processor time.
void pump_once() {
    host::Message message;
    bool taken = host::peekMessage(message);
    if (!taken && !pass_can_deliver_without_message()) {
        if (!host::isWindow(graphicsWindow)) {
            // The window is gone and its quit message was taken: nothing can
            // arrive any more, so the wait reports a quit instead of hanging.
            currentEvent.kind = KANVO_QUIT;
            return;
        }
        if (canvasDirty) copy_canvas();
        host::waitMessage();
        taken = host::peekMessage(message);
    }
    if (taken) {
        if (message.type == host::MSG_QUIT) {
            currentEvent.kind = KANVO_QUIT;
            return;   // the canvas is not copied in this pass
        }
        host::translateMessage(message);
        host::dispatchMessage(message);
    }
    if (canvasDirty) copy_canvas();
}

int KANVO_next_event(int* x, int* y, char* key) {
    currentEvent = Event{};
    while (!wait_has_event()) {
        pump_once();
        if (currentEvent.kind == KANVO_QUIT) break;
        if (playOneRequested || playbackOn) {
            playOneRequested = false;
            // The script's event replaces whatever the user produced in this pass.
            if (script_read_event()) break;
            playOneRequested = false;
            playbackOn = false;
        }
        if ((stepRequested || animating) && currentEvent.kind == KANVO_NONE) {
            currentEvent.kind = KANVO_PERIODIC;
            tickSeen = false;
            stepRequested = false;
        }
    }

    if (recordingOn) {
        // Ticks are written as one run-length line before the next other event.
        if (currentEvent.kind == KANVO_PERIODIC) {
            if (pendingTicks < INT_MAX) ++pendingTicks;
        } else {
            if (pendingTicks > 0) {
                script_write_event(KANVO_PERIODIC, currentEvent.x, currentEvent.y, currentEvent.key);
                pendingTicks = 0;
            }
            script_write_event(currentEvent.kind, currentEvent.x, currentEvent.y, currentEvent.key);
        }
    }

    if (x != nullptr) *x = currentEvent.x;
    if (y != nullptr) *y = currentEvent.y;
    if (key != nullptr) *key = currentEvent.key;
    return forceQuit ? KANVO_QUIT : currentEvent.kind;
}

int KANVO_animate(int mode) {
    if (graphicsWindow == nullptr) return 0;
    switch (mode) {
    case KANVO_ANI_HALT:
        stepRequested = false;
        animating = false;
        break;
    case KANVO_ANI_STEP:
        stepRequested = true;
        wake_for_ticks(true);
        break;
    case KANVO_ANI_RUN:
        animating = true;
        wake_for_ticks(true);
        break;
    case KANVO_ANI_QUIT:
        forceQuit = true;
        break;
    default:
        break;   // other modes are accepted and change nothing
    }
    return 1;
}
