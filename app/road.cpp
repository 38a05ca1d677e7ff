// road.cpp: a road's geometry, its vehicle list and the per-tick movement.
#include "app/road.h"

#include "app/vehicle.h"
#include "kanvo/display.h"

Road::~Road() {
    while (first != nullptr) {
        // The link has to be read before the delete frees the node holding it.
        VehicleNode* next = first->next;
        delete first;
        first = next;
    }
}

void Road::draw(Display& display) {
    const Point& start = endPoints[0];
    const Point& end = endPoints[1];
    display.drawRectangle(start.getX(), start.getY(), end.getX(), end.getY(), 0, 0);
    display.drawRectangle(start.getX(), start.getY(), end.getX(), end.getY(), 1, 1);
    for (VehicleNode* node = first; node != nullptr; node = node->next) node->vehicle->draw(display);
}

void Road::step() {
    for (VehicleNode* node = first; node != nullptr; node = node->next) {
        // Testing before the move stops a vehicle exactly on the far edge: entering at y 20 with
        // the far end at y 80, it moves for 60 ticks, then stands there until it is taken off.
        if (!hasArrived(node->vehicle)) node->vehicle->move(1);
    }
}

void Road::attachIntersection(Intersection* intersection, int end) {
    if (isEnd(end)) endIntersections[end] = intersection;
}

void Road::setEndPoint(Point point, int end) {
    if (!isEnd(end)) return;
    endPoints[end] = point;
    endPointSet[end] = true;
    // While one corner still holds its default (0, 0), the diagonal says nothing about the lane.
    if (endPointSet[0] && endPointSet[1]) deriveHeading();
}

void Road::addVehicle(Vehicle* vehicle) {
    if (vehicle == nullptr) return;
    // Allocate first: if that throws, the road is unchanged.
    first = new VehicleNode{vehicle, first};
    ++vehicleCount;
    // The entry point and heading both derive from the end points, so these must be set by now;
    // setEndPoint does not reposition vehicles already listed.
    vehicle->setPosition(entryPoint());
    vehicle->setHeading(heading);
}

bool Road::isEmpty() const {
    return first == nullptr;
}

// Intersection::step asks this before taking a vehicle off the incoming road, so a full road
// leaves it waiting there.
bool Road::hasRoom() const {
    return vehicleCount < capacity;
}

Vehicle* Road::takeFirstVehicle() {
    if (first == nullptr) return nullptr;
    VehicleNode* node = first;
    Vehicle* vehicle = node->vehicle;
    first = node->next;
    delete node;
    --vehicleCount;
    return vehicle;
}

// Only the newest entry is tested, so an older vehicle that has arrived waits until the newer ones
// are taken off.
bool Road::firstVehicleArrived() const {
    return first != nullptr && hasArrived(first->vehicle);
}

bool Road::hasArrived(const Vehicle* vehicle) const {
    const Point p = vehicle->getPosition();
    const Point& far = endPoints[1];
    switch (heading) {
    case North: return p.getY() >= far.getY();
    case East: return p.getX() >= far.getX();
    case South: return p.getY() <= far.getY();
    case West: return p.getX() <= far.getX();
    default: return true;
    }
}

void Road::deriveHeading() {
    // Compare rather than subtract, so that no pair of ints can overflow.
    const Point& start = endPoints[0];
    const Point& end = endPoints[1];
    const bool east = end.getX() > start.getX();
    const bool west = end.getX() < start.getX();
    const bool north = end.getY() > start.getY();
    const bool south = end.getY() < start.getY();
    // Each diagonal stands for one heading: from (20, 20) to (0, 80) runs west and north, which
    // reaches the last branch, North. Corners with equal x or equal y end there too.
    if (east && north) heading = East;
    else if (east && south) heading = South;
    else if (west && south) heading = West;
    else heading = North;
}

namespace {
// (a + b) / 2 truncated towards zero; the sum is formed in long long.
int midpoint(int a, int b) {
    // The mean lies between a and b, so the cast back to int loses nothing; -5 and 0 give -2.
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}
}  // namespace

Point Road::entryPoint() const {
    const Point& start = endPoints[0];
    const Point& end = endPoints[1];
    // Travel is along y here, so x is averaged: corners (20, 20) and (0, 80) give (10, 20).
    if (heading == North || heading == South) return Point(midpoint(start.getX(), end.getX()), start.getY());
    return Point(start.getX(), midpoint(start.getY(), end.getY()));
}

Point Road::getEndPoint(int end) const {
    return isEnd(end) ? endPoints[end] : Point();
}

Intersection* Road::getIntersection(int end) const {
    return isEnd(end) ? endIntersections[end] : nullptr;
}

bool Road::carries(const Vehicle* vehicle) const {
    for (const VehicleNode* node = first; node != nullptr; node = node->next) {
        if (node->vehicle == vehicle) return true;
    }
    return false;
}
