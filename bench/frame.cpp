// frame.cpp: the cost of one frame of the full town on the headless package:
// the world's step, its draw and the canvas copy to the window (copy_canvas,
// through KANVO_flush), and the parts without the copy. The canvas holds its
// shapes back until it is read, so the draw is timed until the canvas has
// drawn them (takeChangedAreas), without copying them to the window. The
// whole frame is timed again with the caches emptied before it, as after
// the 100 ms the program sleeps between ticks on the desktop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_town.h"
#include "host/draw/damage_list.h"
#include "kanvo/drawing.h"
#include "kanvo/windows/graphics_window.h"

namespace {

// A whole frame as the program makes it: step, draw, copy to the window.
void townFrame(World& world) {
    world.step();
    world.draw(benchDisplay());
    kanvo::KANVO_flush();
}

void BM_TownFrame(benchmark::State& state) { runFrames(state, townFrame); }
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

// The same frame with every cache emptied before it, as after the 100 ms a
// program sleeps between ticks: reading 64 MB evicts the caches' lines.
void BM_TownFrameCold(benchmark::State& state) {
    static std::vector<std::uint64_t> sweep(8u << 20, 1);
    std::uint64_t sum = 0;
    runFrames(state, [&](World& world) {
        state.PauseTiming();
        for (std::size_t i = 0; i < sweep.size(); i += 8) sum += sweep[i];
        benchmark::DoNotOptimize(sum);
        state.ResumeTiming();
        townFrame(world);
    });
}
BENCHMARK(BM_TownFrameCold)->Unit(benchmark::kMicrosecond);

// The frame without the copy to the window: step and draw.
void BM_TownDraw(benchmark::State& state) {
    runFrames(state, [](World& world) {
        world.step();
        world.draw(benchDisplay());
        host::DamageList drawn;
        host::takeChangedAreas(kanvo::run_state().windows.canvasDC, drawn);
    });
}
BENCHMARK(BM_TownDraw)->Unit(benchmark::kMicrosecond);

// The simulation alone, for comparison: the step does not draw.
void BM_TownStep(benchmark::State& state) {
    runFrames(state, [](World& world) { world.step(); });
}
BENCHMARK(BM_TownStep)->Unit(benchmark::kMicrosecond);

}  // namespace
