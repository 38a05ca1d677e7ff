// backend.h: the one interface between the host and a back-end (desktop,
// headless, null; host/null/ is the template for a new one), plus what a
// back-end may read of windows and post as input.
//
// A back-end only shows windows and gathers native input. Message order,
// timers and drawing live in the host, once for every back-end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

constexpr std::int64_t NO_DEADLINE = -1;
// How the host keeps its wait loop from spinning (waitForInput below).
constexpr int FRUITLESS_WAIT_NAP_MS = 1;
constexpr int STALLED_WAITS = 100;

// A modal dialog as a back-end shows it. The host has already turned the
// template's dialog units into pixels and found the default push button, so
// a back-end applies no dialog rule of its own.
struct DialogLayout {
    struct Control {
        std::uint16_t classAtom = 0;   // CONTROL_BUTTON, CONTROL_EDIT or CONTROL_STATIC
        int id = 0;
        std::uint32_t style = 0;
        std::string text;              // the template's; the live text is getDlgItemText's
        Rect area;                     // pixels, relative to the dialog's client area
    };
    std::string title;
    std::vector<Control> controls;     // in template order
    // Index in controls of the default push button, which Return presses, or
    // -1 when the template marks none.
    int defaultButton = -1;
};

class Backend {
public:
    virtual ~Backend() = default;

    // A top-level window or dialog was created; its title, geometry, style and
    // menu can be read with the accessors below. Not yet shown.
    virtual void windowCreated(Window* window) = 0;
    virtual void windowShown(Window* window, bool shown) = 0;
    virtual void windowDestroyed(Window* window) = 0;
    // The window's menu bar was set, or one of its items changed state.
    virtual void menuChanged(Window* window) = 0;
    // Client pixels inside area (clipped to the client) changed and should
    // reach the screen; a back-end may coalesce presents.
    virtual void present(Window* window, const Rect& area) = 0;
    // A modal dialog was created from its template; run its controls until
    // dialogEnded. The dialog's edit text lives in the host: write it with
    // setDlgItemText before posting a command. Escape is cancelDialog, the
    // close box requestClose.
    virtual void dialogStarted(Window* dialog, const DialogLayout& layout) = 0;
    virtual void dialogEnded(Window* dialog) = 0;
    // Sleeps until native input has been posted, the clock reaches deadline
    // (milliseconds on nowMs's clock, or NO_DEADLINE) or a stop signal
    // arrives. It may return without sleeping only when it posted input or
    // moved its clock to the deadline (a virtual clock jumps); any other
    // return, a wake for nobody, must be rare. The host does not rely on it:
    // after a wait that leaves nothing to take, the host sleeps
    // FRUITLESS_WAIT_NAP_MS itself before waiting again, so the pump never
    // spins; and when the clock has stood still over STALLED_WAITS such
    // waits in a row, nothing can ever arrive, so the host says so on stderr
    // and posts a quit (queue.cpp).
    virtual void waitForInput(std::int64_t deadline) = 0;
    // Posts the native input that has already arrived, without sleeping: the
    // glance a busy program takes between two events. The headless back-end
    // counts each glance as POLL_MS of virtual time (headless/virtual_user.h).
    // The default posts nothing, for a back-end whose input comes only in
    // waitForInput.
    virtual void takePendingInput() {}
    // Milliseconds on a monotonic clock (virtual time for the headless back-end).
    virtual std::int64_t nowMs() = 0;
    virtual Size screenSize() = 0;
};

// Selects the back-end from KANVO_PLATFORM on first use, by its name in the
// table of built back-ends (backend_table.h), "desktop" being the default,
// having first opened the console mirror that KANVO_CONSOLE names. Errors end
// the process with a clear message.
Backend& backend();
// Installs a back-end directly (tests); replaces any other.
void useBackend(std::unique_ptr<Backend> backend);
// Forgets every drawing object and context, then every window, class, timer,
// menu, queued message and the back-end (tests). It is defined by the drawing
// layer (host/draw/reset_host.cpp), the upper of the two, which resets itself
// before the window system.
void resetHost();

// ---- what a back-end reads ----
const std::string& windowTitle(Window* window);
std::uint32_t windowStyle(Window* window);
Rect windowRect(Window* window);        // outer geometry in screen pixels
Size clientSize(Window* window);
bool isDialog(Window* window);
// The window a dialog belongs to (disabled while it runs), or null.
Window* windowOwner(Window* window);
// The window's client pixels (stride == width).
PixelView windowPixels(Window* window);
// The program's main window, for a back-end that needs one (what a capture
// records, where a lost key release goes), is primaryWindow() in host.h.

// ---- what a back-end posts ----
// Queues input for a window, unless it is disabled by a modal dialog. For a
// key-down, character is what the key types or NO_CHARACTER.
void postInput(Window* window, std::uint32_t type, std::uintptr_t wParam, std::intptr_t lParam,
               int character = NO_CHARACTER);
// The user chose a menu command; grayed items and unknown ids are ignored.
void chooseCommand(Window* window, std::uintptr_t id);
// The user pressed the close box: queues MSG_CLOSE. Unhandled by a dialog's
// procedure, it cancels the dialog.
void requestClose(Window* window);
// The user pressed Escape in a dialog: queues MSG_COMMAND IDCANCEL for it,
// as input. Nothing for a window that is not a dialog.
void cancelDialog(Window* dialog);
// The desktop uncovered the window: it is erased with its class background
// and gets a paint message.
void exposed(Window* window);
// The user resized a top-level window to this outer size: its client pixels
// follow (filled with the class background), then MSG_SIZE and a paint,
// erased first.
void resized(Window* window, int width, int height);

}  // namespace host
