// town_test.cpp: the town as built, and the whole run ticked as the world
// steps it: where and when every vehicle leaves.
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "app/intersection.h"
#include "app/road.h"
#include "app/town.h"
#include "app/vehicle.h"
#include "app/world.h"
#include "point_printer.h"
#include "town_owner.h"

namespace {

// Builds a fresh town for each test, checks it as it stands at the start, then drives the world
// through 340 ticks and compares every vehicle's route and departure with a fixed table. Helpers
// turn road and intersection pointers into numbers counted from 1, so the tables can be written
// with the town's own numbering. The long run asks after each tick which road carries a vehicle; a
// changed answer extends its route and no answer means it has left.
class TownTest : public testing::Test {
protected:

    int roadNumber(const Road* road) const {
        for (int i = 0; i < TOWN_ROADS; ++i) {
            if (town.roads[i] == road) return i + 1;
        }
        // Zero is free to mean "not a road of this town" because real numbers start at 1: roads[2]
        // gives 3.
        return 0;
    }
    int intersectionNumber(const Intersection* intersection) const {
        for (int i = 0; i < TOWN_INTERSECTIONS; ++i) {
            if (town.intersections[i] == intersection) return i + 1;
        }
        return 0;
    }
    // The road that carries the vehicle, or null once it has left the town.
    Road* roadOf(const Vehicle* vehicle) const {
        for (Road* road : town.roads) {
            if (road->carries(vehicle)) return road;
        }
        return nullptr;
    }

    // Must stay declared before the two references, which are bound to its members during
    // construction.
    app_test::OwnedTown owned;
    World& world = owned.world;
    const Town& town = owned.parts;
};

TEST_F(TownTest, RoadsGetTheirLanesFromTheIntersections) {
    struct Case {
        Heading heading;
        Point start;
        Point far;
        Point entry;
        int from;
        int to;
    };
    // Row i describes road i + 1. The entry lies halfway across the lane at its start line: the
    // first road runs from x 20 to x 0, so vehicles enter at x 10 and y 20.
    const Case roads[TOWN_ROADS] = {
        {North, Point(20, 20), Point(0, 80), Point(10, 20), 1, 2},
        {North, Point(20, 120), Point(0, 180), Point(10, 120), 2, 3},
        {South, Point(-20, 80), Point(0, 20), Point(-10, 80), 2, 1},
        {South, Point(-20, 180), Point(0, 120), Point(-10, 180), 3, 2},
        {East, Point(-80, 80), Point(-20, 100), Point(-80, 90), 4, 2},
        {West, Point(-20, 120), Point(-80, 100), Point(-20, 110), 2, 4},
        {West, Point(-20, 220), Point(-80, 200), Point(-20, 210), 3, 5},
        {East, Point(-80, 180), Point(-20, 200), Point(-80, 190), 5, 3},
        {West, Point(-120, 220), Point(-230, 200), Point(-120, 210), 5, 9},
        {East, Point(-230, 180), Point(-120, 200), Point(-230, 190), 9, 5},
        {South, Point(-120, 180), Point(-100, 120), Point(-110, 180), 5, 4},
        {North, Point(-80, 120), Point(-100, 180), Point(-90, 120), 4, 5},
        {South, Point(-120, 80), Point(-100, 20), Point(-110, 80), 4, 6},
        {North, Point(-80, 20), Point(-100, 80), Point(-90, 20), 6, 4},
        {East, Point(-80, -20), Point(-20, 0), Point(-80, -10), 6, 1},
        {West, Point(-20, 20), Point(-80, 0), Point(-20, 10), 1, 6},
        {East, Point(20, 180), Point(180, 200), Point(20, 190), 3, 8},
        {West, Point(180, 220), Point(20, 200), Point(180, 210), 8, 3},
        {East, Point(20, 80), Point(180, 100), Point(20, 90), 2, 7},
        {West, Point(180, 120), Point(20, 100), Point(180, 110), 7, 2},
    };
    for (int i = 0; i < TOWN_ROADS; ++i) {
        SCOPED_TRACE(testing::Message() << "R" << i + 1);
        const Road& road = *town.roads[i];
        EXPECT_EQ(road.getHeading(), roads[i].heading);
        EXPECT_EQ(road.getEndPoint(0), roads[i].start);
        EXPECT_EQ(road.getEndPoint(1), roads[i].far);
        EXPECT_EQ(road.entryPoint(), roads[i].entry);
        EXPECT_EQ(intersectionNumber(road.getIntersection(0)), roads[i].from);
        EXPECT_EQ(intersectionNumber(road.getIntersection(1)), roads[i].to);
    }
}

TEST_F(TownTest, EveryRoadStartsWithOneVehicleAtItsEntry) {
    // Indexed by vehicle, holding road numbers from 1, hence the - 1 below: the third vehicle
    // starts on road 5, which is roads[4]. No road appears twice, so a count of one on each leaves
    // no place for a stray vehicle.
    const int startRoad[TOWN_VEHICLES] = {1, 3, 5, 6, 2, 4, 7, 8, 9, 10,
                                          11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < TOWN_VEHICLES; ++i) {
        SCOPED_TRACE(testing::Message() << "vehicle " << i + 1);
        const Road* road = town.roads[startRoad[i] - 1];
        EXPECT_TRUE(road->carries(town.vehicles[i]));
        EXPECT_EQ(road->getVehicleCount(), 1);
        EXPECT_EQ(town.vehicles[i]->getPosition(), road->entryPoint());
        EXPECT_EQ(town.vehicles[i]->getHeading(), road->getHeading());
    }
    int kinds[3] = {};
    for (const Vehicle* vehicle : town.vehicles) {
        if (dynamic_cast<const Car*>(vehicle) != nullptr) ++kinds[1];
        else if (dynamic_cast<const Truck*>(vehicle) != nullptr) ++kinds[2];
        else ++kinds[0];
    }
    // Slot 0 takes whatever is neither Car nor Truck; the three counts add up to the 20 vehicles.
    EXPECT_EQ(kinds[0], 8);
    EXPECT_EQ(kinds[1], 6);
    EXPECT_EQ(kinds[2], 6);
}

// Runs the town tick by tick and records each vehicle's route, the tick at
// which it leaves and the intersection it leaves at.
TEST_F(TownTest, WholeRunDeparturesRoutesAndEmptyRoads) {
    struct Departure {
        std::vector<int> route;
        // Zero means still in town, which works because ticks are counted from 1.
        int tick;
        int at;
    };
    // A road of 60 units is left on tick 61, and each further road adds its length: vehicle 3
    // leaves R5 on 61 and the 160 units of R19 on 221. Vehicle 19 began on R19 but has vehicle 3
    // in front of it in the list, so it follows one tick later, on 222.
    const Departure expected[TOWN_VEHICLES] = {
        {{1, 2}, 121, 3},       {{3}, 122, 1},      {{5, 19}, 221, 7},  {{6}, 61, 4},
        {{2}, 61, 3},           {{4, 3}, 121, 1},   {{7, 9}, 171, 9},   {{8, 17}, 332, 8},
        {{9}, 172, 9},          {{10, 8, 17}, 331, 8}, {{11, 13}, 121, 6}, {{12}, 61, 5},
        {{13}, 61, 6},          {{14, 12}, 121, 5}, {{15}, 61, 1},      {{16}, 61, 6},
        {{17}, 333, 8},         {{18, 7, 9}, 331, 9}, {{19}, 222, 7},   {{20, 6}, 221, 4},
    };

    std::array<Departure, TOWN_VEHICLES> seen{};
    std::array<Road*, TOWN_VEHICLES> last{};
    for (int i = 0; i < TOWN_VEHICLES; ++i) {
        // Filled before the first tick, since a vehicle's departure is read from the last road it
        // was seen on.
        last[i] = roadOf(town.vehicles[i]);
        seen[i].route.push_back(roadNumber(last[i]));
    }
    int mostOnOneRoad = 0;
    for (int tick = 1; tick <= 340; ++tick) {
        world.step();
        for (int i = 0; i < TOWN_VEHICLES; ++i) {
            // Without this a vehicle already gone would have its departure tick overwritten on
            // every later tick.
            if (seen[i].tick != 0) continue;
            Road* now = roadOf(town.vehicles[i]);
            if (now == nullptr) {
                seen[i].tick = tick;
                // End 1 is the far end, where vehicles leave: vehicle 1 is last seen on R2, which
                // leads to intersection 3.
                seen[i].at = intersectionNumber(last[i]->getIntersection(1));
            } else if (now != last[i]) {
                seen[i].route.push_back(roadNumber(now));
                last[i] = now;
            }
        }
        for (const Road* road : town.roads) {
            mostOnOneRoad = std::max(mostOnOneRoad, road->getVehicleCount());
            // The last departure is on tick 333, and this check runs after that tick's step, so
            // the roads must be empty from then to the end.
            if (tick >= 333) {
                EXPECT_TRUE(road->isEmpty()) << "R" << roadNumber(road) << " at tick " << tick;
            }
        }
        if (tick == 61) {
            // Six leave at once; number 6 has just been taken onto R3 in
            // front of number 2, which stands at the end of R3 and waits.
            int left = 0;
            for (const Departure& d : seen) left += d.tick == 61;
            EXPECT_EQ(left, 6);
            const Road* r3 = town.roads[2];
            EXPECT_TRUE(r3->carries(town.vehicles[5]));
            EXPECT_TRUE(r3->carries(town.vehicles[1]));
            EXPECT_TRUE(r3->hasArrived(town.vehicles[1]));
            // Only the front of the list is asked, and that is the newcomer, so vehicle 6 leaves
            // on 121 and vehicle 2 on 122.
            EXPECT_FALSE(r3->firstVehicleArrived());
        }
    }
    for (int i = 0; i < TOWN_VEHICLES; ++i) {
        SCOPED_TRACE(testing::Message() << "vehicle " << i + 1);
        EXPECT_EQ(seen[i].route, expected[i].route);
        EXPECT_EQ(seen[i].tick, expected[i].tick);
        EXPECT_EQ(seen[i].at, expected[i].at);
    }
    // R17 reaches three when vehicles 8 and 10 join 17, far below the 25 at which a road has no
    // room.
    EXPECT_LE(mostOnOneRoad, 3);
}

}  // namespace
