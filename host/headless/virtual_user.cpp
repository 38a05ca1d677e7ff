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

// now and amount are never negative; the clock stops at the largest time.
std::int64_t later(std::int64_t now, std::int64_t amount) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    return amount > max - now ? max : now + amount;
}

void press(const Chord& chord, Window* target) {
    for (const KeyStroke& stroke : strokesFor(chord))
        postInput(target, stroke.down ? MSG_KEYDOWN : MSG_KEYUP, static_cast<std::uintptr_t>(stroke.key), 1,
                  stroke.character);
}

}  // namespace

VirtualUser::VirtualUser(std::vector<Action> session, std::string sessionName, bool closeAtEnd)
    : session_(std::move(session)), sessionName_(std::move(sessionName)), closeAtEnd_(closeAtEnd) {}

void VirtualUser::act(std::int64_t deadline, std::int64_t& now, Window* graphics) {
    // Moves now to until, or to the deadline if that comes first; true when
    // until was reached.
    auto passTime = [&](std::int64_t until) {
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
        if (deadline == NO_DEADLINE || deadline > waitEnd_) {
            now = std::max(now, waitEnd_);
            giveUp(message);
        }
        if (deadline > now) now = deadline;
    };

    if (next_ < session_.size()) {
        const Action& action = session_[next_];
        if (action.kind == Action::WAIT) {
            if (!waiting_) waitEnd_ = later(now, action.number);
            waiting_ = true;
            if (passTime(waitEnd_)) {
                waiting_ = false;
                ++next_;
            }
            return;
        }
        if (action.kind == Action::REPLY && dialogs_.empty()) {
            if (!waiting_) waitEnd_ = later(now, PATIENCE_MS);
            waiting_ = true;
            waitPatiently(sessionName_ + ":" + std::to_string(action.line) + ": no dialog to reply to");
            return;
        }
        waiting_ = false;
        ++next_;
        perform(action, graphics);
        return;
    }
    if (!ended_) {
        ended_ = true;
        waitEnd_ = later(now, PATIENCE_MS);
        if (closeAtEnd_ && graphics) requestClose(graphics);
        return;
    }
    waitPatiently("kanvo: the session has ended but the program is still running");
}

void VirtualUser::perform(const Action& action, Window* graphics) {
    switch (action.kind) {
        case Action::CLICK:
            if (graphics)
                postInput(graphics, MSG_LBUTTONDOWN, 0,
                          static_cast<std::intptr_t>(action.number2 << 16 | action.number));
            break;
        case Action::KEY: {
            Chord chord;
            if (graphics && parseChord(action.text, chord)) press(chord, graphics);
            break;
        }
        case Action::TYPE:
            if (graphics)
                for (char c : action.text) press(chordForCharacter(static_cast<unsigned char>(c)), graphics);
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
            break;
    }
}

void VirtualUser::reply(const std::string& text) {
    const OpenDialog& dialog = dialogs_.back();
    if (dialog.editId >= 0) setDlgItemText(dialog.window, dialog.editId, text);
    postInput(dialog.window, MSG_COMMAND, static_cast<std::uintptr_t>(dialog.buttonId), 0);
}

void VirtualUser::dialogStarted(Window* dialog, const DialogTemplate& layout) {
    OpenDialog open;
    open.window = dialog;
    for (const DialogControl& control : layout.controls) {
        if (control.classAtom == CONTROL_EDIT && open.editId < 0) open.editId = control.id;
        if (control.classAtom == CONTROL_BUTTON && (control.style & 0xF) == BS_DEFPUSHBUTTON)
            open.buttonId = control.id;
    }
    dialogs_.push_back(open);
}

void VirtualUser::dialogEnded(Window* dialog) {
    for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
        if (it->window == dialog) {
            dialogs_.erase(it);
            return;
        }
    }
}

void VirtualUser::giveUp(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(3);
}

}  // namespace host::headless
