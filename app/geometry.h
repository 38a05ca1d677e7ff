// geometry.h: integer points in display units (y grows upwards), the four
// compass headings and the operations that move and turn points.
//
// Coordinates saturate at the limits of int: a move or a turn that would leave
// the range of int stops at its edge, so no caller's value can overflow.
#pragma once

// A compass heading. 0..3 are the valid values, clockwise with y up; the
// operations below say what each does with any other value.
using Heading = int;
enum : int { North = 0, East = 1, South = 2, West = 3 };

bool isValidHeading(Heading h);
// The next heading clockwise; North for an invalid heading.
Heading nextHeading(Heading h);
// The opposite heading; North for an invalid heading.
Heading oppositeHeading(Heading h);
// For a two-way selector (a road's end, a road's direction): 1 for 0, else 0.
int otherEnd(int e);

// The sum a + b clamped to the range of int.
int saturatingAdd(int a, long long b);

class Point {
public:
    Point() = default;
    Point(int x, int y) : x(x), y(y) {}

    int getX() const { return x; }
    int getY() const { return y; }

    // Moves distance units along h (backwards for a negative distance); an
    // invalid heading leaves the point where it is.
    void move(Heading h, int distance);
    // Turns the point about centre clockwise by the quarter turns it takes to
    // go from North to h. An invalid heading leaves the point where it is.
    void rotate(Point centre, Heading h);

    bool operator==(const Point&) const = default;

private:
    int x = 0;
    int y = 0;
};
