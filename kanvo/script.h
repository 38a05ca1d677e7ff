// script.h: recording the delivered events into the script file and playing
// them back (script.cpp). Their state is run_state().script.
#pragma once

#include "kanvo/run_state.h"

namespace kanvo {

constexpr const char* SCRIPT_FILE_NAME = "KANVO.SCR";

void script_write_event(int kind, int x, int y, char key);
bool script_read_event();
void script_stop_playback();
void script_close();
void toggle_recording();
void toggle_playback();
void request_play_one();

}  // namespace kanvo
