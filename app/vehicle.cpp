// vehicle.cpp: placing, moving and drawing the three kinds of vehicle.
#include "app/vehicle.h"

#include "kanvo/display.h"

namespace {

// What tells the kinds apart on screen. The nose's apex lies 5 units beyond
// the body's front edge.
struct Shape {
    int halfSize;
    int bodyColour;
    int noseColour;
};
constexpr Shape VEHICLE_SHAPE{5, 5, 2};   // yellow body, red nose
constexpr Shape CAR_SHAPE{5, 3, 4};       // green body, blue nose
constexpr Shape TRUCK_SHAPE{7, 2, 14};    // red body, brown nose
constexpr int NOSE_LENGTH = 5;

// The body first, then the nose: drawn as for North and turned about the centre.
void drawShape(Display& display, Point centre, Heading heading, const Shape& shape) {
    const int x = centre.getX();
    const int y = centre.getY();
    const int s = shape.halfSize;
    display.drawRectangle(saturatingAdd(x, -s), saturatingAdd(y, -s), saturatingAdd(x, s),
                          saturatingAdd(y, s), shape.bodyColour, 0);
    Point left(saturatingAdd(x, -s), saturatingAdd(y, s));
    Point right(saturatingAdd(x, s), saturatingAdd(y, s));
    Point apex(x, saturatingAdd(y, s + NOSE_LENGTH));
    left.rotate(centre, heading);
    right.rotate(centre, heading);
    apex.rotate(centre, heading);
    display.drawTriangle(left.getX(), left.getY(), right.getX(), right.getY(), apex.getX(),
                         apex.getY(), shape.noseColour, 0);
}

}  // namespace

// ---- Vehicle ----
void Vehicle::draw(Display& display) { drawShape(display, position, heading, VEHICLE_SHAPE); }
void Vehicle::step() {}
void Vehicle::move(int distance) { position.move(heading, distance); }
void Vehicle::setHeading(Heading h) { heading = h; }
void Vehicle::setPosition(Point p) { position = p; }
Point Vehicle::getPosition() const { return position; }
Heading Vehicle::getHeading() const { return heading; }

// ---- Car ----
Car::Car(const Car& other) : Vehicle(), position(other.position), heading(other.heading) {}
Car& Car::operator=(const Car& other) {
    position = other.position;
    heading = other.heading;
    return *this;
}
void Car::draw(Display& display) { drawShape(display, position, heading, CAR_SHAPE); }
void Car::step() {}
void Car::move(int distance) { position.move(heading, distance); }
void Car::setHeading(Heading h) { heading = h; }
void Car::setPosition(Point p) { position = p; }
Point Car::getPosition() const { return position; }
Heading Car::getHeading() const { return heading; }

// ---- Truck ----
Truck::Truck(const Truck& other) : Vehicle(), position(other.position), heading(other.heading) {}
Truck& Truck::operator=(const Truck& other) {
    position = other.position;
    heading = other.heading;
    return *this;
}
void Truck::draw(Display& display) { drawShape(display, position, heading, TRUCK_SHAPE); }
void Truck::step() {}
void Truck::move(int distance) { position.move(heading, distance); }
void Truck::setHeading(Heading h) { heading = h; }
void Truck::setPosition(Point p) { position = p; }
Point Truck::getPosition() const { return position; }
Heading Truck::getHeading() const { return heading; }
