// headless.h: the back-end with no screen. A virtual clock that moves only
// while the program waits, a 1280 by 1024 screen, a virtual user who acts out
// a session, and capture of the graphics window (the host's primary window)
// to PNG or GIF.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"

namespace host::headless {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;

// A longer session file is refused as "FILE: too long", a longer line as
// "FILE:LINE: too long", so that no file (an endless one included) makes the
// run read or queue without bound.
constexpr std::size_t MAX_SESSION_BYTES = 1024 * 1024;
constexpr int MAX_SESSION_LINES = 100'000;
constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

struct Action {
    enum Kind { WAIT, CLICK, KEY, TYPE, MENU, REPLY, CLOSE, CAPTURE } kind = WAIT;
    long long number = 0;     // WAIT: milliseconds; CLICK: x; MENU: command
    long long number2 = 0;    // CLICK: y
    // KEY: the chord; TYPE, REPLY: the text; CAPTURE: the file; CLICK: "X Y" as written
    std::string text;
    int line = 0;             // line in the session file
};

// Parses a session. On a bad line returns false with error set to
// "FILE:LINE: what is wrong", on a text over the limits to "FILE: too long".
bool parseSession(const std::string& text, const std::string& fileName,
                  std::vector<Action>& out, std::string& error);

struct Options {
    std::vector<Action> session;
    std::string sessionName;   // the session file as given, for FILE:LINE messages
    // After the last action the virtual user closes the graphics window.
    bool closeAtEnd = true;
    std::string capturePath;   // "" for none; .png or .gif
};

// Builds the back-end from KANVO_SESSION and KANVO_CAPTURE, and sends the log
// console to stderr unless KANVO_CONSOLE chose a file; with neither
// variable, says on stderr how to get a picture. On a bad session prints
// FILE:LINE: ... and exits with status 2.
std::unique_ptr<Backend> createFromEnvironment();
// A capture path that is not .png or .gif or cannot be written is printed on
// stderr and ends the process with status 2 before anything starts.
std::unique_ptr<Backend> create(Options options);

}  // namespace host::headless
