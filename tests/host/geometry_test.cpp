// geometry_test.cpp: the rectangle operations and saturating helpers at the
// int limits, where a naive sum would overflow.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

#include "host/geometry.h"

namespace host {
// Runs the rectangle operations, the saturating helpers and the pixel views against small tables
// of expected values, many of them at the int limits. The two operators let gtest compare and
// print a Rect; they sit in namespace host because argument-dependent lookup searches there, and
// are static to stay private to this file.
static bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace host

namespace {

using host::Rect;

// Right and bottom are exclusive. The width, 2^32 - 1, does not fit an int, so code that computes
// it in int overflows.
constexpr Rect ALL{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
// All zeros. Results are compared edge by edge, so an empty intersection must be exactly this, not
// just any rectangle without area.
constexpr Rect NONE{};

struct PairCase {
    Rect a, b, intersection, united;
};

// Each pair is tried in both orders, as neither operation may depend on which rectangle comes
// first.
TEST(Geometry, IntersectAndUniteHoldAtTheIntLimits) {
    const PairCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, NONE, {0, 0, 20, 10}},       // touching: no shared pixel
        {ALL, {-3, 4, 5, 6}, {-3, 4, 5, 6}, ALL},
        {{INT_MIN, 0, INT_MIN + 1, 1}, {INT_MAX - 1, 0, INT_MAX, 1}, NONE, {INT_MIN, 0, INT_MAX, 1}},
        {{5, 5, 1, 1}, {0, 0, 2, 2}, NONE, {0, 0, 2, 2}},              // reversed is empty
        {NONE, NONE, NONE, NONE},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(host::intersect(c.a, c.b), c.intersection) << c.a << " & " << c.b;
        EXPECT_EQ(host::intersect(c.b, c.a), c.intersection) << c.b << " & " << c.a;
        EXPECT_EQ(host::unite(c.a, c.b), c.united) << c.a << " | " << c.b;
        EXPECT_EQ(host::unite(c.b, c.a), c.united) << c.b << " | " << c.a;
    }
}

TEST(Geometry, TranslateSaturatesEachEdge) {
    // Each edge saturates by itself, so a rectangle can shrink. ALL moved by INT_MAX across gets
    // left INT_MIN + INT_MAX = -1 while right stays at INT_MAX; one whose left and right both stop
    // at INT_MAX becomes empty.
    struct Case { Rect r; int dx, dy; Rect moved; bool empty; };
    const Case cases[] = {
        {{0, 0, 10, 10}, 3, -4, {3, -4, 13, 6}, false},
        {ALL, INT_MAX, INT_MIN, {-1, INT_MIN, INT_MAX, -1}, false},
        {{INT_MAX - 5, 0, INT_MAX, 1}, INT_MAX, 0, {INT_MAX, 0, INT_MAX, 1}, true},
        {{INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 5}, INT_MIN, INT_MIN, {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, true},
        {{-10, -10, 10, 10}, INT_MIN, INT_MAX, {INT_MIN, INT_MAX - 10, INT_MIN + 10, INT_MAX}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::translate(c.r, c.dx, c.dy), c.moved) << c.r << " by " << c.dx << ", " << c.dy;
        EXPECT_EQ(host::isEmpty(host::translate(c.r, c.dx, c.dy)), c.empty) << c.r;
    }
}

TEST(Geometry, SaturatingHelpersStopAtTheLimits) {
    // The braces widen INT_MAX to 64 bits before the addition, which would overflow in int.
    EXPECT_EQ(host::clampToInt(std::int64_t{INT_MAX} + 1), INT_MAX);
    EXPECT_EQ(host::clampToInt(std::int64_t{INT_MIN} - 1), INT_MIN);
    EXPECT_EQ(host::clampToInt(-7), -7);
    EXPECT_EQ(host::later(INT64_MAX - 1, 5), INT64_MAX);
    EXPECT_EQ(host::later(INT64_MIN + 1, -5), INT64_MIN);
    EXPECT_EQ(host::later(100, 20), 120);
}

}  // namespace

TEST(Geometry, APixelBufferLendsAViewOfItsRowsWithoutPadding) {
    host::PixelBuffer buffer{3, 2, {1, 2, 3, 4, 5, 6}};
    // Row 1 starts at index 3, so this turns the 6 at index 5 into 9. The view taken afterwards
    // points at the same pixels and must show it.
    buffer.row(1)[2] = 9;
    const host::PixelView view = buffer.view();
    EXPECT_EQ(view.pixels, buffer.pixels.data());
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 2);
    EXPECT_EQ(view.stride, 3);
    EXPECT_EQ(view.row(1)[0], 4u);
    EXPECT_EQ(view.row(1)[2], 9u);
    // The parentheses around Rect{...} keep the macro from splitting its argument at the commas.
    EXPECT_EQ(host::boundsOf(buffer), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(host::boundsOf(view), (Rect{0, 0, 3, 2}));
}
