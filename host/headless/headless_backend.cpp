// headless_backend.cpp: the back-end with no screen. Its clock is virtual and
// moves only inside waitForInput and takePendingInput, where the virtual user
// acts; what the graphics window (the host's primary window) presents is
// kept for the capture.
//
// The capture file is written once: when the back-end is destroyed, or from
// an atexit handler when the program ends with exit() first. That handler
// also names the first session line the program ended before; a `capture`
// line among those left, like a capture that cannot be written, makes the
// exit status CAPTURE_FAILED_STATUS, unless a stop signal or the virtual
// user ended the run (their statuses stand). Pixels are read
// from the window when a picture is committed, never copied on every present,
// and the capture is told which areas were presented since the last commit;
// the host keeps its windows alive for atexit handlers, and resetHost destroys
// the back-end before it forgets the windows. A capture that cannot be
// written is reported on stderr; when that happens as the program exits, the
// exit status becomes CAPTURE_FAILED_STATUS.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/headless/capture.h"
#include "host/headless/headless.h"
#include "host/headless/virtual_user.h"
#include "host/window/console_mirror.h"
#include "host/window/stop_signals.h"
#include "host/window/regular_file.h"

namespace host::headless {
namespace {

// `kanvo: dialog "TITLE": TEXT`, TEXT being the dialog's static texts without
// their padding, on one line.
std::string describeDialog(const DialogLayout& layout) {
    auto oneLine = [](std::string text) {
        for (char& c : text)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    std::string prompt;
    for (const DialogLayout::Control& control : layout.controls) {
        if (control.classAtom != CONTROL_STATIC) continue;
        const std::string text = oneLine(control.text);
        if (text.empty()) continue;
        prompt += (prompt.empty() ? "" : " ") + text;
    }
    return "kanvo: dialog \"" + oneLine(layout.title) + "\"" + (prompt.empty() ? "" : ": " + prompt);
}

class HeadlessBackend;
// Back-ends with a capture still to write or a session to account for. A
// plain pointer chain, so that it is never destroyed before the atexit
// handler runs.
HeadlessBackend* unfinishedRuns = nullptr;
bool atexitInstalled = false;

constexpr int CAPTURE_FAILED_STATUS = 1;

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(Options options, std::unique_ptr<Capture> capture)
        : hasSession_(!options.session.empty()),
          sessionName_(options.sessionName),
          user_(std::move(options.session), std::move(options.sessionName), options.closeAtEnd,
                [this](const std::string& path) { return snapshot(path); }),
          capturePath_(std::move(options.capturePath)),
          capture_(std::move(capture)) {
        if (capture_ || hasSession_) {
            next_ = unfinishedRuns;
            unfinishedRuns = this;
            if (!atexitInstalled) {
                atexitInstalled = true;
                std::atexit(finishRunsAtExit);
            }
        }
    }
    ~HeadlessBackend() override {
        leaveChain();
        finishCapture();
    }

    void windowCreated(Window*) override {}
    void windowShown(Window*, bool) override {}
    // Still the primary window here: its last picture goes to the capture.
    void windowDestroyed(Window* window) override {
        if (window == primaryWindow()) commitFrame(true);
    }
    void menuChanged(Window*) override {}

    void present(Window* window, const Rect& area) override {
        if (window != primaryWindow()) return;
        presented_ = true;
        if (!capture_) return;
        dirty_ = true;
        changed_.add(area);
    }

    // A dialog has no screen here, so its text goes to the log.
    void dialogStarted(Window* dialog, const DialogLayout& layout) override {
        std::fprintf(stderr, "%s\n", describeDialog(layout).c_str());
        user_.dialogStarted(dialog, layout);
    }
    void dialogEnded(Window* dialog) override { user_.dialogEnded(dialog); }

    void waitForInput(std::int64_t deadline) override {
        // Whatever was presented at this moment is what the moment shows.
        commitFrame(false);
        waited_ = true;
        user_.act(deadline, now_, primaryWindow());
    }

    // A wait that ends POLL_MS from now: the user carries out an action due
    // now, or lets a wait, or the patience, run down by POLL_MS.
    void takePendingInput() override {
        commitFrame(false);
        const std::int64_t deadline = now_ <= std::numeric_limits<std::int64_t>::max() - POLL_MS ? now_ + POLL_MS : now_;
        user_.act(deadline, now_, primaryWindow());
    }

    std::int64_t nowMs() override { return now_; }
    Size screenSize() override { return {SCREEN_WIDTH, SCREEN_HEIGHT}; }

private:
    static void finishRunsAtExit() {
        bool written = true;
        while (HeadlessBackend* run = unfinishedRuns) {
            run->leaveChain();
            written = run->reportUnplayed() && written;
            written = run->finishCapture() && written;
        }
        // The program is already exiting; only the status is left to change,
        // and a stop signal's re-raise, still to come, decides it.
        if (written || stopSignalCaught()) return;
        std::fflush(nullptr);
        std::_Exit(CAPTURE_FAILED_STATUS);
    }

    void leaveChain() {
        for (HeadlessBackend** link = &unfinishedRuns; *link; link = &(*link)->next_) {
            if (*link == this) {
                *link = next_;
                return;
            }
        }
    }

    // Names the first session line the program ended before; false when a
    // capture was still to come.
    bool reportUnplayed() const {
        const Action* unplayed = user_.firstUnplayed();
        if (!unplayed) return true;
        std::fprintf(stderr, "%s:%d: the program ended before this line\n", sessionName_.c_str(), unplayed->line);
        return !user_.capturesLeft();
    }

    // Hands the graphics window's pixels to the capture if they were presented
    // since last time: at every wait for an animation, only at the end
    // (final) otherwise.
    void commitFrame(bool final) {
        if (!capture_ || !dirty_ || (!final && !capture_->keepsEveryPicture())) return;
        dirty_ = false;
        if (Window* window = primaryWindow()) capture_->frame(windowPixels(window), &changed_, now_);
        changed_.clear();
    }

    // The `capture` verb: the pixels a PNG capture ending now would hold.
    std::string snapshot(const std::string& path) {
        std::unique_ptr<Capture> picture = createPngCapture(path);
        if (Window* window = primaryWindow(); window && presented_) picture->frame(windowPixels(window), now_);
        std::string error;
        picture->finish(now_, error);
        return error;
    }

    // Writes the capture once; false when it could not be written.
    bool finishCapture() {
        if (!capture_ || written_) return true;
        written_ = true;
        commitFrame(true);
        if (!waited_)
            std::fprintf(stderr,
                         "kanvo: capture file %s: the program never waited for an event, so nothing it drew "
                         "reached the graphics window (drawing shows only once the program waits, in nextEvent)\n",
                         capturePath_.c_str());
        std::string error;
        if (capture_->finish(now_, error)) return true;
        std::fprintf(stderr, "kanvo: %s\n", error.c_str());
        return false;
    }

    bool hasSession_;
    std::string sessionName_;
    VirtualUser user_;
    std::string capturePath_;
    std::unique_ptr<Capture> capture_;
    std::int64_t now_ = 0;
    bool presented_ = false;   // the graphics window presented at least once
    bool dirty_ = false;       // the graphics window presented since it last went to the capture
    DamageList changed_;       // what it presented since then: where its pixels may differ from the capture's last
    bool written_ = false;
    bool waited_ = false;      // the program has waited for input at least once
    HeadlessBackend* next_ = nullptr;
};

[[noreturn]] void stopBeforeStart(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

}  // namespace

std::unique_ptr<Backend> create(Options options) {
    std::string error;
    std::unique_ptr<Capture> capture;
    if (!options.capturePath.empty()) {
        capture = openCapture(options.capturePath, error);
        if (!capture) stopBeforeStart("kanvo: " + error);
    }
    return std::make_unique<HeadlessBackend>(std::move(options), std::move(capture));
}

std::unique_ptr<Backend> createFromEnvironment() {
    Options options;
    if (const char* path = std::getenv("KANVO_SESSION"); path && *path) {
        std::string text;
        // One byte past the limit is enough for the parser to refuse the file.
        if (const int problem = readFile(path, MAX_SESSION_BYTES + 1, text); problem != 0)
            stopBeforeStart(std::string("kanvo: cannot read session file ") + path + ": " + std::strerror(problem));
        std::string error;
        if (!parseSession(text, path, options.session, error)) stopBeforeStart(error);
        options.sessionName = path;
    }
    if (const char* path = std::getenv("KANVO_CAPTURE"); path && *path) options.capturePath = path;
    if (options.sessionName.empty() && options.capturePath.empty())
        std::fprintf(stderr, "kanvo: headless with neither KANVO_SESSION nor KANVO_CAPTURE, the window closes at once "
                             "and no picture is kept: KANVO_CAPTURE=FILE.png (or .gif) writes one, "
                             "KANVO_SESSION=FILE acts out a user first\n");
    mirrorConsoleToStderrByDefault();
    return create(std::move(options));
}

}  // namespace host::headless
