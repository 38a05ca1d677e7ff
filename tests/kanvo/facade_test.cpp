// facade_test.cpp: the Display class: what it passes on, in which order, the
// question it asks, and the refusal of a second display.
#include <cstdio>
#include <string>
#include <vector>

#include "kanvo/display.h"
#include "kanvo/drawing.h"
#include "kanvo/events.h"
#include "kanvo/windows/graphics_window.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

using kanvo_test::consoleLines;

// Drives Display on a headless host and checks what reaches the package through three traces:
// console log lines, canvas or window pixels, and run state. SetUp leaves the package closed here,
// so the Display that each test constructs is what opens it. Tests that need a virtual user call
// reopenWithSession first, because that resets the run state and replaces the back-end, hooks
// included.
class FacadeTest : public kanvo_test::PackageTest {
protected:
    bool opensPackage() override { return false; }
    // Display y grows upwards and canvas y downwards, so x is added to the origin and y
    // subtracted: y = 251 is read 251 rows above the origin's row.
    static host::Colour atDisplay(int x, int y) { return host::getPixel(run_state().windows.canvasDC, run_state().windows.origin.x + x, run_state().windows.origin.y - y); }
};

TEST_F(FacadeTest, OpensThePackageOnceWithLoggingOff) {
    Display display;
    EXPECT_TRUE(run_state().display.displayOpen);
    ASSERT_NE(run_state().windows.graphicsWindow, nullptr);
    EXPECT_FALSE(run_state().drawing.loggingEnabled);
    display.drawRectangle(0, 0, 5, 5, 3, 0);
    display.drawTriangle(0, 0, 5, 5, 5, 0, 3, 2);
    EXPECT_TRUE(consoleLines().empty());
}

TEST_F(FacadeTest, ColourMovesToTheFrontWidthStaysLast) {
    Display display;
    KANVO_logging(1);
    // Distinct arguments make a swapped pair visible: here 5 must come out as the colour (yellow)
    // and 6 as the width. The corners (1,2) and (3,4) are logged as left-top (1,4) and
    // right-bottom (3,2).
    display.drawRectangle(1, 2, 3, 4, 5, 6);
    display.drawTriangle(1, 2, 3, 4, 5, 6, 7, -8);
    display.drawOval(1, 2, 3, 4, 5, 6);
    display.drawLine(1, 2, 3, 4, 5, 6);
    display.drawPixel(1, 2, 3);
    display.drawText(1, 2, "three", 4, 5);
    // The length 14 takes in the inner NUL and the literal's own terminator, yet the logged text
    // ends at the first NUL.
    display.drawText(1, 2, std::string("up to\0the NUL", 14), 4, 5);
    const std::vector<std::string> expected = {
        "yellow rectangle with bounding box (1,4) to (3,2) with line width 6\n",
        "Width of -8 not possible, using width 8\n",
        "cyan triangle at (1,2), (3,4), (5,6)\n",
        "yellow oval with bounding box (1,4) to (3,2) with line width 6\n",
        "yellow line from (1,2) to (3,4) with line width 6\n",
        "green pixel at (1,2)\n",
        "yellow text \"three\" at (1,2) in height 4\n",
        "yellow text \"up to\" at (1,2) in height 4\n",
    };
    EXPECT_EQ(consoleLines(), expected);
}

// The prompt is shown cut or padded to 79 characters, the reply comes back
// cut to 255; what was drawn before is on the window behind the dialog.
TEST_F(FacadeTest, AskShowsThePromptAndReturnsTheReply) {
    struct Case { std::string prompt, reply, shown, returned; };
    // "Your name?" has 10 characters, so 69 blanks fill it up to 79.
    const Case cases[] = {
        {"Your name?", "Ada Lovelace", "Your name?" + std::string(69, ' '), "Ada Lovelace"},
        {std::string(100, 'p'), std::string(300, 'r'), std::string(79, 'p'), std::string(255, 'r')},
        {"", "", std::string(79, ' '), ""},
    };
    for (const Case& c : cases) {
        // A fresh back-end for each case carries its reply and starts with no recorded dialogs,
        // which the count of 1 below relies on.
        reopenWithSession("reply " + c.reply);
        Display display;
        display.clear(1);
        display.drawPixel(0, 0, 2);
        host::Colour behind = 0;
        // Runs inside ask(), as the dialog starts. It holds a reference to this iteration's
        // behind, so it must not run after the iteration ends.
        backend().onDialogStarted = [&behind](host::Window*) {
            // Reads the window itself, not the canvas that atDisplay reads, so the red pixel
            // proves that the drawing was presented.
            const host::PixelView view = host::windowPixels(run_state().windows.graphicsWindow);
            behind = view.pixels[run_state().windows.origin.y * view.width + run_state().windows.origin.x];
        };
        EXPECT_EQ(display.ask(c.prompt), c.returned) << c.prompt;
        ASSERT_EQ(backend().dialogs.size(), 1u);
        EXPECT_EQ(backend().dialogs[0].controls.at(2).text, c.shown);
        EXPECT_EQ(behind, host::rgb(255, 0, 0)) << "the drawing was not shown before the dialog";
    }
}

TEST_F(FacadeTest, ClearFlushesBlanksAndFillsTheDrawingArea) {
    Display display;
    KANVO_logging(1);
    display.clear(1);
    const std::vector<std::string> expected = {
        "Flushing the graphics window\n",
        "Clearing the graphics window\n",
        "white rectangle with bounding box (-300,250) to (300,-250), filled\n",
    };
    EXPECT_EQ(consoleLines(), expected);

    KANVO_logging(0);
    display.clear(0);
    // Opposite corners, to show that the fill includes its edges.
    EXPECT_EQ(atDisplay(-300, -250), host::rgb(0, 0, 0));
    EXPECT_EQ(atDisplay(300, 250), host::rgb(0, 0, 0));
    EXPECT_EQ(atDisplay(0, 251), host::rgb(255, 255, 255));   // above the area: blank

    // Logging is still off, yet the bad colour is reported, and the area is filled with the
    // substitute red.
    display.clear(30);
    EXPECT_EQ(consoleLines().back(), "Illegal color 30; using RED.\n");
    EXPECT_EQ(atDisplay(0, 0), host::rgb(255, 0, 0));
}

TEST_F(FacadeTest, SetAnimationMapsModes) {
    struct Case { int mode; bool startAnimating; bool animating, stepRequested, forceQuit; };
    // Halt starts from true and run from false, so that their effect shows; 4 and -1 start from
    // true, so that an unwanted halt would show.
    const Case cases[] = {
        {0, true, false, false, false},   // halt
        {1, false, false, true, false},   // advance one frame
        {2, false, true, false, false},   // run
        {3, false, false, false, true},   // quit: the package's 5
        {4, true, true, false, false},    // passed unchanged: no change
        {-1, true, true, false, false},
        {5, true, true, false, true},     // passed unchanged: the package's quit
    };
    Display display;
    for (const Case& c : cases) {
        // One Display serves all rows, so flags left by the row before, such as forceQuit after
        // mode 3, must be reset.
        run_state().events.animating = c.startAnimating;
        run_state().events.stepRequested = run_state().events.forceQuit = false;
        display.setAnimation(c.mode);
        EXPECT_EQ(run_state().events.animating, c.animating) << c.mode;
        EXPECT_EQ(run_state().events.stepRequested, c.stepRequested) << c.mode;
        EXPECT_EQ(run_state().events.forceQuit, c.forceQuit) << c.mode;
    }
}

TEST_F(FacadeTest, NextEventPassesTheEventOn) {
    // The expected values put the origin at column 300, row 257: 290 - 300 = -10 and 257 - 247 =
    // 10.
    reopenWithSession("click 290 247");
    Display display;
    int x = 0, y = 0;
    // Starts as a non-zero key, so the final 0 proves that a mouse event overwrites it.
    char key = 'k';
    EXPECT_EQ(display.nextEvent(x, y, key), KANVO_MOUSE);
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(key, 0);
}

// exit(-1) as a parent sees it: 255 on POSIX, where a status has 8 bits;
// -1 itself on Windows, where it has 32.
#ifdef _WIN32
constexpr int MINUS_ONE_STATUS = -1;
#else
constexpr int MINUS_ONE_STATUS = 255;
#endif

// The dialog's prompt goes to stderr so that the dying child shows it.
TEST_F(FacadeTest, SecondDisplayShowsTheErrorAndExitsWithMinusOne) {
    // The second display is refused whether the first is still alive or already destroyed.
    for (bool firstStillOpen : {true, false}) {
        reopenWithSession("reply ok");
        // Must be set after the reopen, which replaces the back-end, and before EXPECT_EXIT, so
        // that the child has it.
        backend().onDialogStarted = [this](host::Window*) {
            std::fprintf(stderr, "dialogs=%zu prompt=[%s]\n", backend().dialogs.size(),
                         backend().dialogs.back().controls.at(2).text.c_str());
        };
        // 24 blanks pad the prompt.
        const std::string expected =
            "dialogs=1 prompt=\\[Error: Attempted to instantiate multiple KANVO displays" + std::string(24, ' ') + "\\]";
        if (firstStillOpen) {
            // The child's stderr is matched against expected as a regular expression, hence the
            // escaped brackets.
            EXPECT_EXIT({ Display first; Display second; }, ::testing::ExitedWithCode(MINUS_ONE_STATUS), expected);
        } else {
            // The inner braces destroy first before second is constructed.
            EXPECT_EXIT({ { Display first; } Display second; }, ::testing::ExitedWithCode(MINUS_ONE_STATUS), expected);
        }
    }
}

}  // namespace
}  // namespace kanvo
