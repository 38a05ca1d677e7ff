// graphics_window.cpp: the package's two windows. KANVO_open creates them
// and the canvas, graphics_window_proc turns the graphics window's messages
// into events, menu commands and Control-key shortcuts, KANVO_logging switches
// the logging of drawing calls and KANVO_close lets go of the window's context.
#include "kanvo/windows/graphics_window.h"

#include <cstdint>

#include "host/host.h"
#include "host/keys.h"
#include "kanvo/colours.h"
#include "kanvo/console.h"
#include "kanvo/display.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/run_state.h"
#include "kanvo/windows/run_menu.h"
#include "kanvo/script.h"

namespace kanvo {

namespace {

// The Logging item's check mark always shows loggingEnabled.
void set_logging(bool on) {
    run_state().drawing.loggingEnabled = on;
    host::checkMenuItem(run_state().windows.runMenu, CMD_LOGGING,
                        on ? host::MF_CHECKED : host::MF_UNCHECKED);
}

// Commands 1 to 8, from the menu or a shortcut; anything else does nothing.
void run_command(std::uintptr_t command) {
    EventState& events = run_state().events;
    switch (command) {
    case CMD_ANIMATE:
        events.animating = true;
        wake_for_ticks(true);
        break;
    case CMD_HALT:
        events.animating = false;
        break;
    case CMD_STEP:
        events.animating = false;
        events.stepRequested = true;
        wake_for_ticks(true);
        break;
    case CMD_LOGGING:
        // Unlike KANVO_logging, never shows the text window.
        set_logging(!run_state().drawing.loggingEnabled);
        break;
    case CMD_RECORD:
        toggle_recording();
        break;
    case CMD_PLAYBACK:
        toggle_playback();
        break;
    case CMD_PLAY_ONE:
        request_play_one();
        break;
    case CMD_QUIT:
        host::postQuitMessage(0);   // the window stays until the program ends
        break;
    default:
        break;
    }
}

// A shortcut matches the letter's upper-case code or its lower-case code; the
// lower-case codes are also keypad 1, 6, 8, separator, divide and F1 to F3.
int shortcut_command(std::uintptr_t key) {
    struct Shortcut { char letter; int command; };
    static constexpr Shortcut SHORTCUTS[] = {
        {'A', CMD_ANIMATE}, {'H', CMD_HALT},     {'F', CMD_STEP},     {'L', CMD_LOGGING},
        {'R', CMD_RECORD},  {'P', CMD_PLAYBACK}, {'O', CMD_PLAY_ONE}, {'Q', CMD_QUIT},
    };
    for (const Shortcut& shortcut : SHORTCUTS) {
        auto upper = static_cast<std::uintptr_t>(shortcut.letter);
        if (key == upper || key == upper + ('a' - 'A')) return shortcut.command;
    }
    return 0;
}

// origin is the centre of the client area, the halving truncating.
void update_origin(host::Window* window) {
    WindowState& windows = run_state().windows;
    host::Rect client;
    host::getClientRect(window, client);
    windows.origin.x = clamp_to_int(client.left + (std::int64_t{client.right} - client.left) / 2);
    windows.origin.y = clamp_to_int(client.top + (std::int64_t{client.bottom} - client.top) / 2);
}

}  // namespace

std::intptr_t graphics_window_proc(host::Window* window, std::uint32_t message,
                                   std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
    case host::MSG_CREATE:
        build_run_menu(window);
        return 0;
    case host::MSG_SIZE:
        update_origin(window);
        return 0;
    case host::MSG_PAINT: {
        host::PaintInfo paint;
        host::beginPaint(window, paint);
        repaint_canvas();
        host::endPaint(window, paint);
        run_state().drawing.canvasDirty = false;
        return 0;
    }
    case host::MSG_DESTROY:
        host::killTimer(window, ANIMATION_TIMER_ID);
        host::postQuitMessage(0);
        return 0;
    case host::MSG_KEYDOWN:
        if (wParam == host::KEY_CONTROL) {
            run_state().events.controlHeld = true;
        } else if (run_state().events.controlHeld) {
            run_command(static_cast<std::uintptr_t>(shortcut_command(wParam)));
        }
        return 0;
    case host::MSG_KEYUP:
        if (wParam == host::KEY_CONTROL) run_state().events.controlHeld = false;
        return 0;
    case host::MSG_CHAR:
        // While Control is held the key was a shortcut (or nothing): no event.
        if (!run_state().events.controlHeld) {
            run_state().events.currentEvent.kind = KANVO_KBD;
            run_state().events.currentEvent.key = static_cast<char>(wParam);
        }
        return 0;
    case host::MSG_COMMAND:
        run_command(wParam);
        return 0;
    case host::MSG_TIMER: {
        EventState& events = run_state().events;
        events.tickSeen = true;
        if (!events.animating && !events.stepRequested) wake_for_ticks(false);   // halted: sleep until input
        return 0;
    }
    case host::MSG_LBUTTONDOWN: {
        auto packed = static_cast<std::uint32_t>(lParam);
        std::int64_t column = packed & 0xFFFFu;
        std::int64_t row = (packed >> 16) & 0xFFFFu;
        run_state().events.currentEvent.kind = KANVO_MOUSE;
        run_state().events.currentEvent.x = clamp_to_int(column - run_state().windows.origin.x);
        run_state().events.currentEvent.y = clamp_to_int(run_state().windows.origin.y - row);
        return 0;
    }
    default:
        return host::defWindowProc(window, message, wParam, lParam);
    }
}

int KANVO_open(void* instance, void* previousInstance, const char* commandLine, int showCommand) {
    EventState& events = run_state().events;
    WindowState& windows = run_state().windows;
    (void)commandLine;   // the package takes no options
    if (previousInstance == nullptr) {
        host::WindowClass graphicsClass;
        graphicsClass.name = "DrawWndClass";
        graphicsClass.proc = graphics_window_proc;
        graphicsClass.background = COLOUR_TABLE[1];
        host::registerClass(graphicsClass);

        host::WindowClass textClass = graphicsClass;
        textClass.name = "TextWndClass";
        textClass.proc = text_window_proc;
        host::registerClass(textClass);
    }
    const std::int64_t screenW = host::screenWidth();
    const std::int64_t screenH = host::screenHeight();

    events.animating = false;
    events.stepRequested = false;

    // The menu is built and attached while the window is created.
    windows.graphicsWindow = host::createWindow("DrawWndClass", "KANVO Graphics",
                                        host::WS_CAPTION | host::WS_SYSMENU, 0, 0,
                                        CANVAS_WIDTH, CANVAS_HEIGHT);
    // Along the bottom third of the screen, across its whole width.
    windows.textWindow = host::createWindow("TextWndClass", "KANVO Text", host::WS_OVERLAPPEDWINDOW, 0,
                                    clamp_to_int((2 * screenH) / 3 + 1), clamp_to_int(screenW),
                                    clamp_to_int(screenH / 3));
    windows.instanceHandle = instance;

    windows.windowDC = host::getDC(windows.graphicsWindow);
    windows.canvas = host::createCompatibleBitmap(windows.windowDC, CANVAS_WIDTH, CANVAS_HEIGHT);
    windows.canvasDC = host::createCompatibleDC(windows.windowDC);
    host::selectObject(windows.canvasDC, windows.canvas);

    host::showWindow(windows.textWindow, showCommand);
    host::showWindow(windows.graphicsWindow, showCommand);
    host::setTimer(windows.graphicsWindow, ANIMATION_TIMER_ID, ANIMATION_TIMER_MS);
    return 1;
}

void wake_for_ticks(bool on) {
    host::setTimerQuiet(run_state().windows.graphicsWindow, ANIMATION_TIMER_ID, !on);
}

int KANVO_close() {
    WindowState& windows = run_state().windows;
    host::releaseDC(windows.graphicsWindow, windows.windowDC);
    windows.windowDC = nullptr;   // later copies (a repaint, a flush) go nowhere
    script_close();
    return 1;
}

int KANVO_logging(int on) {
    WindowState& windows = run_state().windows;
    if (windows.graphicsWindow == nullptr) return 0;
    set_logging(on != 0);
    if (run_state().drawing.loggingEnabled) host::showWindow(windows.textWindow, host::SHOW_SHOW);
    return 1;
}

}  // namespace kanvo
