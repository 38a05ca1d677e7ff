// graphics_window_test.cpp: the two windows, the Run menu, the Control-key
// shortcuts, clicks and characters, and the ways the run ends.
#include <cstdint>
#include <string>

#include "host/keys.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/windows/graphics_window.h"
#include "kanvo/windows/run_menu.h"
#include "kanvo/script.h"
#include "tests/kanvo/fixture.h"

namespace {

class WindowTest : public kanvo_test::PackageTest {
protected:
    static void press(int key) {
        graphics_window_proc(graphicsWindow, host::MSG_KEYDOWN, static_cast<std::uintptr_t>(key), 1);
    }
    static void release(int key) {
        graphics_window_proc(graphicsWindow, host::MSG_KEYUP, static_cast<std::uintptr_t>(key), 1);
    }
    static bool checked(int command) {
        for (int i = 0; i < host::menuItemCount(runMenu); ++i) {
            const host::MenuItem* item = host::menuItemAt(runMenu, i);
            if (item->id == static_cast<std::uintptr_t>(command) && !(item->flags & host::MF_SEPARATOR))
                return (item->flags & host::MF_CHECKED) != 0;
        }
        ADD_FAILURE() << "no item " << command;
        return false;
    }
};

TEST_F(WindowTest, WindowsHaveTheirTitlesPlacesAndSizes) {
    EXPECT_EQ(host::windowTitle(graphicsWindow), "KANVO Graphics");
    EXPECT_EQ(host::windowTitle(textWindow), "KANVO Text");
    host::Rect graphics = host::windowRect(graphicsWindow);
    EXPECT_EQ(graphics.left, 0);
    EXPECT_EQ(graphics.top, 0);
    EXPECT_EQ(graphics.right - graphics.left, 601);
    EXPECT_EQ(graphics.bottom - graphics.top, 540);
    EXPECT_EQ(host::windowStyle(graphicsWindow), host::WS_CAPTION | host::WS_SYSMENU);

    host::Size client = host::clientSize(graphicsWindow);
    EXPECT_EQ(client.cx, 601);
    EXPECT_EQ(client.cy, 540 - host::MENU_BAR_HEIGHT);
    EXPECT_EQ(origin.x, 300);
    EXPECT_EQ(origin.y, 257);

    EXPECT_TRUE(backend().shown[graphicsWindow]);
    EXPECT_TRUE(backend().shown[textWindow]);
    EXPECT_EQ(instanceHandle, &kanvo_test::testInstance);
}

TEST_F(WindowTest, TextWindowLiesAlongTheBottomThirdOfTheScreen) {
    struct Case { host::Size screen; host::Rect expected; };
    const Case cases[] = {
        {{1280, 1024}, {0, 683, 1280, 683 + 341}},
        {{1024, 768}, {0, 513, 1024, 513 + 256}},
        {{800, 601}, {0, 401, 800, 401 + 200}},
    };
    for (const Case& c : cases) {
        reopen({}, c.screen);
        host::Rect text = host::windowRect(textWindow);
        EXPECT_EQ(text.left, c.expected.left) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.top, c.expected.top) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.right, c.expected.right) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.bottom, c.expected.bottom) << c.screen.cx << "x" << c.screen.cy;
    }
}

TEST_F(WindowTest, RunMenuItems) {
    host::Menu* bar = host::getMenu(graphicsWindow);
    ASSERT_EQ(host::menuItemCount(bar), 1);
    EXPECT_EQ(host::menuItemAt(bar, 0)->text, "&Run");
    EXPECT_EQ(host::menuItemAt(bar, 0)->popup, runMenu);

    struct Line { std::uint32_t flags; int id; const char* text; };
    const std::string version = std::string("KANVO ") + KANVO_VERSION_FOR_TESTS;
    const Line lines[] = {
        {0, 1, "&Animate\tCtrl+A"},
        {0, 2, "&Halt animation\tCtrl+H"},
        {0, 3, "Advance one &frame\tCtrl+F"},
        {host::MF_SEPARATOR, -1, ""},
        {host::MF_CHECKED, 4, "&Logging\tCtrl+L"},
        {host::MF_SEPARATOR, -1, ""},
        {0, 5, "&Record Script\tCtrl+R"},
        {0, 6, "&Playback Script\tCtrl+P"},
        {0, 7, "Play &One Script\tCtrl+O"},
        {host::MF_SEPARATOR, -1, ""},
        {0, 8, "&Quit\tCtrl+Q"},
        {host::MF_SEPARATOR, -1, ""},
        {host::MF_GRAYED, 9, version.c_str()},
        {host::MF_GRAYED, 9, "MAC: see README.md"},
        {host::MF_GRAYED, 9, "WINDOWS: see README.md"},
        {host::MF_GRAYED, 9, "UPDATES: see README.md"},
    };
    ASSERT_EQ(host::menuItemCount(runMenu), 16);
    for (int i = 0; i < 16; ++i) {
        const host::MenuItem* item = host::menuItemAt(runMenu, i);
        const std::uint32_t state = host::MF_SEPARATOR | host::MF_CHECKED | host::MF_GRAYED;
        EXPECT_EQ(item->flags & state, lines[i].flags) << "position " << i + 1;
        if (lines[i].id >= 0) {
            EXPECT_EQ(item->id, static_cast<std::uintptr_t>(lines[i].id)) << "position " << i + 1;
            EXPECT_EQ(item->text, lines[i].text) << "position " << i + 1;
        }
    }
}

TEST_F(WindowTest, CommandsFromMenuAndShortcuts) {
    struct Case { int command; int keys[3]; };   // the letter, its lower case, the alias key
    const Case cases[] = {
        {CMD_ANIMATE, {'A', 'a', host::KEY_NUMPAD0 + 1}},
        {CMD_HALT, {'H', 'h', host::KEY_NUMPAD0 + 8}},
        {CMD_STEP, {'F', 'f', host::KEY_NUMPAD0 + 6}},
        {CMD_LOGGING, {'L', 'l', host::KEY_SEPARATOR}},
        {CMD_RECORD, {'R', 'r', host::KEY_F1 + 2}},
        {CMD_PLAYBACK, {'P', 'p', host::KEY_F1}},
        {CMD_PLAY_ONE, {'O', 'o', host::KEY_DIVIDE}},
    };
    // Each way of giving the command, from the same start state, must leave
    // the same flags as the menu does. Animate starts halted, the others running.
    struct Flags {
        bool animating, stepRequested, loggingEnabled, recordingOn, playbackOn, playOneRequested;
        bool operator==(const Flags&) const = default;
    };
    int current = 0;
    auto start = [&current] {
        animating = current != CMD_ANIMATE;
        stepRequested = false;
        loggingEnabled = true;
        recordingOn = playbackOn = playOneRequested = false;
        script_close();
    };
    auto flags = [] {
        return Flags{animating, stepRequested, loggingEnabled, recordingOn, playbackOn, playOneRequested};
    };
    for (const Case& c : cases) {
        current = c.command;
        start();
        const Flags unchanged = flags();
        graphics_window_proc(graphicsWindow, host::MSG_COMMAND, static_cast<std::uintptr_t>(c.command), 0);
        const Flags fromMenu = flags();
        EXPECT_FALSE(fromMenu == unchanged) << "command " << c.command << " did nothing";
        for (int key : c.keys) {
            start();
            press(key);   // without Control: nothing
            EXPECT_TRUE(flags() == unchanged) << "key " << key << " without Control";
            press(host::KEY_CONTROL);
            press(key);
            release(key);
            release(host::KEY_CONTROL);
            EXPECT_TRUE(flags() == fromMenu) << "command " << c.command << ", key " << key;
        }
    }
    EXPECT_FALSE(controlHeld);
    current = 0;
    for (std::uintptr_t command : {0u, 9u, 10u}) {
        start();
        const Flags unchanged = flags();
        graphics_window_proc(graphicsWindow, host::MSG_COMMAND, command, 0);
        EXPECT_TRUE(flags() == unchanged) << "command " << command;
    }
}

// Control with Q, by its letter code or its lower-case code (also F2), posts
// the quit message and changes nothing else; no other key with Control quits.
TEST_F(WindowTest, OnlyControlQQuits) {
    press(host::KEY_CONTROL);
    for (int key = 1; key < 256; ++key) {
        if (key == host::KEY_CONTROL) continue;
        animating = true;
        stepRequested = false;
        loggingEnabled = true;
        press(key);
        release(key);
        const bool quits = key == 'Q' || key == 'q';
        EXPECT_EQ(drainQueue(), quits) << "key " << key;
        if (quits) {
            EXPECT_TRUE(animating) << "key " << key;
            EXPECT_FALSE(stepRequested) << "key " << key;
            EXPECT_TRUE(loggingEnabled) << "key " << key;
        }
        script_close();
        recordingOn = playbackOn = playOneRequested = false;
    }
    release(host::KEY_CONTROL);
    EXPECT_TRUE(host::isWindow(graphicsWindow));
}

TEST_F(WindowTest, MenuCommandsSetTheirFlags) {
    animating = false;
    graphics_window_proc(graphicsWindow, host::MSG_COMMAND, CMD_ANIMATE, 0);
    EXPECT_TRUE(animating);
    graphics_window_proc(graphicsWindow, host::MSG_COMMAND, CMD_HALT, 0);
    EXPECT_FALSE(animating);
    animating = true;
    graphics_window_proc(graphicsWindow, host::MSG_COMMAND, CMD_STEP, 0);
    EXPECT_FALSE(animating);
    EXPECT_TRUE(stepRequested);
}

TEST_F(WindowTest, LoggingCommandTogglesWithoutShowingTheTextWindow) {
    KANVO_logging(0);
    EXPECT_FALSE(checked(CMD_LOGGING));
    host::showWindow(textWindow, host::SHOW_HIDE);
    graphics_window_proc(graphicsWindow, host::MSG_COMMAND, CMD_LOGGING, 0);
    EXPECT_TRUE(loggingEnabled);
    EXPECT_TRUE(checked(CMD_LOGGING));
    EXPECT_FALSE(backend().shown[textWindow]);
    graphics_window_proc(graphicsWindow, host::MSG_COMMAND, CMD_LOGGING, 0);
    EXPECT_FALSE(loggingEnabled);
    EXPECT_FALSE(checked(CMD_LOGGING));

    EXPECT_EQ(KANVO_logging(1), 1);
    EXPECT_TRUE(loggingEnabled);
    EXPECT_TRUE(checked(CMD_LOGGING));
    EXPECT_TRUE(backend().shown[textWindow]);
    EXPECT_EQ(KANVO_logging(0), 1);
    EXPECT_TRUE(backend().shown[textWindow]);   // switching off does not hide it
}

TEST_F(WindowTest, CharactersAreDroppedWhileControlIsHeld) {
    reopenWithSession("key ctrl+a\ntype b\nkey ctrl+x\ntype c");
    animating = false;
    int x = 0, y = 0;
    char key = 0;
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_KBD);
    EXPECT_EQ(key, 'b');
    EXPECT_TRUE(animating);   // Ctrl+A was a command, not a character
    animating = false;
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_KBD);
    EXPECT_EQ(key, 'c');

    // A character that arrives while Control is down is no event at all.
    currentEvent = Event{};
    press(host::KEY_CONTROL);
    graphics_window_proc(graphicsWindow, host::MSG_CHAR, 'z', 0);
    EXPECT_EQ(currentEvent.kind, KANVO_NONE);
    release(host::KEY_CONTROL);
    graphics_window_proc(graphicsWindow, host::MSG_CHAR, 'z', 0);
    EXPECT_EQ(currentEvent.kind, KANVO_KBD);
    EXPECT_EQ(currentEvent.key, 'z');
}

TEST_F(WindowTest, ShortcutFromTheTextWindowActsOnTheGraphicsWindow) {
    animating = false;
    host::postInput(textWindow, host::MSG_KEYDOWN, host::KEY_CONTROL, 1);
    host::postInput(textWindow, host::MSG_KEYDOWN, 'A', 1);
    drainQueue();
    EXPECT_TRUE(animating);
}

TEST_F(WindowTest, ClicksMapThroughTheOrigin) {
    struct Case { std::uint32_t column, row; int x, y; };
    const Case cases[] = {
        {300, 257, 0, 0}, {310, 237, 10, 20}, {0, 0, -300, 257},
        {600, 514, 300, -257}, {65535, 65535, 65235, -65278},
    };
    for (const Case& c : cases) {
        currentEvent = Event{};
        currentEvent.key = 'k';
        graphics_window_proc(graphicsWindow, host::MSG_LBUTTONDOWN, 0,
                             static_cast<std::intptr_t>(c.row << 16 | c.column));
        EXPECT_EQ(currentEvent.kind, KANVO_MOUSE);
        EXPECT_EQ(currentEvent.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(currentEvent.y, c.y) << c.column << "," << c.row;
        EXPECT_EQ(currentEvent.key, 'k');   // left alone
    }
}

TEST_F(WindowTest, QuitLeavesTheWindowClosingDestroysIt) {
    reopenWithSession("menu 8\nwait 500");
    int x = 0, y = 0;
    char key = 0;
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_TRUE(host::isWindow(graphicsWindow));

    reopenWithSession("key ctrl+F2\nwait 500");
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_TRUE(host::isWindow(graphicsWindow));

    reopenWithSession("close\nwait 500");
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_FALSE(host::isWindow(graphicsWindow));
}

TEST_F(WindowTest, TimerMessagesOnlyMarkATickSeen) {
    tickSeen = false;
    graphics_window_proc(graphicsWindow, host::MSG_TIMER, 77, 0);   // any identifier
    EXPECT_TRUE(tickSeen);
    EXPECT_EQ(currentEvent.kind, KANVO_NONE);
}

TEST_F(WindowTest, CloseReleasesTheWindowContext) {
    EXPECT_EQ(KANVO_close(), 1);
    EXPECT_EQ(windowDC, nullptr);
    // A repaint or flush afterwards goes nowhere, safely.
    canvasDirty = true;
    KANVO_flush();
    host::invalidateWindow(graphicsWindow);
    drainQueue();
}

class ClosedPackageTest : public kanvo_test::PackageTest {
protected:
    bool opensPackage() override { return false; }
};

TEST_F(ClosedPackageTest, RoutinesNeedingTheWindowReturnZero) {
    EXPECT_EQ(KANVO_animate(KANVO_ANI_RUN), 0);
    EXPECT_FALSE(animating);
    EXPECT_EQ(KANVO_logging(0), 0);
    EXPECT_TRUE(loggingEnabled);
}

}  // namespace
