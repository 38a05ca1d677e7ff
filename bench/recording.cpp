// recording.cpp: what recording a script costs per animation tick. The
// package runs in this process on the null back-end, whose clock jumps to
// every timer, with the animation running; each iteration is one tick taken
// by KANVO_next_event, with recording off and on. While recording, each tick
// rewrites the run's tick line at the end of KANVO.SCR (one pwrite), so the
// difference between the two is the price of a file that is whole after
// every tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/host.h"
#include "host/null/null_backend.h"
#include "kanvo/events.h"
#include "kanvo/run_state.h"
#include "kanvo/script.h"
#include "kanvo/windows/graphics_window.h"

namespace {

namespace fs = std::filesystem;

const char benchInstance = 0;

// A scratch directory that is the current directory while it lives.
struct Work {
    Work() : previous(fs::current_path()) {
        char pattern[] = "/tmp/kanvo-recording-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        dir = pattern;
        fs::current_path(dir);
    }
    ~Work() {
        std::error_code ignored;
        fs::current_path(previous, ignored);
        fs::remove_all(dir, ignored);
    }
    fs::path previous;
    fs::path dir;
};

void BM_Tick(benchmark::State& state) {
    Work work;
    kanvo::reset_run_state();
    host::resetHost();
    host::useBackend(host::null::create());
    kanvo::KANVO_open(const_cast<char*>(&benchInstance), nullptr, "", host::SHOW_NORMAL);
    kanvo::KANVO_logging(0);
    kanvo::KANVO_animate(kanvo::KANVO_ANI_RUN);
    const bool recording = state.range(0) != 0;
    if (recording) kanvo::toggle_recording();
    int x = 0, y = 0;
    char key = 0;
    for (auto _ : state) {
        if (kanvo::KANVO_next_event(&x, &y, &key) != KANVO_PERIODIC) {
            state.SkipWithError("a wait ended with something other than a tick");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (recording && fs::file_size(work.dir / kanvo::SCRIPT_FILE_NAME) == 0)
        state.SkipWithError("nothing was recorded");
    kanvo::reset_run_state();
    host::resetHost();
}
BENCHMARK(BM_Tick)->ArgName("recording")->Arg(0)->Arg(1);

}  // namespace
