// fixture.h: a fresh, open package for each test.
//
// Every test gets a reset host, a headless back-end acting out the test's
// session, the package's module state back at its start values, and
// KANVO_open already called, all inside a temporary current directory (so
// KANVO.SCR never touches the source tree). Tests that need a session or other
// back-end options override options() or call reopen().
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/backend.h"
#include "host/headless/headless.h"
#include "host/host.h"
#include "kanvo/package.h"

namespace kanvo_test {

// Parses a session text; a bad line fails the calling test.
inline std::vector<host::headless::Action> session(const std::string& text) {
    std::vector<host::headless::Action> actions;
    std::string error;
    EXPECT_TRUE(host::headless::parseSession(text, "test.session", actions, error)) << error;
    return actions;
}

// Frees what the log console holds and puts every variable of package.h back
// to its value at program start. The script stream is closed first.
inline void resetPackageState() {
    script_close();
    for (host::MemoryBlock*& line : logConsole.lines) {
        if (line != nullptr) host::freeBlock(line);
        line = nullptr;
    }
    logConsole = LogConsole{};

    startArguments = StartArguments{};
    displayOpen = false;
    canvasDirty = true;
    loggingEnabled = true;

    currentEvent = Event{};
    animating = stepRequested = tickSeen = forceQuit = false;
    playOneRequested = playbackOn = recordingOn = controlHeld = false;
    pendingTicks = 0;

    graphicsWindow = textWindow = nullptr;
    instanceHandle = nullptr;
    windowDC = canvasDC = nullptr;
    canvas = nullptr;
    runMenu = nullptr;
    origin = PixelOrigin{};
    promptReply = nullptr;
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
        resetPackageState();
        host::resetHost();
    }

    // Starts again from scratch with other back-end options.
    void reopen(host::headless::Options backendOptions) {
        resetPackageState();
        host::resetHost();
        host::useBackend(host::headless::create(std::move(backendOptions)));
        KANVO_open(const_cast<char*>(&testInstance), nullptr, "", host::SHOW_NORMAL);
    }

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
};

}  // namespace kanvo_test
