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

// Builds the log line of a filled rectangle, with no line width at its end. The y axis points up,
// so top is the larger y: filled("green", -5, 5, 5, -5) yields "green rectangle with bounding box
// (-5,5) to (5,-5), filled". The text is compared character for character, so a change to the
// spacing or punctuation of the log has to be repeated here and in the literal strings of the
// first-frame test.
std::string filled(const char* colour, int left, int top, int right, int bottom) {
    // Starting from a std::string makes each + below a string concatenation; a sum of two plain
    // character pointers would not compile.
    return std::string(colour) + " rectangle with bounding box (" + std::to_string(left) + "," +
           std::to_string(top) + ") to (" + std::to_string(right) + "," + std::to_string(bottom) + "), filled";
}
// The corners are printed in the order given and that order counts: the cases below list the two
// corners on the front edge of the body first and the tip last. The same triangle with its corners
// rotated would not compare equal.
std::string triangle(const char* colour, Point a, Point b, Point c) {
    auto point = [](Point p) { return "(" + std::to_string(p.getX()) + "," + std::to_string(p.getY()) + ")"; };
    return std::string(colour) + " triangle at " + point(a) + ", " + point(b) + ", " + point(c);
}

using DrawingTest = app_test::DisplayTest;

// Checks that the body is painted before the nose and that the nose alone depends on the heading.
// The body is a square about the position, so turning it changes nothing: half a side is 5 units
// for a car or plain vehicle and 7 for a truck, and the tip lies 5 units beyond the front edge, at
// 10 or 12 from the centre.
TEST_F(DrawingTest, VehicleBodyThenNoseTurnedToTheHeading) {
    struct Case {
        const char* name;
        // A factory rather than a vehicle, because the table has to hold three different classes
        // behind one type. Each call makes a fresh object, so no position or heading carries over
        // between cases.
        std::function<std::unique_ptr<Vehicle>()> make;
        Point position;
        Heading heading;
        Lines expected;
    };
    // The nose is the northward triangle turned clockwise about the position. For the truck it
    // starts as (-7,7), (7,7), (0,12); a turn to East maps (x,y) to (y,-x), giving (7,7), (7,-7),
    // (12,0), and adding (100,-50) gives (107,-43), (107,-57), (112,-50). For South both signs
    // flip, so a plain vehicle at (20,30) has its tip at (20,20).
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
        // The call goes through a Vehicle pointer, so the colours and the truck's larger size
        // appear only if the object's own class decides them.
        vehicle->draw(*display);
        // Reading the lines also marks them as seen. That keeps the cases apart although they
        // share one display and one log.
        EXPECT_EQ(newLines(), c.expected);
    }
}

// A copy draws as its original did, and the two move independently.
TEST_F(DrawingTest, CopiesDrawLikeTheirOriginal) {
    Truck truck;
    truck.setPosition(Point(100, -50));
    truck.setHeading(East);
    // The copy is taken after the position and heading are set and before the original moves, so
    // it has to keep (100,-50) and East.
    Truck copy(truck);
    Car car;
    car.setPosition(Point(0, 0));
    Car assigned;
    // The target already exists, so this runs the assignment operator, whereas the truck above
    // goes through the copy constructor. The car was given no heading, and the assigned one is
    // later expected to face North, the heading a vehicle starts with.
    assigned = car;
    // A negative distance moves backwards along the heading: facing East, x falls from 100 to 0
    // and y stays at -50.
    truck.move(-100);
    car.setHeading(West);

    // Only the copies are drawn, after both originals have changed. If a copy shared state with
    // its original, the truck would appear around (0,-50) and the car's nose would point West.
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
    // End 0 is where traffic enters and end 1 where it leaves; they are opposite corners of the
    // lane, not points on its centre line. From (20,20) to (0,80) the road runs North, 20 units
    // wide, and the box is normalised to left 0, top 80, right 20, bottom 20.
    Road road;
    road.setEndPoint(Point(20, 20), 0);
    road.setEndPoint(Point(0, 80), 1);
    const Lines lane = {filled("black", 0, 80, 20, 20),
                        "white rectangle with bounding box (0,80) to (20,20) with line width 1"};
    // The empty road is drawn first, to show that the lane and its outline do not depend on there
    // being vehicles.
    road.draw(*display);
    EXPECT_EQ(newLines(), lane);

    // The vehicles are locals passed by address, so they stay owned by the test and the road
    // merely refers to them.
    Vehicle older;
    Car newer;
    road.addVehicle(&older);
    // One step between the two additions separates the vehicles. Both enter at (10,20), the middle
    // of the starting edge; the older moves on to (10,21), which is why its box is 5,26,15,16 and
    // the newer one's is 5,25,15,15.
    road.step();
    road.addVehicle(&newer);
    road.draw(*display);
    // A draw repaints the lane each time, so the second frame begins with the same two lines
    // before the vehicles follow.
    Lines expected = lane;
    expected.push_back(filled("green", 5, 25, 15, 15));
    expected.push_back(triangle("blue", Point(5, 25), Point(15, 25), Point(10, 30)));
    expected.push_back(filled("yellow", 5, 26, 15, 16));
    expected.push_back(triangle("red", Point(5, 26), Point(15, 26), Point(10, 31)));
    EXPECT_EQ(newLines(), expected);
}

// The square reaches 20 units from the centre on each side: for (0,100) that is x from -20 to 20
// and y from 80 to 120. The second half moves the crossing and draws again, so the corners have to
// be worked out from the current position rather than kept from construction.
TEST_F(DrawingTest, IntersectionFillsItsSquare) {
    Intersection crossing(Point(0, 100));
    crossing.draw(*display);
    // A one-element list can be written inside the macro. Braces do not protect commas from the
    // preprocessor, so lists with more lines are put in a named variable first.
    EXPECT_EQ(newLines(), Lines{filled("black", -20, 120, 20, 80)});
    crossing.setPosition(Point(-250, 200));
    crossing.draw(*display);
    EXPECT_EQ(newLines(), Lines{filled("black", -270, 220, -230, 180)});
}

// The world paints in the reverse of the order of addition and does not filter duplicates. Adding
// p, q, r, q paints q, r, q, p, so the square of q, from x 80 to 120, appears twice.
TEST_F(DrawingTest, WorldDrawsTheLastAddedFirst) {
    Intersection p(Point(0, 0)), q(Point(100, 0)), r(Point(200, 0));
    World world;
    // An empty world must draw without logging a line; this also leaves the log empty for the
    // comparison below.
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

// The town's whole first frame, call by call: the nine squares from I9 to I1,
// then each road from R20 to R1 with its lane, its outline and the body and
// nose of its one vehicle, whose colours tell its kind.
TEST_F(DrawingTest, TownFirstFrameCallByCall) {
    // There are 89 calls: 9 squares and 4 calls for each of 20 roads. No step comes before the
    // draw, so each vehicle still stands in the middle of its road's starting edge, with half its
    // body outside the lane. R20 runs West from x 180, so its vehicle is centred on (180,110),
    // with a box from 175 to 185 and its tip at x 170. Vehicle and road numbers agree except on R2
    // to R6; when the vehicles are reassigned, the colours and sizes here must follow.
    const Lines frame = {
        // the squares of I9 to I1
        "black rectangle with bounding box (-270,220) to (-230,180), filled",
        "black rectangle with bounding box (180,220) to (220,180), filled",
        "black rectangle with bounding box (180,120) to (220,80), filled",
        "black rectangle with bounding box (-120,20) to (-80,-20), filled",
        "black rectangle with bounding box (-120,220) to (-80,180), filled",
        "black rectangle with bounding box (-120,120) to (-80,80), filled",
        "black rectangle with bounding box (-20,220) to (20,180), filled",
        "black rectangle with bounding box (-20,120) to (20,80), filled",
        "black rectangle with bounding box (-20,20) to (20,-20), filled",
        // R20: lane, outline, number 20 (vehicle)
        "black rectangle with bounding box (20,120) to (180,100), filled",
        "white rectangle with bounding box (20,120) to (180,100) with line width 1",
        "yellow rectangle with bounding box (175,115) to (185,105), filled",
        "red triangle at (175,105), (175,115), (170,110)",
        // R19: lane, outline, number 19 (vehicle)
        "black rectangle with bounding box (20,100) to (180,80), filled",
        "white rectangle with bounding box (20,100) to (180,80) with line width 1",
        "yellow rectangle with bounding box (15,95) to (25,85), filled",
        "red triangle at (25,95), (25,85), (30,90)",
        // R18: lane, outline, number 18 (car)
        "black rectangle with bounding box (20,220) to (180,200), filled",
        "white rectangle with bounding box (20,220) to (180,200) with line width 1",
        "green rectangle with bounding box (175,215) to (185,205), filled",
        "blue triangle at (175,205), (175,215), (170,210)",
        // R17: lane, outline, number 17 (vehicle)
        "black rectangle with bounding box (20,200) to (180,180), filled",
        "white rectangle with bounding box (20,200) to (180,180) with line width 1",
        "yellow rectangle with bounding box (15,195) to (25,185), filled",
        "red triangle at (25,195), (25,185), (30,190)",
        // R16: lane, outline, number 16 (vehicle)
        "black rectangle with bounding box (-80,20) to (-20,0), filled",
        "white rectangle with bounding box (-80,20) to (-20,0) with line width 1",
        "yellow rectangle with bounding box (-25,15) to (-15,5), filled",
        "red triangle at (-25,5), (-25,15), (-30,10)",
        // R15: lane, outline, number 15 (truck)
        "black rectangle with bounding box (-80,0) to (-20,-20), filled",
        "white rectangle with bounding box (-80,0) to (-20,-20) with line width 1",
        "red rectangle with bounding box (-87,-3) to (-73,-17), filled",
        "brown triangle at (-73,-3), (-73,-17), (-68,-10)",
        // R14: lane, outline, number 14 (truck)
        "black rectangle with bounding box (-100,80) to (-80,20), filled",
        "white rectangle with bounding box (-100,80) to (-80,20) with line width 1",
        "red rectangle with bounding box (-97,27) to (-83,13), filled",
        "brown triangle at (-97,27), (-83,27), (-90,32)",
        // R13: lane, outline, number 13 (car)
        "black rectangle with bounding box (-120,80) to (-100,20), filled",
        "white rectangle with bounding box (-120,80) to (-100,20) with line width 1",
        "green rectangle with bounding box (-115,85) to (-105,75), filled",
        "blue triangle at (-105,75), (-115,75), (-110,70)",
        // R12: lane, outline, number 12 (truck)
        "black rectangle with bounding box (-100,180) to (-80,120), filled",
        "white rectangle with bounding box (-100,180) to (-80,120) with line width 1",
        "red rectangle with bounding box (-97,127) to (-83,113), filled",
        "brown triangle at (-97,127), (-83,127), (-90,132)",
        // R11: lane, outline, number 11 (car)
        "black rectangle with bounding box (-120,180) to (-100,120), filled",
        "white rectangle with bounding box (-120,180) to (-100,120) with line width 1",
        "green rectangle with bounding box (-115,185) to (-105,175), filled",
        "blue triangle at (-105,175), (-115,175), (-110,170)",
        // R10: lane, outline, number 10 (truck)
        "black rectangle with bounding box (-230,200) to (-120,180), filled",
        "white rectangle with bounding box (-230,200) to (-120,180) with line width 1",
        "red rectangle with bounding box (-237,197) to (-223,183), filled",
        "brown triangle at (-223,197), (-223,183), (-218,190)",
        // R9: lane, outline, number 9 (vehicle)
        "black rectangle with bounding box (-230,220) to (-120,200), filled",
        "white rectangle with bounding box (-230,220) to (-120,200) with line width 1",
        "yellow rectangle with bounding box (-125,215) to (-115,205), filled",
        "red triangle at (-125,205), (-125,215), (-130,210)",
        // R8: lane, outline, number 8 (vehicle)
        "black rectangle with bounding box (-80,200) to (-20,180), filled",
        "white rectangle with bounding box (-80,200) to (-20,180) with line width 1",
        "yellow rectangle with bounding box (-85,195) to (-75,185), filled",
        "red triangle at (-75,195), (-75,185), (-70,190)",
        // R7: lane, outline, number 7 (truck)
        "black rectangle with bounding box (-80,220) to (-20,200), filled",
        "white rectangle with bounding box (-80,220) to (-20,200) with line width 1",
        "red rectangle with bounding box (-27,217) to (-13,203), filled",
        "brown triangle at (-27,203), (-27,217), (-32,210)",
        // R6: lane, outline, number 4 (truck)
        "black rectangle with bounding box (-80,120) to (-20,100), filled",
        "white rectangle with bounding box (-80,120) to (-20,100) with line width 1",
        "red rectangle with bounding box (-27,117) to (-13,103), filled",
        "brown triangle at (-27,103), (-27,117), (-32,110)",
        // R5: lane, outline, number 3 (car)
        "black rectangle with bounding box (-80,100) to (-20,80), filled",
        "white rectangle with bounding box (-80,100) to (-20,80) with line width 1",
        "green rectangle with bounding box (-85,95) to (-75,85), filled",
        "blue triangle at (-75,95), (-75,85), (-70,90)",
        // R4: lane, outline, number 6 (vehicle)
        "black rectangle with bounding box (-20,180) to (0,120), filled",
        "white rectangle with bounding box (-20,180) to (0,120) with line width 1",
        "yellow rectangle with bounding box (-15,185) to (-5,175), filled",
        "red triangle at (-5,175), (-15,175), (-10,170)",
        // R3: lane, outline, number 2 (car)
        "black rectangle with bounding box (-20,80) to (0,20), filled",
        "white rectangle with bounding box (-20,80) to (0,20) with line width 1",
        "green rectangle with bounding box (-15,85) to (-5,75), filled",
        "blue triangle at (-5,75), (-15,75), (-10,70)",
        // R2: lane, outline, number 5 (car)
        "black rectangle with bounding box (0,180) to (20,120), filled",
        "white rectangle with bounding box (0,180) to (20,120) with line width 1",
        "green rectangle with bounding box (5,125) to (15,115), filled",
        "blue triangle at (5,125), (15,125), (10,130)",
        // R1: lane, outline, number 1 (vehicle)
        "black rectangle with bounding box (0,80) to (20,20), filled",
        "white rectangle with bounding box (0,80) to (20,20) with line width 1",
        "yellow rectangle with bounding box (5,25) to (15,15), filled",
        "red triangle at (5,25), (15,25), (10,30)",
    };
    app_test::OwnedTown town;
    town.world.draw(*display);
    const Lines lines = newLines();
    // A fatal check, because the loop indexes both lists: with fewer logged lines it would read
    // past the end of lines.
    ASSERT_EQ(lines.size(), frame.size());
    // Comparing line by line makes a failure name the one call that differs, counted from 1,
    // instead of printing both lists whole.
    for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_EQ(lines[i], frame[i]) << "call " << i + 1;
}

// A crossing whose sides lie 30 units out instead of 20: both the square it
// paints and the end points it hands its roads come from its own sides.
class WideCrossing : public Intersection {
public:
    using Intersection::Intersection;
    // The base class gives a y for North and South and an x for East and West. The extra 10 units
    // must point away from the centre, so they are added for North and East and subtracted for
    // South and West: around (0,100), East goes from 20 to 30 and South from 80 to 70.
    int sideCoordinate(Heading side) const override {
        const int outwards = side == North || side == East ? 10 : -10;
        return Intersection::sideCoordinate(side) + outwards;
    }
};

// Guards the rule that drawing and connecting ask the virtual sideCoordinate instead of adding a
// fixed 20 to the centre. A fixed distance would pass the tests with plain crossings and fail
// here.
TEST_F(DrawingTest, IntersectionPaintsAndConnectsThroughItsOwnSideCoordinates) {
    WideCrossing wide(Point(0, 100));
    Intersection east(Point(200, 100));
    Road eastbound;
    wide.connect(&eastbound, East, Outgoing);
    // The far end belongs to a plain crossing, so it stays at the usual 20 units: 200 - 20 gives x
    // 180, and y is the centre's 100.
    east.connect(&eastbound, West, Incoming);
    // The start of an eastbound road combines the East side's x with the South side's y. The plain
    // class would give (20,80) here.
    EXPECT_EQ(eastbound.getEndPoint(0), Point(30, 70));

    wide.draw(*display);
    eastbound.draw(*display);
    // The lane takes its width from its two corners, so with one wide crossing it is 30 units
    // across, from y 70 to 100, instead of 20.
    const Lines expected = {filled("black", -30, 130, 30, 70), filled("black", 30, 100, 180, 70),
                            "white rectangle with bounding box (30,100) to (180,70) with line width 1"};
    EXPECT_EQ(newLines(), expected);
}

}  // namespace
