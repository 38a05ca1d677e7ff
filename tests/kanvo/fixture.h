// fixture.h: a fresh, open package for each test.
//
// Every test gets a reset host, a headless back-end acting out the test's
// session, the package's run state back at its start values, and
// KANVO_open already called, all inside a temporary current directory (so
// KANVO.SCR never touches the source tree). Tests that need a session or other
// back-end options override options() or call reopenWithSession().
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "host/backend.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "kanvo/console.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/run_state.h"
#include "kanvo/script.h"
#include "kanvo/windows/graphics_window.h"
#include "kanvo/windows/prompt.h"
#include "kanvo/windows/run_menu.h"

namespace kanvo_test {

// Forwards everything to the headless back-end and keeps what the tests look
// at: the dialogs started, the presents of each window, which windows are
// shown.
class RecordingBackend : public host::Backend {
public:
    explicit RecordingBackend(std::unique_ptr<host::Backend> inner) : inner_(std::move(inner)) {}

    std::vector<host::DialogLayout> dialogs;
    std::function<void(host::Window*)> onDialogStarted;
    std::function<void()> onWaitForInput;   // runs before each sleep
    std::map<host::Window*, int> presents;
    std::map<host::Window*, bool> shown;

    void windowCreated(host::Window* window) override { inner_->windowCreated(window); }
    void windowShown(host::Window* window, bool isShown) override {
        shown[window] = isShown;
        inner_->windowShown(window, isShown);
    }
    void windowDestroyed(host::Window* window) override { inner_->windowDestroyed(window); }
    void menuChanged(host::Window* window) override { inner_->menuChanged(window); }
    std::vector<host::Rect> presentedAreas;   // of the graphics window, in order
    void present(host::Window* window, const host::Rect& area) override {
        ++presents[window];
        if (window == kanvo::run_state().windows.graphicsWindow) presentedAreas.push_back(area);
        inner_->present(window, area);
    }
    void dialogStarted(host::Window* dialog, const host::DialogLayout& layout) override {
        dialogs.push_back(layout);
        inner_->dialogStarted(dialog, layout);
        if (onDialogStarted) onDialogStarted(dialog);
    }
    void dialogEnded(host::Window* dialog) override { inner_->dialogEnded(dialog); }
    std::vector<std::int64_t> deadlines;   // of each sleep, in order
    void waitForInput(std::int64_t deadline) override {
        deadlines.push_back(deadline);
        if (onWaitForInput) onWaitForInput();
        inner_->waitForInput(deadline);
    }
    void takePendingInput() override { inner_->takePendingInput(); }
    std::int64_t nowMs() override { return inner_->nowMs(); }
    host::Size screen;   // when cx is not 0, the screen size reported instead
    host::Size screenSize() override { return screen.cx != 0 ? screen : inner_->screenSize(); }

private:
    std::unique_ptr<host::Backend> inner_;
};

// The lines stored in the log console, oldest first, as formatted.
inline std::vector<std::string> consoleLines() {
    std::vector<std::string> lines;
    if (kanvo::run_state().console.oldest < 0) return lines;
    int slot = kanvo::run_state().console.oldest;
    do {
        host::MemoryBlock* block = kanvo::run_state().console.lines[slot];
        if (block != nullptr) {
            lines.emplace_back(static_cast<const char*>(host::lockBlock(block)));
            host::unlockBlock(block);
        }
        slot = (slot + 1) % kanvo::CONSOLE_LINES;
    } while (slot != kanvo::run_state().console.next);
    return lines;
}

// Parses a session text; a bad line fails the calling test.
inline std::vector<host::headless::Action> session(const std::string& text) {
    std::vector<host::headless::Action> actions;
    std::string error;
    EXPECT_TRUE(host::headless::parseSession(text, "test.session", actions, error)) << error;
    return actions;
}

// A temporary directory that is the current directory while it lives.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kanvo-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The instance handle the tests pass to KANVO_open.
inline const char testInstance = 0;

class PackageTest : public ::testing::Test {
protected:
    // The back-end options for SetUp; by default no session, and the virtual
    // user closes the graphics window as soon as the program waits with
    // nothing else to do, so a wait that nobody answers ends with KANVO_QUIT.
    virtual host::headless::Options options() { return {}; }

    void SetUp() override { reopen(options()); }

    void TearDown() override {
        kanvo::reset_run_state();
        host::resetHost();
    }

    // Whether SetUp opens the package (a test of Display opens it itself).
    virtual bool opensPackage() { return true; }
    // Runs on the fresh host, before the package opens (a console mirror, say).
    virtual void hostStarted() {}

    // Starts again from scratch with other back-end options (and, when given,
    // another screen size).
    void reopen(host::headless::Options backendOptions, host::Size screen = {}) {
        kanvo::reset_run_state();
        host::resetHost();
        auto recording = std::make_unique<RecordingBackend>(host::headless::create(std::move(backendOptions)));
        recording->screen = screen;
        backend_ = recording.get();
        host::useBackend(std::move(recording));
        hostStarted();
        if (opensPackage()) kanvo::KANVO_open(const_cast<char*>(&testInstance), nullptr, "", host::SHOW_NORMAL);
    }

    // Starts again with a session for the virtual user.
    void reopenWithSession(const std::string& text) {
        host::headless::Options backendOptions;
        backendOptions.session = session(text);
        backendOptions.sessionName = "test.session";
        reopen(std::move(backendOptions));
    }

    RecordingBackend& backend() { return *backend_; }

    // Takes and dispatches every queued message without waiting; returns
    // whether the quit message was among them (it is taken, and ends the drain).
    static bool drainQueue() {
        host::Message message;
        while (host::peekMessage(message)) {
            if (message.type == host::MSG_QUIT) return true;
            host::translateMessage(message);
            host::dispatchMessage(message);
        }
        return false;
    }

    TemporaryDirectory directory_;
    RecordingBackend* backend_ = nullptr;   // owned by the host
};

}  // namespace kanvo_test
