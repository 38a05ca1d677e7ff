// display_state.h: the Display facade's module state (display.cpp), shared
// with the program entry (entry.cpp).
//
// startArguments is written once by the program entry, before the program's
// applicationMain runs, and read by the Display constructor. displayOpen is
// set only by the Display constructor and never cleared.
#pragma once

struct StartArguments {
    void* instance = nullptr;
    void* previousInstance = nullptr;
    const char* commandLine = "";
    int showCommand = 1;
};
extern StartArguments startArguments;
extern bool displayOpen;
