// events.h: the event wait, its pump step and the animation switches
// (events.cpp).
//
// The event state and the flags below live for the whole run and are touched
// only on the program's one thread: by the wait and KANVO_animate, by the
// graphics window's procedure (which runs only inside the pump step, or while
// KANVO_open creates the windows), by the script recorder (which starts and
// stops playback and recording, and supplies the events it plays back), and
// by KANVO_open, which clears animating and stepRequested. Nothing is locked.
#pragma once

#include "kanvo/display.h"

constexpr int KANVO_NONE = -1;
enum : int { KANVO_ANI_HALT = 0, KANVO_ANI_STEP = 1, KANVO_ANI_RUN = 2, KANVO_ANI_QUIT = 5 };

struct Event {
    int kind = KANVO_NONE;
    int x = 0;
    int y = 0;
    char key = 0;
};
extern Event currentEvent;
extern bool animating;
extern bool stepRequested;
extern bool tickSeen;
extern bool forceQuit;
extern bool playOneRequested;
extern bool playbackOn;
extern bool recordingOn;
extern bool controlHeld;

int KANVO_next_event(int* x, int* y, char* key);
int KANVO_animate(int mode);
void pump_once();
