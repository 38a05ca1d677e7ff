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

namespace kanvo {
namespace {

// Exercises the two windows and the Run menu, mostly by calling graphics_window_proc() with a
// message and reading what it left in run_state(), the host's windows and the menu's check marks.
// The event flags sit in run_state().events, but loggingEnabled sits in run_state().drawing. A
// direct call has set its flags by the time it returns; where a message is posted instead,
// drainQueue() must run before the test looks. Tests of longer runs reopen the package with a
// short session text and pull events with KANVO_next_event(). The last fixture leaves the package
// unopened, to see its routines refuse.
class WindowTest : public kanvo_test::PackageTest {
protected:
    // Goes straight to the window procedure rather than through the queue, so flags can be checked
    // on the next line. A pressed Control stays held until release() is called for it.
    static void press(int key) {
        graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_KEYDOWN, static_cast<std::uintptr_t>(key), 1);
    }
    static void release(int key) {
        graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_KEYUP, static_cast<std::uintptr_t>(key), 1);
    }
    // Finds the item by its identifier, not its position. Separators are passed over so that one
    // carrying the same number cannot answer for a real item. A missing item records a failure and
    // returns false, so the test goes on but cannot pass.
    static bool checked(int command) {
        for (int i = 0; i < host::menuItemCount(run_state().windows.runMenu); ++i) {
            const host::MenuItem* item = host::menuItemAt(run_state().windows.runMenu, i);
            if (item->id == static_cast<std::uintptr_t>(command) && !(item->flags & host::MF_SEPARATOR))
                return (item->flags & host::MF_CHECKED) != 0;
        }
        ADD_FAILURE() << "no item " << command;
        return false;
    }
};

TEST_F(WindowTest, WindowsHaveTheirTitlesPlacesAndSizes) {
    EXPECT_EQ(host::windowTitle(run_state().windows.graphicsWindow), "KANVO Graphics");
    EXPECT_EQ(host::windowTitle(run_state().windows.textWindow), "KANVO Text");
    host::Rect graphics = host::windowRect(run_state().windows.graphicsWindow);
    EXPECT_EQ(graphics.left, 0);
    EXPECT_EQ(graphics.top, 0);
    EXPECT_EQ(graphics.right - graphics.left, 601);
    EXPECT_EQ(graphics.bottom - graphics.top, 540);
    // Compares the whole style word, so an extra bit, such as a sizing border, fails as surely as
    // a missing one.
    EXPECT_EQ(host::windowStyle(run_state().windows.graphicsWindow), host::WS_CAPTION | host::WS_SYSMENU);

    host::Size client = host::clientSize(run_state().windows.graphicsWindow);
    // The client area is as wide as the window, and the height gives up just the menu bar. With
    // 601 columns, an origin at column 300 has 300 columns on either side.
    EXPECT_EQ(client.cx, 601);
    EXPECT_EQ(client.cy, 540 - host::MENU_BAR_HEIGHT);
    EXPECT_EQ(run_state().windows.origin.x, 300);
    EXPECT_EQ(run_state().windows.origin.y, 257);

    EXPECT_TRUE(backend().shown[run_state().windows.graphicsWindow]);
    EXPECT_TRUE(backend().shown[run_state().windows.textWindow]);
    EXPECT_EQ(run_state().windows.instanceHandle, &kanvo_test::testInstance);
}

// The expected top is two thirds of the screen height, rounded down, plus one; the height is a
// third, rounded down. For 601 rows that is 400 + 1 = 401 and 200; for 1024 rows, 682 + 1 = 683
// and 341.
TEST_F(WindowTest, TextWindowLiesAlongTheBottomThirdOfTheScreen) {
    struct Case { host::Size screen; host::Rect expected; };
    const Case cases[] = {
        {{1280, 1024}, {0, 683, 1280, 683 + 341}},
        {{1024, 768}, {0, 513, 1024, 513 + 256}},
        {{800, 601}, {0, 401, 800, 401 + 200}},
    };
    for (const Case& c : cases) {
        reopen({}, c.screen);
        host::Rect text = host::windowRect(run_state().windows.textWindow);
        EXPECT_EQ(text.left, c.expected.left) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.top, c.expected.top) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.right, c.expected.right) << c.screen.cx << "x" << c.screen.cy;
        EXPECT_EQ(text.bottom, c.expected.bottom) << c.screen.cx << "x" << c.screen.cy;
    }
}

TEST_F(WindowTest, RunMenuItems) {
    host::Menu* bar = host::getMenu(run_state().windows.graphicsWindow);
    ASSERT_EQ(host::menuItemCount(bar), 1);
    EXPECT_EQ(host::menuItemAt(bar, 0)->text, "&Run");
    EXPECT_EQ(host::menuItemAt(bar, 0)->popup, run_state().windows.runMenu);

    // An id of -1 marks a separator, whose identifier and text are not compared. The four grayed
    // lines at the end share identifier 9, so they can be told apart by position but not by id.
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
    ASSERT_EQ(host::menuItemCount(run_state().windows.runMenu), 16);
    for (int i = 0; i < 16; ++i) {
        const host::MenuItem* item = host::menuItemAt(run_state().windows.runMenu, i);
        // Masks the flags down to the three the table lists, so other bits the host may set on an
        // item do not matter.
        const std::uint32_t state = host::MF_SEPARATOR | host::MF_CHECKED | host::MF_GRAYED;
        EXPECT_EQ(item->flags & state, lines[i].flags) << "position " << i + 1;
        if (lines[i].id >= 0) {
            EXPECT_EQ(item->id, static_cast<std::uintptr_t>(lines[i].id)) << "position " << i + 1;
            EXPECT_EQ(item->text, lines[i].text) << "position " << i + 1;
        }
    }
}

TEST_F(WindowTest, CommandsFromMenuAndShortcuts) {
    // A lower-case letter has the same number as some other key's code: 'p' is 112, which is also
    // F1, and 'r' is 114, which is F1 + 2. The third column spells out that other key, so both
    // names of the code are covered.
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
        // Compares member by member, so a flag added to the struct joins the comparison by itself.
        // flags() fills the struct by position and must keep the same order.
        bool operator==(const Flags&) const = default;
    };
    // start() captures this by reference, so it must be set before start() is called. Animate has
    // to begin halted: from a running state it would change nothing, and the check that the
    // command did something would fail.
    int current = 0;
    auto start = [&current] {
        run_state().events.animating = current != CMD_ANIMATE;
        run_state().events.stepRequested = false;
        run_state().drawing.loggingEnabled = true;
        run_state().events.recordingOn = run_state().events.playbackOn = run_state().events.playOneRequested = false;
        // Clearing the three script flags is not enough to start afresh; a script left open by the
        // previous pass must be closed too.
        script_close();
    };
    auto flags = [] {
        return Flags{run_state().events.animating, run_state().events.stepRequested, run_state().drawing.loggingEnabled, run_state().events.recordingOn, run_state().events.playbackOn, run_state().events.playOneRequested};
    };
    for (const Case& c : cases) {
        current = c.command;
        start();
        const Flags unchanged = flags();
        graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, static_cast<std::uintptr_t>(c.command), 0);
        const Flags fromMenu = flags();
        // Guards the comparisons below: if the menu command changed nothing, a shortcut that did
        // nothing would match it and pass.
        EXPECT_FALSE(fromMenu == unchanged) << "command " << c.command << " did nothing";
        for (int key : c.keys) {
            start();
            press(key);   // without Control: nothing
            EXPECT_TRUE(flags() == unchanged) << "key " << key << " without Control";
            // Control must go down before the letter and come up after it, because the procedure
            // remembers it in controlHeld. Were it left down, the next key's press without Control
            // would count as a shortcut.
            press(host::KEY_CONTROL);
            press(key);
            release(key);
            release(host::KEY_CONTROL);
            EXPECT_TRUE(flags() == fromMenu) << "command " << c.command << ", key " << key;
        }
    }
    EXPECT_FALSE(run_state().events.controlHeld);
    current = 0;
    // None of these may act: 9 belongs to the grayed text lines, while 0 and 10 lie just outside
    // the identifiers the menu uses.
    for (std::uintptr_t command : {0u, 9u, 10u}) {
        start();
        const Flags unchanged = flags();
        graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, command, 0);
        EXPECT_TRUE(flags() == unchanged) << "command " << command;
    }
}

// Control with Q, by its letter code or its lower-case code (also F2), posts
// the quit message and changes nothing else; no other key with Control quits.
TEST_F(WindowTest, OnlyControlQQuits) {
    press(host::KEY_CONTROL);
    for (int key = 1; key < 256; ++key) {
        // Control is held down once for the whole loop. Pressing and releasing it here as an
        // ordinary key would let it go, and the later keys would be tried without it.
        if (key == host::KEY_CONTROL) continue;
        // Set again for every key, since an earlier one may have been a shortcut that changed
        // them, as H halts the animation.
        run_state().events.animating = true;
        run_state().events.stepRequested = false;
        run_state().drawing.loggingEnabled = true;
        press(key);
        release(key);
        const bool quits = key == 'Q' || key == 'q';
        // drainQueue() must return true for the two quitting codes, 81 and 113, and false for the
        // rest. Draining each time also keeps one key's quit message from being counted for the
        // next.
        EXPECT_EQ(drainQueue(), quits) << "key " << key;
        if (quits) {
            EXPECT_TRUE(run_state().events.animating) << "key " << key;
            EXPECT_FALSE(run_state().events.stepRequested) << "key " << key;
            EXPECT_TRUE(run_state().drawing.loggingEnabled) << "key " << key;
        }
        script_close();
        run_state().events.recordingOn = run_state().events.playbackOn = run_state().events.playOneRequested = false;
    }
    release(host::KEY_CONTROL);
    EXPECT_TRUE(host::isWindow(run_state().windows.graphicsWindow));
}

TEST_F(WindowTest, MenuCommandsSetTheirFlags) {
    run_state().events.animating = false;
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, CMD_ANIMATE, 0);
    EXPECT_TRUE(run_state().events.animating);
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, CMD_HALT, 0);
    EXPECT_FALSE(run_state().events.animating);
    // Set running first, so that the step command can be seen to halt the animation as well as to
    // ask for one frame.
    run_state().events.animating = true;
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, CMD_STEP, 0);
    EXPECT_FALSE(run_state().events.animating);
    EXPECT_TRUE(run_state().events.stepRequested);
}

TEST_F(WindowTest, LoggingCommandTogglesWithoutShowingTheTextWindow) {
    KANVO_logging(0);
    EXPECT_FALSE(checked(CMD_LOGGING));
    // Hidden beforehand so that the test can tell the two routes apart: the menu command flips
    // logging and leaves the window hidden, while KANVO_logging(1) brings it back.
    host::showWindow(run_state().windows.textWindow, host::SHOW_HIDE);
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, CMD_LOGGING, 0);
    EXPECT_TRUE(run_state().drawing.loggingEnabled);
    EXPECT_TRUE(checked(CMD_LOGGING));
    EXPECT_FALSE(backend().shown[run_state().windows.textWindow]);
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_COMMAND, CMD_LOGGING, 0);
    EXPECT_FALSE(run_state().drawing.loggingEnabled);
    EXPECT_FALSE(checked(CMD_LOGGING));

    // The result 1 means success, not a state: it comes back both when logging goes on here and
    // when it goes off below. With the package closed the result is 0.
    EXPECT_EQ(KANVO_logging(1), 1);
    EXPECT_TRUE(run_state().drawing.loggingEnabled);
    EXPECT_TRUE(checked(CMD_LOGGING));
    EXPECT_TRUE(backend().shown[run_state().windows.textWindow]);
    EXPECT_EQ(KANVO_logging(0), 1);
    EXPECT_TRUE(backend().shown[run_state().windows.textWindow]);   // switching off does not hide it
}

TEST_F(WindowTest, CharactersAreDroppedWhileControlIsHeld) {
    reopenWithSession("key ctrl+a\ntype b\nkey ctrl+x\ntype c");
    run_state().events.animating = false;
    int x = 0, y = 0;
    char key = 0;
    // The first event is already 'b', so Ctrl+A was used up on the way without being returned.
    // Ctrl+X, which is no command, is likewise passed over before 'c'.
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_KBD);
    EXPECT_EQ(key, 'b');
    EXPECT_TRUE(run_state().events.animating);   // Ctrl+A was a command, not a character
    run_state().events.animating = false;
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_KBD);
    EXPECT_EQ(key, 'c');

    // A character that arrives while Control is down is no event at all.
    run_state().events.currentEvent = Event{};
    press(host::KEY_CONTROL);
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_CHAR, 'z', 0);
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_NONE);
    release(host::KEY_CONTROL);
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_CHAR, 'z', 0);
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_KBD);
    EXPECT_EQ(run_state().events.currentEvent.key, 'z');
}

TEST_F(WindowTest, ShortcutFromTheTextWindowActsOnTheGraphicsWindow) {
    run_state().events.animating = false;
    // Both keys are posted to the text window, so drainQueue() has to deliver them and whatever is
    // passed on to the graphics window. Control must arrive ahead of A.
    host::postInput(run_state().windows.textWindow, host::MSG_KEYDOWN, host::KEY_CONTROL, 1);
    host::postInput(run_state().windows.textWindow, host::MSG_KEYDOWN, 'A', 1);
    drainQueue();
    EXPECT_TRUE(run_state().events.animating);
}

TEST_F(WindowTest, ClicksMapThroughTheOrigin) {
    struct Case { std::uint32_t column, row; int x, y; };
    // x is the column minus 300 and y is 257 minus the row, so y grows upwards: row 237 gives 20.
    // The last case shows that coordinates are read as unsigned 16-bit numbers: 65535 gives x =
    // 65235, where a signed reading of -1 would give -301.
    const Case cases[] = {
        {300, 257, 0, 0}, {310, 237, 10, 20}, {0, 0, -300, 257},
        {600, 514, 300, -257}, {65535, 65535, 65235, -65278},
    };
    for (const Case& c : cases) {
        run_state().events.currentEvent = Event{};
        run_state().events.currentEvent.key = 'k';
        // The row travels in the upper 16 bits of lParam and the column in the lower 16.
        graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_LBUTTONDOWN, 0,
                             static_cast<std::intptr_t>(c.row << 16 | c.column));
        EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_MOUSE);
        EXPECT_EQ(run_state().events.currentEvent.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(run_state().events.currentEvent.y, c.y) << c.column << "," << c.row;
        EXPECT_EQ(run_state().events.currentEvent.key, 'k');   // left alone
    }
}

TEST_F(WindowTest, QuitLeavesTheWindowClosingDestroysIt) {
    reopenWithSession("menu 8\nwait 500");
    int x = 0, y = 0;
    char key = 0;
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_TRUE(host::isWindow(run_state().windows.graphicsWindow));

    // F2 shares its code with 'q', so with Control it quits as the menu's item 8 does and leaves
    // the window standing. Closing, below, also returns KANVO_QUIT but destroys the window.
    reopenWithSession("key ctrl+F2\nwait 500");
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_TRUE(host::isWindow(run_state().windows.graphicsWindow));

    reopenWithSession("close\nwait 500");
    EXPECT_EQ(KANVO_next_event(&x, &y, &key), KANVO_QUIT);
    EXPECT_FALSE(host::isWindow(run_state().windows.graphicsWindow));
}

TEST_F(WindowTest, TimerMessagesOnlyMarkATickSeen) {
    run_state().events.tickSeen = false;
    graphics_window_proc(run_state().windows.graphicsWindow, host::MSG_TIMER, 77, 0);   // any identifier
    EXPECT_TRUE(run_state().events.tickSeen);
    EXPECT_EQ(run_state().events.currentEvent.kind, KANVO_NONE);
}

TEST_F(WindowTest, CloseReleasesTheWindowContext) {
    EXPECT_EQ(KANVO_close(), 1);
    EXPECT_EQ(run_state().windows.windowDC, nullptr);
    // A repaint or flush afterwards goes nowhere, safely.
    run_state().drawing.canvasDirty = true;
    KANVO_flush();
    // Invalidating just asks for a repaint; drainQueue() then delivers it while windowDC is null.
    // Nothing is compared afterwards: the test passes by getting through.
    host::invalidateWindow(run_state().windows.graphicsWindow);
    drainQueue();
}

class ClosedPackageTest : public kanvo_test::PackageTest {
protected:
    // Keeps the fixture from opening the package, so the routines below are called with no window.
    bool opensPackage() override { return false; }
};

// A refused call must leave the state alone too: logging stays enabled although KANVO_logging(0)
// asked for it to go off, and the animation stays halted.
TEST_F(ClosedPackageTest, RoutinesNeedingTheWindowReturnZero) {
    EXPECT_EQ(KANVO_animate(KANVO_ANI_RUN), 0);
    EXPECT_FALSE(run_state().events.animating);
    EXPECT_EQ(KANVO_logging(0), 0);
    EXPECT_TRUE(run_state().drawing.loggingEnabled);
}

}  // namespace
}  // namespace kanvo
