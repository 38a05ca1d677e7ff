// bench_town.h: the town the frame benchmarks draw, rebuilt before it empties
// so that every timed frame has traffic on it, and the headless Display they
// draw it on.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "app/town.h"
#include "app/world.h"
#include "host/backend.h"
#include "host/headless/headless.h"
#include "kanvo/display.h"

// The town empties after 333 ticks; it is built afresh before that.
constexpr int TICKS_PER_TOWN = 300;

struct BenchTown {
    BenchTown() : parts(buildTownParts(world)) {}
    ~BenchTown() { destroyTown(parts); }
    World world;
    Town parts;
};

// Every benchmark of a run draws on one Display, opened on first use on a
// headless back-end that stays open when the run ends.
inline Display& benchDisplay() {
    static Display& display = [] () -> Display& {
        host::headless::Options options;
        options.closeAtEnd = false;
        host::useBackend(host::headless::create(std::move(options)));
        static Display opened;
        opened.clear(1);
        return opened;
    }();
    return display;
}

// Times body(world) once per iteration, with a fresh town every
// TICKS_PER_TOWN ticks, built outside the timing.
template <typename Body>
void runFrames(benchmark::State& state, Body body) {
    auto town = std::make_unique<BenchTown>();
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks == TICKS_PER_TOWN) {
            state.PauseTiming();
            town = std::make_unique<BenchTown>();
            ticks = 0;
            state.ResumeTiming();
        }
        body(town->world);
    }
    state.SetItemsProcessed(state.iterations());
}
