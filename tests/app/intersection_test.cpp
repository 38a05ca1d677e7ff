// intersection_test.cpp: side coordinates, the end points that connect gives,
// and the hand-over of arrived vehicles.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "app/intersection.h"
#include "app/road.h"
#include "app/vehicle.h"
#include "point_printer.h"

namespace {

// A road that notes the order in which it is handed vehicles.
class RecordingRoad : public Road {
public:
    // Several roads share one log, held by reference, so the order is recorded across roads and
    // not per road. The vector has to outlive them.
    explicit RecordingRoad(std::vector<Road*>& log) : log(log) {}
    // The entry is made before the base class is called, so it records that the road was handed a
    // vehicle, not that it took it.
    void addVehicle(Vehicle* vehicle) override {
        log.push_back(this);
        Road::addVehicle(vehicle);
    }

private:
    std::vector<Road*>& log;
};

// North and South yield a y, East and West an x: around (0,100) the sides are 120, 20, 80 and -20.
// An invalid side yields 0, which is not tied to the centre.
TEST(IntersectionTest, SideCoordinates) {
    Intersection crossing(Point(0, 100));
    struct Case {
        Heading side;
        int coordinate;
    };
    const Case cases[] = {{North, 120}, {East, 20}, {South, 80}, {West, -20}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(crossing.sideCoordinate(c.side), c.coordinate) << c.side;

    // Twenty units beyond either limit do not fit an int, so the coordinate stops at the limit
    // instead of wrapping to the opposite side of the map.
    Intersection edge(Point(INT_MAX, INT_MIN));
    EXPECT_EQ(edge.sideCoordinate(East), INT_MAX);
    EXPECT_EQ(edge.sideCoordinate(South), INT_MIN);
}

// For each side the incoming and outgoing points lie 20 units apart along that side, which gives
// each direction its own lane. With the centre at (30,-40), North and Outgoing give (50,-20).
TEST(IntersectionTest, ConnectGivesEachSideItsEndPoint) {
    struct Case {
        Heading side;
        int direction;
        Point point;   // offset from the centre
    };
    const Case cases[] = {
        {North, Incoming, Point(0, 20)},  {North, Outgoing, Point(20, 20)},
        {East, Incoming, Point(20, 0)},   {East, Outgoing, Point(20, -20)},
        {South, Incoming, Point(0, -20)}, {South, Outgoing, Point(-20, -20)},
        {West, Incoming, Point(-20, 0)},  {West, Outgoing, Point(-20, 20)},
    };
    // The centre is off the origin and its coordinates differ, so a forgotten centre or a swapped
    // x and y would show.
    const Point centre(30, -40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " direction " << c.direction);
        Intersection crossing(centre);
        Road road;
        crossing.connect(&road, c.side, c.direction);
        // An incoming road finishes at this crossing, so its end 1 is set; an outgoing one starts
        // here, so end 0 is. The other end must keep its default point and null intersection until
        // the neighbour connects it.
        const int end = c.direction == Incoming ? 1 : 0;
        EXPECT_EQ(road.getEndPoint(end), Point(centre.getX() + c.point.getX(), centre.getY() + c.point.getY()));
        EXPECT_EQ(road.getEndPoint(1 - end), Point());
        EXPECT_EQ(road.getIntersection(end), &crossing);
        EXPECT_EQ(road.getIntersection(1 - end), nullptr);
        EXPECT_EQ(crossing.getRoad(c.side, c.direction), &road);
    }
}

// The first four cases pair a bad side with a good direction, the last three a good side with a
// bad direction. Either fault must leave both partners untouched: no end set on the road and no
// slot filled at the crossing.
TEST(IntersectionTest, ConnectWithABadSideOrDirectionDoesNothing) {
    struct Case {
        Heading side;
        int direction;
    };
    const Case cases[] = {{4, Incoming}, {-1, Outgoing}, {INT_MAX, Incoming}, {INT_MIN, Outgoing},
                          {North, 2},    {East, -1},     {South, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " direction " << c.direction);
        Intersection crossing(Point(0, 0));
        Road road;
        crossing.connect(&road, c.side, c.direction);
        for (int end = 0; end < 2; ++end) {
            EXPECT_EQ(road.getIntersection(end), nullptr);
            EXPECT_EQ(road.getEndPoint(end), Point());
        }
        for (Heading side = North; side <= West; ++side) {
            EXPECT_EQ(crossing.getRoad(side, Incoming), nullptr);
            EXPECT_EQ(crossing.getRoad(side, Outgoing), nullptr);
        }
    }
}

// Two intersections joined by connect alone give the road its lane and heading.
TEST(IntersectionTest, RoadBetweenTwoIntersections) {
    // The outgoing call sets end 0 and the incoming call end 1, giving opposite corners of a lane
    // 20 units wide. The entry point is the middle of the starting edge: x 20, and y halfway
    // between 80 and 100.
    Intersection west(Point(0, 100));
    Intersection east(Point(200, 100));
    Road eastbound;
    west.connect(&eastbound, East, Outgoing);
    east.connect(&eastbound, West, Incoming);
    EXPECT_EQ(eastbound.getEndPoint(0), Point(20, 80));
    EXPECT_EQ(eastbound.getEndPoint(1), Point(180, 100));
    EXPECT_EQ(eastbound.getHeading(), East);
    EXPECT_EQ(eastbound.entryPoint(), Point(20, 90));

    Intersection south(Point(0, 0));
    Intersection north(Point(0, 100));
    Road northbound;
    south.connect(&northbound, North, Outgoing);
    north.connect(&northbound, South, Incoming);
    EXPECT_EQ(northbound.getEndPoint(0), Point(20, 20));
    EXPECT_EQ(northbound.getEndPoint(1), Point(0, 80));
    EXPECT_EQ(northbound.getHeading(), North);
}

// A slot holds one road, and the later call wins. The replaced road is not told: it keeps its end
// point and its pointer to the crossing. Moving a crossing does not shift end points already
// handed out either, so the first road stays at (20,-20) while the second gets (120,-20).
TEST(IntersectionTest, SecondRoadReplacesTheFirstInItsSlot) {
    Intersection crossing(Point(0, 0));
    Road first;
    Road second;
    crossing.connect(&first, East, Outgoing);
    crossing.setPosition(Point(100, 0));
    crossing.connect(&second, East, Outgoing);
    EXPECT_EQ(crossing.getRoad(East, Outgoing), &second);
    EXPECT_EQ(first.getEndPoint(0), Point(20, -20));
    EXPECT_EQ(first.getIntersection(0), &crossing);
    EXPECT_EQ(second.getEndPoint(0), Point(120, -20));
    EXPECT_EQ(crossing.getPosition(), Point(100, 0));
}

// A crossing at (0, 0) with a short road arriving at every side and one
// leaving from every side, each incoming road holding one arrived vehicle.
class HandOverTest : public testing::Test {
protected:
    // The roads are added in heading order, so a heading serves directly as index into both
    // vectors.
    HandOverTest() {
        for (Heading side = North; side <= West; ++side) {
            incoming.push_back(new Road());
            outgoing.push_back(new RecordingRoad(handedTo));
        }
    }
    // The fixture owns the roads. They are deleted here, before the members are destroyed, so the
    // log they refer to still exists.
    ~HandOverTest() override {
        for (Road* road : incoming) delete road;
        for (Road* road : outgoing) delete road;
    }

    // The incoming road of a side starts 5 units out from it, so a vehicle
    // arrives after 5 steps; the outgoing road ends 60 units out.
    void connectSide(Heading side, bool withOutgoing) {
        // The points are written for the North side and turned about the origin, where the
        // crossing stands. The northern road runs from (-20,25) to (0,20), so its vehicle enters
        // at (-10,25) and reaches (-10,20) after 5 steps.
        Point start(-20, 25);
        start.rotate(Point(), side);
        incoming[side]->setEndPoint(start, 0);
        crossing.connect(incoming[side], side, Incoming);
        if (!withOutgoing) return;
        crossing.connect(outgoing[side], side, Outgoing);
        Point far(0, 80);
        far.rotate(Point(), side);
        outgoing[side]->setEndPoint(far, 1);
    }
    // The side must have been connected first, since the road needs both end points before a
    // vehicle can travel along it. The check is fatal to this helper alone; the calling test goes
    // on after a failure.
    void arriveAt(Heading side) {
        incoming[side]->addVehicle(&vehicles[side]);
        for (int i = 0; i < 5; ++i) incoming[side]->step();
        ASSERT_TRUE(incoming[side]->firstVehicleArrived());
    }

    Intersection crossing{Point(0, 0)};
    std::vector<Road*> incoming;
    std::vector<Road*> outgoing;
    std::vector<Road*> handedTo;
    Vehicle vehicles[4];
};

// Each arrived vehicle goes straight on, to the road leaving from the opposite
// side, placed at its start; the sides hand over North, East, South, West.
TEST_F(HandOverTest, AllFourSidesInOneStep) {
    for (Heading side = North; side <= West; ++side) connectSide(side, true);
    for (Heading side = North; side <= West; ++side) arriveAt(side);
    crossing.step();
    // A vehicle arriving from the North leaves by the South, and so on round the four sides.
    const std::vector<Road*> order = {outgoing[South], outgoing[West], outgoing[North], outgoing[East]};
    EXPECT_EQ(handedTo, order);
    for (Heading side = North; side <= West; ++side) {
        SCOPED_TRACE(side);
        // The side a vehicle leaves by is also the direction it drives in, so the same value picks
        // the road and gives the expected heading. The vehicle from the North is moved from
        // (-10,20) straight to the entry point (-10,-20).
        Road* out = outgoing[oppositeHeading(side)];
        EXPECT_TRUE(incoming[side]->isEmpty());
        EXPECT_TRUE(out->carries(&vehicles[side]));
        EXPECT_EQ(vehicles[side].getPosition(), out->entryPoint());
        EXPECT_EQ(vehicles[side].getHeading(), oppositeHeading(side));
    }
}

// The North side is connected without a partner in the South. The vehicle is then taken off its
// road but not moved or handed on, so it keeps the position it arrived at.
TEST_F(HandOverTest, NoRoadOppositeMeansTheVehicleLeavesTheTown) {
    connectSide(North, false);
    arriveAt(North);
    const Point stood = vehicles[North].getPosition();
    crossing.step();
    EXPECT_TRUE(incoming[North]->isEmpty());
    EXPECT_EQ(vehicles[North].getPosition(), stood);
    EXPECT_TRUE(handedTo.empty());
}

TEST_F(HandOverTest, VehicleWaitsWhileTheOnwardRoadIsFull) {
    // Vehicles from the East need the road leaving by the West, so that is the side given an
    // outgoing road.
    connectSide(East, false);
    connectSide(West, true);
    arriveAt(East);
    // The vector gets its full size at once and does not grow, so the addresses handed to the road
    // stay valid.
    std::vector<Truck> queue(Road::CAPACITY);
    for (Truck& truck : queue) outgoing[West]->addVehicle(&truck);

    // Only the crossing is stepped. The onward road stays full, and the vehicle must remain first
    // in its queue on every try instead of being dropped.
    for (int tick = 0; tick < 3; ++tick) {
        crossing.step();
        EXPECT_TRUE(incoming[East]->firstVehicleArrived());
    }
    // Freeing one place is enough for the next step to hand the vehicle over. The truck taken out
    // still belongs to the queue vector.
    outgoing[West]->takeFirstVehicle();
    crossing.step();
    EXPECT_TRUE(incoming[East]->isEmpty());
    EXPECT_TRUE(outgoing[West]->carries(&vehicles[East]));
}

// With no road connected the slots are null, and a step has to pass over them.
TEST(IntersectionTest, WithoutRoadsStepDoesNothing) {
    Intersection crossing(Point(0, 0));
    crossing.step();
    EXPECT_EQ(crossing.getPosition(), Point(0, 0));
}

}  // namespace
