// events_test.cpp: the wait's order rules, driven by a virtual user on the
// headless back-end's clock. The timer fires every 100 ms of virtual time.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/windows/graphics_window.h"
#include "kanvo/script.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

struct Delivered {
    int kind = 0;
    int x = -99, y = -99;
    char key = 99;
};

class EventsTest : public kanvo_test::PackageTest {
protected:
    static Delivered next() {
        Delivered event;
        event.kind = KANVO_next_event(&event.x, &event.y, &event.key);
        return event;
    }
    std::int64_t now() { return backend().nowMs(); }
};

TEST_F(EventsTest, ArmedTickWaitsForATimerMessageAfterArming) {
    reopenWithSession("wait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    Delivered tick = next();
    EXPECT_EQ(tick.kind, KANVO_PERIODIC);
    EXPECT_EQ(tick.x, 0);
    EXPECT_EQ(tick.y, 0);
    EXPECT_EQ(tick.key, 0);
    EXPECT_EQ(now(), 100);

    // A timer that fell due before the wait is taken in the arming pass and
    // forgotten: the tick comes one period later.
    host::waitMessage();
    ASSERT_EQ(now(), 200);
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(now(), 300);
}

TEST_F(EventsTest, ClickReplacesAnArmedTick) {
    reopenWithSession("wait 50\nclick 310 237\nwait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    Delivered click = next();
    EXPECT_EQ(click.kind, KANVO_MOUSE);
    EXPECT_EQ(click.x, 10);
    EXPECT_EQ(click.y, 20);
    EXPECT_EQ(click.key, 0);
    EXPECT_EQ(now(), 50);
    // The replaced tick is gone; the next wait arms a fresh one.
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(now(), 100);
}

TEST_F(EventsTest, TypedCharacterIsAKeyEvent) {
    reopenWithSession("type aB");
    EXPECT_EQ(next().key, 'a');
    Delivered second = next();
    EXPECT_EQ(second.kind, KANVO_KBD);
    EXPECT_EQ(second.key, 'B');
    EXPECT_EQ(second.x, 0);
    EXPECT_EQ(second.y, 0);
}

TEST_F(EventsTest, HaltedWaitSleepsUntilInput) {
    // Ten timer messages pass while halted; none of them is an event.
    reopenWithSession("wait 1000\nclick 300 257");
    Delivered click = next();
    EXPECT_EQ(click.kind, KANVO_MOUSE);
    EXPECT_EQ(now(), 1000);
    EXPECT_TRUE(run_state().events.tickSeen);
}

TEST_F(EventsTest, HaltedTimerStopsWakingAndResumesOnItsGrid) {
    // The first timer message finds the animation halted; after it the wait
    // sleeps with no deadline until the user resumes, off the grid, at 1050.
    reopenWithSession("wait 1050\nkey ctrl+a\nwait 1000");
    backend().deadlines.clear();
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(now(), 1100) << "the tick after resuming is on the 100 ms grid";
    std::vector<std::int64_t> haltedDeadlines;
    for (std::int64_t deadline : backend().deadlines)
        if (deadline <= 1050) haltedDeadlines.push_back(deadline);
    EXPECT_EQ(haltedDeadlines, (std::vector<std::int64_t>{100, host::NO_DEADLINE, host::NO_DEADLINE}))
        << "one wake for the first timer message, then none until the key";
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(now(), 1200);
}

TEST_F(EventsTest, HaltingDoesNotDisarmAnArmedTick) {
    reopenWithSession("wait 50\nkey ctrl+h\nwait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_FALSE(run_state().events.animating);
    // Halted: only the end of the session (the window closed) ends the wait.
    EXPECT_EQ(next().kind, KANVO_QUIT);
    EXPECT_GE(now(), 1050);
}

TEST_F(EventsTest, StepWhileHaltedGivesExactlyOneTick) {
    reopenWithSession("key ctrl+f\nwait 1000");
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(now(), 100);
    EXPECT_EQ(next().kind, KANVO_QUIT);
    EXPECT_GE(now(), 1000);
}

TEST_F(EventsTest, StepWhileRunningDeliversTheArmedTickThenOneMore) {
    reopenWithSession("wait 50\nkey ctrl+f\nwait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_FALSE(run_state().events.animating);
    EXPECT_EQ(next().kind, KANVO_QUIT);
}

TEST_F(EventsTest, AnimateStepKeepsARunningAnimationRunning) {
    reopenWithSession("wait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    KANVO_animate(KANVO_ANI_STEP);
    EXPECT_EQ(next().kind, KANVO_PERIODIC);
    EXPECT_TRUE(run_state().events.animating);
    EXPECT_FALSE(run_state().events.stepRequested);
}

TEST_F(EventsTest, ForceQuitReportsEveryLaterEventAsQuit) {
    reopenWithSession("wait 1000");
    KANVO_animate(KANVO_ANI_RUN);
    KANVO_animate(KANVO_ANI_QUIT);
    EXPECT_EQ(next().kind, KANVO_QUIT);
    EXPECT_EQ(now(), 100);   // it still waited for the tick

    reopenWithSession("wait 300\nclick 301 257");
    KANVO_animate(KANVO_ANI_QUIT);   // halted: it needs input
    Delivered quit = next();
    EXPECT_EQ(quit.kind, KANVO_QUIT);
    EXPECT_EQ(quit.x, 1);   // the click's fields are still filled in
    EXPECT_EQ(now(), 300);
}

TEST_F(EventsTest, AnimateModes) {
    struct Case { int mode; bool animating, stepRequested, forceQuit; };
    const Case cases[] = {
        {KANVO_ANI_HALT, false, false, false}, {KANVO_ANI_STEP, true, true, false},
        {KANVO_ANI_RUN, true, false, false},   {KANVO_ANI_QUIT, true, false, true},
        {3, true, false, false}, {4, true, false, false}, {6, true, false, false},
        {-1, true, false, false},
    };
    for (const Case& c : cases) {
        run_state().events.animating = true;
        run_state().events.stepRequested = run_state().events.forceQuit = false;
        EXPECT_EQ(KANVO_animate(c.mode), 1);
        EXPECT_EQ(run_state().events.animating, c.animating) << c.mode;
        EXPECT_EQ(run_state().events.stepRequested, c.stepRequested) << c.mode;
        EXPECT_EQ(run_state().events.forceQuit, c.forceQuit) << c.mode;
    }
    run_state().events.stepRequested = true;
    KANVO_animate(KANVO_ANI_HALT);
    EXPECT_FALSE(run_state().events.stepRequested);
}

TEST_F(EventsTest, QuitDuringPlaybackEndsTheWaitAndLeavesTheScript) {
    std::ofstream("KANVO.SCR") << "KANVO_MOUSE(12, 34);\n";
    ASSERT_FALSE(drainQueue());
    toggle_playback();
    host::postQuitMessage(0);
    EXPECT_EQ(next().kind, KANVO_QUIT);
    Delivered played = next();
    EXPECT_EQ(played.kind, KANVO_MOUSE);
    EXPECT_EQ(played.x, 12);
    EXPECT_EQ(played.y, 34);
}

TEST_F(EventsTest, CanvasIsCopiedOnlyWhenDirty) {
    ASSERT_FALSE(drainQueue());
    run_state().events.animating = true;   // a pass with nothing queued does not sleep
    KANVO_rectangle(2, 0, 0, 0, 0, 0);
    ASSERT_TRUE(run_state().drawing.canvasDirty);
    int before = backend().presents[run_state().windows.graphicsWindow];
    pump_once();
    EXPECT_FALSE(run_state().drawing.canvasDirty);
    pump_once();
    EXPECT_EQ(backend().presents[run_state().windows.graphicsWindow], before + 1);

    KANVO_rectangle(3, 0, 0, 0, 0, 0);
    host::postQuitMessage(0);
    pump_once();
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_QUIT);
    EXPECT_TRUE(run_state().drawing.canvasDirty);   // the quit pass copies nothing
    EXPECT_EQ(backend().presents[run_state().windows.graphicsWindow], before + 1);
}

TEST_F(EventsTest, HaltedWaitShowsTheCanvasBeforeSleeping) {
    reopenWithSession("wait 500\nclick 300 257");
    ASSERT_FALSE(drainQueue());
    KANVO_rectangle(2, 0, 0, 0, 0, 0);
    std::vector<host::Colour> shownWhileAsleep;
    backend().onWaitForInput = [&] {
        host::PixelView view = host::windowPixels(run_state().windows.graphicsWindow);
        shownWhileAsleep.push_back(view.pixels[run_state().windows.origin.y * view.width + run_state().windows.origin.x]);
    };
    EXPECT_EQ(next().kind, KANVO_MOUSE);
    ASSERT_FALSE(shownWhileAsleep.empty());
    EXPECT_EQ(shownWhileAsleep.front(), host::rgb(255, 0, 0));
}

TEST_F(EventsTest, ClosingTheWindowEndsTheWaitWithQuit) {
    reopenWithSession("wait 200\nclose");
    EXPECT_EQ(next().kind, KANVO_QUIT);
    EXPECT_FALSE(host::isWindow(run_state().windows.graphicsWindow));
    KANVO_animate(KANVO_ANI_RUN);
    // Nothing can arrive any more (no window, no timer): later waits report a
    // quit at once instead of sleeping for ever.
    EXPECT_EQ(next().kind, KANVO_QUIT);
    EXPECT_EQ(next().kind, KANVO_QUIT);
}

// The user against a playback that never needs a message: a tick line as long
// as a run can be. Each pass glances for input, and each glance is 1 ms of
// virtual time, so the session's "wait 500" lasts 500 played ticks.
class PlaybackControlTest : public EventsTest {
protected:
    // Waits until a quit, at most limit times; returns the ticks delivered.
    int ticksUntilQuit(int limit = 5000) {
        int ticks = 0;
        for (int i = 0; i < limit; ++i) {
            const int kind = next().kind;
            if (kind == KANVO_QUIT) {
                quitSeen = true;
                break;
            }
            if (kind == KANVO_PERIODIC) ++ticks;
        }
        return ticks;
    }
    void startLongPlayback(const std::string& rest) {
        std::ofstream("KANVO.SCR") << "KANVO_PERIODIC(2147483647);\n";
        reopenWithSession("key ctrl+p\nwait 500\n" + rest);
    }
    bool quitSeen = false;
};

TEST_F(PlaybackControlTest, TheUserEndsTheRunDuringPlayback) {
    for (const char* ending : {"key ctrl+q", "menu 8", "close"}) {
        startLongPlayback(ending);
        quitSeen = false;
        const int ticks = ticksUntilQuit();
        EXPECT_TRUE(quitSeen) << ending;
        EXPECT_NEAR(ticks, 500, 10) << ending;   // a tick also comes with each key message
        EXPECT_NEAR(now(), 500, 5) << ending;
    }
}

TEST_F(PlaybackControlTest, ControlPStopsPlaybackAndTheWaitSleepsAgain) {
    startLongPlayback("key ctrl+p\nwait 300\nclick 300 257");
    int ticks = 0;
    while (next().kind == KANVO_PERIODIC && ticks < 5000) ++ticks;
    EXPECT_NEAR(ticks, 500, 5);
    EXPECT_FALSE(run_state().events.playbackOn);
    // Halted once more: the click ends the wait after the session's 300 ms.
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_MOUSE);
    EXPECT_NEAR(now(), 800, 5);
}

using EventsDeathTest = EventsTest;

TEST_F(EventsDeathTest, ALoopThatIgnoresQuitIsStoppedAfterThreeMoreWaits) {
    reopenWithSession("close");
    EXPECT_EXIT(
        {
            for (int quits = 1; quits < 100; ++quits) {
                if (next().kind == KANVO_QUIT) std::fprintf(stderr, "quit %d\n", quits);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(1),
        "quit 4\nkanvo: the program was told KANVO_QUIT and its window is closed, but it went on waiting "
        "for events: leave the loop when nextEvent returns KANVO_QUIT\n$");
}

}  // namespace
}  // namespace kanvo
