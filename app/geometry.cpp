// geometry.cpp: heading arithmetic and the point operations.
#include "app/geometry.h"

#include <climits>

bool isValidHeading(Heading h) {
    return h >= North && h <= West;
}

Heading nextHeading(Heading h) {
    return isValidHeading(h) && h != West ? h + 1 : North;
}

Heading oppositeHeading(Heading h) {
    switch (h) {
    case North: return South;
    case East: return West;
    case South: return North;
    case West: return East;
    default: return North;
    }
}

int otherEnd(int e) {
    return e == 0 ? 1 : 0;
}

int saturatingAdd(int a, long long b) {
    // Callers pass |b| below 2^33, so a + b cannot overflow long long.
    long long sum = a + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void Point::move(Heading h, int distance) {
    switch (h) {
    case North: y = saturatingAdd(y, distance); break;
    case East: x = saturatingAdd(x, distance); break;
    case South: y = saturatingAdd(y, -static_cast<long long>(distance)); break;
    case West: x = saturatingAdd(x, -static_cast<long long>(distance)); break;
    default: break;
    }
}

void Point::rotate(Point centre, Heading h) {
    if (!isValidHeading(h)) return;
    // The offset is held in long long: the difference of two ints and its
    // negation both fit there.
    long long dx = static_cast<long long>(x) - centre.x;
    long long dy = static_cast<long long>(y) - centre.y;
    for (Heading k = North; k != h; k = nextHeading(k)) {
        long long turned = -dx;   // one quarter turn clockwise: (dy, -dx)
        dx = dy;
        dy = turned;
    }
    x = saturatingAdd(centre.x, dx);
    y = saturatingAdd(centre.y, dy);
}
