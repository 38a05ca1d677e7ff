// run_state.cpp: the package's one run state and its reset.
#include "kanvo/run_state.h"

#include "host/host.h"
#include "kanvo/script.h"

namespace kanvo {

namespace {
constinit RunState runState;
}  // namespace

RunState& run_state() { return runState; }

void reset_run_state() {
    script_close();
    for (host::MemoryBlock*& line : runState.console.lines) {
        if (line != nullptr) host::freeBlock(line);
        line = nullptr;
    }
    runState = RunState{};
}

}  // namespace kanvo
