// intersection.h: a 40 by 40 square crossing that passes arrived vehicles
// straight across, from the road arriving at a side to the road leaving from
// the opposite side.
//
// Each side holds at most one Incoming road (ending there) and one Outgoing
// road (starting there). The intersection refers to its roads and owns none.
#pragma once

#include "app/geometry.h"
#include "app/scene_object.h"

class Road;

enum : int { Incoming = 0, Outgoing = 1 };

class Intersection : public NetworkElement {
public:
    static constexpr int HALF_WIDTH = 20;

    explicit Intersection(Point centre) : centre(centre) {}
    ~Intersection() override = default;
    Intersection(const Intersection&) = delete;
    Intersection& operator=(const Intersection&) = delete;

    // Fills the black square.
    void draw(Display& display) override;
    // Hands at most one arrived vehicle per side across, North first.
    void step() override;
    // Moves the square; roads connected before keep their end points.
    virtual void setPosition(Point centre);
    // Records the road for (side, direction) and gives it its end point there.
    // A side outside 0..3, a direction other than Incoming or Outgoing, or a
    // null road changes nothing.
    virtual void connect(Road* road, Heading side, int direction);
    // The coordinate of the edge on that side; 0 for an invalid side.
    virtual int sideCoordinate(Heading side) const;
    virtual Point getPosition() const;

    // The road in a slot, or null; null for an invalid side or direction.
    Road* getRoad(Heading side, int direction) const;

private:
    Point centre;
    Road* roads[4][2] = {};   // [side][direction]
};
