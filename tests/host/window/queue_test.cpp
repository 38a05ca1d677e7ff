// queue_test.cpp: message order, timers, key translation and waiting.
#include <gtest/gtest-spi.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "host/keys.h"
#include "host/window/stop_signals.h"
#include "tests/host/fake_backend.h"

namespace host_test {
namespace {

using namespace host;

// Reduces messages to their types, so that a test compares order and count in one step.
std::vector<std::uint32_t> typesOf(const std::vector<Message>& messages) {
    std::vector<std::uint32_t> types;
    for (const Message& m : messages) types.push_back(m.type);
    return types;
}

class QueueTest : public HostTest {
protected:
    void SetUp() override {
        window = makeWindow();
        takeAll();   // the first paint, if any
    }
    Window* window = nullptr;
};

// Delivery does not follow the order of the calls. Posted messages come first, in posting order,
// then the paint, then the due timer. The quit waits behind them all, although it was requested
// before the posts and the paint.
TEST_F(QueueTest, QuitComesLastAfterQueuedPaintAndTimer) {
    setTimer(window, 1, 10);
    postQuitMessage(4);
    postMessage(window, MSG_USER, 1, 0);
    postMessage(window, MSG_USER, 2, 0);
    invalidateWindow(window);
    // The 10 ms timer started at 0, so it is due at exactly 10: the due time itself counts.
    fake->setNow(10);

    const auto taken = takeAll();
    ASSERT_EQ(typesOf(taken), (std::vector<std::uint32_t>{MSG_USER, MSG_USER, MSG_PAINT, MSG_TIMER, MSG_QUIT}));
    EXPECT_EQ(taken[0].wParam, 1u);
    EXPECT_EQ(taken[1].wParam, 2u);
    // A quit belongs to no window, and its wParam carries the exit code given to postQuitMessage.
    EXPECT_EQ(taken[4].window, nullptr);
    EXPECT_EQ(taken[4].wParam, 4u);
    EXPECT_TRUE(takeAll().empty()) << "the quit message is delivered once";
}

TEST_F(QueueTest, PaintRepeatsUntilValidated) {
    invalidateWindow(window);
    Message message;
    // Taking a paint message does not mark the window as painted, so the second peek finds
    // another. Handling it through dispatchMessage does, and the third peek finds nothing.
    ASSERT_TRUE(peekMessage(message));
    ASSERT_TRUE(peekMessage(message)) << "nobody validated the window";
    EXPECT_EQ(message.type, MSG_PAINT);
    dispatchMessage(message);
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(QueueTest, PostingToAMissingWindowFails) {
    EXPECT_FALSE(postMessage(nullptr, MSG_USER, 0, 0));
    // A non-null address that was never a window is refused like a null one, and so is the handle
    // of a destroyed window below.
    EXPECT_FALSE(postMessage(reinterpret_cast<Window*>(&fake), MSG_USER, 0, 0));
    Window* other = makeWindow("other");
    destroyWindow(other);
    EXPECT_FALSE(postMessage(other, MSG_USER, 0, 0));
    EXPECT_TRUE(takeAll().empty());
}

TEST_F(QueueTest, DueTimerArrivesOnceHoweverLateAndKeepsItsGrid) {
    ASSERT_TRUE(setTimer(window, 7, 100));
    EXPECT_TRUE(takeAll().empty());

    // Three missed ticks collapse into one message. The next due time is the next multiple of 100,
    // which is 400, and not 350 + 100 = 450.
    fake->setNow(350);   // fell due at 100, 200 and 300
    const auto late = takeAll();
    ASSERT_EQ(typesOf(late), std::vector<std::uint32_t>{MSG_TIMER});
    EXPECT_EQ(late[0].window, window);
    EXPECT_EQ(late[0].wParam, 7u);

    fake->setNow(399);   // the late delivery does not move the grid
    EXPECT_TRUE(takeAll().empty());
    fake->setNow(400);
    EXPECT_EQ(takeAll().size(), 1u);
    // Counting from the delivery would give 603 here; counting on the grid gives 600, so lateness
    // never adds up.
    fake->setNow(503);   // a little late: the next stays at 600
    EXPECT_EQ(takeAll().size(), 1u);
    fake->setNow(599);
    EXPECT_TRUE(takeAll().empty());
    fake->setNow(600);
    EXPECT_EQ(takeAll().size(), 1u);
}

TEST_F(QueueTest, QuietTimerNeitherSendsNorWakesAndResumesOnItsGrid) {
    ASSERT_TRUE(setTimer(window, 7, 100));
    ASSERT_TRUE(setTimerQuiet(window, 7, true));
    EXPECT_FALSE(setTimerQuiet(window, 8, true)) << "no such timer";
    fake->setNow(1000);
    EXPECT_TRUE(takeAll().empty());

    // Nothing else can come: the wait has no deadline and gets stuck.
    EXPECT_NONFATAL_FAILURE(waitMessage(), "would hang");
    // The stuck wait leaves a quit message in the queue. It is taken out here, or the check for an
    // empty queue below would find it.
    takeAll();

    fake->setNow(1234);
    ASSERT_TRUE(setTimerQuiet(window, 7, false));
    ASSERT_TRUE(setTimerQuiet(window, 7, false)) << "making a loud timer loud changes nothing";
    EXPECT_TRUE(takeAll().empty()) << "the ticks missed while quiet are dropped";
    waitMessage();
    // The timer started at 0 with a period of 100, so after 1234 its next tick is at 1300.
    // Restarting the period at the switch would have given 1334. The wait itself moves the fake
    // clock there.
    EXPECT_EQ(fake->nowMs(), 1300);
    EXPECT_EQ(typesOf(takeAll()), std::vector<std::uint32_t>{MSG_TIMER});
}

TEST_F(QueueTest, KilledOrReplacedTimer) {
    setTimer(window, 1, 100);
    setTimer(window, 2, 100);
    EXPECT_TRUE(killTimer(window, 1));
    EXPECT_FALSE(killTimer(window, 1));
    // Setting an id again restarts that timer with the new period instead of adding a second one.
    // Nothing comes at 100, and a single message comes at 500.
    setTimer(window, 2, 500);   // replaces the 100 ms one
    fake->setNow(499);
    EXPECT_TRUE(takeAll().empty());
    fake->setNow(500);
    const auto taken = takeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].wParam, 2u);
}

TEST_F(QueueTest, EarliestDueTimerFirstOnePerPeek) {
    setTimer(window, 1, 30);
    setTimer(window, 2, 20);
    // Both timers are due at 40. Timer 2 fell due at 20, before timer 1 at 30, so it goes first
    // although it was set later. Its ticks at 20 and 40 merge into one message, and both timers
    // are next due at 60, which leaves the third peek empty.
    fake->setNow(40);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.wParam, 2u);
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(QueueTest, WaitSleepsUntilTheEarliestTimer) {
    setTimer(window, 1, 300);
    setTimer(window, 2, 100);
    waitMessage();
    // The wait ends at the nearer of the two deadlines, 100, in a single sleep of the back-end.
    // Timer 1 is not due until 300 and stays out of the queue.
    EXPECT_EQ(fake->nowMs(), 100);
    EXPECT_EQ(fake->waits, 1);
    const auto taken = takeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].wParam, 2u);
}

TEST_F(QueueTest, WaitReturnsOnInputFromTheBackEnd) {
    // Each step runs during one wait of the fake back-end. The first queues nothing, so
    // waitMessage must sleep again instead of returning to a caller that would find no message;
    // hence the two waits counted below.
    fake->steps.push_back([] {});   // wakes with nothing: the wait goes on
    fake->steps.push_back([this] { postInput(window, MSG_LBUTTONDOWN, 0, (5 << 16) | 3); });
    waitMessage();
    EXPECT_EQ(fake->waits, 2);
    const auto taken = takeAll();
    ASSERT_EQ(typesOf(taken), std::vector<std::uint32_t>{MSG_LBUTTONDOWN});
    EXPECT_EQ(taken[0].lParam, (5 << 16) | 3);
}

TEST_F(QueueTest, WaitWithNothingToComeFailsInsteadOfHanging) {
    // With no message, timer or step left, the fake back-end reports a test failure, which this
    // macro expects and absorbs. The quit message that follows lets a program's message loop end
    // as well.
    EXPECT_NONFATAL_FAILURE(waitMessage(), "would hang");
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.type, MSG_QUIT);
    EXPECT_EQ(message.wParam, static_cast<std::uintptr_t>(STUCK_EXIT_CODE));
}

// One key press: the character the back-end supplies with it, and whether a MSG_CHAR should
// result.
struct KeyCase {
    const char* name;
    bool controlHeld;
    int character;
    bool expectCharacter;
};
// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TranslateTest : public QueueTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TranslateTest, CharacterFollowsItsKeyDown) {
    const KeyCase& c = GetParam();
    if (c.controlHeld) postInput(window, MSG_KEYDOWN, KEY_CONTROL, 1);
    postInput(window, MSG_KEYDOWN, 'A', 1, c.character);
    // Posted before anything is taken. A character simply added to the end of the queue would
    // arrive after this message, so the expected order shows that it goes directly behind its
    // key-down.
    postMessage(window, MSG_USER, 0, 0);

    std::vector<std::uint32_t> expected;
    if (c.controlHeld) expected.push_back(MSG_KEYDOWN);
    expected.push_back(MSG_KEYDOWN);
    if (c.expectCharacter) expected.push_back(MSG_CHAR);
    expected.push_back(MSG_USER);
    const auto taken = takeAll();
    ASSERT_EQ(typesOf(taken), expected);
    if (c.expectCharacter) {
        // The character is the last entry but one, just ahead of MSG_USER. In the Plain case the
        // list has three entries and this is index 1.
        EXPECT_EQ(taken[expected.size() - 2].wParam, static_cast<std::uintptr_t>(c.character));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TranslateTest,
                         ::testing::Values(KeyCase{"Plain", false, 'a', true},
                                           KeyCase{"ControlHeld", true, 'a', false},
                                           KeyCase{"NoCharacter", false, NO_CHARACTER, false},
                                           KeyCase{"Return", false, 13, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueueTest, KeyStateFollowsTakenMessages) {
    postInput(window, MSG_KEYDOWN, KEY_CONTROL, 1);
    // The key state changes when the message is taken, not when the input arrives, so a program
    // handling a message sees the keyboard as it was at that point in the queue.
    EXPECT_FALSE(isKeyDown(KEY_CONTROL)) << "still queued";
    takeAll();
    EXPECT_TRUE(isKeyDown(KEY_CONTROL));

    postInput(window, MSG_KEYUP, KEY_CONTROL, 1);
    // Both events are queued while Control still counts as down. Taking the key-up first clears
    // it, and therefore the A that follows yields its character.
    postInput(window, MSG_KEYDOWN, 'A', 1, 'a');
    EXPECT_EQ(typesOf(takeAll()), (std::vector<std::uint32_t>{MSG_KEYUP, MSG_KEYDOWN, MSG_CHAR}));
    EXPECT_FALSE(isKeyDown(KEY_CONTROL));
    // Codes below or far above the range of keys answer false.
    EXPECT_FALSE(isKeyDown(-1));
    EXPECT_FALSE(isKeyDown(1 << 30));
}

// A stop signal that arrives while the program sleeps ends the run at that
// wait: the atexit handlers run (here one that stands for the script file and
// the capture), and then the process dies of the signal itself. Windows has
// no signals: there tests/app/stop_signal_windows_test.cpp stops a waiting
// program with a console event, and host/window/stop_signals_windows_test.cpp
// one that never waits. A Ctrl+C ignored at start (a process group made
// without it) is the system's to keep ignored there: no handler is called.
#ifndef _WIN32
using StopSignalDeathTest = QueueTest;

// EXPECT_EXIT runs the block in a child process, so neither the handler nor the signal touches the
// test program. If the wait returned, exit code 0 would fail the check. The pattern is anchored at
// both ends: the handler must run exactly once and nothing else may reach stderr.
TEST_F(StopSignalDeathTest, EndsTheRunThenDiesOfTheSignal) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                catchStopSignals();
                std::atexit([] { std::fputs("files finished\n", stderr); });
                fake->steps.push_back([number] { std::raise(number); });
                waitMessage();
                std::exit(0);
            },
            testing::KilledBySignal(number), "^files finished\n$")
            << number;
    }
}

TEST_F(StopSignalDeathTest, ASignalIgnoredAtStartStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            catchStopSignals();
            fake->steps.push_back([this] {
                // The ignored signal has no effect, so the click queued after it is what ends the
                // wait. Exit code 7 then shows that the program got past waitMessage.
                std::raise(SIGHUP);
                postInput(window, MSG_LBUTTONDOWN, 0, 0);
            });
            waitMessage();
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}

#endif

}  // namespace
}  // namespace host_test
