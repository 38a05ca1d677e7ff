// town.cpp: the town's tables and the five building phases.
#include "app/town.h"

#include "app/intersection.h"
#include "app/road.h"
#include "app/vehicle.h"
#include "app/world.h"

namespace {

// Centres of I1..I9.
constexpr int CENTRES[TOWN_INTERSECTIONS][2] = {
    {0, 0}, {0, 100}, {0, 200}, {-100, 100}, {-100, 200},
    {-100, 0}, {200, 100}, {200, 200}, {-250, 200},
};

// One two-way link: the first road leaves the first intersection through
// firstSide and arrives at the second through secondSide; the second road
// runs back. Intersections and roads are numbered from 1.
struct Link {
    int firstIntersection;
    Heading firstSide;
    int secondIntersection;
    Heading secondSide;
    int firstRoad;
    int secondRoad;
};
constexpr Link LINKS[] = {
    {1, North, 2, South, 1, 3},   {2, North, 3, South, 2, 4},
    {4, East, 2, West, 5, 6},     {3, West, 5, East, 7, 8},
    {5, West, 9, East, 9, 10},    {5, South, 4, North, 11, 12},
    {4, South, 6, North, 13, 14}, {6, East, 1, West, 15, 16},
    {3, East, 8, West, 17, 18},   {2, East, 7, West, 19, 20},
};

enum Kind { PLAIN, CAR, TRUCK };
// Vehicles 1..20 in order of creation, each with the road (from 1) it starts on.
struct Placement {
    Kind kind;
    int road;
};
constexpr Placement PLACEMENTS[TOWN_VEHICLES] = {
    {PLAIN, 1},  {CAR, 3},    {CAR, 5},    {TRUCK, 6},  {CAR, 2},
    {PLAIN, 4},  {TRUCK, 7},  {PLAIN, 8},  {PLAIN, 9},  {TRUCK, 10},
    {CAR, 11},   {TRUCK, 12}, {CAR, 13},   {TRUCK, 14}, {TRUCK, 15},
    {PLAIN, 16}, {PLAIN, 17}, {CAR, 18},   {PLAIN, 19}, {PLAIN, 20},
};

Vehicle* makeVehicle(Kind kind) {
    switch (kind) {
    case CAR: return new Car();
    case TRUCK: return new Truck();
    default: return new Vehicle();
    }
}

}  // namespace

Town buildTownParts(World& world) {
    Town town;
    for (int i = 0; i < TOWN_INTERSECTIONS; ++i) {
        town.intersections[i] = new Intersection(Point(CENTRES[i][0], CENTRES[i][1]));
    }
    for (Road*& road : town.roads) road = new Road();

    // Both roads at the first intersection, then both at the second, so that
    // every road has both ends before any vehicle is placed.
    for (const Link& link : LINKS) {
        Intersection* from = town.intersections[link.firstIntersection - 1];
        Intersection* to = town.intersections[link.secondIntersection - 1];
        Road* there = town.roads[link.firstRoad - 1];
        Road* back = town.roads[link.secondRoad - 1];
        from->connect(there, link.firstSide, Outgoing);
        from->connect(back, link.firstSide, Incoming);
        to->connect(there, link.secondSide, Incoming);
        to->connect(back, link.secondSide, Outgoing);
    }

    // Each add puts its object first, so the world visits I9..I1 and then
    // R20..R1: intersections hand over before roads move, and lanes are
    // painted over the squares.
    for (Road* road : town.roads) world.add(road);
    for (Intersection* intersection : town.intersections) world.add(intersection);

    for (int i = 0; i < TOWN_VEHICLES; ++i) {
        town.vehicles[i] = makeVehicle(PLACEMENTS[i].kind);
        town.roads[PLACEMENTS[i].road - 1]->addVehicle(town.vehicles[i]);
    }
    return town;
}

void buildTown(World& world) {
    buildTownParts(world);
}

void destroyTown(Town& town) {
    for (Vehicle*& vehicle : town.vehicles) {
        delete vehicle;
        vehicle = nullptr;
    }
    for (Road*& road : town.roads) {
        delete road;
        road = nullptr;
    }
    for (Intersection*& intersection : town.intersections) {
        delete intersection;
        intersection = nullptr;
    }
}
