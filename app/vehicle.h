// vehicle.h: the three kinds of vehicle. Each draws itself as a filled square
// body with a filled triangular nose pointing in its heading.
//
// A vehicle only knows where it is and where it points; the road that holds it
// places, turns and moves it. Car and Truck keep a position and heading of
// their own and never read the pair they inherit from Vehicle.
#pragma once

#include "app/geometry.h"
#include "app/scene_object.h"

class Vehicle : public SceneObject {
public:
    Vehicle() = default;
    Vehicle(const Vehicle&) = default;
    Vehicle& operator=(const Vehicle&) = default;
    ~Vehicle() override = default;

    void draw(Display& display) override;
    // Does nothing: the road moves its vehicles.
    void step() override;
    virtual void move(int distance);
    virtual void setHeading(Heading h);
    virtual void setPosition(Point p);
    virtual Point getPosition() const;
    virtual Heading getHeading() const;

private:
    Point position;
    Heading heading = North;   // until the first road turns it
};

class Car : public Vehicle {
public:
    Car() = default;
    Car(const Car& other);
    Car& operator=(const Car& other);
    ~Car() override = default;

    void draw(Display& display) override;
    void step() override;
    void move(int distance) override;
    void setHeading(Heading h) override;
    void setPosition(Point p) override;
    Point getPosition() const override;
    Heading getHeading() const override;

private:
    Point position;
    Heading heading = North;
};

class Truck : public Vehicle {
public:
    Truck() = default;
    Truck(const Truck& other);
    Truck& operator=(const Truck& other);
    ~Truck() override = default;

    void draw(Display& display) override;
    void step() override;
    void move(int distance) override;
    void setHeading(Heading h) override;
    void setPosition(Point p) override;
    Point getPosition() const override;
    Heading getHeading() const override;

private:
    Point position;
    Heading heading = North;
};
