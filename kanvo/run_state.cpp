// run_state.cpp: the package's one run state and its reset.
#include "kanvo/run_state.h"

#include "host/host.h"
#include "kanvo/script.h"

namespace kanvo {

// Allocated on first use and never destroyed, so that atexit handlers (the
// capture's, a stop signal's) still find it, as the host's module states are.
RunState& run_state() {
    static RunState* state = new RunState;
    return *state;
}

void reset_run_state() {
    script_close();
    RunState& state = run_state();
    for (host::MemoryBlock*& line : state.console.lines) {
        if (line != nullptr) host::freeBlock(line);
        line = nullptr;
    }
    state = RunState{};
}

}  // namespace kanvo
