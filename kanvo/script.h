// script.h: recording the delivered events into the script file and playing
// them back (script.cpp).
//
// pendingTicks means ticks recorded and not yet written while the stream is
// open for writing, ticks the current tick line still stands for while it is
// open for reading. Besides this module, only the event wait (which counts
// delivered ticks while recording) and the program entry's exit handler
// change it, each setting it back to 0 right after the tick line is written.
// The switches recordingOn, playbackOn and playOneRequested are the event
// wait's (kanvo/events.h).
#pragma once

extern const char* const SCRIPT_FILE_NAME;   // "KANVO.SCR"
extern int pendingTicks;

void script_write_event(int kind, int x, int y, char key);
bool script_read_event();
void script_stop_playback();
void script_close();
void toggle_recording();
void toggle_playback();
void request_play_one();
