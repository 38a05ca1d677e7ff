// run_state.h: everything the package changes while a program runs, in one
// object (run_state.cpp), one part per module. Each part says which module
// owns it and who else may change it.
//
// The package runs on the program's one thread, so nothing is locked. The
// state starts at the values below; reset_run_state puts it back there.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/host.h"

namespace kanvo {

// The Display facade's part (display.cpp). startArguments is written once by
// KANVO_run_program, before the program's applicationMain runs, and read by
// the Display constructor. displayOpen is set only by the Display constructor
// and never cleared.
struct StartArguments {
    void* instance = nullptr;
    void* previousInstance = nullptr;
    const char* commandLine = "";
    int showCommand = 1;
};
struct DisplayState {
    StartArguments startArguments;
    bool displayOpen = false;
};

// The drawing engine's part (drawing.cpp). canvasDirty is set by whatever
// draws on the canvas and cleared by a copy of the canvas to the window
// (copy_canvas, or repaint_canvas for a paint message). loggingEnabled is
// switched only by the graphics window (KANVO_logging and the Logging
// command); the drawing routines read it.
struct DrawingState {
    bool canvasDirty = true;
    bool loggingEnabled = true;
};

// The event wait's part (events.cpp). The event and the flags live for the
// whole run and are changed by the wait and KANVO_animate, by the graphics
// window's procedure (which runs only inside the pump step, or while
// KANVO_open creates the windows), by the script recorder (which starts and
// stops playback and recording, and supplies the events it plays back), and
// by KANVO_open, which clears animating and stepRequested.
constexpr int KANVO_NONE = -1;
struct Event {
    int kind = KANVO_NONE;
    int x = 0;
    int y = 0;
    char key = 0;
};
struct EventState {
    Event currentEvent;
    bool animating = false;
    bool stepRequested = false;
    bool tickSeen = false;
    bool forceQuit = false;
    bool playOneRequested = false;
    bool playbackOn = false;
    bool recordingOn = false;
    bool controlHeld = false;
    int waitsWithoutWindow = 0;   // consecutive waits begun with the window gone
};

// The script recorder's part (script.cpp), changed only by the recorder.
// The one stream serves both directions, never both at once: scriptFile is
// open only while READING, scriptFd only while WRITING. pendingTicks means
// the ticks of the run of ticks being recorded while the stream is (or is
// about to be) open for writing, ticks the current tick line still stands
// for while it is open for reading. While WRITING the file holds wholeLength
// bytes of finished lines, then the run's tick line with ticksOnDisk ticks
// when ticksOnDisk is not 0; ticksOnDisk equals pendingTicks unless the run's
// first tick found the file closed and could not open it. The switches
// recordingOn, playbackOn and playOneRequested are the event wait's.
enum class ScriptStream { NONE, WRITING, READING };
struct ScriptState {
    int pendingTicks = 0;
    ScriptStream scriptMode = ScriptStream::NONE;
    std::FILE* scriptFile = nullptr;   // while READING
    int scriptFd = -1;                 // while WRITING: locked, emptied when opened
    std::int64_t wholeLength = 0;            // while WRITING: bytes of the finished lines
    int ticksOnDisk = 0;               // while WRITING: the count the run's tick line carries
    // Recording was just switched off by a refused file: the writer does
    // nothing until the next close or Record Script (the wait that met the
    // refusal may still hand it the event after the tick line).
    bool recordingRefused = false;
};

// The log console's part (console.cpp), changed only by console_printf and
// the text window's repaint, and by console_show_pending, which the event
// wait calls. The ring's invariants are stated in console.cpp; each stored
// line is a block the console owns.
//
// Lines printed since the text window was last brought up to date wait in
// waiting, oldest first, without their trailing newline: count of them in
// slots, starting at slot first and wrapping (a slot's string keeps its
// storage for the next line). windowLines is how many strips of lines the
// window shows, as the console last found it; at most that many wait. An
// earlier waiting line can no longer show but through the window's last
// column: it is drawn into carry instead (console.cpp), whose context is
// set exactly while such lines have been drawn and not yet shown.
//
// strips remembers, per strip of the text window, how far right the
// console's own drawing can reach there and whether it holds just one line
// of text (console.cpp states the invariant);
// it describes the window only while its window, size, line height and
// background are the ones the window has. console_window_overdrawn and the
// text window's paint forget it.
constexpr int CONSOLE_LINES = 25;

struct WaitingLines {
    std::vector<std::string> slots;
    std::size_t first = 0;
    std::size_t count = 0;
};

struct ConsoleCarry {
    host::DrawContext* context = nullptr;   // a memory context holding bitmap
    host::DrawObject* bitmap = nullptr;     // one pixel wide, one line high
    int textX = 0;                          // where lines start, from the last column
};


// The console font's character widths, measured once a run (console.cpp).
struct ConsoleFont {
    bool measured = false;
    bool usable = false;                 // every width could be measured
    bool cellsOnly = false;              // every character draws only inside its own cell
    int reach = 0;                       // furthest right of its pen any character draws
    std::array<int, 256> advances{};     // each character's move of the pen
};

struct StripMemo {
    int end = 0;          // the strip is background from this column on
    bool exact = false;   // the strip holds exactly its clear and text
    std::string text;     // the text last printed in it, when exact
};

struct ConsoleStrips {
    host::Window* window = nullptr;   // null: nothing is known
    host::Rect client;
    int lineHeight = 0;
    host::Colour background = 0;
    std::vector<StripMemo> memos;     // one per strip, the bottom strip first
};

struct ConsoleState {
    host::MemoryBlock* lines[CONSOLE_LINES] = {};
    int oldest = -1;
    int next = 0;
    WaitingLines waiting;
    int windowLines = 1;
    ConsoleCarry carry;
    ConsoleFont font;
    ConsoleStrips strips;
};

// The package's windows' part (windows/graphics_window.cpp and
// windows/run_menu.cpp). The windows, the drawing contexts and the canvas are
// set by KANVO_open (windowDC is let go again by KANVO_close) and live for the
// whole run; the drawing engine draws through canvasDC and copies to
// windowDC. origin is set only by the graphics window's procedure, when the
// window reports its size. runMenu is set once, by build_run_menu while the
// graphics window is being created; afterwards only its check marks change
// (the Logging command and KANVO_logging, the script recorder's Record and
// Playback items).
struct PixelOrigin {
    int x = 0;
    int y = 0;
};
struct WindowState {
    host::Window* graphicsWindow = nullptr;
    host::Window* textWindow = nullptr;
    void* instanceHandle = nullptr;
    host::DrawContext* windowDC = nullptr;
    host::DrawContext* canvasDC = nullptr;
    host::DrawObject* canvas = nullptr;
    PixelOrigin origin;
    host::Menu* runMenu = nullptr;
};

// The prompt dialog's part (windows/prompt.cpp). promptReply is set only by
// the dialog's procedure when the dialog starts and read when "Okay" ends it,
// so one prompt dialog runs at a time.
struct PromptState {
    char* promptReply = nullptr;
};

struct RunState {
    DisplayState display;
    DrawingState drawing;
    EventState events;
    ScriptState script;
    ConsoleState console;
    WindowState windows;
    PromptState prompt;
};

// The one run state.
RunState& run_state();

// Closes the script stream, frees the console's lines, then puts every part
// back to its start value. The host's windows, contexts and objects that the
// state names are not destroyed: the host's own reset does that.
void reset_run_state();

}  // namespace kanvo
