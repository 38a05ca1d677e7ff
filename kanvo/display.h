// display.h: the one header a KANVO program includes.
//
// A program defines applicationMain; the package's own main hands it to
// KANVO_run_program, which stores the start-up arguments and calls it. The
// drawing area is 600 by 500 display units with (0, 0) at its centre and y
// growing upwards.
#pragma once

#include <string>

// What the package's shared library exports; everything else in it is hidden.
// The Windows build has the static library alone, and nothing to mark.
#ifdef _WIN32
#define KANVO_API
#else
#define KANVO_API __attribute__((visibility("default")))
#endif

// Event kinds returned by Display::nextEvent (0 for anything else).
enum : int {
    KANVO_MOUSE = 1,
    KANVO_KBD = 2,
    KANVO_PERIODIC = 3,
    KANVO_QUIT = 4,
};

class KANVO_API Display {
public:
    // Opens the package's windows. A second Display in one run shows an error
    // dialog and ends the program with exit status -1.
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Flushes the canvas, blanks it and fills the drawing area with colour.
    void clear(int colour);
    // Blocks until the next event; fills x, y (display units) and key.
    int nextEvent(int& x, int& y, char& key);
    // 0 halt, 1 advance one frame, 2 run, 3 quit.
    void setAnimation(int mode);
    // width 0 fills; a positive width outlines with a pen that many pixels wide.
    void drawRectangle(int x1, int y1, int x2, int y2, int colour, int width);
    void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int width);
    // The ellipse inside the box of a rectangle with these corners.
    void drawOval(int x1, int y1, int x2, int y2, int colour, int width);
    // From (x1, y1) to (x2, y2), the end point itself left out.
    void drawLine(int x1, int y1, int x2, int y2, int colour, int width);
    void drawPixel(int x, int y, int colour);
    // Characters height pixels high; (x, y) is the lower-left corner of the
    // first line, and each '\n' starts a line below it. A height below 1 draws
    // nothing.
    void drawText(int x, int y, const std::string& text, int height, int colour);
    // Shows prompt (its first 79 characters) in the prompt dialog and returns
    // what the user typed (at most 255 characters) once they press Okay.
    std::string ask(const std::string& prompt);

private:
    int width;
    int height;
};

// Defined by the program; called once by the package's program entry.
int applicationMain();

// The package's program entry, called by its main with main's arguments and
// the program: makes sure the script file is finished however the run ends,
// keeps the arguments for the Display constructor and runs program. Returns
// the exit status, 0 whatever program returns. A program does not call it.
KANVO_API int KANVO_run_program(int argc, char** argv, int (*program)());
