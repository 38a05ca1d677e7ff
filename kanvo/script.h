// script.h: recording the delivered events into the script file and playing
// them back (script.cpp). Their state is run_state().script.
#pragma once

#include "kanvo/run_state.h"

namespace kanvo {

constexpr const char* SCRIPT_FILE_NAME = "KANVO.SCR";

// Writes the line of one event: a tick line (re)writes the line of the run
// of ticks with pendingTicks; any other line follows it.
void script_write_event(int kind, int x, int y, char key);
// Records an event the wait delivered while recording is on: a tick counts
// into the run of ticks and brings its line up to date, any other event ends
// the run and writes its own line (a quit writes none).
void script_record_event(int kind, int x, int y, char key);
bool script_read_event();
void script_stop_playback();
void script_close();
void toggle_recording();
void toggle_playback();
void request_play_one();

}  // namespace kanvo
