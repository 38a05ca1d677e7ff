// town.h: builds the fixed town: nine intersections, twenty one-way roads in
// ten two-way links, and one vehicle at the start of every road.
//
// Everything is made on the heap and lives until the process ends. The world
// lists the roads and intersections; each vehicle belongs to the road it is on.
#pragma once

class Intersection;
class Road;
class Vehicle;
class World;

constexpr int TOWN_INTERSECTIONS = 9;
constexpr int TOWN_ROADS = 20;
constexpr int TOWN_VEHICLES = 20;

// Plain pointers to what the builder made, for whoever watches the town:
// intersections[0] is I1, roads[0] is R1, vehicles[0] is vehicle number 1.
struct Town {
    Intersection* intersections[TOWN_INTERSECTIONS] = {};
    Road* roads[TOWN_ROADS] = {};
    Vehicle* vehicles[TOWN_VEHICLES] = {};
};

// Builds the town into world and returns where its parts are.
Town buildTownParts(World& world);
// Builds the town into world.
void buildTown(World& world);
// Deletes everything buildTownParts made, for a caller that builds more than
// one town in a process. The program itself keeps its town until it exits.
// The world that listed the parts must not be drawn or stepped again.
void destroyTown(Town& town);
