// tick_timing_test.cpp: ticks of a running animation around a click, through
// the whole package on the headless back-end, as a program sees them.
#include <gtest/gtest.h>

#include <memory>

#include "host/backend.h"
#include "host/headless/headless.h"
#include "kanvo/display.h"
#include "tests/kanvo/fixture.h"

namespace {

class TickTimingTest : public testing::TestWithParam<int> {
protected:
    void TearDown() override {
        display.reset();
        kanvo::reset_run_state();
        host::resetHost();
    }
    kanvo_test::TemporaryDirectory directory;
    std::unique_ptr<Display> display;
};

// The timer falls due every 100 ms from the start. Whenever in a period the
// click comes, the wait after it delivers the tick of the next grid point:
// the click at 199 is followed by the ticks at 200, 300 and 400, as the one at
// 198 is, and the user closes the window at 449.
TEST_P(TickTimingTest, AClickIsFollowedByTheTickOfTheNextTimer) {
    const int clickAt = GetParam();
    kanvo::reset_run_state();
    host::resetHost();
    host::headless::Options options;
    options.session = kanvo_test::session("wait " + std::to_string(clickAt) + "\nclick 300 257\nwait " +
                                          std::to_string(449 - clickAt) + "\n");
    host::useBackend(host::headless::create(std::move(options)));
    display = std::make_unique<Display>();
    display->setAnimation(2);
    int x = 0, y = 0;
    char key = 0;
    int kind = 0;
    while ((kind = display->nextEvent(x, y, key)) == KANVO_PERIODIC) {}
    ASSERT_EQ(kind, KANVO_MOUSE);
    EXPECT_EQ(host::backend().nowMs(), clickAt);
    int ticks = 0;
    while ((kind = display->nextEvent(x, y, key)) == KANVO_PERIODIC) ++ticks;
    EXPECT_EQ(kind, KANVO_QUIT);
    EXPECT_EQ(ticks, 3) << "click at " << clickAt;
}

INSTANTIATE_TEST_SUITE_P(Click, TickTimingTest, testing::Values(150, 198, 199));

}  // namespace
