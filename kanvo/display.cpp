// display.cpp: the package's face to a program: the Display facade and
// KANVO_run_program, the package's half of the program entry.
//
// Each Display operation reorders or maps its arguments onto one or more
// package routines; every check happens in the package. KANVO_run_program
// keeps the start-up arguments for the Display constructor and runs the
// program; the exit status is 0 whatever the program returns. The script file
// needs nothing at the end, however the run ends (a return, exit() from the
// package or the host, a stop signal, a lost X server, memory running out):
// the recorder keeps it whole after every event.
//
// Both live in this one object because a program linked against libkanvo.a
// names the entry library after the package: the entry's reference to
// KANVO_run_program is resolved only from objects the program already pulled
// in, and every program pulls in Display.
#include "kanvo/display.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "host/host.h"
#include "host/window/regular_file.h"
#include "host/window/stop_signals.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/out_of_memory.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/prompt.h"

namespace {

// Stands in for the program instance: its address is what matters.
const char programInstance = 0;

}  // namespace

int KANVO_run_program(int argc, char** argv, int (*program)()) {
    // A message is in its file when written, as it is on a POSIX system:
    // the Windows C runtime buffers stderr when it is a file, and a line
    // said before a dialog waits for the user stayed unseen until the end.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    // First, so that its re-raise runs after every other atexit handler.
    host::catchStopSignals();
    // A file size limit then fails the write (reported, the run goes on).
    host::refuseWritesPastFileSizeLimit();
    kanvo::catch_out_of_memory();
    // The arguments joined with spaces; stored and handed on, never read.
    static std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    kanvo::StartArguments& start = kanvo::run_state().display.startArguments;
    start.instance = const_cast<char*>(&programInstance);
    start.previousInstance = nullptr;
    start.commandLine = commandLine.c_str();
    start.showCommand = host::SHOW_NORMAL;
    try {
        program();
    } catch (const std::bad_alloc&) {
        // The program's Display is gone by now, its script file closed.
        kanvo::end_out_of_memory();
    }
    return 0;
}

// A run has one display. Once open it stays counted, even after destruction,
// so a second one is refused whether or not the first still exists. The line
// on stderr says why the run ends on every back-end, whoever sees the dialog.
Display::Display() : width(600), height(500) {
    kanvo::DisplayState& display = kanvo::run_state().display;
    if (display.displayOpen) {
        std::fputs("kanvo: a program makes one Display; this one is the second, so the program ends\n", stderr);
        char reply[kanvo::PROMPT_REPLY_SIZE] = {};
        kanvo::KANVO_gets("Error: Attempted to instantiate multiple KANVO displays", reply);
        std::exit(-1);
    }
    const kanvo::StartArguments& start = display.startArguments;
    kanvo::KANVO_open(start.instance, start.previousInstance, start.commandLine, start.showCommand);
    kanvo::KANVO_logging(0);
    display.displayOpen = true;
}

Display::~Display() { kanvo::KANVO_close(); }

void Display::clear(int colour) {
    kanvo::KANVO_flush();
    kanvo::KANVO_clear();
    drawRectangle(-(width / 2), -(height / 2), width / 2, height / 2, colour, 0);
}

int Display::nextEvent(int& x, int& y, char& key) {
    int kind = kanvo::KANVO_next_event(&x, &y, &key);
    switch (kind) {
    case KANVO_MOUSE:
    case KANVO_KBD:
    case KANVO_PERIODIC:
    case KANVO_QUIT:
        return kind;
    default:
        return 0;
    }
}

// Facade modes 0..3 are halt, step, run and quit; other values pass unchanged.
void Display::setAnimation(int mode) {
    static constexpr int PACKAGE_MODES[] = {kanvo::KANVO_ANI_HALT, kanvo::KANVO_ANI_STEP,
                                            kanvo::KANVO_ANI_RUN, kanvo::KANVO_ANI_QUIT};
    kanvo::KANVO_animate(mode >= 0 && mode <= 3 ? PACKAGE_MODES[mode] : mode);
}

void Display::drawRectangle(int x1, int y1, int x2, int y2, int colour, int width) {
    kanvo::KANVO_rectangle(colour, x1, y1, x2, y2, width);
}

void Display::drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int width) {
    kanvo::KANVO_triangle(colour, x1, y1, x2, y2, x3, y3, width);
}

void Display::drawOval(int x1, int y1, int x2, int y2, int colour, int width) {
    kanvo::KANVO_oval(colour, x1, y1, x2, y2, width);
}

void Display::drawLine(int x1, int y1, int x2, int y2, int colour, int width) {
    kanvo::KANVO_line(colour, x1, y1, x2, y2, width);
}

void Display::drawPixel(int x, int y, int colour) { kanvo::KANVO_pixel(colour, x, y); }

// The text ends at its first NUL, as the engine reads it.
void Display::drawText(int x, int y, const std::string& text, int height, int colour) {
    kanvo::KANVO_text(colour, x, y, text.c_str(), height);
}

// What was drawn is shown first, as a wait for an event would, so the user
// sees it behind the dialog. A dialog that cannot be shown leaves the reply
// empty, so the answer is then the empty text.
std::string Display::ask(const std::string& prompt) {
    kanvo::KANVO_flush();
    char reply[kanvo::PROMPT_REPLY_SIZE] = {};
    kanvo::KANVO_gets(prompt.c_str(), reply);
    return reply;
}
