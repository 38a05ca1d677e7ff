// canvas.h: what the drawing engine, the event pump and the graphics window
// share about the canvas: the mapping between display units and pixels, and
// the one block copy of the canvas to the window.
#pragma once

#include <climits>
#include <cstdint>

#include "kanvo/package.h"

// Narrows a 64-bit result to int, saturating. The host clips every drawing
// operation, so a saturated coordinate lands off the canvas as it should.
inline int clamp_to_int(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Display x to canvas column and display y to canvas row, without overflow
// for any int: px(x) = origin.x + x, py(y) = origin.y - y.
inline std::int64_t px64(int x) { return std::int64_t{origin.x} + x; }
inline std::int64_t py64(int y) { return std::int64_t{origin.y} - y; }
inline int px(int x) { return clamp_to_int(px64(x)); }
inline int py(int y) { return clamp_to_int(py64(y)); }

// Copy the canvas to (0, 0) of windowDC (the window clips it) and clear
// canvasDirty; they do nothing before the package is open or after close.
// copy_canvas copies only the areas drawn on since the last copy, which is
// all that differs while the window keeps its pixels; repaint_canvas copies
// all of it, for a window whose pixels were lost (a paint message).
void copy_canvas();
void repaint_canvas();
