// drawing.h: the drawing engine (drawing.cpp): drawing requests, the mapping
// from display units to canvas pixels and the one block copy of the canvas to
// the window. Its state (the canvas's dirty flag, the logging switch) is
// run_state().drawing.
#pragma once

#include <climits>
#include <cstdint>

#include "host/host.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/graphics_window.h"

namespace kanvo {

enum : int { DRAW_TRIANGLE = 0, DRAW_RECTANGLE, DRAW_OVAL, DRAW_LINE, DRAW_PIXEL, DRAW_TEXT };
// One drawing request. For DRAW_TEXT, x2 holds textHeight and text the
// NUL-terminated text, which belongs to whoever built the command.
struct DrawCommand {
    int kind = DRAW_PIXEL;
    int colour = 0;
    int width = 0;
    int x1 = 0, y1 = 0;
    int x2 = 0, y2 = 0;
    int x3 = 0, y3 = 0;
    host::MemoryBlock* text = nullptr;
};

// The drawing routines: each validates its colour (and width, text height),
// writes its log line when logging is on, and renders one command. All return 1.
int KANVO_triangle(int colour, int x1, int y1, int x2, int y2, int x3, int y3, int width);
// Rectangles and ovals take two opposite corners in any order.
int KANVO_rectangle(int colour, int x1, int y1, int x2, int y2, int width);
int KANVO_oval(int colour, int x1, int y1, int x2, int y2, int width);
int KANVO_line(int colour, int x1, int y1, int x2, int y2, int width);
int KANVO_pixel(int colour, int x, int y);
// The text up to its NUL (null is the empty text) is copied into a host block
// that lives for the one engine call; (x, y) is the lower-left corner of the
// first line. A height below 1 is refused: nothing is drawn, and only the
// correction messages are written.
int KANVO_text(int colour, int x, int y, const char* text, int height);
int KANVO_flush();
int KANVO_clear();
void render_command(const DrawCommand& command);
// Renders a text command, with no checks and no log line, its text in a host
// block that lives for the one engine call.
void render_text(int colour, int x, int y, const char* text, int height);
void blank_canvas();

// Narrows a 64-bit result to int, saturating. The host clips every drawing
// operation, so a saturated coordinate lands off the canvas as it should.
inline int clamp_to_int(std::int64_t value) { return host::clampToInt(value); }

// Display x to canvas column and display y to canvas row, without overflow
// for any int: px(x) = origin.x + x, py(y) = origin.y - y.
inline std::int64_t px64(int x) { return std::int64_t{run_state().windows.origin.x} + x; }
inline std::int64_t py64(int y) { return std::int64_t{run_state().windows.origin.y} - y; }
inline int px(int x) { return clamp_to_int(px64(x)); }
inline int py(int y) { return clamp_to_int(py64(y)); }

// Copy the canvas to (0, 0) of windowDC (the window clips it) and clear
// canvasDirty; they do nothing before the package is open or after close.
// copy_canvas copies only the areas drawn on since the last copy, which is
// all that differs while the window keeps its pixels; repaint_canvas copies
// all of it, for a window whose pixels were lost (a paint message).
void copy_canvas();
void repaint_canvas();

}  // namespace kanvo
