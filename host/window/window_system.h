// window_system.h: the private header of the window system (host/window/):
// the window record and the calls between its modules (queue, windows,
// timers, menus, dialogs). Only host/window/ includes it.
//
// Ownership: every Window and Menu is owned by its module's registry and
// stays allocated until resetHost, so a stale pointer is recognised (isWindow
// is false) instead of being read after it was freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/host.h"
#include "host/window/dialog_layout.h"
#include "host/window/surface.h"

namespace host {

struct Window {
    std::string className;
    WindowProc proc = nullptr;          // for a dialog: its DialogProc
    Colour background = rgb(255, 255, 255);
    std::string title;
    std::uint32_t style = 0;
    Rect outer;                         // screen pixels, right and bottom exclusive
    Menu* menu = nullptr;
    PixelBuffer surface;                // always clientSize(window) in size

    bool alive = true;
    bool creating = false;              // between registration and the end of createWindow
    bool destroying = false;            // inside destroyWindow
    bool visible = false;
    bool invalid = false;               // a paint message is pending
    bool eraseDue = false;              // that paint erases the client area first (expose, size, show)
    int disabledBy = 0;                 // modal dialogs currently owned by this window

    // Modal dialogs only.
    bool dialog = false;
    Window* owner = nullptr;
    std::vector<DialogControl> controls;   // their text lives here
    int defaultButton = -1;                // index in controls, or -1 (layoutDialog's rule)
    bool ended = false;
    std::intptr_t result = 0;
};

namespace detail {

// ---- windows (window.cpp) ----
// The window if it exists and is not destroyed, else null.
Window* liveWindow(Window* window);
// Every window created since the last reset, dead ones included, in creation order.
const std::vector<std::unique_ptr<Window>>& allWindows();
// Registers a window record and gives it client pixels; sends nothing.
Window* addWindow(Window record);
// Brings the client pixels to the client size; invalidates and sends
// MSG_SIZE when it changed (unless the window is still being created).
void clientSizeChanged(Window* window);
// The first live window whose client area is invalid, or null.
Window* invalidWindow();
// Invalidates a window that was uncovered, shown or resized: its next paint
// message finds the client area erased.
void invalidateAndErase(Window* window);
// Called as a window's paint message is made: fills the client area with the
// class background and presents it, if an erase is due.
void eraseIfDue(Window* window);
void resetWindows();

// ---- queue (queue.cpp) ----
void removeQueuedMessages(Window* window);
void resetQueue();

// ---- timers (timer.cpp) ----
// Takes the earliest due timer, reschedules it and fills out; false if none is due.
bool takeDueTimer(Message& out);
bool timerDue();
// Until releaseTimers, timers fall due as if the clock stood at clock.
void holdTimersAt(std::int64_t clock);
void releaseTimers();
// When the earliest timer falls due, or NO_DEADLINE.
std::int64_t nextTimerDeadline();
void killWindowTimers(Window* window);
void resetTimers();

// ---- menus (menu.cpp) ----
void resetMenus();

// ---- dialogs (dialog.cpp) ----
// Calls a dialog's procedure, with default handling when it returns 0.
std::intptr_t dispatchToDialog(Window* dialog, std::uint32_t type, std::uintptr_t wParam,
                               std::intptr_t lParam);

// ---- the environment (environment_names.cpp) ----
// Prints one line on stderr for each KANVO_ variable of the environment
// that no part of KANVO reads, with the nearest known name when there is
// one. The run goes on.
void warnAboutUnknownVariables();

}  // namespace detail
}  // namespace host
