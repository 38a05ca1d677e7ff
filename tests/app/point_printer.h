// point_printer.h: lets GoogleTest print a Point as (x, y) in failure messages.
#pragma once

#include <ostream>

#include "app/geometry.h"

inline void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.getX() << ", " << p.getY() << ")";
}
