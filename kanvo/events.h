// events.h: the event wait, its pump step and the animation switches
// (events.cpp). Their state is run_state().events.
#pragma once

#include "kanvo/display.h"
#include "kanvo/run_state.h"

namespace kanvo {

enum : int { KANVO_ANI_HALT = 0, KANVO_ANI_STEP = 1, KANVO_ANI_RUN = 2, KANVO_ANI_QUIT = 5 };

int KANVO_next_event(int* x, int* y, char* key);
int KANVO_animate(int mode);
void pump_once();

}  // namespace kanvo
