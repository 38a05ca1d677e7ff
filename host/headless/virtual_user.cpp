// virtual_user.cpp: carrying out session actions as input a real user would
// give: key strokes in keyboard order, clicks, menu choices, the close box,
// and replies to the prompt dialog.
#include "host/headless/virtual_user.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/headless/chord.h"

namespace host::headless {
namespace {

// Key messages are queued here, not delivered: the window reacts once the program takes them,
// after act has returned.
void press(const Chord& chord, Window* target) {
    for (const KeyStroke& stroke : strokesFor(chord))
        postInput(target, stroke.down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(stroke.key), 1,
                  stroke.character);
}

// The commands of menu and its popups that a user can choose.
void addCommands(const Menu* menu, std::vector<long long>& commands) {
    for (int i = 0; i < menuItemCount(menu); ++i) {
        const MenuItem* item = menuItemAt(menu, i);
        // Popups are descended into and never listed, as their id is unused. Separators and greyed
        // items are left out, so check refuses a session that names one.
        if ((item->flags & MF_POPUP) != 0)
            addCommands(item->popup, commands);
        else if ((item->flags & (MF_SEPARATOR | MF_GRAYED)) == 0)
            commands.push_back(static_cast<long long>(item->id));
    }
}

// "1 to 8", "2, 4 to 6": ascending commands, runs of three or more joined.
std::string listOf(const std::vector<long long>& commands) {
    std::string text;
    // Relies on sorted commands without duplicates. For 1, 2, 3, 5, 6 the first pass finds end = 2
    // and writes "1 to 3"; 5 and 6 fall short of three, so they are written singly.
    for (std::size_t i = 0; i < commands.size();) {
        std::size_t end = i;
        while (end + 1 < commands.size() && commands[end + 1] == commands[end] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += std::to_string(commands[i]);
        if (end >= i + 2) {
            text += " to " + std::to_string(commands[end]);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return text;
}

}  // namespace

VirtualUser::VirtualUser(std::vector<Action> session, std::string sessionName, bool closeAtEnd, Snapshot snapshot)
    : session_(std::move(session)),
      sessionName_(std::move(sessionName)),
      closeAtEnd_(closeAtEnd),
      snapshot_(std::move(snapshot)) {}

// A state machine that the back-end calls repeatedly: next_, typed_ and waitEnd_ hold the place
// between calls. Returning early at a deadline lets the program handle its timer before the user
// goes on.
void VirtualUser::act(std::int64_t deadline, std::int64_t& now, Window* graphics) {
    // Moves now to until, or to the deadline if that comes first; true when
    // until was reached.
    auto passTime = [&](std::int64_t until) {
        // A deadline already past leaves now alone, so the clock does not run backwards to it.
        if (deadline != NO_DEADLINE && deadline < until) {
            if (deadline > now) now = deadline;
            return false;
        }
        now = until;
        return true;
    };
    // Lets time pass up to the deadline unless that is later than waitEnd_
    // (or never comes): then the run is stopped with message.
    auto waitPatiently = [&](const std::string& message) {
        // With waitEnd_ at 10500, a deadline of 700 moves the clock to 700 and the program goes
        // on; one of 10501 ends the run. A deadline equal to waitEnd_ is still honoured.
        if (deadline == NO_DEADLINE || deadline > waitEnd_) {
            now = std::max(now, waitEnd_);
            stop(message, 3);
        }
        if (deadline > now) now = deadline;
    };

    if (graphics && !checked_) {
        checked_ = true;
        check(graphics);
    }
    if (next_ < session_.size()) {
        const Action& action = session_[next_];
        if (action.kind == Action::WAIT) {
            // The end is fixed on the first call. A wait of 500 begun at 1000 and interrupted by a
            // deadline at 1200 still ends at 1500; computing it again would stretch the wait with
            // every timer.
            if (!waiting_) waitEnd_ = later(now, action.number);
            waiting_ = true;
            if (passTime(waitEnd_)) {
                waiting_ = false;
                ++next_;
            }
            return;
        }
        // next_ stays put, so the same reply is tried on each call until dialogStarted has added a
        // dialog or patience runs out.
        if (action.kind == Action::REPLY && dialogs_.empty()) {
            if (!waiting_) waitEnd_ = later(now, PATIENCE_MS);
            waiting_ = true;
            waitPatiently(where(action) + "no dialog to reply to");
            return;
        }
        if (action.kind == Action::TYPE) {
            // One character per call, so the queue holds a few key messages
            // at a time however long the text is.
            if (graphics && typed_ < action.text.size())
                press(chordForCharacter(static_cast<unsigned char>(action.text[typed_])), graphics);
            // Without a window, or with empty text, the action ends at once. typed_ goes back to 0
            // so that the next text starts at its first character.
            if (!graphics || ++typed_ >= action.text.size()) {
                typed_ = 0;
                ++next_;
            }
            return;
        }
        // A reply that had to wait for its dialog leaves this set; a following wait would then
        // take over the old waitEnd_.
        waiting_ = false;
        ++next_;
        perform(action, graphics);
        return;
    }
    // A dialog still open once the session is over (a second Display's, say)
    // has its button pressed, once, as a user with nothing more to do would;
    // the graphics window is closed after that.
    if (!dialogs_.empty() && !pressedAfterEnd_) {
        // Set even if the dialog stays open, so the next call moves on to closing the window
        // instead of pressing again.
        pressedAfterEnd_ = true;
        const OpenDialog& dialog = dialogs_.back();
        postInput(dialog.window, MSG_COMMAND, static_cast<std::uintptr_t>(dialog.buttonId), 0);
        return;
    }
    if (!ended_) {
        ended_ = true;
        // Patience is counted from the end of the session, whether or not a close is requested.
        waitEnd_ = later(now, PATIENCE_MS);
        if (closeAtEnd_ && graphics) requestClose(graphics);
        return;
    }
    waitPatiently("kanvo: the session has ended but the program is still running");
}

void VirtualUser::check(Window* graphics) {
    const Size client = clientSize(graphics);
    std::vector<long long> commands;
    if (const Menu* menu = getMenu(graphics)) addCommands(menu, commands);
    // binary_search needs the order, and listOf needs duplicates gone: a command found in two
    // menus would break its runs.
    std::sort(commands.begin(), commands.end());
    commands.erase(std::unique(commands.begin(), commands.end()), commands.end());
    for (const Action& action : session_) {
        // In a client area 640 wide, column 639 is the last one accepted. Ruling out negative
        // values also keeps the packing in perform valid.
        if (action.kind == Action::CLICK && (action.number < 0 || action.number >= client.cx ||
                                             action.number2 < 0 || action.number2 >= client.cy))
            stop(where(action) + "click " + action.text + " is outside the graphics window's client area of " +
                     std::to_string(client.cx) + " by " + std::to_string(client.cy) + " pixels",
                 2);
        if (action.kind == Action::MENU && !std::binary_search(commands.begin(), commands.end(), action.number))
            stop(where(action) + "menu " + std::to_string(action.number) +
                     (commands.empty() ? ": the graphics window has no menu commands"
                                       : " is not a menu command; the commands are " + listOf(commands)),
                 2);
    }
}

void VirtualUser::perform(const Action& action, Window* graphics) {
    switch (action.kind) {
        case Action::CLICK:
            // Row in the high 16 bits, column in the low: column 30, row 20 gives 20 * 65536 + 30
            // = 1310750.
            if (graphics)
                postInput(graphics, MSG_LBUTTONDOWN, 0,
                          static_cast<std::intptr_t>(action.number2 << 16 | action.number));
            break;
        case Action::KEY: {
            Chord chord;
            if (graphics && parseChord(action.text, chord)) press(chord, graphics);
            break;
        }
        case Action::CAPTURE:
            // An empty string means success, so with no snapshot function a capture passes without
            // effect.
            if (const std::string problem = snapshot_ ? snapshot_(action.text) : ""; !problem.empty())
                stop(where(action) + problem, 2);
            break;
        case Action::MENU:
            if (graphics) chooseCommand(graphics, static_cast<std::uintptr_t>(action.number));
            break;
        case Action::CLOSE:
            if (graphics) requestClose(graphics);
            break;
        case Action::REPLY:
            reply(action.text);
            break;
        case Action::WAIT:
        case Action::TYPE:
            break;   // carried out by act
    }
}

void VirtualUser::reply(const std::string& text) {
    // Needs an open dialog; act holds a reply back while dialogs_ is empty. The innermost dialog
    // gets the answer.
    const OpenDialog& dialog = dialogs_.back();
    // The text goes in before the command is posted, so the dialog procedure finds it there when
    // it handles the button. Without an edit control the text is dropped.
    if (dialog.editId >= 0) setDlgItemText(dialog.window, dialog.editId, text);
    postInput(dialog.window, MSG_COMMAND, static_cast<std::uintptr_t>(dialog.buttonId), 0);
}

void VirtualUser::dialogStarted(Window* dialog, const DialogLayout& layout) {
    OpenDialog open;
    open.window = dialog;
    for (const DialogLayout::Control& control : layout.controls) {
        if (control.classAtom == CONTROL_EDIT) {
            open.editId = control.id;
            break;
        }
    }
    // defaultButton is an index into the controls, not an id; a negative one keeps IDOK.
    if (layout.defaultButton >= 0) open.buttonId = layout.controls[static_cast<std::size_t>(layout.defaultButton)].id;
    dialogs_.push_back(open);
}

void VirtualUser::dialogEnded(Window* dialog) {
    // Searches by window instead of dropping the last entry, so dialogs may end in any order and
    // an unknown window changes nothing.
    for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
        if (it->window == dialog) {
            dialogs_.erase(it);
            return;
        }
    }
}

const Action* VirtualUser::firstUnplayed() const {
    // The pointer refers into session_, so it must not outlive this object.
    return stopped_ || next_ >= session_.size() ? nullptr : &session_[next_];
}

bool VirtualUser::capturesLeft() const {
    if (stopped_) return false;
    for (std::size_t i = next_; i < session_.size(); ++i)
        if (session_[i].kind == Action::CAPTURE) return true;
    return false;
}

std::string VirtualUser::where(const Action& action) const {
    return sessionName_ + ":" + std::to_string(action.line) + ": ";
}

void VirtualUser::stop(const std::string& message, int status) {
    // Set before std::exit, which runs exit handlers and static destructors: firstUnplayed and
    // capturesLeft then already answer null and false. Local objects of the callers are not
    // destroyed.
    stopped_ = true;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(status);
}

}  // namespace host::headless
