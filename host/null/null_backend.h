// null_backend.h: the back-end that shows nothing. Its clock is virtual and
// jumps straight to each deadline, its screen is a fixed size, and its only
// input is what the program and the host post themselves.
//
// It is the template for a new port: every operation of host::Backend is
// here, each with what a real back-end must do in it and what this one does
// instead. Copy the folder, rename, and fill in the native calls. Tests and
// benchmarks derive from it to record or script what they need.
#pragma once

#include <cstdint>
#include <memory>

#include "host/backend.h"

namespace host::null {

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;

class NullBackend : public Backend {
public:
    // A port makes a native window here, hidden, with the window's title
    // (windowTitle), outer geometry (windowRect), style (windowStyle) and
    // menu bar (menuChanged follows). A dialog (isDialog) is created here too
    // and then started by dialogStarted.
    void windowCreated(Window* window) override;
    // Shows or hides the native window. Showing it must not post input of its
    // own; the host paints it.
    void windowShown(Window* window, bool shown) override;
    // Forgets the native window. The host window record stays readable until
    // this returns; nothing may be posted for it afterwards.
    void windowDestroyed(Window* window) override;
    // Rebuilds the native menu bar from the host's menu model, check marks
    // and grayed items included; a chosen item is reported with chooseCommand.
    void menuChanged(Window* window) override;
    // Copies area of windowPixels(window) to the screen, now or at the next
    // wait. Never posts a paint: an uncovered window is reported with exposed.
    void present(Window* window, const Rect& area) override;
    // Runs native controls for the dialog's layout (controls already in
    // client pixels, the default button resolved) until dialogEnded. Edit
    // text is written back with setDlgItemText before a button's command is
    // posted with postInput; Escape calls cancelDialog, the close box requestClose.
    // Here nobody answers: the dialog stays open until the program (or a
    // test) ends it.
    void dialogStarted(Window* dialog, const DialogLayout& layout) override;
    void dialogEnded(Window* dialog) override;
    // Blocks until native input was posted, the clock reached deadline or a
    // stop signal arrived (stopSignalFd). Here no input can arrive, so the
    // clock jumps to the deadline at once; with no deadline it returns at once
    // and the host sees that nothing can happen (backend.h).
    void waitForInput(std::int64_t deadline) override;
    // Posts the native input already received without sleeping. Here there
    // is none; the clock does not move.
    void takePendingInput() override;
    // A monotonic clock in milliseconds, never negative. Here virtual: it
    // starts at 0 and moves only in waitForInput and setNow.
    std::int64_t nowMs() override;
    // The size of the screen windows are placed on.
    Size screenSize() override;

    // For tests: moves the virtual clock (never backwards) and sets the
    // screen size reported.
    void setNow(std::int64_t now);
    void setScreenSize(Size screen);

private:
    std::int64_t now_ = 0;
    Size screen_{SCREEN_WIDTH, SCREEN_HEIGHT};
};

// The entry of the back-end table: a null back-end at time 0.
std::unique_ptr<Backend> create();

}  // namespace host::null
