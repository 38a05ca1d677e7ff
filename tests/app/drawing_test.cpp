// drawing_test.cpp: the drawing calls of vehicles, roads, intersections and
// the world, as the package logs them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/intersection.h"
#include "app/road.h"
#include "app/vehicle.h"
#include "app/world.h"
#include "display_fixture.h"
#include "point_printer.h"
#include "town_owner.h"

namespace {

using Lines = std::vector<std::string>;

std::string filled(const char* colour, int left, int top, int right, int bottom) {
    return std::string(colour) + " rectangle with bounding box (" + std::to_string(left) + "," +
           std::to_string(top) + ") to (" + std::to_string(right) + "," + std::to_string(bottom) + "), filled";
}
std::string triangle(const char* colour, Point a, Point b, Point c) {
    auto point = [](Point p) { return "(" + std::to_string(p.getX()) + "," + std::to_string(p.getY()) + ")"; };
    return std::string(colour) + " triangle at " + point(a) + ", " + point(b) + ", " + point(c);
}

using DrawingTest = app_test::DisplayTest;

TEST_F(DrawingTest, VehicleBodyThenNoseTurnedToTheHeading) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Vehicle>()> make;
        Point position;
        Heading heading;
        Lines expected;
    };
    const Case cases[] = {
        {"car north", [] { return std::make_unique<Car>(); }, Point(0, 0), North,
         {filled("green", -5, 5, 5, -5), triangle("blue", Point(-5, 5), Point(5, 5), Point(0, 10))}},
        {"vehicle south", [] { return std::make_unique<Vehicle>(); }, Point(20, 30), South,
         {filled("yellow", 15, 35, 25, 25), triangle("red", Point(25, 25), Point(15, 25), Point(20, 20))}},
        {"truck east", [] { return std::make_unique<Truck>(); }, Point(100, -50), East,
         {filled("red", 93, -43, 107, -57), triangle("brown", Point(107, -43), Point(107, -57), Point(112, -50))}},
        {"vehicle west", [] { return std::make_unique<Vehicle>(); }, Point(0, 0), West,
         {filled("yellow", -5, 5, 5, -5), triangle("red", Point(-5, -5), Point(-5, 5), Point(-10, 0))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Vehicle> vehicle = c.make();
        vehicle->setPosition(c.position);
        vehicle->setHeading(c.heading);
        vehicle->step();   // a vehicle does not move itself
        vehicle->draw(*display);
        EXPECT_EQ(newLines(), c.expected);
    }
}

// A copy draws as its original did, and the two move independently.
TEST_F(DrawingTest, CopiesDrawLikeTheirOriginal) {
    Truck truck;
    truck.setPosition(Point(100, -50));
    truck.setHeading(East);
    Truck copy(truck);
    Car car;
    car.setPosition(Point(0, 0));
    Car assigned;
    assigned = car;
    truck.move(-100);
    car.setHeading(West);

    copy.draw(*display);
    assigned.draw(*display);
    const Lines expected = {
        filled("red", 93, -43, 107, -57), triangle("brown", Point(107, -43), Point(107, -57), Point(112, -50)),
        filled("green", -5, 5, 5, -5), triangle("blue", Point(-5, 5), Point(5, 5), Point(0, 10))};
    EXPECT_EQ(newLines(), expected);
    EXPECT_EQ(truck.getPosition(), Point(0, -50));
    EXPECT_EQ(assigned.getHeading(), North);
}

// The lane, its outline, then the vehicles from the newest to the oldest, so
// the oldest ends up on top.
TEST_F(DrawingTest, RoadPaintsItsLaneThenItsVehicles) {
    Road road;
    road.setEndPoint(Point(20, 20), 0);
    road.setEndPoint(Point(0, 80), 1);
    const Lines lane = {filled("black", 0, 80, 20, 20),
                        "white rectangle with bounding box (0,80) to (20,20) with line width 1"};
    road.draw(*display);
    EXPECT_EQ(newLines(), lane);

    Vehicle older;
    Car newer;
    road.addVehicle(&older);
    road.step();
    road.addVehicle(&newer);
    road.draw(*display);
    Lines expected = lane;
    expected.push_back(filled("green", 5, 25, 15, 15));
    expected.push_back(triangle("blue", Point(5, 25), Point(15, 25), Point(10, 30)));
    expected.push_back(filled("yellow", 5, 26, 15, 16));
    expected.push_back(triangle("red", Point(5, 26), Point(15, 26), Point(10, 31)));
    EXPECT_EQ(newLines(), expected);
}

TEST_F(DrawingTest, IntersectionFillsItsSquare) {
    Intersection crossing(Point(0, 100));
    crossing.draw(*display);
    EXPECT_EQ(newLines(), Lines{filled("black", -20, 120, 20, 80)});
    crossing.setPosition(Point(-250, 200));
    crossing.draw(*display);
    EXPECT_EQ(newLines(), Lines{filled("black", -270, 220, -230, 180)});
}

TEST_F(DrawingTest, WorldDrawsTheLastAddedFirst) {
    Intersection p(Point(0, 0)), q(Point(100, 0)), r(Point(200, 0));
    World world;
    world.draw(*display);
    EXPECT_TRUE(newLines().empty());
    world.add(&p);
    world.add(&q);
    world.add(&r);
    world.add(&q);
    world.draw(*display);
    const Lines expected = {filled("black", 80, 20, 120, -20), filled("black", 180, 20, 220, -20),
                            filled("black", 80, 20, 120, -20), filled("black", -20, 20, 20, -20)};
    EXPECT_EQ(newLines(), expected);
}

// The town's first frame: the nine squares from I9 to I1, then each road from
// R20 to R1 with its lane, outline and one vehicle.
TEST_F(DrawingTest, TownFrameOrder) {
    app_test::OwnedTown town;
    town.world.draw(*display);
    const Lines lines = newLines();
    ASSERT_EQ(lines.size(), 9u + 20u * 4u);
    EXPECT_EQ(lines[0], filled("black", -270, 220, -230, 180));   // I9
    EXPECT_EQ(lines[8], filled("black", -20, 20, 20, -20));       // I1
    EXPECT_EQ(lines[9], filled("black", 20, 120, 180, 100));      // R20's lane
    const Lines r1 = {filled("black", 0, 80, 20, 20),
                      "white rectangle with bounding box (0,80) to (20,20) with line width 1",
                      filled("yellow", 5, 25, 15, 15),
                      triangle("red", Point(5, 25), Point(15, 25), Point(10, 30))};
    EXPECT_EQ(Lines(lines.end() - 4, lines.end()), r1);
}

}  // namespace
