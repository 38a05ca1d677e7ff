// bench_town.h: the town the frame benchmarks draw, rebuilt before it empties
// so that every timed frame has traffic on it.
#pragma once

#include "app/town.h"
#include "app/world.h"

// The town empties after 333 ticks; it is built afresh before that.
constexpr int TICKS_PER_TOWN = 300;

struct BenchTown {
    BenchTown() : parts(buildTownParts(world)) {}
    ~BenchTown() { destroyTown(parts); }
    World world;
    Town parts;
};
