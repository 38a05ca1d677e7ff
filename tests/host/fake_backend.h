// fake_backend.h: a scripted back-end for host tests, and a fixture that
// installs it.
//
// It is the null back-end (a virtual clock, moved by setNow or by a wait that
// jumps it) recording what the host tells it. waitForInput(deadline) runs the
// next scripted step (a function that may post input, set the clock or end a
// dialog); with no step left it jumps the clock to the deadline. With no step and no deadline
// the program would sleep for ever, so the test fails loudly and the fake
// posts a quit (ending any open dialog first) to get the loops out.
//
// Use:
//   class MyTest : public host_test::HostTest {};      // fresh host + fake
//   TEST_F(MyTest, Click) {
//       host::Window* w = host_test::makeWindow();      // procedure records
//       fake->steps.push_back([w] { host::postInput(w, host::MSG_LBUTTONDOWN, 0, 0); });
//       host::waitMessage();                             // runs the step
//       host_test::takeAll();                            // dispatches
//       EXPECT_EQ(host_test::typesFor(w).back(), host::MSG_LBUTTONDOWN);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/backend.h"
#include "host/host.h"
#include "host/null/null_backend.h"

namespace host_test {

// Exit code of the quit message posted when a wait would never end.
constexpr int STUCK_EXIT_CODE = 99;

class FakeBackend : public host::null::NullBackend {
public:
    std::deque<std::function<void()>> steps;

    // What the host told the back-end, in order.
    std::vector<host::Window*> created, destroyed, menuChanges;
    std::vector<std::pair<host::Window*, bool>> shown;
    std::vector<std::pair<host::Window*, host::Rect>> presents;
    std::vector<host::DialogLayout> dialogs;   // layouts of dialogs started
    host::Window* openDialog = nullptr;
    int waits = 0;

    void windowCreated(host::Window* window) override { created.push_back(window); }
    void windowShown(host::Window* window, bool show) override { shown.emplace_back(window, show); }
    void windowDestroyed(host::Window* window) override { destroyed.push_back(window); }
    void menuChanged(host::Window* window) override { menuChanges.push_back(window); }
    void present(host::Window* window, const host::Rect& area) override { presents.emplace_back(window, area); }
    void dialogStarted(host::Window* dialog, const host::DialogLayout& layout) override {
        openDialog = dialog;
        dialogs.push_back(layout);
    }
    void dialogEnded(host::Window*) override { openDialog = nullptr; }

    void waitForInput(std::int64_t deadline) override {
        ++waits;
        if (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            return;
        }
        if (deadline != host::NO_DEADLINE) {
            NullBackend::waitForInput(deadline);
            return;
        }
        ADD_FAILURE() << "waitForInput with no deadline and no scripted step: the program would hang";
        if (++stuckWaits_ > 3) {
            std::fprintf(stderr, "fake back-end: still waiting after the quit it posted; aborting\n");
            std::abort();
        }
        if (openDialog != nullptr) host::endDialog(openDialog, -1);
        host::postQuitMessage(STUCK_EXIT_CODE);
    }

private:
    int stuckWaits_ = 0;
};

// A message as a procedure received it.
struct Received {
    host::Window* window = nullptr;
    std::uint32_t type = host::MSG_NULL;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// Every message that recordingProc received since the fixture started.
inline std::vector<Received>& received() {
    static std::vector<Received> log;
    return log;
}

// Records the message, then leaves it to default handling (which settles
// paints and destroys on close).
inline std::intptr_t recordingProc(host::Window* window, std::uint32_t type, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    received().push_back(Received{window, type, wParam, lParam});
    return host::defWindowProc(window, type, wParam, lParam);
}

// The types that recordingProc received for one window, in order.
inline std::vector<std::uint32_t> typesFor(host::Window* window) {
    std::vector<std::uint32_t> types;
    for (const Received& r : received())
        if (r.window == window) types.push_back(r.type);
    return types;
}

// Takes every message available now without waiting, translating and
// dispatching each (so paints settle), and returns them in order.
inline std::vector<host::Message> takeAll() {
    std::vector<host::Message> taken;
    host::Message message;
    while (host::peekMessage(message)) {
        taken.push_back(message);
        host::translateMessage(message);
        host::dispatchMessage(message);
    }
    return taken;
}

constexpr const char* RECORDER_CLASS = "Recorder";

// Registers the class of recordingProc (white background) unless it is already.
inline void registerRecorderClass() {
    if (!host::isClassRegistered(RECORDER_CLASS))
        host::registerClass(host::WindowClass{RECORDER_CLASS, recordingProc, host::rgb(255, 255, 255)});
}

// A window of the recording class, at (0, 0).
inline host::Window* makeWindow(const std::string& title = "window", int width = 601, int height = 540) {
    registerRecorderClass();
    return host::createWindow(RECORDER_CLASS, title, host::WS_OVERLAPPEDWINDOW, 0, 0, width, height);
}

// Installs a fresh FakeBackend on a reset host for each test, and resets the
// host afterwards.
class HostTest : public ::testing::Test {
protected:
    HostTest() {
        received().clear();
        host::resetHost();
        auto owned = std::make_unique<FakeBackend>();
        fake = owned.get();
        host::useBackend(std::move(owned));
    }
    ~HostTest() override { host::resetHost(); }

    FakeBackend* fake = nullptr;
};

}  // namespace host_test
