// drawing.cpp: the drawing engine. The drawing routines (KANVO_triangle,
// KANVO_rectangle, KANVO_oval, KANVO_line, KANVO_pixel, KANVO_text) validate
// and log, render_command turns one DrawCommand into host drawing calls on the
// canvas, and flush/clear move or blank the whole canvas.
//
// Every call creates the pen, brush or font it needs, selects it into
// canvasDC, draws, selects the previous objects back and deletes what it
// created, so the canvas's own pen stays the one-pixel black default.
#include "kanvo/drawing.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "host/draw/damage_list.h"
#include "kanvo/colours.h"
#include "kanvo/console.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/graphics_window.h"

namespace kanvo {

namespace {

// The command's colour; a command built by hand with an illegal index draws red.
host::Colour colour_of(const DrawCommand& command) {
    int index = command.colour >= 0 && command.colour < COLOUR_COUNT ? command.colour : 2;
    return COLOUR_TABLE[index];
}

// A negative width becomes its absolute value (saturated at INT_MAX), reported.
int corrected_width(int width) {
    if (width >= 0) return width;
    int absolute = clamp_to_int(-std::int64_t{width});
    console_printf("Width of %d not possible, using width %d\n", width, absolute);
    return absolute;
}

// A point as the log lines write it: "(x,y)".
struct LoggedPoint {
    int x, y;
};
ConsoleLine& operator<<(ConsoleLine& line, LoggedPoint point) {
    return line << "(" << point.x << "," << point.y << ")";
}

void restore(host::DrawObject* previous) {
    if (previous != nullptr) host::selectObject(run_state().windows.canvasDC, previous);
}

// Runs draw with a solid pen of the command's colour and width selected, and,
// when fill is set, a solid brush of that colour (else the null brush).
template <class Draw>
void with_pen_and_brush(const DrawCommand& command, bool fill, Draw draw) {
    WindowState& windows = run_state().windows;
    host::Colour colour = colour_of(command);
    host::DrawObject* pen = host::createPen(host::PEN_SOLID, command.width, colour);
    host::DrawObject* brush =
        fill ? host::createSolidBrush(colour) : host::getStockObject(host::STOCK_NULL_BRUSH);
    host::DrawObject* previousPen = host::selectObject(windows.canvasDC, pen);
    host::DrawObject* previousBrush = host::selectObject(windows.canvasDC, brush);
    draw();
    restore(previousPen);
    restore(previousBrush);
    host::deleteObject(pen);
    if (fill) host::deleteObject(brush);
}

template <class Draw>
void with_pen(const DrawCommand& command, Draw draw) {
    host::DrawObject* pen = host::createPen(host::PEN_SOLID, command.width, colour_of(command));
    host::DrawObject* previousPen = host::selectObject(run_state().windows.canvasDC, pen);
    draw();
    restore(previousPen);
    host::deleteObject(pen);
}

// Lines of the text at column px(x1); line k has the upper-left corner of its
// cell at row py(y1) + (k - 1) * h, so the anchor is the lower-left corner of
// the first line. Each '\n' starts a new line, an empty one included.
void render_text(const DrawCommand& command) {
    WindowState& windows = run_state().windows;
    host::setTextColor(windows.canvasDC, colour_of(command));
    int previousMode = host::getBkMode(windows.canvasDC);
    host::setBkMode(windows.canvasDC, host::BK_TRANSPARENT);

    host::FontSpec request;
    request.height = clamp_to_int(-std::int64_t{command.x2});   // negative: character height
    request.weight = 400;
    request.faceName = "KANVO-font";
    host::DrawObject* font = host::createFont(request);
    host::DrawObject* previousFont = host::selectObject(windows.canvasDC, font);

    void* locked = command.text != nullptr ? host::lockBlock(command.text) : nullptr;
    if (locked != nullptr) {
        const char* text = static_cast<const char*>(locked);
        std::size_t length = strnlen(text, host::blockSize(command.text));
        host::Size extent;
        host::getTextExtent(windows.canvasDC, text, clamp_to_int(static_cast<std::int64_t>(length)),
                            extent);
        const int column = px(command.x1);
        std::int64_t row = py64(command.y1) - extent.cy;
        std::size_t start = 0;
        for (;;) {
            const char* newline =
                static_cast<const char*>(std::memchr(text + start, '\n', length - start));
            std::size_t end = newline != nullptr ? static_cast<std::size_t>(newline - text) : length;
            host::textOut(windows.canvasDC, column, clamp_to_int(row), text + start,
                          clamp_to_int(static_cast<std::int64_t>(end - start)));
            if (end >= length || row > INT_MAX) break;   // lines further down are off the canvas
            start = end + 1;
            row += extent.cy;
        }
        host::unlockBlock(command.text);
    }

    host::setBkMode(windows.canvasDC, previousMode);
    restore(previousFont);
    host::deleteObject(font);
}

// Builds the command of one validated shape and renders it.
void render_shape(int kind, int colour, int width, int x1, int y1, int x2, int y2, int x3, int y3) {
    DrawCommand command;
    command.kind = kind;
    command.colour = colour;
    command.width = width;
    command.x1 = x1, command.y1 = y1;
    command.x2 = x2, command.y2 = y2;
    command.x3 = x3, command.y3 = y3;
    render_command(command);
}

// Orders two corners so (x1, y1) is the upper-left and (x2, y2) the
// lower-right one (y grows upwards), validates, logs as "NAME with bounding
// box ..." and renders a rectangle or an oval.
void box_shape(int kind, const char* name, int colour, int x1, int y1, int x2, int y2, int width) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 < y2) std::swap(y1, y2);
    colour = validate_colour(colour);
    width = corrected_width(width);
    if (run_state().drawing.loggingEnabled) {
        ConsoleLine line;
        line << COLOUR_NAMES[colour] << " " << name << " with bounding box " << LoggedPoint{x1, y1} << " to "
             << LoggedPoint{x2, y2};
        if (width == 0)
            line << ", filled\n";
        else
            line << " with line width " << width << "\n";
        line.print();
    }
    render_shape(kind, colour, width, x1, y1, x2, y2, 0, 0);
}

// How a text appears in a log line: each newline as the two characters \n, so
// that the entry stays one line, and at most LOGGED_TEXT_LENGTH characters of
// the text, a longer one ending in "...". The result always fits the console's
// buffer with the rest of the line.
constexpr std::size_t LOGGED_TEXT_LENGTH = 200;
struct LoggedText {
    char text[2 * LOGGED_TEXT_LENGTH + sizeof "..."] = {};
};
LoggedText logged_text(const char* text) {
    LoggedText out;
    std::size_t at = 0, taken = 0;
    for (; text[taken] != '\0' && taken < LOGGED_TEXT_LENGTH; ++taken) {
        if (text[taken] == '\n') {
            out.text[at++] = '\\';
            out.text[at++] = 'n';
        } else {
            out.text[at++] = text[taken];
        }
    }
    if (text[taken] != '\0') std::memcpy(out.text + at, "...", sizeof "...");
    return out;
}

}  // namespace

void render_command(const DrawCommand& command) {
    WindowState& windows = run_state().windows;
    const bool fill = command.width == 0;
    switch (command.kind) {
    case DRAW_TRIANGLE:
        with_pen_and_brush(command, fill, [&] {
            const host::PixelPoint corners[3] = {{px(command.x1), py(command.y1)},
                                                 {px(command.x2), py(command.y2)},
                                                 {px(command.x3), py(command.y3)}};
            host::polygon(windows.canvasDC, corners, 3);
        });
        break;
    case DRAW_RECTANGLE:
    case DRAW_OVAL:
        // (x1, y1) is the upper-left and (x2, y2) the lower-right corner; both
        // are inside the box, whose right and bottom edges are exclusive.
        with_pen_and_brush(command, fill, [&] {
            int left = px(command.x1), top = py(command.y1);
            int right = clamp_to_int(px64(command.x2) + 1), bottom = clamp_to_int(py64(command.y2) + 1);
            if (command.kind == DRAW_RECTANGLE) {
                host::rectangle(windows.canvasDC, left, top, right, bottom);
            } else {
                host::ellipse(windows.canvasDC, left, top, right, bottom);
            }
        });
        break;
    case DRAW_LINE:
        with_pen(command, [&] {
            host::moveTo(windows.canvasDC, px(command.x1), py(command.y1));
            host::lineTo(windows.canvasDC, px(command.x2), py(command.y2));
        });
        break;
    case DRAW_PIXEL:
        host::setPixel(windows.canvasDC, px(command.x1), py(command.y1), colour_of(command));
        break;
    case DRAW_TEXT:
        render_text(command);
        break;
    default:
        break;   // unknown kinds draw nothing but still count as a change
    }
    run_state().drawing.canvasDirty = true;
}

int KANVO_triangle(int colour, int x1, int y1, int x2, int y2, int x3, int y3, int width) {
    colour = validate_colour(colour);
    width = corrected_width(width);
    if (run_state().drawing.loggingEnabled) {
        ConsoleLine line;
        line << COLOUR_NAMES[colour] << " triangle at " << LoggedPoint{x1, y1} << ", " << LoggedPoint{x2, y2}
             << ", " << LoggedPoint{x3, y3} << "\n";
        line.print();
    }
    render_shape(DRAW_TRIANGLE, colour, width, x1, y1, x2, y2, x3, y3);
    return 1;
}

int KANVO_rectangle(int colour, int x1, int y1, int x2, int y2, int width) {
    box_shape(DRAW_RECTANGLE, "rectangle", colour, x1, y1, x2, y2, width);
    return 1;
}

// The ellipse inscribed in the box a rectangle with these corners covers.
int KANVO_oval(int colour, int x1, int y1, int x2, int y2, int width) {
    box_shape(DRAW_OVAL, "oval", colour, x1, y1, x2, y2, width);
    return 1;
}

// From (x1, y1) towards (x2, y2); the end point itself is not drawn. Width 0
// and 1 both give the one-pixel pen.
int KANVO_line(int colour, int x1, int y1, int x2, int y2, int width) {
    colour = validate_colour(colour);
    width = corrected_width(width);
    if (run_state().drawing.loggingEnabled) {
        ConsoleLine line;
        line << COLOUR_NAMES[colour] << " line from " << LoggedPoint{x1, y1} << " to " << LoggedPoint{x2, y2}
             << " with line width " << width << "\n";
        line.print();
    }
    render_shape(DRAW_LINE, colour, width, x1, y1, x2, y2, 0, 0);
    return 1;
}

int KANVO_pixel(int colour, int x, int y) {
    colour = validate_colour(colour);
    if (run_state().drawing.loggingEnabled) {
        ConsoleLine line;
        line << COLOUR_NAMES[colour] << " pixel at " << LoggedPoint{x, y} << "\n";
        line.print();
    }
    render_shape(DRAW_PIXEL, colour, 0, x, y, 0, 0, 0, 0);
    return 1;
}

int KANVO_text(int colour, int x, int y, const char* text, int height) {
    if (text == nullptr) text = "";
    colour = validate_colour(colour);
    if (height < 1) {
        console_printf("Text height of %d not possible, text not drawn\n", height);
        return 1;
    }
    if (run_state().drawing.loggingEnabled) {
        ConsoleLine line;
        line << COLOUR_NAMES[colour] << " text \"" << logged_text(text).text << "\" at " << LoggedPoint{x, y}
             << " in height " << height << "\n";
        line.print();
    }
    render_text(colour, x, y, text, height);
    return 1;
}

// The engine reads the text from a block the caller owns: this one, freed
// as soon as the command is drawn. A text the host cannot hold draws nothing.
void render_text(int colour, int x, int y, const char* text, int height) {
    const std::size_t size = std::strlen(text) + 1;
    host::MemoryBlock* block = host::allocBlock(size);
    if (block == nullptr) return;
    std::memcpy(host::lockBlock(block), text, size);
    host::unlockBlock(block);
    DrawCommand command;
    command.kind = DRAW_TEXT;
    command.colour = colour;
    command.x1 = x, command.y1 = y;
    command.x2 = height;
    command.text = block;
    render_command(command);
    host::freeBlock(block);
}

// The window holds the canvas as of the last copy, outside the areas changed
// since; so copying just those areas gives the window the whole canvas.
void copy_canvas() {
    WindowState& windows = run_state().windows;
    if (windows.windowDC == nullptr || windows.canvasDC == nullptr) return;
    host::DamageList changed;
    host::takeChangedAreas(windows.canvasDC, changed);
    for (const host::Rect& box : changed)
        host::bitBlt(windows.windowDC, box.left, box.top, box.right - box.left, box.bottom - box.top,
                     windows.canvasDC, box.left, box.top, host::ROP_SRCCOPY);
    run_state().drawing.canvasDirty = false;
}

void repaint_canvas() {
    WindowState& windows = run_state().windows;
    if (windows.windowDC == nullptr || windows.canvasDC == nullptr) return;
    host::DamageList changed;
    host::takeChangedAreas(windows.canvasDC, changed);   // all of it is copied now
    host::bitBlt(windows.windowDC, 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT, windows.canvasDC, 0, 0,
                 host::ROP_SRCCOPY);
    run_state().drawing.canvasDirty = false;
}

int KANVO_flush() {
    DrawingState& drawing = run_state().drawing;
    if (drawing.loggingEnabled) (ConsoleLine() << "Flushing the graphics window\n").print();
    if (drawing.canvasDirty) copy_canvas();
    return 1;
}

// White inside; the canvas's default one-pixel black pen draws the outermost
// rows and columns, so a blank canvas has a black frame.
void blank_canvas() {
    WindowState& windows = run_state().windows;
    host::DrawObject* brush = host::createSolidBrush(COLOUR_TABLE[1]);
    host::DrawObject* previousBrush = host::selectObject(windows.canvasDC, brush);
    host::rectangle(windows.canvasDC, 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT);
    restore(previousBrush);
    host::deleteObject(brush);
    run_state().drawing.canvasDirty = true;
}

int KANVO_clear() {
    if (run_state().drawing.loggingEnabled) (ConsoleLine() << "Clearing the graphics window\n").print();
    blank_canvas();
    return 1;
}

}  // namespace kanvo
