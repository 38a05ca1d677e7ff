// frame.cpp: the cost of one frame of the full town on the headless package:
// the world's step, its draw and the canvas copy to the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/intersection.h"
#include "app/road.h"
#include "app/town.h"
#include "app/vehicle.h"
#include "app/world.h"
#include "host/backend.h"
#include "host/headless/headless.h"
#include "kanvo/display.h"
#include "kanvo/package.h"

namespace {

// The town empties after 333 ticks; it is built afresh before that, so every
// timed frame has traffic on it.
constexpr int TICKS_PER_TOWN = 300;

struct BenchTown {
    BenchTown() : parts(buildTownParts(world)) {}
    ~BenchTown() {
        for (Vehicle* vehicle : parts.vehicles) delete vehicle;
        for (Road* road : parts.roads) delete road;
        for (Intersection* intersection : parts.intersections) delete intersection;
    }
    World world;
    Town parts;
};

// A run has one Display; every run of the benchmark shares it.
Display& openDisplay() {
    host::headless::Options options;
    options.closeAtEnd = false;
    host::useBackend(host::headless::create(std::move(options)));
    static Display display;
    display.clear(1);
    return display;
}

void BM_TownFrame(benchmark::State& state) {
    static Display& display = openDisplay();
    auto town = std::make_unique<BenchTown>();
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks == TICKS_PER_TOWN) {
            state.PauseTiming();
            town = std::make_unique<BenchTown>();
            ticks = 0;
            state.ResumeTiming();
        }
        town->world.step();
        town->world.draw(display);
        KANVO_flush();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
