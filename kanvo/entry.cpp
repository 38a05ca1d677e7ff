// entry.cpp: the program entry. It keeps the start-up arguments for the
// Display constructor and runs the program's applicationMain. The exit status
// is 0 whatever applicationMain returns.
//
// However the run ends (a return, exit() from the package or the host, a stop
// signal, a lost X server), the recording's pending tick line is written and
// the script file closed, by an atexit handler.
#include <cstdlib>
#include <string>

#include "host/host.h"
#include "host/window/stop_signals.h"
#include "kanvo/display.h"
#include "kanvo/display_state.h"
#include "kanvo/events.h"
#include "kanvo/script.h"

namespace {
// Stands in for the program instance: its address is what matters.
const char programInstance = 0;

// What a quit does for the script file. After KANVO_close it finds nothing
// left to do.
void finish_script() {
    if (recordingOn && pendingTicks > 0) {
        script_write_event(KANVO_PERIODIC, 0, 0, 0);
        pendingTicks = 0;
    }
    script_close();
}
}  // namespace

int main(int argc, char** argv) {
    // First, so that its re-raise runs after every other atexit handler.
    host::catchStopSignals();
    std::atexit(finish_script);
    // The arguments joined with spaces; stored and handed on, never read.
    static std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    startArguments.instance = const_cast<char*>(&programInstance);
    startArguments.previousInstance = nullptr;
    startArguments.commandLine = commandLine.c_str();
    startArguments.showCommand = host::SHOW_NORMAL;
    applicationMain();
    return 0;
}
