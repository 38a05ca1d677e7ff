// town_owner.h: builds the town into a world for one test and frees it
// afterwards (the program itself keeps its town until it exits).
#pragma once

#include "app/town.h"
#include "app/world.h"

namespace app_test {

struct OwnedTown {
    OwnedTown() : parts(buildTownParts(world)) {}
    ~OwnedTown() { destroyTown(parts); }
    OwnedTown(const OwnedTown&) = delete;
    OwnedTown& operator=(const OwnedTown&) = delete;

    World world;
    Town parts;
};

}  // namespace app_test
