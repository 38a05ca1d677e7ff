// vehicle_test.cpp: placing, turning and moving each kind of vehicle.
#include <gtest/gtest.h>

#include "app/vehicle.h"
#include "point_printer.h"

namespace {

// Runs one set of checks on Vehicle, Car and Truck through a typed suite. A fresh object starts at
// the origin and takes a heading, then moves and steps through a Vehicle reference, so a kind that
// behaves differently from its base fails under its own type.
template <typename Kind>
class VehicleKindTest : public testing::Test {};
using Kinds = testing::Types<Vehicle, Car, Truck>;
TYPED_TEST_SUITE(VehicleKindTest, Kinds);

TYPED_TEST(VehicleKindTest, PlaceTurnAndMove) {
    struct Case {
        Heading heading;
        int distance;
        Point expected;
    };
    // A negative distance goes backwards, so East by -3 ends at x = -3. Heading 7 is stored and
    // read back, yet moves nothing. Each point comes from the move alone, so step must not shift
    // it.
    const Case cases[] = {
        {West, 1, Point(-1, 0)}, {North, 0, Point(0, 0)}, {East, -3, Point(-3, 0)},
        {South, 4, Point(0, -4)}, {7, 5, Point(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " distance " << c.distance);
        TypeParam vehicle;
        EXPECT_EQ(vehicle.getPosition(), Point(0, 0));
        vehicle.setHeading(c.heading);
        EXPECT_EQ(vehicle.getHeading(), c.heading);
        Vehicle& base = vehicle;   // every operation through the base's slots
        base.move(c.distance);
        base.step();
        EXPECT_EQ(base.getPosition(), c.expected);
    }
}

TYPED_TEST(VehicleKindTest, PositionIsHandedOutAsACopy) {
    TypeParam vehicle;
    vehicle.setPosition(Point(4, -9));
    Point copy = vehicle.getPosition();
    copy.move(North, 100);
    EXPECT_EQ(vehicle.getPosition(), Point(4, -9));
}

}  // namespace
