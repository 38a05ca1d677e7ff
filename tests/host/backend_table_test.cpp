// backend_table_test.cpp: the table of back-ends, the null back-end running a
// small program, and a wait loop that never spins whatever the back-end does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "host/backend_table.h"
#include "host/null/null_backend.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;

// Sets KANVO_PLATFORM for one test and puts the old value back.
class PlatformVariable {
public:
    explicit PlatformVariable(const char* value) {
        if (const char* old = std::getenv("KANVO_PLATFORM")) old_ = old;
        if (value != nullptr) setenv("KANVO_PLATFORM", value, 1);
        else unsetenv("KANVO_PLATFORM");
    }
    ~PlatformVariable() {
        if (old_) setenv("KANVO_PLATFORM", old_->c_str(), 1);
        else unsetenv("KANVO_PLATFORM");
    }

private:
    std::optional<std::string> old_;
};

TEST(BackendTable, FindsEveryBuiltBackEndAndListsThemForAnyOtherName) {
    ASSERT_NE(findBackend("headless"), nullptr);
    ASSERT_NE(findBackend("null"), nullptr);
    for (const BackendEntry& entry : builtBackends()) EXPECT_EQ(findBackend(entry.name), &entry);
    for (const char* name : {"xyz", "", "Null", "nul", "null "}) EXPECT_EQ(findBackend(name), nullptr) << name;

    const std::string message = unknownBackendMessage("xyz");
    EXPECT_EQ(message.rfind("KANVO_PLATFORM=xyz names no back-end built here; use one of: ", 0), 0u) << message;
    for (const BackendEntry& entry : builtBackends())
        EXPECT_NE(message.find(entry.name), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("headless, null")) << message;
}

TEST(BackendTable, AnUnknownNameExitsWithStatusTwoAndTheList) {
    EXPECT_EXIT(
        {
            resetHost();
            PlatformVariable platform("xyz");
            backend();
        },
        ::testing::ExitedWithCode(2), "kanvo: KANVO_PLATFORM=xyz names no back-end built here; use one of: .*null");
}

// Without the desktop in the build its default name gets the same error.
TEST(BackendTable, AnUnbuiltDesktopIsAnUnknownName) {
    if (findBackend("desktop") != nullptr) GTEST_SKIP() << "the desktop back-end is built";
    if (findBackend("win32") != nullptr) GTEST_SKIP() << "the default is the Win32 back-end, which is built";
    EXPECT_EXIT(
        {
            resetHost();
            PlatformVariable platform(nullptr);
            backend();
        },
        ::testing::ExitedWithCode(2), "KANVO_PLATFORM=desktop names no back-end built here; use one of: headless, null");
}

// Five ticks of a 100 ms timer, then a quit: on the null back-end the clock
// jumps from deadline to deadline, so the run ends at 500 ms at once.
TEST(NullBackend, RunsATimerProgramOnItsVirtualClock) {
    resetHost();
    {
        PlatformVariable platform("null");
        ASSERT_NE(dynamic_cast<null::NullBackend*>(&backend()), nullptr);
    }
    received().clear();
    Window* window = makeWindow();
    showWindow(window, SHOW_NORMAL);
    setTimer(window, 7, 100);

    int ticks = 0;
    Message message;
    for (;;) {
        if (!peekMessage(message)) {
            waitMessage();
            continue;
        }
        if (message.type == MSG_QUIT) break;
        if (message.type == MSG_TIMER && ++ticks == 5) {
            killTimer(window, 7);
            postQuitMessage(3);
        }
        dispatchMessage(message);
    }
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(backend().nowMs(), 500);
    EXPECT_EQ(backend().screenSize().cx, null::SCREEN_WIDTH);
    EXPECT_EQ(typesFor(window).front(), MSG_CREATE);
    resetHost();
}

// A null back-end whose wait returns at once: on its virtual clock, moved to
// the deadline or left standing, or on the real clock.
class ReturnsAtOnce : public null::NullBackend {
public:
    enum Clock { JUMPS, STANDS, REAL };
    explicit ReturnsAtOnce(Clock clock) : clock_(clock) {}

    int waits = 0;

    void waitForInput(std::int64_t deadline) override {
        ++waits;
        if (clock_ == JUMPS) NullBackend::waitForInput(deadline);
    }
    std::int64_t nowMs() override {
        if (clock_ != REAL) return NullBackend::nowMs();
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

private:
    Clock clock_;
};

class WaitLoopTest : public ::testing::Test {
protected:
    WaitLoopTest() { resetHost(); }
    ~WaitLoopTest() override { resetHost(); }

    ReturnsAtOnce& install(ReturnsAtOnce::Clock clock) {
        auto owned = std::make_unique<ReturnsAtOnce>(clock);
        ReturnsAtOnce& installed = *owned;
        useBackend(std::move(owned));
        return installed;
    }
};

// With the clock standing still nothing can ever arrive: after STALLED_WAITS
// fruitless waits the host posts a quit, deadline or not.
TEST_F(WaitLoopTest, AWaitThatCannotEndBecomesAQuit) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "GoogleTest cannot capture stderr in a WebAssembly process (its dup2 reopens the file)";
#endif
    struct Case {
        const char* what;
        ReturnsAtOnce::Clock clock;
        int timerMs;   // 0 for no timer
    };
    for (const Case& c : {Case{"future deadline, clock stands", ReturnsAtOnce::STANDS, 100},
                          Case{"no deadline, clock jumps", ReturnsAtOnce::JUMPS, 0}}) {
        SCOPED_TRACE(c.what);
        resetHost();
        ReturnsAtOnce& fake = install(c.clock);
        Window* window = makeWindow();
        if (c.timerMs != 0) setTimer(window, 1, c.timerMs);
        while (!takeAll().empty()) {}

        ::testing::internal::CaptureStderr();
        waitMessage();
        const std::string err = ::testing::internal::GetCapturedStderr();

        Message message;
        ASSERT_TRUE(peekMessage(message));
        EXPECT_EQ(message.type, MSG_QUIT);
        EXPECT_EQ(fake.waits, STALLED_WAITS);
        EXPECT_NE(err.find("kanvo: the back-end's wait returns without input"), std::string::npos) << err;
    }
}

// On a real clock a wait that returns at once still makes no more turns
// than the host's naps fit before the deadline: the timer arrives, no quit.
TEST_F(WaitLoopTest, AWaitThatReturnsAtOnceOnARealClockStillSleeps) {
    constexpr int PERIOD_MS = 20;
    ReturnsAtOnce& fake = install(ReturnsAtOnce::REAL);
    Window* window = makeWindow();
    while (!takeAll().empty()) {}
    setTimer(window, 1, PERIOD_MS);

    waitMessage();
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MSG_TIMER);
    EXPECT_LE(fake.waits, PERIOD_MS / FRUITLESS_WAIT_NAP_MS + 1);
}

}  // namespace
}  // namespace host_test
