// geometry_test.cpp: heading arithmetic, moving and rotating points.
#include <climits>

#include <gtest/gtest.h>

#include "app/geometry.h"
#include "point_printer.h"

namespace {

// Headings count clockwise from North, so next after West wraps round to North. Values outside the
// four are accepted and answered with North. INT_MIN and INT_MAX are included because arithmetic
// done on them before a range check could overflow.
TEST(HeadingTest, OperationsOnEveryValue) {
    struct Case {
        int h;
        bool valid;
        Heading next;
        Heading opposite;
        // otherEnd takes the number of a road end, not a heading; the table just reuses its
        // values. It swaps 0 and 1 and answers 0 for the rest, so South and West give 0 as well.
        int other;
    };
    const Case cases[] = {
        {North, true, East, South, 1},
        {East, true, South, West, 0},
        {South, true, West, North, 0},
        {West, true, North, East, 0},
        {4, false, North, North, 0},
        {-1, false, North, North, 0},
        {7, false, North, North, 0},
        {INT_MIN, false, North, North, 0},
        {INT_MAX, false, North, North, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_EQ(isValidHeading(c.h), c.valid);
        EXPECT_EQ(nextHeading(c.h), c.next);
        EXPECT_EQ(oppositeHeading(c.h), c.opposite);
        EXPECT_EQ(otherEnd(c.h), c.other);
    }
}

// A negative distance goes backwards, so East by -3 ends where West by 3 does. An invalid heading
// has no direction and leaves the point in place. Each case starts from a new point at (0,0), so
// the result is the displacement itself.
TEST(PointTest, MoveAlongEachHeading) {
    struct Case {
        Heading h;
        int distance;
        Point expected;
    };
    const Case cases[] = {
        {North, 3, Point(0, 3)},  {East, 3, Point(3, 0)},   {South, 3, Point(0, -3)},
        {West, 3, Point(-3, 0)},  {East, -3, Point(-3, 0)}, {West, 1, Point(-1, 0)},
        {North, 0, Point(0, 0)},  {4, 3, Point(0, 0)},      {-1, 3, Point(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.h << " distance " << c.distance);
        Point p;
        p.move(c.h, c.distance);
        EXPECT_EQ(p, c.expected);
    }
}

// A quarter turn clockwise maps an offset (x,y) to (y,-x). For East, (2,6) becomes (6,-2), and
// adding the centre (1,1) gives (7,-1).
TEST(PointTest, RotateAboutACentre) {
    struct Case {
        Heading h;
        Point expected;
    };
    // (3, 7) about (1, 1): the offset (2, 6) turned clockwise.
    const Case cases[] = {
        {North, Point(3, 7)}, {East, Point(7, -1)}, {South, Point(-1, -5)}, {West, Point(-5, 3)},
        // No quarter-turn count fits an invalid heading: the point stays put.
        {4, Point(3, 7)},     {-1, Point(3, 7)},    {INT_MAX, Point(3, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        Point p(3, 7);
        p.rotate(Point(1, 1), c.h);
        EXPECT_EQ(p, c.expected);

        // A point turned about itself has to stay put, even though the argument is the very object
        // being changed.
        Point centre(-4, 9);
        centre.rotate(centre, c.h);
        EXPECT_EQ(centre, Point(-4, 9));
    }
}

// Ties rotate to move: an offset drawn for North must end up pointing the way the vehicle drives.
// The array is indexed by heading, so its entries follow the order North, East, South, West.
TEST(PointTest, NorthOffsetEndsUpAlongTheHeading) {
    const Point expected[] = {Point(0, 10), Point(10, 0), Point(0, -10), Point(-10, 0)};
    for (Heading h = North; h <= West; ++h) {
        Point p(0, 10);
        p.rotate(Point(), h);
        EXPECT_EQ(p, expected[h]) << "heading " << h;
    }
}

// Moves and turns near the limits of int stop at the limit instead of wrapping.
TEST(PointTest, ExtremeCoordinatesSaturate) {
    Point up(0, INT_MAX - 1);
    up.move(North, 5);
    EXPECT_EQ(up, Point(0, INT_MAX));

    // A negative distance along East from the lowest x would go further down, so x stays at
    // INT_MIN.
    Point back(INT_MIN, 0);
    back.move(East, INT_MIN);
    EXPECT_EQ(back, Point(INT_MIN, 0));

    Point west(0, 0);
    west.move(West, INT_MIN);   // -INT_MIN does not fit an int
    EXPECT_EQ(west, Point(INT_MAX, 0));

    // The offset itself does not fit an int: it is 4294967295 in x and the negative of that in y.
    // Turned South both signs flip, and after adding the centre the sums still lie outside the
    // range, so each coordinate stops at its own limit.
    Point far(INT_MAX, INT_MIN);
    far.rotate(Point(INT_MIN, INT_MAX), South);
    EXPECT_EQ(far, Point(INT_MIN, INT_MAX));

    Point corner(INT_MIN, INT_MIN);
    corner.rotate(Point(0, 0), East);   // the offset (INT_MIN, INT_MIN) turns to (INT_MIN, -INT_MIN)
    EXPECT_EQ(corner, Point(INT_MIN, INT_MAX));
}

}  // namespace
