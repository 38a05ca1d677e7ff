// virtual_user.h: the user of a headless run, acting out a session against
// the virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/headless/headless.h"

namespace host::headless {

// Virtual time the user waits for a dialog to reply to, and that a program
// may go on running once the session is over, before the run is stopped.
constexpr std::int64_t PATIENCE_MS = 10'000;
// Virtual time that one glance for pending input takes (a pass of a program
// that has something to do and does not sleep). The clock moves only when the
// program looks for input, so a busy program that never looks freezes it, and
// one that looks without sleeping still lets the user's waits run out: a run
// stays deterministic, and "wait 500" lasts 500 glances.
constexpr std::int64_t POLL_MS = 1;

class VirtualUser {
public:
    // Writes the graphics window as it shows now to a PNG file; returns ""
    // or what went wrong.
    using Snapshot = std::function<std::string(const std::string& path)>;

    VirtualUser(std::vector<Action> session, std::string sessionName, bool closeAtEnd, Snapshot snapshot);

    // One call of the back-end's wait: either moves now forward, never past
    // deadline, or carries out one action (one character of a `type`) by
    // posting input, and returns.
    // The first call that sees the graphics window checks every click and
    // menu command of the session against it; a bad one, or a capture that
    // cannot be written, is printed as FILE:LINE: ... and ends the process
    // with status 2. After the last action the user presses the button of
    // a dialog that is open (once), then closes the graphics window. When the
    // program waits longer than the user's patience allows, prints why on
    // stderr and exits with status 3.
    void act(std::int64_t deadline, std::int64_t& now, Window* graphics);

    void dialogStarted(Window* dialog, const DialogLayout& layout);
    void dialogEnded(Window* dialog);

    // The first action not yet carried out to its end (a wait under way
    // counts), or null when the session is over or the user stopped the run.
    const Action* firstUnplayed() const;
    // Whether a `capture` is among the actions not yet carried out (false
    // once the user stopped the run: its message says more).
    bool capturesLeft() const;

private:
    struct OpenDialog {
        Window* window = nullptr;
        int editId = -1;         // the first edit control, or -1
        int buttonId = IDOK;     // the default push button; IDOK, as a reply's answer, when there is none
    };

    void check(Window* graphics);
    void perform(const Action& action, Window* graphics);
    void reply(const std::string& text);
    std::string where(const Action& action) const;
    [[noreturn]] void stop(const std::string& message, int status);

    std::vector<Action> session_;
    std::string sessionName_;
    bool closeAtEnd_;
    Snapshot snapshot_;
    bool checked_ = false;               // the session was checked against the graphics window
    std::size_t next_ = 0;               // the action being carried out
    std::size_t typed_ = 0;              // characters of a `type` action already typed
    bool waiting_ = false;               // next_ is a wait or reply that has begun
    std::int64_t waitEnd_ = 0;           // when the wait is over or patience runs out
    bool ended_ = false;                 // every action done (and the close requested)
    bool pressedAfterEnd_ = false;       // a dialog's button was pressed after the last action
    bool stopped_ = false;               // the user ended the run (stop)
    std::vector<OpenDialog> dialogs_;    // innermost last
};

}  // namespace host::headless
