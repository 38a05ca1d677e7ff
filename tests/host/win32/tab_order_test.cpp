// tab_order_test.cpp: where Tab and Shift+Tab move a dialog's focus.
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "host/win32/tab_order.h"

namespace {

using host::win32::native::ControlItem;

TEST(TabOrder, GoesRoundTheTabStopsInTemplateOrder) {
    const auto stop = [](bool tabStop) {
        ControlItem control;
        control.style = tabStop ? host::WS_TABSTOP : 0u;
        return control;
    };
    const std::vector<ControlItem> controls = {stop(true), stop(false), stop(true), stop(false)};
    struct Case {
        int from;
        bool backward;
        int next;
    };
    // The stops are at 0 and 2. From -1, no focus yet, forward takes the first stop and backward
    // the last. A start that is not a stop moves to the nearest one in that direction, 1 going
    // forward to 2, and wraps at the ends, 3 going forward to 0. An index past the end, 9, also
    // wraps to 0.
    const Case cases[] = {
        {-1, false, 0}, {-1, true, 2},  {0, false, 2}, {2, false, 0}, {0, true, 2},
        {2, true, 0},   {1, false, 2},  {3, false, 0}, {3, true, 2},  {9, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::win32::nextTabStop(controls, c.from, c.backward), c.next)
            << "from " << c.from << (c.backward ? " backward" : " forward");

    // A lone stop is its own successor both ways; with no stop at all, or no controls, the answer
    // is -1.
    const std::vector<ControlItem> one = {stop(false), stop(true)};
    EXPECT_EQ(host::win32::nextTabStop(one, 1, false), 1);
    EXPECT_EQ(host::win32::nextTabStop(one, 1, true), 1);
    EXPECT_EQ(host::win32::nextTabStop({stop(false), stop(false)}, 0, false), -1);
    EXPECT_EQ(host::win32::nextTabStop({}, -1, false), -1);
}

}  // namespace
