// package.h: the package's routines and module-level state, shared by its own
// files (kanvo/ and kanvo/platform/). Programs include kanvo/display.h only.
//
// All state here lives for the whole run and is touched only on the program's
// one thread: window procedures run inside the wait's pump step (or while
// KANVO_open creates the windows), so nothing is locked.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "kanvo/display.h"

// ---- program entry and facade (entry.cpp, display.cpp) ----
struct StartArguments {
    void* instance = nullptr;
    void* previousInstance = nullptr;
    const char* commandLine = "";
    int showCommand = 1;
};
extern StartArguments startArguments;
extern bool displayOpen;

// ---- colours and drawing engine (colours.cpp, drawing.cpp) ----
constexpr int COLOUR_COUNT = 24;
extern const host::Colour colourTable[COLOUR_COUNT];
extern const char* const colourNames[COLOUR_COUNT];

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

extern bool canvasDirty;
extern bool loggingEnabled;

int validate_colour(int colour);
int KANVO_triangle(int colour, int x1, int y1, int x2, int y2, int x3, int y3, int width);
int KANVO_rectangle(int colour, int x1, int y1, int x2, int y2, int width);
int KANVO_flush();
int KANVO_clear();
void render_command(const DrawCommand& command);
void blank_canvas();

// ---- events and animation control (events.cpp) ----
constexpr int KANVO_NONE = -1;
enum : int { KANVO_ANI_HALT = 0, KANVO_ANI_STEP = 1, KANVO_ANI_RUN = 2, KANVO_ANI_QUIT = 5 };

struct Event {
    int kind = KANVO_NONE;
    int x = 0;
    int y = 0;
    char key = 0;
};
extern Event currentEvent;
extern bool animating;
extern bool stepRequested;
extern bool tickSeen;
extern bool forceQuit;
extern bool playOneRequested;
extern bool playbackOn;
extern bool recordingOn;
extern bool controlHeld;

int KANVO_next_event(int* x, int* y, char* key);
int KANVO_animate(int mode);
void pump_once();

// ---- script recording and playback (script.cpp) ----
extern const char* const SCRIPT_FILE_NAME;   // "KANVO.SCR"
extern int pendingTicks;

void script_write_event(int kind, int x, int y, char key);
bool script_read_event();
void script_stop_playback();
void script_close();
void toggle_recording();
void toggle_playback();
void request_play_one();

// ---- log console (console.cpp) ----
constexpr int CONSOLE_LINES = 25;
constexpr int CONSOLE_BUFFER = 1024;
struct LogConsole {
    host::MemoryBlock* lines[CONSOLE_LINES] = {};
    int oldest = -1;
    int next = 0;
};
extern LogConsole logConsole;

int console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void console_print_line(char* text);
std::intptr_t text_window_proc(host::Window* window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam);

// ---- graphics window, menu and keyboard commands (platform/) ----
constexpr int CANVAS_WIDTH = 601;
constexpr int CANVAS_HEIGHT = 540;
constexpr std::uintptr_t ANIMATION_TIMER_ID = 2;
constexpr unsigned ANIMATION_TIMER_MS = 100;
// The animation timer wakes the program only while ticks can be wanted: it
// is made loud when the animation runs or a step is requested, and quiet by
// the first timer message that finds neither (so an armed tick still comes).
// Its messages stay on the 100 ms grid that KANVO_open started.
void wake_for_ticks(bool on);

enum : int {
    CMD_ANIMATE = 1, CMD_HALT = 2, CMD_STEP = 3, CMD_LOGGING = 4,
    CMD_RECORD = 5, CMD_PLAYBACK = 6, CMD_PLAY_ONE = 7, CMD_QUIT = 8, CMD_INFO = 9,
};

struct PixelOrigin {
    int x = 0;
    int y = 0;
};

extern host::Window* graphicsWindow;
extern host::Window* textWindow;
extern void* instanceHandle;
extern host::DrawContext* windowDC;
extern host::DrawContext* canvasDC;
extern host::GdiObject* canvas;
extern host::Menu* runMenu;
extern PixelOrigin origin;

int KANVO_open(void* instance, void* previousInstance, const char* commandLine, int showCommand);
int KANVO_close();
int KANVO_logging(int on);
std::intptr_t graphics_window_proc(host::Window* window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam);

// ---- prompt dialog (platform/prompt.cpp) ----
constexpr int PROMPT_TEMPLATE_SIZE = 292;
constexpr int PROMPT_TEXT_LENGTH = 79;
constexpr int PROMPT_REPLY_SIZE = 256;
extern char* promptReply;

int KANVO_gets(const char* prompt, char* reply);
std::intptr_t prompt_dialog_proc(host::Window* dialog, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam);
