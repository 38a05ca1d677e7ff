// script_line.h: reading one line of a script file into an event. Private to
// the script recorder (script.cpp) and its fuzz target.
#pragma once

#include <cstddef>

namespace kanvo {

// fgets buffer for one script line: at most 511 characters and the NUL. A
// longer line on disk is read as several lines.
constexpr int SCRIPT_LINE_BUFFER = 512;
// Characters of one number token that count; the rest of the token is skipped.
constexpr std::size_t SCRIPT_TOKEN_MAX = 11;

struct ScriptLine {
    int kind = -1;    // KANVO_MOUSE, KANVO_KBD, KANVO_PERIODIC, or -1: no known event
    int x = 0;        // KANVO_MOUSE
    int y = 0;        // KANVO_MOUSE
    char key = 0;     // KANVO_KBD: the low 8 bits of the number
    int ticks = 0;    // KANVO_PERIODIC: the run length as written, never negative
};

// Whether the line holds nothing but its line end ("\n", or "\r\n" from a file
// written where text mode keeps the carriage return).
bool is_blank_script_line(const char* text, std::size_t length);

// Reads the event that a line names by its character at index 6. Only the
// first length characters are looked at; no NUL is needed.
ScriptLine parse_script_line(const char* text, std::size_t length);

}  // namespace kanvo
