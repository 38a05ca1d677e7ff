// road.h: a one-way lane between two intersections, and the vehicles on it.
//
// The two end points are opposite corners of the lane's rectangle: end 0 is
// the start corner, end 1 the far corner, and the direction of the diagonal
// between them gives the heading. The vehicle list is newest first: the
// vehicle taken on most recently is the first entry, and only the first entry
// can be taken off. The road owns its list nodes, not its vehicles or its
// intersections.
#pragma once

#include "app/geometry.h"
#include "app/scene_object.h"

class Intersection;
class Vehicle;

struct VehicleNode {
    Vehicle* vehicle = nullptr;   // not owned
    VehicleNode* next = nullptr;
};

class Road : public NetworkElement {
public:
    static constexpr int CAPACITY = 25;

    Road() = default;
    ~Road() override;
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Paints the lane black with a white outline, then its vehicles, the first
    // entry first.
    void draw(Display& display) override;
    // Moves every vehicle that has not arrived one unit along the heading.
    void step() override;
    // end is 0 (start) or 1 (far end); any other end is ignored.
    virtual void attachIntersection(Intersection* intersection, int end);
    // Sets one end point; once both are set, derives the heading again.
    // Any end other than 0 or 1 is ignored.
    virtual void setEndPoint(Point point, int end);
    // Puts the vehicle first and places it at the entry point, turned to the
    // heading. Does not ask hasRoom. A null vehicle is ignored.
    virtual void addVehicle(Vehicle* vehicle);
    virtual bool isEmpty() const;
    // True while fewer than CAPACITY vehicles are on the road.
    virtual bool hasRoom() const;
    // Removes the first entry and returns its vehicle; null on an empty road.
    virtual Vehicle* takeFirstVehicle();
    virtual bool firstVehicleArrived() const;

    // Whether the vehicle stands on or beyond the far end on the axis of travel.
    bool hasArrived(const Vehicle* vehicle) const;
    void deriveHeading();
    // The start of the lane, centred across it.
    Point entryPoint() const;

    // Read-only views for whoever watches the road.
    Heading getHeading() const { return heading; }
    Point getEndPoint(int end) const;
    Intersection* getIntersection(int end) const;
    int getVehicleCount() const { return vehicleCount; }
    bool carries(const Vehicle* vehicle) const;

private:
    static bool isEnd(int end) { return end == 0 || end == 1; }

    Intersection* endIntersections[2] = {nullptr, nullptr};
    Point endPoints[2];
    bool endPointSet[2] = {false, false};
    Heading heading = North;   // meaningful once both end points are set
    VehicleNode* first = nullptr;
    int vehicleCount = 0;      // always the number of entries in the list
    int capacity = CAPACITY;
};
