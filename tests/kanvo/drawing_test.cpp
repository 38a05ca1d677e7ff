// drawing_test.cpp: the colour table, the drawing routines' messages and log
// lines, and what the routines and the engine leave on the canvas.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kanvo/colours.h"
#include "kanvo/drawing.h"
#include "kanvo/windows/graphics_window.h"
#include "tests/kanvo/fixture.h"

namespace kanvo {
namespace {

using kanvo_test::consoleLines;

// Fixture for the tests below. The canvas is blanked before each test body, and the helpers read
// single pixels back from run_state(), so a test draws through the KANVO calls or the engine and
// then looks at what stands on the canvas.
class DrawingTest : public kanvo_test::PackageTest {
protected:
    // The base set-up comes first, because blank_canvas() draws on the canvas that run_state()
    // holds. Tests rely on the result, a white canvas inside a black frame one pixel wide.
    void SetUp() override {
        PackageTest::SetUp();
        blank_canvas();
    }
    // Takes raw canvas coordinates, with column 0, row 0 at the top left. It looks up the canvas
    // at each call and keeps no copy of the handle.
    static host::Colour at(int column, int row) { return host::getPixel(run_state().windows.canvasDC, column, row); }
    // Canvas pixel of display point (x, y).
    static host::Colour atDisplay(int x, int y) { return at(run_state().windows.origin.x + x, run_state().windows.origin.y - y); }
    // Scans the whole canvas, the frame included. A blank canvas therefore holds (CANVAS_WIDTH -
    // 2) * (CANVAS_HEIGHT - 2) white pixels, and a count of a colour not yet used shows that
    // nothing was drawn elsewhere.
    static int countColour(host::Colour colour) {
        int count = 0;
        for (int row = 0; row < CANVAS_HEIGHT; ++row)
            for (int column = 0; column < CANVAS_WIDTH; ++column) count += at(column, row) == colour;
        return count;
    }
    static constexpr host::Colour WHITE = host::rgb(255, 255, 255);
    static constexpr host::Colour BLACK = host::rgb(0, 0, 0);
    // RED and GREEN are the values of table entries 2 and 3, so a drawing with colour 2 is looked
    // for as RED and one with colour 3 as GREEN.
    static constexpr host::Colour RED = host::rgb(255, 0, 0);
    static constexpr host::Colour GREEN = host::rgb(0, 255, 0);
};

// Every entry: its name, its value, the name a drawing logs and the pixel it
// leaves on the canvas.
TEST_F(DrawingTest, ColourTableNamesValuesAndDrawnPixels) {
    struct Case { const char* name; host::Colour colour; };
    // The position in this list is the colour number. The array has COLOUR_COUNT elements, so an
    // entry too many does not compile, and one too few leaves a null name that the string
    // comparison reports.
    const Case table[COLOUR_COUNT] = {
        {"black", host::rgb(0, 0, 0)},           {"white", host::rgb(255, 255, 255)},
        {"red", host::rgb(255, 0, 0)},           {"green", host::rgb(0, 255, 0)},
        {"blue", host::rgb(0, 0, 255)},          {"yellow", host::rgb(255, 255, 0)},
        {"magenta", host::rgb(255, 0, 255)},     {"cyan", host::rgb(0, 255, 255)},
        {"purple", host::rgb(153, 0, 204)},      {"navy blue", host::rgb(0, 51, 153)},
        {"dusty plum", host::rgb(153, 102, 153)}, {"ice blue", host::rgb(153, 255, 255)},
        {"turquoise", host::rgb(153, 255, 204)}, {"orange", host::rgb(255, 102, 0)},
        {"brown", host::rgb(153, 102, 51)},      {"pink", host::rgb(255, 153, 204)},
        {"chalk", host::rgb(255, 255, 153)},     {"gold", host::rgb(204, 153, 51)},
        {"peach", host::rgb(255, 153, 102)},     {"forest green", host::rgb(0, 102, 51)},
        {"sea green", host::rgb(51, 204, 153)},  {"olive", host::rgb(153, 153, 51)},
        {"50% gray", host::rgb(128, 128, 128)},  {"20% gray", host::rgb(204, 204, 204)},
    };
    run_state().drawing.loggingEnabled = true;
    for (int index = 0; index < COLOUR_COUNT; ++index) {
        SCOPED_TRACE(testing::Message() << "colour " << index);
        EXPECT_STREQ(COLOUR_NAMES[index], table[index].name);
        EXPECT_EQ(COLOUR_TABLE[index], table[index].colour);
        // Both corners are the same point and width 0 fills, so this covers one pixel. Each colour
        // gets its own column, x = index, and does not overwrite the pixel of the one before.
        KANVO_rectangle(index, index, 0, index, 0, 0);
        EXPECT_EQ(atDisplay(index, 0), table[index].colour);
        // Only the newest line is compared, since the console keeps the lines of the earlier
        // colours.
        EXPECT_EQ(consoleLines().back(), std::string(table[index].name) + " rectangle with bounding box (" +
                                             std::to_string(index) + ",0) to (" + std::to_string(index) +
                                             ",0), filled\n");
    }
}

// A legal number comes back unchanged and without a message. Any other gives 2, the index of red,
// and writes one line that quotes the number as passed.
TEST_F(DrawingTest, ValidateColourFallsBackToRedAndSaysSo) {
    struct Case { int colour; int result; const char* message; };
    // 0 and 23 are the two ends of the legal range, and -1 and 24 are the nearest numbers outside
    // it. INT_MIN is the furthest negative number an int can hold.
    const Case cases[] = {
        {0, 0, nullptr}, {23, 23, nullptr},
        {24, 2, "Illegal color 24; using RED.\n"},
        {-1, 2, "Illegal color -1; using RED.\n"},
        {INT_MIN, 2, "Illegal color -2147483648; using RED.\n"},
    };
    run_state().drawing.loggingEnabled = false;   // the message does not depend on logging
    for (const Case& c : cases) {
        // The console grows from case to case, so a message is recognised by the growth in lines
        // and not by the total.
        size_t before = consoleLines().size();
        EXPECT_EQ(validate_colour(c.colour), c.result) << c.colour;
        std::vector<std::string> lines = consoleLines();
        if (c.message == nullptr) {
            EXPECT_EQ(lines.size(), before) << c.colour;
        } else {
            // This stops the test when no line was added, because back() below would then read an
            // older line or, on an empty console, nothing valid.
            ASSERT_EQ(lines.size(), before + 1) << c.colour;
            EXPECT_EQ(lines.back(), c.message);
        }
    }
}

// Each call starts from an empty console; the lines must come in this order.
TEST_F(DrawingTest, MessagesAndLogLinesInOrder) {
    // One run of calls and the whole console it must leave. The field what is only a label for
    // failures, logging is the value of loggingEnabled during the call, and an empty lines means
    // complete silence.
    struct Case {
        const char* what;
        bool logging;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    // Corrections are written before the log line, colour first and width second, and do not
    // depend on the logging flag. A box is logged as (smallest x, largest y) to (largest x,
    // smallest y), so corners (10,-5) and (-10,5) read (-10,5) to (10,-5). A negative width
    // becomes its magnitude, but that of INT_MIN is 2147483648, one more than an int holds, so
    // INT_MAX is used. The text limit counts characters passed, not written: 200 newlines take 400
    // characters in the log.
    const std::vector<Case> cases = {
        {"filled rectangle, corners ordered", true,
         [] { KANVO_rectangle(3, 10, -5, -10, 5, 0); },
         {"green rectangle with bounding box (-10,5) to (10,-5), filled\n"}},
        {"negative width, then the outlined line", true,
         [] { KANVO_rectangle(3, 10, -5, -10, 5, -3); },
         {"Width of -3 not possible, using width 3\n",
          "green rectangle with bounding box (-10,5) to (10,-5) with line width 3\n"}},
        {"illegal colour logs as red, colour message first", true,
         [] { KANVO_rectangle(99, 0, 0, 1, 1, -1); },
         {"Illegal color 99; using RED.\n", "Width of -1 not possible, using width 1\n",
          "red rectangle with bounding box (0,1) to (1,0) with line width 1\n"}},
        {"triangle corners unchanged, in the order passed", true,
         [] { KANVO_triangle(14, 5, -6, -7, 8, 9, 10, 0); },
         {"brown triangle at (5,-6), (-7,8), (9,10)\n"}},
        {"width of INT_MIN saturates", true,
         [] { KANVO_triangle(0, 0, 0, 1, 1, 2, 0, INT_MIN); },
         {"Width of -2147483648 not possible, using width 2147483647\n",
          "black triangle at (0,0), (1,1), (2,0)\n"}},
        {"flush and clear", true,
         [] { KANVO_flush(); KANVO_clear(); },
         {"Flushing the graphics window\n", "Clearing the graphics window\n"}},
        {"logging off: a legal call is silent", false,
         [] { KANVO_rectangle(3, 0, 0, 5, 5, 2); KANVO_triangle(4, 0, 0, 1, 1, 2, 2, 0);
              KANVO_flush(); KANVO_clear(); },
         {}},
        {"logging off: corrections are still reported", false,
         [] { KANVO_triangle(-5, 0, 0, 1, 1, 2, 2, -2); },
         {"Illegal color -5; using RED.\n", "Width of -2 not possible, using width 2\n"}},
        {"oval corners ordered as a rectangle's", true,
         [] { KANVO_oval(13, 10, -5, -10, 5, 0); KANVO_oval(13, -10, -5, 10, 5, 2); },
         {"orange oval with bounding box (-10,5) to (10,-5), filled\n",
          "orange oval with bounding box (-10,5) to (10,-5) with line width 2\n"}},
        {"oval: colour, then width, then the line", true,
         [] { KANVO_oval(24, 0, 0, 1, 1, -3); },
         {"Illegal color 24; using RED.\n", "Width of -3 not possible, using width 3\n",
          "red oval with bounding box (0,1) to (1,0) with line width 3\n"}},
        {"line ends unchanged, width 0 logged as given", true,
         [] { KANVO_line(0, 10, 5, -10, -5, 0); },
         {"black line from (10,5) to (-10,-5) with line width 0\n"}},
        {"line corrections, INT_MIN width saturates", true,
         [] { KANVO_line(-1, INT_MIN, INT_MAX, 0, 0, INT_MIN); },
         {"Illegal color -1; using RED.\n", "Width of -2147483648 not possible, using width 2147483647\n",
          "red line from (-2147483648,2147483647) to (0,0) with line width 2147483647\n"}},
        {"pixel, legal and not", true,
         [] { KANVO_pixel(3, -7, 4); KANVO_pixel(99, 0, 0); },
         {"green pixel at (-7,4)\n", "Illegal color 99; using RED.\n", "red pixel at (0,0)\n"}},
        {"text: newlines logged as \\n", true,
         [] { KANVO_text(0, -290, 222, "AB\nC\n", 18); },
         {"black text \"AB\\nC\\n\" at (-290,222) in height 18\n"}},
        {"text: null is the empty text", true,
         [] { KANVO_text(4, 0, 0, nullptr, 1); },
         {"blue text \"\" at (0,0) in height 1\n"}},
        {"text: 200 characters logged, then ...", true,
         [] { KANVO_text(0, 0, 0, std::string(201, 'x').c_str(), 10); KANVO_text(0, 0, 0, std::string(200, 'y').c_str(), 10); },
         {"black text \"" + std::string(200, 'x') + "...\" at (0,0) in height 10\n",
          "black text \"" + std::string(200, 'y') + "\" at (0,0) in height 10\n"}},
        {"text: the longest logged text still fits one console line", true,
         [] { KANVO_text(19, INT_MIN, INT_MIN, std::string(300, '\n').c_str(), INT_MAX); },
         {"forest green text \"" + [] { std::string s; for (int i = 0; i < 200; ++i) s += "\\n"; return s; }() +
          "...\" at (-2147483648,-2147483648) in height 2147483647\n"}},
        {"text height below 1: colour message, refusal, no log line", true,
         [] { KANVO_text(30, 0, 0, "hi", 0); KANVO_text(1, 0, 0, "hi", INT_MIN); },
         {"Illegal color 30; using RED.\n", "Text height of 0 not possible, text not drawn\n",
          "Text height of -2147483648 not possible, text not drawn\n"}},
        {"logging off: the new calls are silent", false,
         [] { KANVO_oval(3, 0, 0, 5, 5, 1); KANVO_line(3, 0, 0, 5, 5, 1); KANVO_pixel(3, 0, 0);
              KANVO_text(3, 0, 0, "hi", 12); },
         {}},
    };
    for (const Case& c : cases) {
        // Reopening comes before the flag is set, so the case's own logging value is in force
        // whatever state the reopening leaves.
        reopen({});   // an empty console
        run_state().drawing.loggingEnabled = c.logging;
        c.call();
        // The complete console is compared, so a surplus, missing or misplaced line fails as well
        // as a wrong one.
        EXPECT_EQ(consoleLines(), c.lines) << c.what;
    }
}

// Every kind of log line a drawing call writes is what its printf format
// gives, over extreme numbers and ordinary ones alike.
TEST_F(DrawingTest, LogLinesAreWhatTheirFormatsGive) {
    // One kind of log line. The function both makes the drawing call and works out the expected
    // text, so by the time it returns the line is already on the console.
    struct Kind {
        const char* what;
        // Draws with colour k and numbers a, b, c and a positive w; returns
        // the line the format gives.
        std::function<std::string(int k, int a, int b, int c, int w)> drawAndFormat;
    };
    // Builds the expected line independently of the drawing code, with the C library's own
    // formatting. The buffer is as long as CONSOLE_BUFFER, and snprintf would cut a longer result
    // to fit.
    const auto formatted = [](const char* format, auto... values) {
        char buffer[CONSOLE_BUFFER];
        std::snprintf(buffer, sizeof buffer, format, values...);
        return std::string(buffer);
    };
    // Each lambda mixes a, b and c into its coordinates so that a swapped pair shows up in the
    // text. For the box shapes the expected corners come from min and max, while the other shapes
    // are logged in the order passed.
    const std::vector<Kind> kinds = {
        {"filled rectangle",
         [&](int k, int a, int b, int c, int) {
             // The corners are (a, b) and (c, a), so the x values are a and c and the y values are
             // b and a. That is why a appears in both pairs of min and max below.
             KANVO_rectangle(k, a, b, c, a, 0);
             return formatted("%s rectangle with bounding box (%d,%d) to (%d,%d), filled\n", COLOUR_NAMES[k],
                              std::min(a, c), std::max(a, b), std::max(a, c), std::min(a, b));
         }},
        {"outlined rectangle",
         [&](int k, int a, int b, int c, int w) {
             KANVO_rectangle(k, a, b, c, a, w);
             return formatted("%s rectangle with bounding box (%d,%d) to (%d,%d) with line width %d\n",
                              COLOUR_NAMES[k], std::min(a, c), std::max(a, b), std::max(a, c), std::min(a, b),
                              w);
         }},
        {"filled oval",
         [&](int k, int a, int b, int c, int) {
             // Here the corners are (c, b) and (a, c), so c is the number shared between the x and
             // the y values.
             KANVO_oval(k, c, b, a, c, 0);
             return formatted("%s oval with bounding box (%d,%d) to (%d,%d), filled\n", COLOUR_NAMES[k],
                              std::min(a, c), std::max(b, c), std::max(a, c), std::min(b, c));
         }},
        {"outlined oval",
         [&](int k, int a, int b, int c, int w) {
             KANVO_oval(k, c, b, a, c, w);
             return formatted("%s oval with bounding box (%d,%d) to (%d,%d) with line width %d\n",
                              COLOUR_NAMES[k], std::min(a, c), std::max(b, c), std::max(a, c), std::min(b, c),
                              w);
         }},
        {"triangle",
         [&](int k, int a, int b, int c, int w) {
             // The corners (a, b), (c, a) and (b, c) must come out unsorted. The width is
             // positive, yet the triangle's line does not mention it.
             KANVO_triangle(k, a, b, c, a, b, c, w);
             return formatted("%s triangle at (%d,%d), (%d,%d), (%d,%d)\n", COLOUR_NAMES[k], a, b, c, a, b,
                              c);
         }},
        {"line",
         [&](int k, int a, int b, int c, int w) {
             // Both ends have the height b, so the line is horizontal, and its ends must be logged
             // as passed even when a is larger than c.
             KANVO_line(k, a, b, c, b, w);
             return formatted("%s line from (%d,%d) to (%d,%d) with line width %d\n", COLOUR_NAMES[k], a, b,
                              c, b, w);
         }},
        {"pixel",
         [&](int k, int a, int b, int, int) {
             KANVO_pixel(k, a, b);
             return formatted("%s pixel at (%d,%d)\n", COLOUR_NAMES[k], a, b);
         }},
        {"text",
         [&](int k, int a, int b, int, int w) {
             // The text holds a newline, which is logged as a backslash and an n, and a percent
             // sign, which must come through as itself and not be taken for part of a format. The
             // positive w keeps the height from being refused.
             KANVO_text(k, a, b, "so\n 100%", w);
             return formatted("%s text \"%s\" at (%d,%d) in height %d\n", COLOUR_NAMES[k], "so\\n 100%", a, b,
                              w);
         }},
        {"flush",
         [&](int, int, int, int, int) {
             KANVO_flush();
             return formatted("%s", "Flushing the graphics window\n");
         }},
        {"clear",
         [&](int, int, int, int, int) {
             KANVO_clear();
             return formatted("%s", "Clearing the graphics window\n");
         }},
    };
    // Both ends of the int range with their neighbours, zero, and numbers on each side of a change
    // in digit count, such as 9 and 10.
    const int numbers[] = {INT_MIN, INT_MIN + 1, -1000000, -10, -1, 0, 1, 9, 10, 65536, INT_MAX - 1, INT_MAX};
    const int count = static_cast<int>(std::size(numbers));
    run_state().drawing.loggingEnabled = true;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < count; ++i) {
            // The steps of 5 and 8 wrap round the twelve numbers, so a, b and c are three
            // different entries in each round. For i = 0 they are INT_MIN, 0 and 10; for i = 11
            // they are INT_MAX, -1 and 9.
            const int a = numbers[i], b = numbers[(i + 5) % count], c = numbers[(i + 8) % count];
            // The width or height must be at least 1, or a correction or refusal would be
            // reported. When c is not positive the round's number stands in: for i = 4, c is
            // INT_MIN and w is 5.
            const int w = c > 0 ? c : i + 1;
            // Takes the even colour numbers 0 to 22, which are all legal, so no colour message is
            // written either.
            const int k = i * 2 % COLOUR_COUNT;
            SCOPED_TRACE(testing::Message() << kind.what << " " << a << " " << b << " " << c << " " << w);
            // The drawing happens inside this call, so it has to stand before the console is read.
            const std::string expected = kind.drawAndFormat(k, a, b, c, w);
            EXPECT_EQ(consoleLines().back(), expected);
        }
    }
}

TEST_F(DrawingTest, BlankCanvasIsWhiteWithBlackFrame) {
    KANVO_rectangle(4, -400, -400, 400, 400, 0);   // all blue
    // The drawing above may have set the flag. It is lowered here so that the check below can only
    // be met by the clear itself.
    run_state().drawing.canvasDirty = false;
    EXPECT_EQ(KANVO_clear(), 1);
    EXPECT_TRUE(run_state().drawing.canvasDirty);
    for (int column = 0; column < CANVAS_WIDTH; ++column) {
        ASSERT_EQ(at(column, 0), BLACK) << column;
        ASSERT_EQ(at(column, CANVAS_HEIGHT - 1), BLACK) << column;
    }
    for (int row = 0; row < CANVAS_HEIGHT; ++row) {
        ASSERT_EQ(at(0, row), BLACK) << row;
        ASSERT_EQ(at(CANVAS_WIDTH - 1, row), BLACK) << row;
    }
    // The loops above settle the frame, and this count settles the rest: if the whole interior is
    // white, no blue is left anywhere.
    EXPECT_EQ(countColour(WHITE), (CANVAS_WIDTH - 2) * (CANVAS_HEIGHT - 2));
}

// The origin follows every size report, the halving truncating; a drawn
// display point lands on the pixel the origin gives.
TEST_F(DrawingTest, OriginIsTheCentreOfTheClientArea) {
    EXPECT_EQ(run_state().windows.origin.x, 300);
    EXPECT_EQ(run_state().windows.origin.y, 257);

    struct Case { int width, height, x, y; };
    // An odd size shows the truncation: 595 by 487 gives 297 and 243, and 601 by 515 gives 300 and
    // 257. A client area of 1 by 1 puts the origin at (0, 0), the canvas corner.
    const Case cases[] = {{595, 487, 297, 243}, {601, 515, 300, 257}, {1, 1, 0, 0}, {400, 300, 200, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        // The reported height includes the menu bar, which is not part of the client area, so it
        // is added here. The two assertions that follow confirm that the client area has the size
        // the case names.
        host::resized(run_state().windows.graphicsWindow, c.width, c.height + host::MENU_BAR_HEIGHT);
        ASSERT_EQ(host::clientSize(run_state().windows.graphicsWindow).cx, c.width);
        ASSERT_EQ(host::clientSize(run_state().windows.graphicsWindow).cy, c.height);
        EXPECT_EQ(run_state().windows.origin.x, c.x);
        EXPECT_EQ(run_state().windows.origin.y, c.y);
        // Removes the red pixel of the previous case, which would otherwise be counted along with
        // the new one.
        blank_canvas();
        KANVO_rectangle(2, 0, 0, 0, 0, 0);
        EXPECT_EQ(at(c.x, c.y), RED);
        EXPECT_EQ(countColour(RED), 1);
    }
}

TEST_F(DrawingTest, FilledRectangleCoversItsCornersInclusive) {
    // Both corners belong to the shape, so a box from a point to itself is one pixel and not
    // empty. By the same rule a box from 0 to 1 each way is 2 by 2, four pixels.
    KANVO_rectangle(2, 0, 0, 0, 0, 0);
    EXPECT_EQ(atDisplay(0, 0), RED);
    EXPECT_EQ(countColour(RED), 1);

    blank_canvas();
    KANVO_rectangle(2, 1, 1, 0, 0, 0);   // any corner order
    EXPECT_EQ(countColour(RED), 4);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(atDisplay(x, y), RED);
}

TEST_F(DrawingTest, OutlinedRectangleLeavesItsInterior) {
    // A green ground goes down first, so the checks can tell an interior left alone from one
    // painted over, white included.
    KANVO_rectangle(3, -20, -20, 20, 20, 0);
    KANVO_rectangle(2, -10, -10, 10, 10, 1);
    EXPECT_EQ(atDisplay(-10, 0), RED);
    EXPECT_EQ(atDisplay(10, 0), RED);
    EXPECT_EQ(atDisplay(0, 10), RED);
    EXPECT_EQ(atDisplay(0, -10), RED);
    EXPECT_EQ(atDisplay(0, 0), GREEN);
    EXPECT_EQ(atDisplay(-9, 9), GREEN);
    // The box is 21 pixels on each side. Its four sides share their corners, so the outline has 4
    // * 21 - 4 = 80 pixels.
    EXPECT_EQ(countColour(RED), 4 * 20);
}

TEST_F(DrawingTest, WideOutlineIsThatManyPixelsWide) {
    KANVO_rectangle(3, -50, -50, 50, 50, 3);
    int covered = 0;
    // The scan runs along the row y = 0 and stops at x = 0, so it crosses the left side only. The
    // right side, near x = 50, would add its own pixels to the count.
    for (int x = -60; x <= 0; ++x) covered += atDisplay(x, 0) == GREEN;
    EXPECT_EQ(covered, 3);
}

TEST_F(DrawingTest, FilledTriangleIsSolidOutlinedIsNot) {
    KANVO_triangle(4, -30, -30, 30, -30, 0, 30, 0);
    EXPECT_EQ(atDisplay(0, 0), host::rgb(0, 0, 255));
    blank_canvas();
    KANVO_triangle(4, -30, -30, 30, -30, 0, 30, 1);
    EXPECT_EQ(atDisplay(0, 0), WHITE);
    // The point is the middle of the bottom edge, which shows that the triangle was drawn at all
    // and that its white centre is not just a blank canvas.
    EXPECT_EQ(atDisplay(0, -30), host::rgb(0, 0, 255));
}

TEST_F(DrawingTest, ExtremeCoordinatesAreClippedNotOverflowed) {
    // The box reaches past the canvas on all sides, so the black frame is painted over too and the
    // count is the full canvas.
    KANVO_rectangle(2, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0);
    EXPECT_EQ(countColour(RED), CANVAS_WIDTH * CANVAS_HEIGHT);
    blank_canvas();
    KANVO_triangle(3, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, INT_MIN, 1);   // outline misses the canvas
    KANVO_rectangle(3, INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX, 0);   // entirely off the canvas
    KANVO_oval(3, INT_MAX, INT_MAX, INT_MAX - 1, INT_MIN, 0);
    // Turning these into canvas coordinates goes beyond an int both ways: 300 + INT_MAX, and 257 -
    // INT_MIN, which is 2147483905. The result must count as off the canvas and not wrap round
    // onto it.
    KANVO_pixel(3, INT_MAX, INT_MIN);
    KANVO_pixel(3, INT_MIN, 0);
    KANVO_text(3, INT_MAX, INT_MAX, "far", INT_MAX);
    KANVO_text(3, INT_MIN, INT_MIN, "far\naway", INT_MAX);
    KANVO_text(3, 0, INT_MIN, "below", 20);
    EXPECT_EQ(countColour(WHITE), (CANVAS_WIDTH - 2) * (CANVAS_HEIGHT - 2));   // all blank still

    // The canvas lies deep inside the ellipse of the largest box.
    KANVO_oval(2, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0);
    EXPECT_EQ(countColour(RED), CANVAS_WIDTH * CANVAS_HEIGHT);
    blank_canvas();
    KANVO_line(2, INT_MIN, 0, INT_MAX, 0, 1);   // the whole row of the origin
    // The full width is red, the two frame pixels of the row included. The end point that a line
    // leaves out lies far off the canvas here.
    EXPECT_EQ(countColour(RED), CANVAS_WIDTH);
    for (int column = 0; column < CANVAS_WIDTH; ++column) ASSERT_EQ(at(column, run_state().windows.origin.y), RED);
    blank_canvas();
    // The two ends must differ, since a line from a point to itself draws nothing, however wide
    // the pen.
    KANVO_line(3, 0, 0, 1, 0, INT_MIN);   // a pen INT_MAX pixels wide covers everything
    EXPECT_EQ(countColour(GREEN), CANVAS_WIDTH * CANVAS_HEIGHT);
}

// The text reaches the engine as a command with a block of its own: the same
// pixels as the engine draws from a block built by hand. A refused height
// leaves the canvas as it was, unchanged and not marked.
TEST_F(DrawingTest, TextIsTheEnginesTextCommand) {
    // Copies all pixels row by row, so two drawings can be compared after the canvas has been
    // blanked between them.
    auto canvas = [] {
        std::vector<host::Colour> pixels;
        for (int row = 0; row < CANVAS_HEIGHT; ++row)
            for (int column = 0; column < CANVAS_WIDTH; ++column) pixels.push_back(at(column, row));
        return pixels;
    };
    const char text[] = "Score: 3\nMissed: 1";
    render_text(9, -100, 20, text, 24);
    const std::vector<host::Colour> byHand = canvas();
    ASSERT_LT(countColour(WHITE), CANVAS_WIDTH * CANVAS_HEIGHT - 2 * CANVAS_WIDTH) << "no glyphs";

    // The second drawing needs the same ground as the first. Without the blanking, the glyphs
    // already there would make the comparison succeed even if this call drew nothing.
    blank_canvas();
    KANVO_text(9, -100, 20, text, 24);
    EXPECT_TRUE(canvas() == byHand);

    blank_canvas();
    // The flag is lowered after the blanking and before the refused calls, so it can only be up
    // again if one of them marked the canvas.
    run_state().drawing.canvasDirty = false;
    for (int height : {0, -1, INT_MIN}) KANVO_text(9, -100, 20, text, height);
    EXPECT_FALSE(run_state().drawing.canvasDirty);
    EXPECT_EQ(countColour(WHITE), (CANVAS_WIDTH - 2) * (CANVAS_HEIGHT - 2));
}

TEST_F(DrawingTest, EngineKindsOnTheCanvas) {
    // These commands go straight to the engine, without the corrections and log lines of the KANVO
    // calls. Only some fields are set and the rest keep their starting values: x1, y1 and y2 must
    // be 0 for this line to run from (0, 0) to (10, 0).
    DrawCommand line;
    line.kind = DRAW_LINE;
    line.colour = 2;
    line.width = 1;
    line.x2 = 10;
    render_command(line);
    EXPECT_EQ(countColour(RED), 10);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(atDisplay(x, 0), RED) << x;
    EXPECT_EQ(atDisplay(10, 0), WHITE);   // the end point is left out

    blank_canvas();
    DrawCommand pixel;
    pixel.kind = DRAW_PIXEL;
    pixel.colour = 3;
    pixel.width = 50;   // plays no part
    pixel.x1 = -7, pixel.y1 = 4;
    render_command(pixel);
    EXPECT_EQ(atDisplay(-7, 4), GREEN);
    EXPECT_EQ(countColour(GREEN), 1);

    blank_canvas();
    // The width is left at its starting value, and the red centre checked below shows that this
    // fills the oval.
    DrawCommand oval;
    oval.kind = DRAW_OVAL;
    oval.colour = 2;
    oval.x1 = -20, oval.y1 = 10, oval.x2 = 20, oval.y2 = -10;
    render_command(oval);
    EXPECT_EQ(atDisplay(0, 0), RED);
    EXPECT_EQ(atDisplay(-20, 10), WHITE);   // the box's corner is outside the ellipse
}

// The pixels of display x from left to right and y from top down to bottom:
// '#' where colour is, '.' where white is, '?' for anything else.
std::vector<std::string> picture(host::Colour colour, int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    // Goes from the larger y down to the smaller, so the strings read as the canvas looks. Both
    // limits are included: 3 down to -3 gives seven rows.
    for (int y = top; y >= bottom; --y) {
        std::string row;
        for (int x = left; x <= right; ++x) {
            const host::Colour c = host::getPixel(run_state().windows.canvasDC, run_state().windows.origin.x + x,
                                                  run_state().windows.origin.y - y);
            // A pixel that is neither the colour nor white becomes '?', which no expected picture
            // contains, so stray colours and the black frame fail the comparison.
            row += c == colour ? '#' : c == host::rgb(255, 255, 255) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Each call on a blank canvas, seen in the display box (-4, 3) to (4, -3),
// the origin in the middle; nothing is drawn outside the box.
TEST_F(DrawingTest, OvalsLinesAndPixelsOnTheCanvas) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"filled oval", [] { KANVO_oval(2, -3, 2, 3, -2, 0); },
         {".........",
          "..#####..",
          ".#######.",
          ".#######.",
          ".#######.",
          "..#####..",
          "........."}},
        {"filled oval, corners the other way round", [] { KANVO_oval(2, 3, -2, -3, 2, 0); },
         {".........",
          "..#####..",
          ".#######.",
          ".#######.",
          ".#######.",
          "..#####..",
          "........."}},
        {"outlined oval", [] { KANVO_oval(2, -4, 3, 4, -3, 1); },
         {"..#####..",
          ".#.....#.",
          "#.......#",
          "#.......#",
          "#.......#",
          ".#.....#.",
          "..#####.."}},
        {"one-pixel line: the end point is left out", [] { KANVO_line(2, -3, 0, 3, 0, 1); },
         {".........",
          ".........",
          ".........",
          ".######..",
          ".........",
          ".........",
          "........."}},
        {"diagonal line", [] { KANVO_line(2, 0, 0, 3, 3, 0); },
         {".........",
          "......#..",
          ".....#...",
          "....#....",
          ".........",
          ".........",
          "........."}},
        {"vertical line upwards", [] { KANVO_line(2, 2, -3, 2, 3, 1); },
         {".........",
          "......#..",
          "......#..",
          "......#..",
          "......#..",
          "......#..",
          "......#.."}},
        {"a line from a point to itself draws nothing", [] { KANVO_line(2, 1, 1, 1, 1, 1); },
         {".........",
          ".........",
          ".........",
          ".........",
          ".........",
          ".........",
          "........."}},
        {"line 3 pixels wide", [] { KANVO_line(2, -3, 0, 3, 0, 3); },
         {".........",
          ".........",
          "#########",
          "#########",
          "#########",
          ".........",
          "........."}},
        {"pixels in two corners", [] { KANVO_pixel(2, -4, 3); KANVO_pixel(2, 4, -3); },
         {"#........",
          ".........",
          ".........",
          ".........",
          ".........",
          ".........",
          "........#"}},
        {"illegal colour pixel is red", [] { KANVO_pixel(-9, 0, 0); },
         {".........",
          ".........",
          ".........",
          "....#....",
          ".........",
          ".........",
          "........."}},
    };
    for (const Case& c : cases) {
        blank_canvas();
        c.call();
        const std::vector<std::string> seen = picture(RED, -4, 3, 4, -3);
        EXPECT_EQ(seen, c.expected) << c.what;
        // The picture shows only the box. Comparing its number of '#' with the count over the
        // whole canvas catches red pixels that fell outside it.
        int inBox = 0;
        for (const std::string& row : seen) inBox += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        EXPECT_EQ(countColour(RED), inBox) << c.what << ": drawn outside the box";
    }
}

TEST_F(DrawingTest, UnknownKindDrawsNothingButMarksTheCanvas) {
    run_state().drawing.canvasDirty = false;
    DrawCommand command;
    command.kind = 9;
    // A visible colour and a box of some size, so that a kind wrongly taken for one of the shapes
    // would leave red pixels to count.
    command.colour = 2;
    command.x2 = 100, command.y2 = 100;
    render_command(command);
    EXPECT_TRUE(run_state().drawing.canvasDirty);
    EXPECT_EQ(countColour(RED), 0);
}

// A, B, newline, C: AB stands in the cell band above the anchor's row, C in
// the band that starts at it.
TEST_F(DrawingTest, TextLinesStandAboveAndBelowTheAnchor) {
    render_text(0, -100, 0, "AB\nC", 16);   // 16: the character height

    // The text is anchored at display y = 0, so its row is the origin's row.
    const int anchorRow = run_state().windows.origin.y;
    // The starting values mean that nothing was found: -1 lies left of and above any pixel, and
    // CANVAS_HEIGHT lies below them all. In the loop the anchor's own row counts as part of the
    // lower line.
    int upperRightmost = -1, lowerRightmost = -1, top = CANVAS_HEIGHT, bottom = -1;
    // The outermost rows and columns are skipped, because the black frame would otherwise pass for
    // glyph pixels.
    for (int row = 1; row < CANVAS_HEIGHT - 1; ++row) {
        for (int column = 1; column < CANVAS_WIDTH - 1; ++column) {
            if (at(column, row) == WHITE) continue;
            // The anchor's x is the left edge of the text, so no glyph pixel of either line may
            // stand to the left of it.
            EXPECT_GE(column, run_state().windows.origin.x - 100);
            (row < anchorRow ? upperRightmost : lowerRightmost) =
                std::max(row < anchorRow ? upperRightmost : lowerRightmost, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    ASSERT_GE(upperRightmost, 0) << "no glyphs above the anchor";
    ASSERT_GE(lowerRightmost, 0) << "no glyphs below the anchor";
    EXPECT_GT(upperRightmost, lowerRightmost);   // two characters against one
    // A line's cell may be taller than the character height, so each line is allowed twice 16
    // rows. With the anchor in row 257 the glyphs must lie in rows 225 to 288.
    EXPECT_GE(top, anchorRow - 2 * 16);
    EXPECT_LT(bottom, anchorRow + 2 * 16);
    // The background mode is put back.
    EXPECT_EQ(host::getBkMode(run_state().windows.canvasDC), host::BK_OPAQUE);
}

TEST_F(DrawingTest, FlushCopiesOnlyAChangedCanvas) {
    // The queue is emptied before anything is counted, so that work already waiting is not mixed
    // up with the flushes under test.
    kanvo_test::PackageTest::drainQueue();
    KANVO_rectangle(2, 0, 0, 10, 10, 0);
    int before = backend().presents[run_state().windows.graphicsWindow];
    KANVO_flush();
    EXPECT_FALSE(run_state().drawing.canvasDirty);
    // The first flush lowered canvasDirty, so this one finds nothing to copy. That is why the
    // number of presents rises by one and not by two.
    KANVO_flush();
    EXPECT_EQ(backend().presents[run_state().windows.graphicsWindow], before + 1);
    host::PixelView view = host::windowPixels(run_state().windows.graphicsWindow);
    ASSERT_NE(view.pixels, nullptr);
    // The window's pixels lie row after row, so a pixel is found at row * width + column. The
    // origin is a corner of the rectangle and must be red.
    EXPECT_EQ(view.pixels[run_state().windows.origin.y * view.width + run_state().windows.origin.x], RED);
}

// A frame where one vehicle moved: only the boxes around its old and new
// place reach the window, and the window then matches the canvas everywhere.
TEST_F(DrawingTest, FlushAfterOneVehicleMovedCopiesItsBoxesAndMatchesTheCanvas) {
    kanvo_test::PackageTest::drainQueue();
    auto road = [] { KANVO_rectangle(23, -300, 20, 300, -20, 0); };
    // A body from x to x + 20 with a pointed front up to x + 28, between y = 8 and y = -8. With
    // both ends included it takes up 29 by 17 pixels.
    auto vehicle = [](int x) {
        KANVO_rectangle(4, x, 8, x + 20, -8, 0);
        KANVO_triangle(2, x + 20, 8, x + 28, 0, x + 20, -8, 0);
    };
    KANVO_rectangle(19, -250, 240, -150, 140, 0);   // far from the road
    road();
    vehicle(-200);
    KANVO_flush();
    // Forgets the areas of the first flush, which brought the whole scene to the window, so that
    // only the second flush is measured.
    backend().presentedAreas.clear();

    KANVO_rectangle(23, -200, 8, -172, -8, 0);   // the lane under the old place, afresh
    vehicle(-190);
    KANVO_flush();

    // Adds up the areas as copied, so pixels in two overlapping areas count twice. The product is
    // formed in long long and cannot overflow an int.
    long long presented = 0;
    for (const host::Rect& area : backend().presentedAreas)
        presented += static_cast<long long>(area.right - area.left) * (area.bottom - area.top);
    EXPECT_GT(presented, 0);
    // The old place spans x = -200 to -172 and the new one -190 to -162, together 39 by 17 or 663
    // pixels, which is below the limit of 800. Two separate boxes of 29 by 17 would come to 986
    // and fail.
    EXPECT_LT(presented, 40 * 20) << "more than the vehicle's old and new boxes was copied";

    host::PixelView view = host::windowPixels(run_state().windows.graphicsWindow);
    ASSERT_NE(view.pixels, nullptr);
    // Compares the whole window and not just the copied areas, so a change that the flush failed
    // to copy is found wherever it lies.
    int differing = 0;
    for (int row = 0; row < view.height; ++row)
        for (int column = 0; column < view.width; ++column)
            differing += view.pixels[row * view.width + column] != at(column, row);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kanvo
