// logging.cpp: what logging costs the headless package. A frame of N logged
// drawing calls (each prints one line in the text window) and its copy to the
// window, reported per call; one console line on its own; and the town's frame
// with logging off and on. Each frame ends as the event wait begins: with the
// canvas copied and the text window up to date.
#include <benchmark/benchmark.h>

#include "bench/bench_town.h"
#include "kanvo/console.h"
#include "kanvo/drawing.h"
#include "kanvo/windows/graphics_window.h"

namespace {

// Logging on or off for the benchmark's run, as the Logging command sets it.
void setLogging(bool on) {
    benchDisplay();
    kanvo::KANVO_logging(on ? 1 : 0);
}

// N rectangles of changing size and colour, so that their log lines differ
// in length, then the frame's flush (one more line) and copy.
void BM_LoggedCallsFrame(benchmark::State& state) {
    Display& display = benchDisplay();
    setLogging(true);
    const int calls = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i)
            display.drawRectangle(i % 200 - 100, i % 150 - 75, i % 200 - 60, i % 150 - 35, i % 24, i % 3);
        kanvo::KANVO_flush();
        kanvo::console_show_pending();
    }
    state.SetItemsProcessed(state.iterations() * calls);
    // A rate of millionths of calls, inverted: microseconds per call.
    state.counters["us_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * calls * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoggedCallsFrame)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Lines between two waits (1 or 20): console_printf (ring, mirror) and the
// text window brought up to date, per line.
void BM_ConsoleLines(benchmark::State& state) {
    benchDisplay();
    const int perWait = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        for (int n = 0; n < perWait; ++n, ++i)
            kanvo::console_printf("Red rectangle with bounding box (%d,%d) to (%d,%d), filled\n", i, -i, i + 10, i + 1);
        kanvo::console_show_pending();
    }
    state.SetItemsProcessed(state.iterations() * perWait);
}
BENCHMARK(BM_ConsoleLines)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// The town's whole frame (step, draw, flush) with logging off (0) and on (1).
void BM_TownFrameLogging(benchmark::State& state) {
    setLogging(state.range(0) != 0);
    runFrames(state, [](World& world) {
        world.step();
        world.draw(benchDisplay());
        kanvo::KANVO_flush();
        kanvo::console_show_pending();
    });
    setLogging(false);
}
BENCHMARK(BM_TownFrameLogging)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
