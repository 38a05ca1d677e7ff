// frame_placement_test.cpp: where a native frame goes for the host's
// geometry, the size the host hears back, and the Win32 style a host style
// becomes.
#include <gtest/gtest.h>

#include <climits>

#include "host/host.h"
#include "host/win32/frame_placement.h"

namespace {

using host::win32::FrameInsets;
using host::win32::native::Box;

TEST(FramePlacement, FixedWindowsKeepTheClientResizableOnesTheOuterSize) {
    // The insets run left, top, right, bottom, so a frame is 3 + 3 = 6 wider and 41 + 3 = 44
    // higher than the client area inside it.
    const FrameInsets caption{3, 22 + 19, 3, 3};   // borders, caption and one row of menu bar
    struct Case {
        const char* what;
        Box hostOuter;
        int clientWidth, clientHeight;
        bool resizable;
        Box frame;
    };
    // A fixed window ignores hostOuter's right and bottom: a client of 601 by 515 gives 601 + 6 =
    // 607 by 515 + 44 = 559. A resizable one takes hostOuter as it is, but no smaller than the
    // insets: 10 + 6 = 16 and 10 + 44 = 54. A client height of -4 counts as 0, so the bottom is 6
    // + 44 = 50. At the far right the sum would pass INT_MAX, so the edge stops there.
    const Case cases[] = {
        {"graphics window", {0, 0, 601, 540}, 601, 515, false, {0, 0, 607, 559}},
        {"text window on 1280 by 1024", {0, 683, 1280, 1024}, 1280, 341, true, {0, 683, 1280, 1024}},
        {"resizable, smaller than its frame", {10, 10, 12, 12}, 2, 2, true, {10, 10, 16, 54}},
        {"fixed, no client", {5, 6, 5, 6}, 0, -4, false, {5, 6, 11, 50}},
        {"far right", {INT_MAX - 10, 0, INT_MAX, 10}, 10, 10, false, {INT_MAX - 10, 0, INT_MAX, 54}},
    };
    for (const Case& c : cases) {
        const Box frame = host::win32::framePlacement(c.hostOuter, c.clientWidth, c.clientHeight, caption, c.resizable);
        EXPECT_EQ(frame.left, c.frame.left) << c.what;
        EXPECT_EQ(frame.top, c.frame.top) << c.what;
        EXPECT_EQ(frame.right, c.frame.right) << c.what;
        EXPECT_EQ(frame.bottom, c.frame.bottom) << c.what;
    }
}

TEST(FramePlacement, TheHostsMenuBarIsItsOwnHeight) {
    // The menu bar adds its height to the client's, 515 becoming 540. A negative height counts as
    // 0 before the bar is added, and a sum past INT_MAX stays at INT_MAX.
    EXPECT_EQ(host::win32::hostOuterHeight(515, true), 540);
    EXPECT_EQ(host::win32::hostOuterHeight(314, false), 314);
    EXPECT_EQ(host::win32::hostOuterHeight(-3, true), host::MENU_BAR_HEIGHT);
    EXPECT_EQ(host::win32::hostOuterHeight(INT_MAX, true), INT_MAX);
}

TEST(FramePlacement, NativeStylesFollowTheHosts) {
    using namespace host;
    struct Case {
        std::uint32_t hostStyle;
        bool dialog;
        std::uint32_t native;
    };
    // WS_VISIBLE is left out of the native style, and DS_MODALFRAME is kept just for a dialog: the
    // same 0x90C80080 loses it when dialog is false. WS_TABSTOP and WS_GROUP have the same bits as
    // the maximize and minimize boxes, so without a caption they must not be carried over.
    const Case cases[] = {
        {WS_CAPTION | WS_SYSMENU, false, WS_CAPTION | WS_SYSMENU},   // the graphics window: no boxes
        {WS_OVERLAPPEDWINDOW | WS_VISIBLE, false, WS_OVERLAPPEDWINDOW},
        {0x90C80080u, true, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME},   // the prompt dialog
        {0x90C80080u, false, WS_POPUP | WS_CAPTION | WS_SYSMENU},
        {0, false, WS_POPUP},
        {WS_CHILD | WS_TABSTOP | WS_GROUP, false, WS_POPUP},   // no caption: no boxes
    };
    for (const Case& c : cases) EXPECT_EQ(host::win32::nativeStyle(c.hostStyle, c.dialog), c.native) << c.hostStyle;
    EXPECT_TRUE(host::win32::isResizable(WS_OVERLAPPEDWINDOW));
    EXPECT_FALSE(host::win32::isResizable(WS_CAPTION | WS_SYSMENU));
}

}  // namespace
