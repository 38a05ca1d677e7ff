// intersection.cpp: connecting roads to the sides and the per-tick hand-over.
#include "app/intersection.h"

#include "app/road.h"
#include "kanvo/display.h"

namespace {
bool isDirection(int direction) {
    return direction == Incoming || direction == Outgoing;
}
}  // namespace

void Intersection::draw(Display& display) {
    const int top = sideCoordinate(North);
    const int right = sideCoordinate(East);
    const int bottom = sideCoordinate(South);
    const int left = sideCoordinate(West);
    display.drawRectangle(left, bottom, right, top, 0, 0);
}

void Intersection::step() {
    Heading side = North;
    for (int i = 0; i < 4; ++i, side = nextHeading(side)) {
        Road* in = roads[side][Incoming];
        if (in == nullptr || !in->firstVehicleArrived()) continue;
        Road* out = roads[oppositeHeading(side)][Outgoing];
        if (out != nullptr && !out->hasRoom()) continue;
        Vehicle* vehicle = in->takeFirstVehicle();
        // With no road leaving opposite, the vehicle leaves the town.
        if (out != nullptr) out->addVehicle(vehicle);
    }
}

void Intersection::setPosition(Point newCentre) {
    centre = newCentre;
}

void Intersection::connect(Road* road, Heading side, int direction) {
    if (road == nullptr || !isValidHeading(side) || !isDirection(direction)) return;
    roads[side][direction] = road;
    const int end = otherEnd(direction);
    road->attachIntersection(this, end);
    // An incoming road ends at the middle of the side, an outgoing one starts
    // at the side's right-hand corner seen from the centre: placed on the
    // North side, then turned to the real one.
    const int x = direction == Outgoing ? sideCoordinate(East) : centre.getX();
    Point point(x, sideCoordinate(North));
    point.rotate(centre, side);
    road->setEndPoint(point, end);
}

int Intersection::sideCoordinate(Heading side) const {
    switch (side) {
    case North: return saturatingAdd(centre.getY(), HALF_WIDTH);
    case East: return saturatingAdd(centre.getX(), HALF_WIDTH);
    case South: return saturatingAdd(centre.getY(), -HALF_WIDTH);
    case West: return saturatingAdd(centre.getX(), -HALF_WIDTH);
    default: return 0;
    }
}

Point Intersection::getPosition() const {
    return centre;
}

Road* Intersection::getRoad(Heading side, int direction) const {
    if (!isValidHeading(side) || !isDirection(direction)) return nullptr;
    return roads[side][direction];
}
