// road_test.cpp: a road's heading and entry point, the movement of its
// vehicles, the newest-first list and the capacity count.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "app/intersection.h"
#include "app/road.h"
#include "app/vehicle.h"
#include "point_printer.h"

namespace {

// A road from start to far, both ends set.
void connectEnds(Road& road, Point start, Point far) {
    road.setEndPoint(start, 0);
    road.setEndPoint(far, 1);
}

TEST(RoadTest, HeadingAndEntryPointFromTheEndPoints) {
    struct Case {
        Point start;
        Point far;
        Heading heading;
        Point entry;
    };
    const Case cases[] = {
        {Point(20, 20), Point(0, 80), North, Point(10, 20)},
        {Point(-20, 80), Point(0, 20), South, Point(-10, 80)},
        {Point(-80, 80), Point(-20, 100), East, Point(-80, 90)},
        {Point(-20, 120), Point(-80, 100), West, Point(-20, 110)},
        // A zero difference on either axis falls back to North.
        {Point(5, 0), Point(5, 40), North, Point(5, 0)},
        {Point(0, 7), Point(40, 7), North, Point(20, 7)},
        // An odd negative sum is halved towards zero.
        {Point(0, 0), Point(-5, 30), North, Point(-2, 0)},
        // Extreme corners: the sum of the two coordinates does not fit an int.
        {Point(INT_MAX, INT_MIN), Point(INT_MAX - 1, INT_MAX), North, Point(INT_MAX - 1, INT_MIN)},
        {Point(INT_MIN, INT_MAX), Point(INT_MAX, INT_MIN), South, Point(0, INT_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.start.getX() << ", " << c.start.getY() << ") to ("
                                        << c.far.getX() << ", " << c.far.getY() << ")");
        Road road;
        connectEnds(road, c.start, c.far);
        EXPECT_EQ(road.getHeading(), c.heading);
        EXPECT_EQ(road.entryPoint(), c.entry);

        Vehicle vehicle;
        road.addVehicle(&vehicle);
        EXPECT_EQ(vehicle.getPosition(), c.entry);
        EXPECT_EQ(vehicle.getHeading(), c.heading);
    }
}

TEST(RoadTest, HeadingIsDerivedOnlyOnceBothEndsAreSet) {
    Road road;
    road.setEndPoint(Point(0, 0), 1);
    road.setEndPoint(Point(-20, 120), 0);   // would be South with a far end of (0, 0)
    EXPECT_EQ(road.getHeading(), South);
    road.setEndPoint(Point(-80, 100), 1);    // either end again: derived again
    EXPECT_EQ(road.getHeading(), West);

    Road half;
    half.setEndPoint(Point(60, 20), 1);      // would be East from (0, 0)
    EXPECT_EQ(half.getHeading(), North);
}

TEST(RoadTest, BadEndIndexChangesNothing) {
    Road road;
    Intersection crossing(Point(0, 0));
    connectEnds(road, Point(20, 20), Point(0, 80));
    for (int end : {2, -1, INT_MIN, INT_MAX}) {
        road.setEndPoint(Point(500, 500), end);
        road.attachIntersection(&crossing, end);
        EXPECT_EQ(road.getIntersection(end), nullptr);
    }
    EXPECT_EQ(road.getEndPoint(0), Point(20, 20));
    EXPECT_EQ(road.getEndPoint(1), Point(0, 80));
    EXPECT_EQ(road.getIntersection(0), nullptr);
    EXPECT_EQ(road.getIntersection(1), nullptr);
    EXPECT_EQ(road.getHeading(), North);
}

// A northbound lane 60 units long: (20, 20) to (0, 80), entry (10, 20).
class NorthRoadTest : public testing::Test {
protected:
    void SetUp() override { connectEnds(road, Point(20, 20), Point(0, 80)); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) road.step();
    }
    Road road;
};

TEST_F(NorthRoadTest, EmptyRoad) {
    EXPECT_TRUE(road.isEmpty());
    EXPECT_FALSE(road.firstVehicleArrived());
    EXPECT_EQ(road.takeFirstVehicle(), nullptr);
    EXPECT_TRUE(road.hasRoom());
    road.step();
    EXPECT_TRUE(road.isEmpty());
}

TEST_F(NorthRoadTest, VehicleStopsOnTheFarEndLine) {
    Car car;
    car.setPosition(Point(-300, -300));
    car.setHeading(West);
    road.addVehicle(&car);
    EXPECT_FALSE(road.isEmpty());
    steps(59);
    EXPECT_EQ(car.getPosition(), Point(10, 79));
    EXPECT_FALSE(road.firstVehicleArrived());
    road.step();
    EXPECT_EQ(car.getPosition(), Point(10, 80));
    EXPECT_TRUE(road.hasArrived(&car));
    EXPECT_TRUE(road.firstVehicleArrived());
    steps(5);
    EXPECT_EQ(car.getPosition(), Point(10, 80));
}

// The road's heading decides arrival, whatever the vehicle's own heading.
TEST_F(NorthRoadTest, ArrivalFollowsTheRoadsHeading) {
    Vehicle vehicle;
    vehicle.setPosition(Point(10, 95));
    vehicle.setHeading(South);
    EXPECT_TRUE(road.hasArrived(&vehicle));
    vehicle.setPosition(Point(-999, 79));
    EXPECT_FALSE(road.hasArrived(&vehicle));
}

// A waits at the far end until B, taken on 30 ticks later and so first in the
// list, has arrived too; B then leaves before A.
TEST_F(NorthRoadTest, NewestVehicleIsFirstAndBlocksTheOthers) {
    Vehicle a;
    Truck b;
    road.addVehicle(&a);
    steps(30);
    road.addVehicle(&b);
    steps(30);
    EXPECT_TRUE(road.hasArrived(&a));
    EXPECT_FALSE(road.firstVehicleArrived());
    steps(29);
    EXPECT_FALSE(road.firstVehicleArrived());
    road.step();
    EXPECT_TRUE(road.firstVehicleArrived());
    EXPECT_EQ(a.getPosition(), b.getPosition());
    EXPECT_EQ(road.takeFirstVehicle(), &b);
    EXPECT_EQ(road.takeFirstVehicle(), &a);
    EXPECT_TRUE(road.isEmpty());
    EXPECT_EQ(b.getPosition(), Point(10, 80));   // taken off, still where it stood
}

// The count is the number of vehicles on the road, and room means fewer than 25.
TEST_F(NorthRoadTest, CapacityCountsTheVehiclesOnTheRoad) {
    std::vector<Vehicle> vehicles(26);
    for (int i = 0; i < 24; ++i) road.addVehicle(&vehicles[i]);
    EXPECT_TRUE(road.hasRoom());
    road.addVehicle(&vehicles[24]);
    EXPECT_EQ(road.getVehicleCount(), 25);
    EXPECT_FALSE(road.hasRoom());
    road.addVehicle(&vehicles[25]);   // taken on directly, without asking
    EXPECT_EQ(road.getVehicleCount(), 26);
    EXPECT_FALSE(road.hasRoom());
    road.takeFirstVehicle();
    EXPECT_FALSE(road.hasRoom());
    road.takeFirstVehicle();
    EXPECT_EQ(road.getVehicleCount(), 24);
    EXPECT_TRUE(road.hasRoom());
    while (road.takeFirstVehicle() != nullptr) {
    }
    EXPECT_EQ(road.getVehicleCount(), 0);
    road.addVehicle(&vehicles[0]);
    EXPECT_EQ(road.getVehicleCount(), 1);
}

TEST_F(NorthRoadTest, DestroyingTheRoadLeavesItsVehicles) {
    Car car;
    {
        Road doomed;
        connectEnds(doomed, Point(0, 0), Point(40, 40));
        doomed.addVehicle(&car);
        doomed.addVehicle(&car);
        doomed.step();
    }
    EXPECT_EQ(car.getPosition(), Point(2, 20));
    EXPECT_EQ(car.getHeading(), East);
}

}  // namespace
